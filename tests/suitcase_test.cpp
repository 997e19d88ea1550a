// The pitch-trim suitcase handle: the trim steps and their limits, the autopilot disengage, the
// handle's jump, its failure, and the simulated trim that answers it.
#include <gtest/gtest.h>

#include <vector>

#include "panel_fixture.h"

namespace {

// Clicks the three areas of the suitcase gauge and follows the result both ways: the events sent
// out, and the handle's offset on the panel. A click sends its events at once and the simulated
// world answers at once, so those checks need no frame, while the handle's offset is read after
// frames have run. The trim event carries the wanted position and not a step, so a click depends
// on the position the world holds at that moment.
constexpr uint32_t kTrimPosition = 0x13E;
constexpr uint32_t kAutopilotMaster = 0x67;
constexpr uint32_t kTrimSet = 0x100AA;
constexpr uint32_t kAutopilotOff = 0x100FF;
constexpr int kHandle = 1;

struct Area {
    int x, y;
};
// One point inside each area, all at x 40. The step down lies at the smallest y.
constexpr Area kStepDown = {40, 30};
constexpr Area kCentre = {40, 90};
constexpr Area kStepUp = {40, 160};

class Suitcase : public test::Panel {
protected:
    void SetUp() override {
        Panel::SetUp();
        place("suitcase", "suitcase");
        frames();
    }
    sim::GaugeInstance& gauge() { return *host->gauge("suitcase"); }
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    void click(Area a) { ASSERT_TRUE(host->click(gauge(), a.x, a.y, sim::Button::Left)); }
    double handle_offset() { return state("suitcase", kHandle).offset_y; }
    // The trim position each event 0x100AA sent since the last call asked for.
    std::vector<int32_t> trim_sent() {
        // Keeps its own place in the host's event list and moves it past events of other ids too.
        // A negative position travels as an unsigned parameter, so the cast back is what turns it
        // into -64 again.
        std::vector<int32_t> out;
        const auto& all = host->events();
        for (size_t i = trim_seen_; i < all.size(); ++i) {
            if (all[i].id == kTrimSet) out.push_back(static_cast<int32_t>(all[i].parameter));
        }
        trim_seen_ = all.size();
        return out;
    }

private:
    size_t trim_seen_ = 0;
};

TEST_F(Suitcase, StepsGoSixtyFourFromTheTrimPositionWithinTheLimits) {
    // The position sent is the current one plus or minus 64, held to 16383 either way, then cut to
    // a whole number. From -16350 the step would give -16414, so -16383 is sent; from 100.7 it
    // gives 36.7, sent as 36. The centre sends 0 from wherever the trim stands.
    struct Case {
        double position;
        Area area;
        int32_t sent;
    } cases[] = {
        {0, kStepDown, -64},
        {0, kStepUp, 64},
        {-16350, kStepDown, -16383},  // the limit
        {-16300, kStepDown, -16364},
        {-16319, kStepDown, -16383},  // the difference reaches the limit
        {-16318, kStepDown, -16382},
        {16350, kStepUp, 16383},
        {16319, kStepUp, 16383},      // the sum reaches the limit
        {16318, kStepUp, 16382},
        {100.7, kStepDown, 36},       // truncated toward zero
        {-100.7, kStepUp, -36},
        {12000, kCentre, 0},
    };
    for (const Case& c : cases) {
        world().set(kTrimPosition, c.position);
        click(c.area);
        EXPECT_EQ(trim_sent(), std::vector<int32_t>{c.sent}) << c.position;
        EXPECT_EQ(world().number(kTrimPosition), c.sent) << "the simulated trim follows";
    }
}

TEST_F(Suitcase, WithTheAutopilotEngagedEveryClickAlsoDisengagesIt) {
    for (Area a : {kStepDown, kCentre, kStepUp}) {
        // Engaged afresh for each area, because the previous click switched it off.
        world().set_integer(kAutopilotMaster, 1);
        new_events();
        click(a);
        const auto sent = new_events();
        // Stops here on a wrong count, since the lines below index both events. The trim event
        // comes first, then the disengage.
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].id, kTrimSet);
        EXPECT_EQ(sent[1].id, kAutopilotOff);
        EXPECT_EQ(sent[1].parameter, 1u);
        EXPECT_EQ(world().integer(kAutopilotMaster), 0) << "the simulated autopilot goes off";

        click(a);  // now off: the trim event alone
        ASSERT_EQ(new_events().size(), 1u);
    }
    world().set_integer(kAutopilotMaster, 2);  // only exactly 1 counts as engaged
    click(kCentre);
    EXPECT_EQ(new_events().size(), 1u);
}

TEST_F(Suitcase, HandleJumpsForTenUpdatesAfterAStep) {
    struct Case {
        Area area;
        double offset;
    } cases[] = {{kStepDown, -40}, {kStepUp, 30}};
    for (const Case& c : cases) {
        click(c.area);
        // Ten updates show the jump and the eleventh brings the handle back to 0, so the second
        // case starts from rest.
        for (int update = 1; update <= 10; ++update) {
            frames();
            ASSERT_EQ(handle_offset(), c.offset) << "update " << update;
        }
        frames();
        EXPECT_EQ(handle_offset(), 0);
    }
}

TEST_F(Suitcase, CentringLeavesARaisedHandleRaisedUntilItsTimeIsUp) {
    click(kStepDown);
    // Four frames before the centre click and six after make up the ten of the step. The click
    // neither drops the handle nor renews its time, or the eleventh frame would not be the one
    // that returns it.
    frames(4);
    click(kCentre);
    frames(6);
    EXPECT_EQ(handle_offset(), -40);
    frames();
    EXPECT_EQ(handle_offset(), 0);
}

TEST_F(Suitcase, HoldingAStepWalksTheTrimEachFrame) {
    world().set(kTrimPosition, 1000);
    // The press sends 1064 at once and the three held frames send the rest. Each repeat adds 64 to
    // the position the simulated trim has just taken; after the release nothing more is sent.
    host->press(gauge(), kStepUp.x, kStepUp.y, sim::Button::Left);
    frames(3);
    host->release();
    frames(2);
    EXPECT_EQ(trim_sent(), (std::vector<int32_t>{1064, 1128, 1192, 1256}));
    EXPECT_EQ(handle_offset(), 30) << "each repeat renews the handle's time";
}

TEST_F(Suitcase, FailedTrimFreezesTheHandle) {
    click(kStepDown);
    frames();
    world().fail(2);
    // Twenty frames are well past the ten of a jump, so a handle still at -40 is frozen and not
    // merely waiting.
    frames(20);
    EXPECT_EQ(state("suitcase", kHandle).failure_action, 0);
    EXPECT_EQ(handle_offset(), -40);
    EXPECT_TRUE(state("suitcase", kHandle).drawn);
    // Discards the events sent so far, so that the next count covers the one click.
    trim_sent();
    click(kStepUp);
    EXPECT_EQ(trim_sent().size(), 1u) << "the areas keep working";
    world().repair(2);
    // Eleven frames cover a whole jump and the update that ends it, whether or not time ran during
    // the failure.
    frames(11);
    EXPECT_EQ(handle_offset(), 0);
}

TEST_F(Suitcase, PlacingTheGaugeAgainStartsTheHandleCentred) {
    // No frame runs before the removal, so the jump is still pending when the gauge is placed
    // again.
    click(kStepDown);
    host->remove_gauge("suitcase");
    place("suitcase", "suitcase");  // the module stays loaded: install resets the handle
    frames();
    EXPECT_EQ(handle_offset(), 0);
}

TEST_F(Suitcase, SimulatedTrimHoldsToItsTravel) {
    // Hands the event straight to the world, past the gauge's own limits, to show that the world
    // holds the travel by itself.
    world().on_event(kTrimSet, 20000);
    EXPECT_EQ(world().number(kTrimPosition), 16383);
    world().on_event(kTrimSet, static_cast<uint32_t>(-20000));
    EXPECT_EQ(world().number(kTrimPosition), -16383);
}

}  // namespace

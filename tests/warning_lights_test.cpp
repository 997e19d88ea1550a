// The altitude alert lights altlt and altlt2 beside the autopilot controller whose preselect
// feeds them, and the bow-tie warning panels with their lamp test and resets, driven through
// the host with the simulated aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "panel_fixture.h"

namespace {

using sim::Button;

// A light's value is the number of the image its icon shows, with -1 for none. The lights with
// several images also use 1 and 2.
constexpr double kLit = 0, kDark = -1;

// ---- Altitude alert lights ---------------------------------------------------------------------

// Points of the autopilot panel used here.
struct Point {
    int x, y;
};
// kEngage also serves the bow-tie tests further down.
constexpr Point kAltButton{144, 254}, kAltUp{186, 262}, kAutoMan{50, 240}, kEngage{431, 61};

// Runs the two lights against the autopilot panel that holds their target altitude. The usual
// order in a test is preselect(), then engage_with_auto() or capture_at() if needed, then fly_to()
// and a look at light() and tones().
class AlertLights : public test::Panel {
protected:
    void SetUp() override { restart({"apcontroller", "altlt", "altlt2"}); }
    // A fresh host with the gauges placed in this order, level far from any target.
    void restart(const std::vector<std::string>& order) {
        // The old host goes before Panel::SetUp() makes the new one. The sound index counted into
        // the old host's list, so it starts again at 0; otherwise the new host's first tones would
        // be skipped.
        host.reset();
        Panel::SetUp();
        seen_sounds_ = 0;
        // The order matters beyond layout: it decides which light's press the autopilot logic gets
        // to see.
        for (const std::string& g : order) place("tavel", g);
        world().set(0x16C, 1);  // instrument power on: the cockpit starts cold and dark
        world().set(0x4A, 2000);
        frames();
        // Discards the tones of the start-up frames, so a test counts only its own.
        tones();
    }
    void click(const std::string& gauge, Point p) {
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_TRUE(host->click(*host->gauge(gauge), p.x, p.y, Button::Left)) << gauge;
    }
    // The preselect set to `feet` (whole thousands), target = selected at standard BARO.
    void preselect(int feet) {
        click("apcontroller", kAltButton);
        // One click is a thousand feet, so 10000 takes ten; a remainder below a thousand would be
        // lost in the division.
        for (int i = 0; i < feet / 1000; ++i) click("apcontroller", kAltUp);
        frames(76);  // past the holdoff after the last change
    }
    void engage_with_auto() {
        // The servo lever comes first and gets a frame of its own before AUTO is chosen.
        click("apcontroller", kEngage);
        frames();
        click("apcontroller", kAutoMan);
        frames();
    }
    // Like fly_to(), but it also discards the tones of arriving, so that those of leaving can be
    // counted alone.
    void capture_at(double feet) {
        world().set(0x4A, feet);
        frames();
        tones();
    }
    // Element 0 of the gauge is its static background; element 1 is the lamp.
    double light(const std::string& gauge = "altlt") { return state(gauge, 1).value; }
    void fly_to(double feet) {
        world().set(0x4A, feet);
        frames();
    }
    // Alert tones played since the last call, by the gauge that played them.
    std::vector<std::string> tones() {
        std::vector<std::string> out;
        const auto& all = host->sounds();
        // Sounds other than the alert tone are passed over but still count as seen, so each call
        // starts where the last one ended.
        for (; seen_sounds_ < all.size(); ++seen_sounds_) {
            if (all[seen_sounds_].file.find("altwarn") != std::string::npos) {
                out.push_back(all[seen_sounds_].gauge);
            }
        }
        return out;
    }
    bool auto_on() { return state("apcontroller", 12).value == 1; }

private:
    // Index of the first entry in the host's sound list that tones() has not looked at yet.
    size_t seen_sounds_ = 0;
};

TEST_F(AlertLights, RecordsAsOnTheDataSheet) {
    for (const char* name : {"altlt", "altlt2"}) {
        SCOPED_TRACE(name);
        const sim::GaugeInstance& g = *host->gauge(name);
        EXPECT_EQ(g.header->width_mm, 100u);
        ASSERT_EQ(g.chain.size(), 2u);
        EXPECT_EQ(g.chain[0]->kind, KindStaticImage);
        EXPECT_EQ(g.chain[0]->bitmap_id, 0x1099);
        EXPECT_EQ(g.chain[0]->image_flags, 0x3u);
        EXPECT_EQ(g.chain[1]->kind, KindIcon);
        EXPECT_EQ(g.chain[1]->bitmap_id, 0x109A);
        EXPECT_EQ(g.chain[1]->image_flags, 0x6u);
        // The cast holds only for an icon element, which the kind check above establishes.
        EXPECT_EQ(reinterpret_cast<const IconElement*>(g.chain[1])->state_count, 1u);
        const MouseRect* m = g.header->mouse_rects;
        EXPECT_EQ(m[0].kind, 1u);
        EXPECT_EQ(m[1].kind, 2u);
        EXPECT_EQ(m[1].x, 0);
        EXPECT_EQ(m[1].y, 0);
        EXPECT_EQ(m[1].width, 100);
        EXPECT_EQ(m[1].height, 100);
        EXPECT_EQ(m[1].cursor, 5);
        EXPECT_EQ(m[1].mouse_flags, 0x20000000u);
        EXPECT_EQ(m[2].kind, 3u);
    }
}

TEST_F(AlertLights, ApproachBandFrom700FeetToTheInnerBand) {
    // The target is 10000 feet. In MAN the light comes on 201 feet below (9799) but not at 200
    // (9800), while above the target 200 feet (10200) already lights it. With AUTO the inner dark
    // zone is far narrower: 11 feet off is still lit. The outer edge is at 700 feet, so 9300 is
    // lit and 9299 dark.
    struct Case {
        bool auto_on;
        double altitude;
        double shown;
        int tones;  // played on the frame after
    } cases[] = {
        {false, 9500, kLit, 0},     {false, 9805, kDark, 0},   {false, 9800, kDark, 0},
        {false, 9799, kLit, 0},     {false, 9300, kLit, 1},    {false, 9299, kDark, 0},
        {false, 10699, kLit, 1},    {false, 10701, kDark, 0},  {false, 10199, kDark, 0},
        {false, 10200, kLit, 0},    {true, 9950, kLit, 0},
        {true, 9989, kLit, 0},      {true, 9800, kLit, 0},     {true, 9200, kDark, 0},
        // At 700 feet exactly the approach tone's frame lights it whichever side.
        {false, 10700, kLit, 1},
        // An altitude that is no finite number lights nothing and sounds nothing.
        {false, NAN, kDark, 0},     {false, INFINITY, kDark, 0}, {false, -INFINITY, kDark, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.altitude << (c.auto_on ? " AUTO" : " MAN"));
        // A fresh host for each case, as the lights remember captures and tones from earlier
        // frames.
        restart({"apcontroller", "altlt", "altlt2"});
        preselect(10000);
        if (c.auto_on) engage_with_auto();
        fly_to(c.altitude);
        EXPECT_EQ(light(), c.shown);
        EXPECT_EQ(light("altlt2"), c.shown);
        frames();
        tones();
        // A tone made due in one frame sounds in the next. The call above discards the earlier
        // ones, so what counts is the tone still owed from c.altitude when the aircraft has jumped
        // 5000 feet off target. It jumps away on its own side and never crosses the target.
        fly_to(c.altitude < 10000 ? 5000 : 15000);
        EXPECT_EQ(tones().size(), static_cast<size_t>(2 * c.tones)) << "both lights";
    }
}

TEST_F(AlertLights, CrossingSevenHundredFeetInOneFrameSoundsOneTone) {
    preselect(10000);
    fly_to(10800);
    fly_to(10690);  // the approach tone is due on the next frame
    // 690 feet off lights the lamp at once, while its tone waits for the following frame.
    EXPECT_EQ(light(), kLit);
    fly_to(10600);
    EXPECT_EQ(tones(), (std::vector<std::string>{"altlt", "altlt2"}));
    // Drifts from 600 to 520 feet off, inside the band all the way.
    for (int i = 0; i < 5; ++i) fly_to(10600 - 20 * i);
    EXPECT_TRUE(tones().empty()) << "steady inside the band, no more tones";
    EXPECT_EQ(light(), kLit);
}

TEST_F(AlertLights, LeavingACapturedAltitudeSoundsAndFlashesUntilPressed) {
    preselect(10000);
    // Being on the target counts as a capture; from here on, leaving it is handled differently
    // from approaching it.
    capture_at(10000);
    EXPECT_EQ(light(), kDark);
    // 200 to 210 feet off: the tone on every frame, the light held by it.
    for (int i = 0; i < 3; ++i) {
        fly_to(10205);
        EXPECT_EQ(light(), kLit) << i;
    }
    // Three frames at 205 feet off: the first makes the tone due, the second and third sound it,
    // on two lights, which makes four.
    EXPECT_EQ(tones().size(), 2u * 2) << "one a frame after the first, from each light";
    // Further off the light alternates on successive draws, silently.
    fly_to(10250);
    // Drops a tone still owed from the last frame at 10205.
    tones();
    std::vector<double> seen;
    for (int i = 0; i < 4; ++i) {
        frames();
        seen.push_back(light());
    }
    // -x - 1 turns 0 into -1 and -1 into 0, so this checks the alternation without fixing which
    // phase comes first.
    EXPECT_EQ(seen[0], -seen[1] - 1) << "lit and dark in turn";
    EXPECT_EQ(seen[1], -seen[2] - 1);
    EXPECT_EQ(seen[2], -seen[3] - 1);
    EXPECT_TRUE(tones().empty());
    // The press: lit with the tone for 15 frames, then steady in the band.
    click("altlt", {50, 50});
    // The press sounds one tone by itself, from the pressed light only; the 15 frames that follow
    // add one each.
    EXPECT_EQ(tones(), (std::vector<std::string>{"altlt"}));
    frames(15);
    EXPECT_EQ(tones().size(), 15u) << "one a frame for the 15 frames";
    for (int i = 0; i < 4; ++i) {
        frames();
        EXPECT_EQ(light(), kLit) << "steady after the press " << i;
    }
    EXPECT_TRUE(tones().empty());
    // The same 10700 is lit in the band test, where no capture came before it.
    fly_to(10700);
    EXPECT_EQ(light(), kDark) << "700 feet away";
    // The first officer's light was not pressed: it still flashes.
    fly_to(10300);
    frames();
    const double a = light("altlt2");
    frames();
    EXPECT_EQ(light("altlt2"), -a - 1);
}

TEST_F(AlertLights, AnUnmeasurableAltitudeNeverFlashesACapture) {
    preselect(10000);
    capture_at(10000);
    for (double feet : {NAN, INFINITY, -INFINITY}) {
        SCOPED_TRACE(feet);
        // A flashing light would be lit on one of two successive frames, so three frames catch it
        // in either phase.
        for (int i = 0; i < 3; ++i) {
            fly_to(feet);
            EXPECT_EQ(light(), kDark);
        }
    }
    EXPECT_TRUE(tones().empty());
}

TEST_F(AlertLights, DimmedFrom30ExceptForTheToneFrames) {
    preselect(10000);
    fly_to(9500);
    // The limit of 30 is itself dark. The last case, back at 0, shows that dimming leaves nothing
    // behind.
    struct Case {
        double dimming;
        double shown;
    } cases[] = {{29.9, kLit}, {30, kDark}, {1e9, kDark}, {0, kLit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dimming);
        world().set(0x38B, c.dimming);
        frames();
        EXPECT_EQ(light(), c.shown);
    }
    world().set(0x38B, 30);
    click("altlt", {50, 50});
    // The press holds the light for 14 frames; by the 15th the dimming rule applies again.
    frames(14);
    EXPECT_EQ(light(), kLit) << "a press lights it through the tone frames";
    frames();
    EXPECT_EQ(light(), kDark);
}

// Without the autopilot panel (whose logic clears the approach mode with the master off) the
// target stays at 0.
TEST_F(AlertLights, OnTheApproachNearTheGlideslopeTheLightIsDark) {
    restart({"altlt", "altlt2"});
    fly_to(500);
    // 500 feet from a target of 0 lies in the warning band, so the lamp would be lit. Token 0x70
    // at 1 puts it out while 0x29 is within 120 of zero: -119 is dark, 120 is lit again.
    world().set(0x70, 1);
    world().set(0x29, -119);
    frames();
    EXPECT_EQ(light(), kDark);
    world().set(0x29, 120);
    frames();
    EXPECT_EQ(light(), kLit);
}

TEST_F(AlertLights, WithToken0x3CAtOneTheLightNeitherWarnsNorSounds) {
    preselect(10000);
    world().set(0x3C, 1);
    // 700 feet off would otherwise light the lamp and make a tone due.
    fly_to(9300);
    EXPECT_EQ(light(), kDark);
    click("altlt", {50, 50});
    // Sixteen frames outlast the press's countdown, yet none of them adds a tone.
    frames(16);
    EXPECT_EQ(tones(), (std::vector<std::string>{"altlt"})) << "only the press itself";
    // A reading that is neither 0 nor 1 still uses the press's frames up: the light goes out.
    world().set(0x3C, NAN);
    click("altlt", {50, 50});
    // The same length as under dimming: lit for 14 frames, dark on the 15th.
    frames(14);
    EXPECT_EQ(light(), kLit);
    frames();
    EXPECT_EQ(light(), kDark);
}

TEST_F(AlertLights, PowerOffDarkensAndRefusesThePress) {
    preselect(10000);
    fly_to(9500);
    world().set(0x16C, 0);
    frames();
    EXPECT_EQ(light(), kDark);
    // AUTO still engages with token 0x16C at 0. The press goes to altlt2, which runs last in this
    // order and whose press would drop AUTO with the power on, as the next test shows.
    engage_with_auto();
    click("altlt2", {50, 50});
    frames(3);
    EXPECT_TRUE(tones().empty());
    EXPECT_TRUE(auto_on()) << "the press never reached the preselect";
}

// Both lights write the countdown at the start of their frame; the autopilot logic reads it in
// its own frame, so it hears the light that ran last before it, in this frame or the last.
TEST_F(AlertLights, ThePressReachesThePreselectAsTheHostOrdersTheGauges) {
    // In the second case altlt writes the press's countdown, then altlt2 writes its own over it
    // before the autopilot runs again, so AUTO stays. In the fifth the autopilot runs between the
    // two and hears altlt first.
    struct Case {
        std::vector<std::string> order;
        const char* pressed;
        bool auto_drops;
    } cases[] = {
        {{"apcontroller", "altlt", "altlt2"}, "altlt2", true},
        {{"apcontroller", "altlt", "altlt2"}, "altlt", false},
        {{"altlt2", "altlt", "apcontroller"}, "altlt", true},
        {{"altlt2", "altlt", "apcontroller"}, "altlt2", false},
        {{"altlt", "apcontroller", "altlt2"}, "altlt", true},
        {{"apcontroller", "altlt"}, "altlt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pressed << " pressed, placed " << c.order[0] << ", "
                                        << c.order[1]);
        restart(c.order);
        preselect(10000);
        engage_with_auto();
        ASSERT_TRUE(auto_on());
        click(c.pressed, {50, 50});
        // Two frames, because an autopilot placed first has already run when the light writes its
        // countdown in the first one; it reads it in the second.
        frames(2);
        EXPECT_EQ(auto_on(), !c.auto_drops);
        // The pressed light answers its own press whether or not the autopilot heard it.
        EXPECT_EQ(state(c.pressed, 1).value, kLit);
    }
}

// ---- Bow-tie warning panels ---------------------------------------------------------------------

enum Depth {
    // Each value is the light's place in the panel's element chain, with the background at 0, so
    // it can be passed straight to state(). The order must match the rows in
    // RecordsAsOnTheDataSheet, and the loops that run up to LeftGa need the values without gaps.
    Throttle = 1, Speed, RadAlt, MonPwr, Loc, Hdg, Gp, Attitude, ApArrow, RightInst, LeftInst,
    RightGa, LeftGa,
};

// Places both panels, the lamp test and the two resets behind the autopilot controller, whose
// master the arrow follows. The tests set tokens or press buttons, run frames and read the lights
// of either panel.
class BowTies : public test::Panel {
protected:
    void SetUp() override {
        Panel::SetUp();
        for (const char* g : {"apcontroller", "bowtie", "bowtie2", "bowtietest", "bowtiereset",
                              "bowtiereset2"}) {
            place("tavel", g);
        }
        world().set(0x16C, 1);  // instrument power on: the cockpit starts cold and dark
        world().set(0x4A, 2000);
        frames();
    }
    // -1 is dark. Lights with one image show 0; the arrow has 0 for green and 1 for red, and the
    // instrument and GA lights have three images.
    double shown(int depth, const char* panel = "bowtie") { return state(panel, depth).value; }
    // Runs no frame, so the effect shows only after the next frames().
    void press(const char* gauge) {
        ASSERT_TRUE(host->click(*host->gauge(gauge), 50, 50, Button::Left)) << gauge;
    }
    // The value of a light on `n` successive frames.
    std::vector<double> over_frames(int depth, int n, const char* panel = "bowtie") {
        std::vector<double> out;
        for (int i = 0; i < n; ++i) {
            // A frame moves the whole host on, so two calls in a row see different frames even
            // when they read different panels.
            frames();
            out.push_back(shown(depth, panel));
        }
        return out;
    }
    // Looks at the last frame drawn and runs none itself.
    void expect_all_dark() {
        for (const char* panel : {"bowtie", "bowtie2"}) {
            for (int d = Throttle; d <= LeftGa; ++d) EXPECT_EQ(shown(d, panel), kDark) << panel << d;
        }
    }
    // Sets every condition of the fault at once but runs no frame, so a test can still change one
    // token before the panels see them.
    void heading_fault_conditions() {
        world().set(0x51, 40);
        world().set(0x4A, 12500);
        world().set(0x157, 1);
        world().set(0x158, 272);
        world().set(0x3C, 0);
    }
};

using Values = std::vector<double>;

TEST_F(BowTies, RecordsAsOnTheDataSheet) {
    for (const char* name : {"bowtie", "bowtie2"}) {
        SCOPED_TRACE(name);
        const sim::GaugeInstance& g = *host->gauge(name);
        EXPECT_EQ(g.header->mouse_rects, nullptr);
        ASSERT_EQ(g.chain.size(), 14u);
        EXPECT_EQ(g.chain[0]->bitmap_id, 0x110D);
        EXPECT_EQ(g.chain[0]->image_flags, 0x13u);
        struct Row {
            int32_t bitmap;
            uint32_t states;
            int x, y;
        } rows[] = {
            {0x1123, 1, 223, 42}, {0x1122, 1, 210, 84},  {0x1121, 1, 210, 152},
            {0x1120, 1, 210, 185}, {0x111F, 1, 210, 120}, {0x111E, 1, 359, 84},
            {0x111D, 1, 359, 186}, {0x111C, 1, 359, 152}, {0x111A, 2, 247, 220},
            {0x1117, 3, 509, 161}, {0x1114, 3, 91, 161},  {0x1111, 3, 508, 34},
            {0x110E, 3, 88, 33},
        };
        // Element 0 is the background, so light d is found in row d - 1.
        for (int d = 1; d <= 13; ++d) {
            const Row& r = rows[d - 1];
            const auto* icon = reinterpret_cast<const IconElement*>(g.chain[static_cast<size_t>(d)]);
            EXPECT_EQ(icon->header.kind, KindIcon) << d;
            EXPECT_EQ(icon->header.bitmap_id, r.bitmap) << d;
            EXPECT_EQ(icon->header.position.x, r.x) << d;
            EXPECT_EQ(icon->header.position.y, r.y) << d;
            EXPECT_EQ(icon->header.image_flags, 0x7u) << d;
            EXPECT_EQ(icon->header.failures, nullptr) << d;
            EXPECT_EQ(icon->state_count, r.states) << d;
        }
    }
    for (const char* name : {"bowtietest", "bowtiereset", "bowtiereset2"}) {
        SCOPED_TRACE(name);
        const sim::GaugeInstance& g = *host->gauge(name);
        ASSERT_EQ(g.chain.size(), 1u);
        EXPECT_EQ(g.chain[0]->bitmap_id, 0x1125);
        EXPECT_EQ(g.chain[0]->image_flags, 0x3u);
        const MouseRect& a = g.header->mouse_rects[1];
        EXPECT_EQ(a.width, 100);
        EXPECT_EQ(a.height, 100);
        EXPECT_EQ(a.cursor, 1);
        EXPECT_EQ(a.mouse_flags, 0x20000000u);
        EXPECT_EQ(g.header->mouse_rects[2].kind, 3u);
    }
}

TEST_F(BowTies, AtStartUpNothingIsPending) { expect_all_dark(); }

TEST_F(BowTies, ADroppedAutopilotFlashesTheArrowRedUntilReset) {
    ASSERT_TRUE(host->click(*host->gauge("apcontroller"), kEngage.x, kEngage.y, Button::Left));
    frames(2);
    ASSERT_EQ(world().integer(0x67), 1);
    EXPECT_EQ(shown(ApArrow), kDark) << "engaged: nothing to warn of";
    host->send_key(0x100FF, 1);  // the simulator lets go of the autopilot
    EXPECT_EQ(over_frames(ApArrow, 4), (Values{1, kDark, 1, kDark}));
    // These are the fifth and sixth frames after the drop; an alternation that began lit on the
    // first is lit, then dark here.
    EXPECT_EQ(over_frames(ApArrow, 2, "bowtie2"), (Values{1, kDark})) << "each its own phase";
    // The second reset button clears the arrow on the first panel as well.
    press("bowtiereset2");
    EXPECT_EQ(over_frames(ApArrow, 3), (Values{kDark, kDark, kDark}));
}

TEST_F(BowTies, TheLogicsOwnForcedOffRaisesNoWarning) {
    world().set(0x67, 1);  // the simulator's master on with the servo lever disengaged
    frames();
    EXPECT_EQ(world().integer(0x67), 0) << "forced off";
    // Token 0x67 fell from 1 to 0 here too, yet the arrow stays dark, unlike after the simulator's
    // own disconnect.
    EXPECT_EQ(over_frames(ApArrow, 3), (Values{kDark, kDark, kDark}));
}

TEST_F(BowTies, ThrottleFlashesAfterItsTokenDropsToZero) {
    EXPECT_EQ(over_frames(Throttle, 2), (Values{kDark, kDark})) << "never armed";
    world().set(0x7B, 1);
    EXPECT_EQ(over_frames(Throttle, 2), (Values{kDark, kDark})) << "armed";
    world().set(0x7B, 0);
    // The frame that sees the drop is still dark and the next is lit, the opposite phase to the
    // autopilot arrow.
    EXPECT_EQ(over_frames(Throttle, 4), (Values{kDark, kLit, kDark, kLit}));
    press("bowtiereset");
    EXPECT_EQ(over_frames(Throttle, 2), (Values{kDark, kDark}));
    world().set(0x7B, 1);
    // The token needs a frame at 1: set and cleared between two frames, the drop would go unseen.
    frames();
    world().set(0x7B, 0);
    EXPECT_EQ(over_frames(Throttle, 2, "bowtie2"), (Values{kDark, kLit})) << "armed again";
}

TEST_F(BowTies, SpeedShowsStrictlyBetween70And100WithToken0x3COn) {
    struct Case {
        double on, knots, shown;
    } cases[] = {
        {1, 85, kLit}, {1, 70, kDark}, {1, 100, kDark}, {1, 70.01, kLit}, {1, 99.99, kLit},
        {0, 85, kDark}, {1, NAN, kDark}, {1, INFINITY, kDark},
    };
    // The cases share one host, as without a reset the speed light follows its two tokens and
    // keeps nothing from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.knots << " knots, 0x3C " << c.on);
        world().set(0x3C, c.on);
        world().set(0x3D, c.knots);
        frames();
        EXPECT_EQ(shown(Speed), c.shown);
        EXPECT_EQ(shown(Speed, "bowtie2"), c.shown);
    }
}

TEST_F(BowTies, ASpeedResetHoldsUntilTheSpeedLeavesTheBand) {
    world().set(0x3C, 1);
    world().set(0x3D, 85);
    frames();
    press("bowtiereset");
    struct Step {
        // 70 and 100 are dark in themselves but do not end the hold, since 90 is still dark after
        // them. Only 69, outside the band, ends it, and 85 lights again.
        double knots, shown;
    } steps[] = {{85, kDark}, {70, kDark}, {100, kDark}, {90, kDark}, {69, kDark}, {85, kLit}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.knots);
        world().set(0x3D, s.knots);
        frames();
        EXPECT_EQ(shown(Speed), s.shown);
    }
}

TEST_F(BowTies, TheHeadingFaultLatchesOnItsOwnConditions) {
    // Each case changes one token of the full set. 0x158 must be above 271, 0x51 above 30 and up
    // to 50, and 0x4A above 12000 and up to 13000; the upper limits still latch.
    struct Case {
        uint32_t token;
        double value;
        bool latches;
    } cases[] = {
        {0x158, 272, true},    {0x158, 271, false},   {0x158, 271.5, true}, {0x157, 0, false},
        {0x51, 30, false},     {0x51, 50, true},      {0x51, 50.5, false},  {0x4A, 12000, false},
        {0x4A, 13000, true},   {0x4A, 13000.5, false}, {0x51, NAN, false},  {0x4A, INFINITY, false},
        {0x3C, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x" << c.token << std::dec << " at "
                                        << c.value);
        // The latch outlives its conditions, so a case that latches would spoil the next one on
        // the same host.
        TearDown();
        SetUp();
        heading_fault_conditions();
        // The changed token goes in after the full set and before the first frame; the other way
        // round it would be overwritten.
        world().set(c.token, c.value);
        frames();
        const double fault = c.latches ? 0 : kDark;
        for (const char* panel : {"bowtie", "bowtie2"}) {
            EXPECT_EQ(shown(Hdg, panel), fault) << panel;
            EXPECT_EQ(shown(LeftGa, panel), c.latches ? 1 : kDark) << panel;
            EXPECT_EQ(shown(RightGa, panel), c.latches ? 1 : kDark) << panel;
            EXPECT_EQ(shown(LeftInst, panel), c.latches ? 1 : kDark) << panel;
            // The right instrument light shows its third image for this fault, while the other
            // three show their second.
            EXPECT_EQ(shown(RightInst, panel), c.latches ? 2 : kDark) << panel;
        }
    }
}

// The first officer's radio indicator latches the same fault from 270 degrees up, the panels
// from 271: at 270.5 only the indicator sets it, and both panels show it from the next frame.
TEST_F(BowTies, TheRadioIndicatorLatchesTheFaultThePanelsShow) {
    place("tavel", "vesk2");
    heading_fault_conditions();
    world().set(0x158, 270.5);
    // Two frames: the indicator, placed after the panels, latches in the first and the panels show
    // it in the second.
    frames(2);
    for (const char* panel : {"bowtie", "bowtie2"}) {
        EXPECT_EQ(shown(Hdg, panel), kLit) << panel;
        EXPECT_EQ(shown(RightInst, panel), 2) << panel;
    }
    // The same tokens on a fresh host without the indicator, to show that the panels alone do not
    // latch.
    TearDown();
    SetUp();
    heading_fault_conditions();
    world().set(0x158, 270.5);
    frames(2);
    EXPECT_EQ(shown(Hdg), kDark) << "without the radio indicator nothing latches at 270.5";
}

TEST_F(BowTies, TheHeadingFaultStaysUntilResetOrToken0x3C) {
    heading_fault_conditions();
    ASSERT_TRUE(host->click(*host->gauge("apcontroller"), kEngage.x, kEngage.y, Button::Left));
    frames(2);
    // The green needs the fault as well as the master: engaged without a fault the arrow is dark,
    // as the dropped-autopilot test shows.
    EXPECT_EQ(shown(ApArrow), 0) << "green with the master on";
    world().set(0x51, 90);  // flown out of the conditions: the latch holds
    frames();
    EXPECT_EQ(shown(Hdg), kLit);
    press("bowtiereset");
    frames();
    EXPECT_EQ(shown(Hdg), kDark);
    EXPECT_EQ(shown(ApArrow), kDark);
    // The end of a lamp test brings the reset fault back.
    press("bowtietest");
    // The first press starts the lamp test and the second ends it.
    press("bowtietest");
    frames();
    EXPECT_EQ(shown(Hdg), kLit);
    world().set(0x3C, 1);
    frames();
    // Setting the token back to 0 shows that the latch is gone and not merely hidden. 0x51 is
    // still at 90, so nothing can latch it anew.
    world().set(0x3C, 0);
    frames();
    EXPECT_EQ(shown(Hdg), kDark) << "token 0x3C at 1 ended it";
}

TEST_F(BowTies, LampTestLightsAllButThrottleAndRefusesTheReset) {
    // Leaves a throttle warning pending, so that a reset taken during the lamp test would be
    // noticed afterwards.
    world().set(0x7B, 1);
    frames();
    world().set(0x7B, 0);
    frames();
    press("bowtietest");
    frames();
    for (const char* panel : {"bowtie", "bowtie2"}) {
        EXPECT_EQ(shown(Throttle, panel), kDark) << panel;
        // The lamp test shows image 0 on these lights, also on those with several images.
        for (int d = Speed; d <= LeftGa; ++d) EXPECT_EQ(shown(d, panel), 0) << panel << d;
    }
    press("bowtiereset");
    press("bowtiereset2");
    press("bowtietest");
    EXPECT_EQ(over_frames(Throttle, 2), (Values{kLit, kDark})) << "the reset was refused";
    const auto& sounds = host->sounds();
    int clicks = 0;
    for (const sim::SoundRecord& s : sounds) clicks += s.gauge == "bowtietest";
    if (host->standin("FSSound") != nullptr) {
        EXPECT_EQ(clicks, 2);
    }
}

TEST_F(BowTies, PowerOffDarkensEveryLightAndStopsTestAndReset) {
    world().set(0x7B, 1);
    frames();
    world().set(0x7B, 0);
    // The throttle token drops together with the power, so the warning arises while the panels are
    // dark.
    world().set(0x16C, 0);
    frames();
    expect_all_dark();
    press("bowtiereset");
    press("bowtietest");
    world().set(0x16C, 1);
    // Dark then lit is the pattern of a fresh throttle drop. A reset taken without power, or a
    // lamp test still running, would leave both frames dark.
    EXPECT_EQ(over_frames(Throttle, 2), (Values{kDark, kLit})) << "no reset, no test";
}

}  // namespace

namespace {

// The strength of one frequency in 16-bit samples (Goertzel), per sample.
double strength(const std::vector<int16_t>& samples, double hz, double rate) {
    // The recurrence resonates at hz, and its last two states give the magnitude without computing
    // a whole spectrum. For 523.25 Hz at 22050 the factor is about 1.978. Dividing by the length
    // makes stretches of different sizes comparable.
    const double k = 2 * std::cos(2 * 3.14159265358979323846 * hz / rate);
    double s1 = 0, s2 = 0;
    for (int16_t x : samples) {
        const double s = x + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - k * s1 * s2) / static_cast<double>(samples.size());
}

// The alert tone in the simulator folder is the C major chime: its three notes stand far above
// any other pitch, and it dies away within its second.
TEST(AlertTone, IsAChimeOfTheCMajorChord) {
    std::ifstream in(test::sim_folder() + "/Sound/altwarn.wav", std::ios::binary);
    ASSERT_TRUE(in) << test::sim_folder();
    const std::string wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(wav.size(), 44u);
    const size_t data = wav.find("data");
    ASSERT_NE(data, std::string::npos);
    // The samples begin 8 bytes after the chunk's name, past the name and the size. Everything up
    // to the end of the file is taken as samples, so data has to be the last chunk.
    std::vector<int16_t> samples((wav.size() - data - 8) / 2);
    std::memcpy(samples.data(), wav.data() + data + 8, samples.size() * 2);
    constexpr double kRate = 22050;
    // Must stop the test on failure: it guarantees over 20900 samples, which the fixed ranges
    // below rely on.
    ASSERT_NEAR(samples.size() / kRate, 1.0, 0.05) << "a second long";
    // 4000 samples from about 45 ms in, past the first attack of the sound.
    const std::vector<int16_t> start(samples.begin() + 1000, samples.begin() + 5000);
    // The notes are C5, E5 and G5. Each must be over twenty times as strong as each of four
    // pitches outside the chord.
    for (double note : {523.25, 659.25, 783.99}) {
        for (double other : {440.0, 587.33, 1000.0, 1250.0}) {
            EXPECT_GT(strength(start, note, kRate), 20 * strength(start, other, kRate))
                << note << " against " << other;
        }
    }
    // The last 2000 samples, about 91 ms, are half as long as the opening stretch; strength()
    // allows for that.
    const std::vector<int16_t> end(samples.end() - 2000, samples.end());
    EXPECT_LT(strength(end, 523.25, kRate), strength(start, 523.25, kRate) / 4) << "dies away";
}

}  // namespace

// The radio indicators vesk and vesk2: the second-ADF receiver's life through them, the bearing
// pointers, the course pointers and flags, the DME drums and the heading-marker knob.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "generated_panel.h"

namespace {

enum Depth {
    kCard = 1, kFlaggedCourse = 3, kCleanCourse = 4, kToFrom = 5, kBar = 6, kGreen = 7,
    kRed = 8, kMarker = 9, kHeadingFlag = 10, kDme1Hundreds = 11, kDme1Tens = 12,
    kDme1Units = 13, kDme2Shutter = 17, kDme1Shutter = 18, kGlideslopeFlag = 19,
    kGlideslope = 20,
};

// The instruments powered (the cockpit starts cold and dark).
class RadioIndicator : public test::GeneratedPanel {
protected:
    // The base goes first, since world() needs a host to exist.
    void SetUp() override {
        GeneratedPanel::SetUp();
        world().set(0x16C, 1);
    }
    // Sets the power after use_standins, in the same order as SetUp, so that it holds in whatever
    // world the switch leaves.
    void powered_with_standins(const std::string& folder) {
        use_standins(folder);
        world().set(0x16C, 1);
    }
    int32_t adf2mod(const char* control) {
        using Control = int32_t (*)();
        // The cast must match the export's real signature: no arguments, an int32_t result.
        auto fn = reinterpret_cast<Control>(host->standin_control("adf2mod", control));
        return fn ? fn() : -1;
    }
    double value(const char* gauge, int depth) { return state(gauge, depth).value; }
    // The deviation bar's offset, in the deviation's own units.
    double bar(const char* gauge) { return state(gauge, kBar).offset_y / -0.632813; }
    bool shown(const char* gauge, int depth) { return !state(gauge, depth).hidden; }
    // Tunes the second ADF head's active window to 415.0 kHz, the south-west beacon.
    void tune_second_adf_to_415() {
        if (host->gauge("adf2") == nullptr) place("tavel", "adf2");
        // The click counts are fixed and take no account of the digits showing, so they reach
        // 415.0 only from the head's starting setting. Call this once for each adf2 placed.
        for (int i = 0; i < 3; ++i) host->click(*host->gauge("adf2"), 51, 70, sim::Button::Left);
        host->click(*host->gauge("adf2"), 77, 70, sim::Button::Left);
        for (int i = 0; i < 5; ++i) host->click(*host->gauge("adf2"), 97, 70, sim::Button::Left);
        frames();
    }
};

TEST_F(RadioIndicator, StartsTheReceiverOnceAndStopsItWhenKilled) {
    ASSERT_NE(host->standin("adf2mod"), nullptr);
    place("tavel", "vesk");
    place("tavel", "vesk2");
    frames(2);
    EXPECT_EQ(adf2mod("standin_references"), 1) << "one load for both indicators";
    EXPECT_EQ(adf2mod("adf2mod_activations"), 1) << "the second finds it active";
    EXPECT_EQ(world().number(0xA200), 1);
    // vesk2 is still placed here, yet killing vesk alone deactivates and frees the receiver.
    host->remove_gauge("vesk");
    EXPECT_EQ(adf2mod("adf2mod_deactivations"), 1);
    EXPECT_EQ(adf2mod("standin_references"), 0) << "freed after the kill";
    EXPECT_EQ(world().integer(0xA201), 1000) << "told to go quiet first";
    // The other indicator's kill loads it once more (its frequency call) and frees it again.
    host->remove_gauge("vesk2");
    EXPECT_EQ(adf2mod("standin_references"), 0);
    // The counters run on across loads and need not balance: two kills make 2 deactivations while
    // there has been 1 activation, and the second comes only with the new vesk.
    EXPECT_EQ(adf2mod("adf2mod_deactivations"), 2);
    // A new activation cycle loads it again.
    place("tavel", "vesk");
    EXPECT_EQ(adf2mod("standin_references"), 1);
    EXPECT_EQ(adf2mod("adf2mod_activations"), 2);
}

TEST_F(RadioIndicator, TheLoadIsTriedOncePerActivationCycle) {
    std::string error;
    ASSERT_TRUE(host->control_library("adf2mod", "missing", "", &error)) << error;
    place("tavel", "vesk");
    frames();
    // The library turns up while the cycle is still running. Tuning a station and running 50
    // frames gives the indicator every chance to load it, so a count of 0 means that the failed
    // try is remembered.
    ASSERT_TRUE(host->control_library("adf2mod", "present", "", &error)) << error;
    tune_second_adf_to_415();
    frames(50);
    EXPECT_EQ(adf2mod("standin_references"), 0) << "not tried again within the cycle";
    EXPECT_EQ(world().number(0xA201), 0);
    EXPECT_DOUBLE_EQ(value("vesk", kGreen), 90);
    host->remove_gauge("vesk");  // the cycle ends, with nothing loaded
    EXPECT_EQ(adf2mod("adf2mod_deactivations"), 0);
    place("tavel", "vesk");
    EXPECT_EQ(adf2mod("standin_references"), 1) << "a new cycle loads it";
    EXPECT_EQ(adf2mod("adf2mod_activations"), 1);
}

TEST_F(RadioIndicator, GreenPointerSwingsToTheTunedBeaconAndRestsWithoutIt) {
    place("tavel", "vesk");
    tune_second_adf_to_415();
    // The aircraft 20 nm east of the beacon, heading north: the beacon lies at 270 relative.
    world().set(0xA220, -8);
    world().set(0xA221, -14);
    world().set(0x51, 0);
    // At 2 degrees a frame the half turn from rest at 90 to 270 takes 90 frames; 120 leaves room
    // for the receiver to pick up the station. The way back below is as long.
    frames(120);
    EXPECT_EQ(world().number(0xA202), 100) << "the world's receiver hears SW";
    EXPECT_NEAR(value("vesk", kGreen), 270, 1);
    // The mode switch of the second head off: the pointer goes to rest pointing right.
    host->click(*host->gauge("adf2"), 180, 122, sim::Button::Left);
    frames(120);
    EXPECT_DOUBLE_EQ(value("vesk", kGreen), 90);
}

TEST_F(RadioIndicator, WithoutACompleteReceiverTheGreenPointerRestsAtNinety) {
    for (const char* folder : {"none", "without_Adf2Signal", "without_Adf2Id"}) {
        powered_with_standins(folder);
        place("tavel", "vesk");
        tune_second_adf_to_415();
        world().set(0xA220, -8);
        world().set(0xA221, -14);
        frames(60);
        EXPECT_DOUBLE_EQ(value("vesk", kGreen), 90) << folder;
        if (std::string(folder) != "none") {
            EXPECT_EQ(adf2mod("adf2mod_activations"), 0) << folder << ": counts as missing";
            // The count is read after the kill because the incomplete library may be held until
            // then, though it was never activated.
            host->remove_gauge("vesk");
            EXPECT_EQ(adf2mod("standin_references"), 0) << folder << ": released all the same";
        }
    }
}

TEST_F(RadioIndicator, BearingPointersSlewTwoDegreesTheShorterWayAcrossNorth) {
    place("tavel", "vesk");
    tune_second_adf_to_415();
    world().set(0xA220, -8);
    world().set(0xA221, -14);
    frames(2);
    // The lists hold the pointer after each frame. It is brought back into the circle before a
    // step, not after it, so a value just outside can show for one frame: 362 becomes 2 and steps
    // to 4, and -2 becomes 358 and steps to 356.
    struct Case {
        double from, to;
        std::vector<double> frames;
    } cases[] = {
        {350, 10, {352, 354, 356, 358, 360, 362, 4, 6}},
        {20, 10, {18, 16, 14, 12, 10}},
        {10, 350, {8, 6, 4, 2, 0, -2, 356, 354}},
    };
    for (const Case& c : cases) {
        // The world holds a set bearing while the aircraft stands still.
        world().set(0xA203, c.from);
        // The longest way round is 180 degrees, or 90 frames, so the pointer has settled on the
        // starting bearing whatever the case before left.
        frames(200);
        ASSERT_DOUBLE_EQ(value("vesk", kGreen), c.from);
        world().set(0xA203, c.to);
        std::vector<double> seen;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            frames();
            seen.push_back(value("vesk", kGreen));
        }
        EXPECT_EQ(seen, c.frames) << c.from << " to " << c.to;
    }
}

TEST_F(RadioIndicator, RedPointerFollowsTheFirstAdfAndRestsWithItsSwitchOff) {
    place("tavel", "vesk");
    place("tavel", "adf1");
    world().set(0xA220, -10);  // west of the outer locator, 335.0 kHz, heading 090
    world().set(0xA221, 0);
    world().set(0x51, 90);
    frames(3);
    EXPECT_EQ(world().number(0x14), 100);
    EXPECT_NEAR(value("vesk", kRed), 0, 1e-9) << "dead ahead";
    world().set(0x14, 0);  // the station lost: the pointer goes to rest, 2 degrees a frame
    frames(1);
    EXPECT_DOUBLE_EQ(value("vesk", kRed), 2);
    frames(60);
    EXPECT_DOUBLE_EQ(value("vesk", kRed), 90);
    // With the signal back, only the switch can hold the pointer at rest: had it followed the
    // beacon at 0 again, one frame would have taken it from 90 to 88.
    world().set(0x14, 100);
    host->click(*host->gauge("adf1"), 180, 122, sim::Button::Left);  // mode switch to 0
    frames();
    EXPECT_DOUBLE_EQ(value("vesk", kRed), 90);
}

TEST_F(RadioIndicator, CoursePointersFlagsAndShuttersFollowReceptionAndPower) {
    place("tavel", "vesk");
    place("tavel", "vesk2");
    // A signal of 50 still counts as no reception; it must be above that. Flag 0x80 takes the
    // arrow away but leaves the clean course pointer. Without power the flagged pointer shows
    // despite a signal of 80.
    struct Case {
        const char* what;
        double signal;
        int32_t to_from, flags;
        double power;
        bool flagged, clean, arrow, heading_flag, gs_pointer;
    } cases[] = {
        {"VOR to", 80, 1, 0, 1, false, true, true, false, false},
        {"VOR from", 80, 2, 0, 1, false, true, true, false, false},
        {"exactly 50", 50, 1, 0, 1, true, false, false, false, false},
        {"localizer", 80, 1, 0x80, 1, false, true, false, false, false},
        {"unpowered", 80, 1, 0, 0, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        world().set(0x31, c.signal);
        world().set_integer(0x2B, c.to_from);
        world().set_integer(0x2E, c.flags);
        world().set(0x16C, c.power);
        frames();
        EXPECT_EQ(shown("vesk", kFlaggedCourse), c.flagged) << c.what;
        EXPECT_EQ(shown("vesk", kCleanCourse), c.clean) << c.what;
        EXPECT_EQ(shown("vesk", kToFrom), c.arrow) << c.what;
        EXPECT_EQ(shown("vesk", kHeadingFlag), c.heading_flag) << c.what;
        EXPECT_EQ(shown("vesk", kGlideslope), c.gs_pointer) << c.what;
        EXPECT_EQ(shown("vesk", kDme1Shutter), true) << c.what << ": no distance";
    }
    // Unpowered the deviation bar centres and the glideslope pointer sits at 0.
    world().set(0x28, 60);
    world().set(0x29, 40);
    frames(30);
    EXPECT_NEAR(bar("vesk"), 0, 1e-9);
    EXPECT_DOUBLE_EQ(state("vesk", kGlideslope).offset_y, 0);
    world().set(0x16C, 1);
    frames(30);
    EXPECT_NEAR(bar("vesk"), 60, 1e-9);
    EXPECT_DOUBLE_EQ(state("vesk", kGlideslope).offset_y, 20);
    EXPECT_TRUE(shown("vesk2", kFlaggedCourse)) << "vesk2 reads the second receiver";
}

TEST_F(RadioIndicator, DeviationBarRunsFastWhenFarAndSlowWhenNear) {
    place("tavel", "vesk");
    world().set(0x28, 23);
    std::vector<double> seen;
    // With 23, 18 and 13 units to go the bar moves 5 a frame; at 15 there are 8 left and it drops
    // to 1 a frame.
    for (int i = 0; i < 7; ++i) {
        frames();
        // Dividing by the scale leaves rounding error, and the lists are compared exactly.
        seen.push_back(std::round(bar("vesk") * 1000) / 1000);
    }
    EXPECT_EQ(seen, (std::vector<double>{5, 10, 15, 16, 17, 18, 19}));
    world().set(0x28, 500);
    frames(40);
    EXPECT_NEAR(bar("vesk"), 120, 1e-9) << "stops at the end of its travel";
}

TEST_F(RadioIndicator, DmeDrumsRollAcrossNineToTenAndTheShutterOpensLate) {
    place("tavel", "vesk");
    world().set(0x1F, 9.4);
    // A drum turns 0.05 of a digit a frame, so nine digits take 180 frames. The tolerance of 0.051
    // below is one such step.
    frames(200);
    EXPECT_FALSE(shown("vesk", kDme1Shutter)) << "open 140 frames after the distance came";
    EXPECT_NEAR(value("vesk", kDme1Units), 9, 0.051);
    EXPECT_NEAR(value("vesk", kDme1Tens), 0, 1e-6);
    world().set(0x1F, 10.2);
    frames();
    EXPECT_NEAR(value("vesk", kDme1Units), 0, 1e-6) << "units drop to 0 at once";
    EXPECT_NEAR(value("vesk", kDme1Tens), 0.05, 1e-6) << "tens roll up toward 1";
    frames(30);
    EXPECT_NEAR(value("vesk", kDme1Tens), 1, 0.051);
    world().set(0x1F, 9.8);
    frames();
    EXPECT_NEAR(value("vesk", kDme1Units), 9.95, 1e-5) << "from the strip's 10 down to 9";
    world().set(0x1F, -1);
    frames();
    EXPECT_TRUE(shown("vesk", kDme1Shutter));
    EXPECT_NEAR(value("vesk", kDme1Units), 9.95, 1e-5) << "no distance: the drums stay";
    world().set(0x1F, std::nan(""));
    frames();
    // The huge distance is read as 2147483647, whose last three digits are 647. The hundreds stand
    // at 0.1 after two steps of 0.05, so the frame with no number moved them too.
    world().set(0x1F, 1e300);
    frames();
    EXPECT_NEAR(value("vesk", kDme1Hundreds), 0.1, 1e-6) << "647: the hundreds start to 6";
}

TEST_F(RadioIndicator, HeadingMarkerKnobTurnsByTenOrOneAndWraps) {
    place("tavel", "vesk");
    // The left button turns by 1 and the right by 10, from the marker with its fraction cut off:
    // 180.9 gives 181. One turn of 360 is added below 0 or taken off above 360, so 359 + 1 stays
    // 360 and 355 + 10 gives 5. No number counts as 0, hence 350. 1e300 is read as 2147483647, and
    // 1 more less 360 is 2147483288.
    struct Case {
        double marker;
        bool up;
        sim::Button button;
        int32_t sent;
    } cases[] = {
        {355, true, sim::Button::Right, 5},   {359, true, sim::Button::Left, 360},
        {0, false, sim::Button::Left, 359},   {5, false, sim::Button::Right, 355},
        {180.9, true, sim::Button::Left, 181}, {1e300, true, sim::Button::Left, 2147483288},
        {std::nan(""), false, sim::Button::Right, 350},
    };
    for (const Case& c : cases) {
        world().set(0x6B, c.marker);
        frames();
        // Drops whatever was sent before, so that the one event counted is the click's.
        new_events();
        host->click(*host->gauge("vesk"), c.up ? 410 : 360, 315, c.button);
        const auto sent = new_events();
        ASSERT_EQ(sent.size(), 1u) << c.marker;
        EXPECT_EQ(sent[0].id, 0x101FAu);
        EXPECT_EQ(static_cast<int32_t>(sent[0].parameter), c.sent) << c.marker;
        frames();
        EXPECT_EQ(world().number(0x6B), c.sent) << "the world's heading marker follows";
    }
    // A repeat whose flags name no single button re-sends the value unchanged.
    world().set(0x6B, 100);
    frames();
    new_events();
    host->press(*host->gauge("vesk"), 410, 315, sim::Button::Left);
    frames(3);
    host->release();
    const auto held = new_events();
    ASSERT_GE(held.size(), 2u);
    EXPECT_EQ(held[0].parameter, 101u);
}

TEST_F(RadioIndicator, FirstOfficersCardFaultLatchesAndClears) {
    place("tavel", "vesk2");
    world().set(0x51, 40);
    world().set(0x4A, 12500);
    world().set(0x158, 300);
    // Heading, 0x4A, 0x158 and 0x157 together bring the fault on. Afterwards the card shows the
    // heading plus 16: 40 gives 56, and 90 gives 106.
    world().set(0x157, 1);
    frames();
    EXPECT_TRUE(shown("vesk2", kHeadingFlag));
    EXPECT_DOUBLE_EQ(state("vesk2", kCard).rotation, 56) << "the card reads 16 degrees high";
    world().set(0x51, 90);  // out of the corner: the latch holds
    frames();
    EXPECT_DOUBLE_EQ(state("vesk2", kCard).rotation, 106);
    world().set(0x3C, 1);
    frames();
    EXPECT_FALSE(shown("vesk2", kHeadingFlag));
    // The flag is gone after the first frame with 0x3C set; the card is read one frame later.
    frames();
    EXPECT_DOUBLE_EQ(state("vesk2", kCard).rotation, 90);
}

TEST_F(RadioIndicator, BothIndicatorsSendTheirCueEveryFrameWhileItHolds) {
    place("tavel", "vesk");
    place("tavel", "vesk2");
    world().set(0x38B, 31);
    world().set(0x3C, 1);
    world().set(0x144, 1);
    new_events();
    frames();
    const auto sent = new_events();
    // Two events from each of the two indicators in the single frame.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].id, 0x10213u);
    EXPECT_EQ(sent[1].id, 0x100FAu);
    EXPECT_EQ(sent[1].parameter, 0x3FFFu);
}

TEST_F(RadioIndicator, CaptainsIndicatorClicksWhenItsWatchedValueChanges) {
    place("tavel", "vesk");
    place("tavel", "vesk2");
    // Lets the indicator take in the starting value first, so that the count covers only the
    // changes below.
    frames();
    const size_t before = host->sounds().size();
    // NaN never equals itself, so comparing the raw values would click on both NaN frames; one
    // click shows that the converted value is compared. vesk2 is placed as well and adds none.
    for (double v : {1.0, 1.0, 2.0, std::nan(""), std::nan(""), 1e300, 1e300}) {
        world().set(0x7B, v);
        frames();
    }
    const auto& sounds = host->sounds();
    ASSERT_EQ(sounds.size(), before + 4) << "1, 2, no number (read as 0), a huge value: once each";
    EXPECT_EQ(sounds.back().file, "Sound\\tavelapcbutts.wav");
}

}  // namespace

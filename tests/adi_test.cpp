// The attitude director indicators on the stand-in host: the flight-director bars in every mode,
// the pointers and their limits, the lamps, the flag, the sphere and the knob; the first
// officer's instrument with its own localizer and glideslope sources.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "generated_panel.h"
#include "sim/evaluation.h"

namespace {

using test::GeneratedPanel;

// The values index the gauge's element states, so they must match the order of its elements. The
// gaps are elements these tests do not look at.
enum Depth {
    Sphere = 1, RollBar = 3, PitchBar = 4, RadioAltitudeLine = 5, GaLamp = 7, DhLamp = 8,
    Ball = 10, GlideslopePointer = 11, LocalizerPointer = 12, AttFlag = 13, KnobPointer = 14,
    BankPointer = 15, TurnPointer = 17, FastSlow = 18,
};

// Pixels per degree of command. The pitch scale is negative because y grows downwards: a command
// of 10 degrees puts the bar at -36, above the centre.
constexpr double kRollBarScale = 3.9;
constexpr double kPitchBarScale = -3.6;

class Adi : public GeneratedPanel {
  protected:
    // The two frames let the gauge's first draw pass. That draw zeroes the flight director's
    // names, so a mode set by a test before it would be lost.
    void SetUp() override {
        GeneratedPanel::SetUp();
        for (const char* name : {"fd_mode", "fd_pitch", "ra_light", "ra_test", "spdmarker"}) {
            host->set_named(name, 0);
        }
        place_generated(module());
        frames(2);
    }
    // A derived fixture names another gauge here and keeps all the helpers.
    virtual const char* module() const { return "pelk_adi"; }
    const sim::ElementState& at(Depth d) { return state(module(), d); }
    void mode(uint32_t m) { host->set_named("fd_mode", m); }
    // The bars' values as the host shows them (pixels back to degrees of command).
    double roll_bar() { return std::round(at(RollBar).offset_x / kRollBarScale); }
    double pitch_bar() { return std::round(at(PitchBar).offset_y / kPitchBarScale); }
    void headings(double current, double target) {
        world().set(0x54, current);
        world().set(0x357, target);
    }
    // Negative pitch is nose up and negative bank is right wing down.
    void attitude(double pitch, double bank) {
        world().set(0x4E, pitch);
        world().set(0x50, bank);
    }
};

// The command is target minus current, taken the short way round and cut to 25: 350 to 10 gives
// 20. An exact half turn keeps the sign of the plain difference, so 180 to 0 gives -25 and 0 to
// 180 gives 25. Truncation makes 359.9 count as 359, one degree from 0.
TEST_F(Adi, RollCommandTakesTheShortWayRoundAndAsksForAtMost25Degrees) {
    attitude(0, 0);
    mode(1);
    struct Case {
        double current, target;
        int roll;
    } cases[] = {
        {350, 10, 20}, {10, 350, -20}, {100, 130, 25}, {100, 100, 0}, {100, 125, 25},
        {130, 100, -25}, {0, 359.9, -1}, {359.9, 0, 1}, {180, 0, -25}, {0, 180, 25},
        {100.9, 110.2, 10},  // both headings truncated: 100 to 110
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " to " << c.target);
        headings(c.current, c.target);
        frames(2);  // the bar limit acts on the roll sum of the frame before
        EXPECT_EQ(roll_bar(), c.roll);
        EXPECT_TRUE(at(RollBar).drawn);
    }
}

// Mode 1 draws the roll bar first, so that its absence afterwards is the work of mode 0. The
// parked value of 40 lies beyond the 25 heading steering can ask for.
TEST_F(Adi, ModeZeroParksBothBarsOutOfViewAndTheGoAroundLampIsDark) {
    mode(1);
    headings(100, 110);
    frames(2);
    ASSERT_TRUE(at(RollBar).drawn);
    mode(0);
    frames(2);
    EXPECT_FALSE(at(RollBar).drawn);
    EXPECT_FALSE(at(PitchBar).drawn);
    EXPECT_EQ(roll_bar(), 40);
    EXPECT_EQ(pitch_bar(), 40);
    EXPECT_EQ(at(GaLamp).icon_state, 0);
}

// The bar shows the command plus the bank: 25 - 25 = 0. The uncut heading error of 40 would leave
// 15, so the 0 also shows that the command itself is held to 25.
TEST_F(Adi, HeadingSteeringBankedIntoTheTurnCentresTheRollBar) {
    mode(1);
    headings(0, 40);
    attitude(0, 0);
    frames(2);
    EXPECT_EQ(roll_bar(), 25);
    EXPECT_TRUE(at(RollBar).drawn);
    attitude(0, -25);  // 25 degrees right wing down: the command is met
    frames(2);
    EXPECT_EQ(roll_bar(), 0);
    // The pitch bar holds the pitch reference of the frame before.
    host->set_named("fd_pitch", static_cast<uint32_t>(-5));
    // The bar is pitch plus reference: -5 + 0 on the first frame, -5 - 5 on the second. Named
    // values are unsigned, so the -5 above travels as its two's complement and has to be read back
    // as signed.
    attitude(-5, -25);
    frames();
    EXPECT_EQ(pitch_bar(), -5) << "reference not yet taken";
    frames();
    EXPECT_EQ(pitch_bar(), -10);
}

// The pitch bar is pitch plus 16, so 16 degrees nose up centres it and 6 degrees leave 10 to go.
// The roll bar repeats the bank cut to whole degrees by the gauge; the helper's rounding alone
// would turn 7.9 into 8.
TEST_F(Adi, GoAroundCommandsWingsLevelAnd16DegreesNoseUp) {
    mode(4);
    attitude(-16, 7.9);
    frames();
    EXPECT_EQ(at(GaLamp).icon_state, 1);
    EXPECT_EQ(at(GaLamp).bitmap_id, 0x2101);
    EXPECT_EQ(roll_bar(), 7);
    EXPECT_EQ(pitch_bar(), 0);
    attitude(-6, -3);
    frames();
    EXPECT_EQ(roll_bar(), -3);
    EXPECT_EQ(pitch_bar(), 10);
    EXPECT_TRUE(at(PitchBar).drawn);
}

// loc_error is -20 times the deviation and the bar moves against it: 0.5 gives -10, still
// captured, and 0.6 gives -12, which is not. The glideslope error is +20 times its deviation, so
// 0.25 gives 5 and the pitch bar -3 - 5 = -8.
TEST_F(Adi, ApproachModeFollowsTheLocalizerWithinItsCaptureLimit) {
    mode(2);
    world().set(0x353, 1);
    world().set(0x2C, 1);
    attitude(0, 0);
    headings(90, 100);
    world().set(0x351, 0.5);  // loc_error -10: still captured
    frames(2);
    EXPECT_EQ(roll_bar(), 10);
    world().set(0x351, 0.6);  // -12: heading steering again
    headings(90, 97);
    frames(2);
    EXPECT_EQ(roll_bar(), 7) << "the heading error";
    headings(90, 150);
    frames(2);
    EXPECT_EQ(roll_bar(), 25) << "limited once the localizer lets go";
    // This deviation would ask for 2 degrees, so a bar still at 25 shows that the heading steers
    // once the localizer is invalid.
    world().set(0x351, 0.1);
    world().set(0x353, 0);  // localizer lost
    frames(2);
    EXPECT_EQ(roll_bar(), 25);
    // The glideslope: pitch minus the error while valid and captured.
    world().set(0x353, 1);
    world().set(0x352, 0.25);  // gs_error 5
    attitude(-3, 0);
    frames();
    EXPECT_EQ(pitch_bar(), -8);
    world().set(0x352, 0.6);  // 12: beyond capture, back to the pitch reference
    frames();
    EXPECT_EQ(pitch_bar(), -3);
}

// The go-around sets a latch that mode 1 clears. Until then mode 2 keeps both go-around commands,
// with pitch at -10 + 16 = 6, while mode 3 keeps the roll but takes pitch from the glideslope, -10
// - 0. Once cleared, the localizer error of 5 brings the roll bar to -5.
TEST_F(Adi, AfterAGoAroundTheApproachModesLeaveTheBarsUntilModeOneIsSeen) {
    world().set(0x353, 1);
    world().set(0x2C, 1);
    world().set(0x351, -0.25);  // loc_error 5
    world().set(0x352, 0);
    mode(4);
    attitude(-10, 0);
    frames();
    mode(2);
    frames();
    EXPECT_EQ(roll_bar(), 0) << "still the go-around's wings level";
    EXPECT_EQ(pitch_bar(), 6);
    mode(3);
    frames();
    EXPECT_EQ(roll_bar(), 0);
    EXPECT_EQ(pitch_bar(), -10) << "mode 3 follows the glideslope even latched";
    mode(1);
    frames();
    mode(3);
    frames();
    EXPECT_EQ(roll_bar(), -5);
    world().set(0x2C, 0);  // mode 3 without a glideslope: the reference alone
    // Pitch plus reference would be -10 + 4 = -6, so the 4 shows that attitude does not enter
    // here. It takes two frames because the reference is taken one frame late.
    host->set_named("fd_pitch", 4);
    frames(2);
    EXPECT_EQ(pitch_bar(), 4);
}

// The limits themselves still count as on the scale: 0.95 for the glideslope and 0.6 for the
// localizer, on either side.
TEST_F(Adi, PointersHideBeyondTheirScales) {
    world().set(0x2C, 1);
    struct Case {
        uint32_t token;
        double deviation;
        Depth pointer;
        bool shown;
    } cases[] = {
        {0x352, 0.95, GlideslopePointer, true},  {0x352, 0.96, GlideslopePointer, false},
        {0x352, -0.95, GlideslopePointer, true}, {0x352, -0.96, GlideslopePointer, false},
        {0x351, 0.6, LocalizerPointer, true},    {0x351, 0.61, LocalizerPointer, false},
        {0x351, -0.6, LocalizerPointer, true},   {0x351, -0.61, LocalizerPointer, false},
        {0x352, std::numeric_limits<double>::infinity(), GlideslopePointer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.token << " " << c.deviation);
        world().set(c.token, c.deviation);
        frames();
        EXPECT_EQ(at(c.pointer).drawn, c.shown);
        // Centres the deviation again so that it does not carry over into the next case.
        world().set(c.token, 0);
    }
    world().set(0x352, 0.5);
    frames();
    EXPECT_DOUBLE_EQ(at(GlideslopePointer).offset_y, 0.5 * 66.5);
    world().set(0x351, -0.5);
    frames();
    EXPECT_NEAR(at(LocalizerPointer).offset_x, -5 * 10.9, 1e-9);
    world().set(0x2C, 0);  // no glideslope: its pointer goes
    frames();
    EXPECT_FALSE(at(GlideslopePointer).drawn);
}

// A ra_test of 1 hides the line and 2 does not, so a plain check for nonzero would be wrong here.
TEST_F(Adi, RadioAltitudeLineShowsFrom83MetresDown) {
    struct Case {
        double metres;
        uint32_t test;
        bool shown;
    } cases[] = {{83, 0, true}, {83.01, 0, false}, {0, 0, true}, {30, 1, false}, {30, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.metres << " m, test " << c.test);
        world().set(0x266, c.metres);
        host->set_named("ra_test", c.test);
        frames();
        EXPECT_EQ(at(RadioAltitudeLine).drawn, c.shown);
    }
    // 30.5 m is 100.07 ft, cut to 100, which puts the line at 48.8 pixels. ra_test is still 2 from
    // the last case, and that leaves the line drawn.
    world().set(0x266, 30.5);  // 100 ft and a bit: whole feet move the line
    frames();
    EXPECT_DOUBLE_EQ(at(RadioAltitudeLine).offset_y, 100 * 0.488);
}

// Power is compared without truncation: 0.5 already clears the flag, where a cut to 0 would show
// it. The arming value must be 1; 2 does not arm.
TEST_F(Adi, AttFlagNeedsTheAttitudeUnpoweredAndTheFlagArmed) {
    struct Case {
        double power, arm;
        int flag;
    } cases[] = {{0, 1, 1}, {1, 1, 0}, {0, 0, 0}, {0, 2, 0}, {0.5, 1, 0}};
    for (const Case& c : cases) {
        world().set(0x16C, c.power);
        world().set(0x3C, c.arm);
        frames();
        EXPECT_EQ(at(AttFlag).icon_state, c.flag) << c.power << ", " << c.arm;
    }
}

// The speed pointer takes speed minus marker: 150 - 140 = 10, while 100 - 140 = -40 is held at
// -25. The turn pointer is limited too, stopping at 105 for an input of 300.
TEST_F(Adi, DecisionHeightLampAndSpeedPointerFollowTheirMarkers) {
    host->set_named("ra_light", 1);
    host->set_named("spdmarker", 140);
    world().set(0x3D, 150);
    frames(2);
    EXPECT_EQ(at(DhLamp).icon_state, 1);
    EXPECT_DOUBLE_EQ(at(FastSlow).offset_y, 10 * -2.6);  // fast: the pointer rises
    world().set(0x3D, 100);
    frames();
    EXPECT_DOUBLE_EQ(at(FastSlow).offset_y, -25 * -2.6);
    world().set(0x46, 300);
    world().set(0x45, -127);
    frames();
    EXPECT_DOUBLE_EQ(at(TurnPointer).offset_x, 105 * 0.295);
    EXPECT_NEAR(at(Ball).offset_x, -55, 0.01);
}

// An offset_x of 0 at 20 degrees of bank shows that the pitch shift stays vertical on the panel
// and is not turned along with the sphere.
TEST_F(Adi, SphereMovesWithPitchAndTurnsAgainstTheBank) {
    attitude(-10, 20);
    frames();
    EXPECT_NEAR(at(Sphere).offset_y, -35.0555555555556, 1e-9);
    EXPECT_DOUBLE_EQ(at(Sphere).rotation, -20);
    EXPECT_DOUBLE_EQ(at(BankPointer).rotation, -20);
    EXPECT_DOUBLE_EQ(at(Sphere).offset_x, 0);
}

// A click right of the knob's centre at x 432 counts up and one left of it down, so ten up and
// twelve down end at -2 with no stop at zero. The right button is not taken, and no click sends
// the simulator an event.
TEST_F(Adi, KnobCountsClicksWithoutLimit) {
    sim::GaugeInstance& g = *host->gauge(module());
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(host->click(g, 460, 450, sim::Button::Left));
    frames();
    EXPECT_EQ(at(KnobPointer).value, 10);
    // Ten points the knob's pointer at the lower table point, 441,478 seen from 432,450.
    constexpr double kDegreesPerRadian = 180 / 3.14159265358979323846;
    // From the centre the table point lies 9 to the right and 28 down, 17.8 degrees off straight
    // down. Measured from the top that is 180 - 17.8 = 162.2 degrees.
    EXPECT_NEAR(at(KnobPointer).angle, 180 - std::atan2(9.0, 28.0) * kDegreesPerRadian, 1e-6);
    for (int i = 0; i < 12; ++i) host->click(g, 400, 450, sim::Button::Left);
    frames();
    EXPECT_EQ(at(KnobPointer).value, -2);
    EXPECT_FALSE(host->click(g, 460, 450, sim::Button::Right));
    EXPECT_TRUE(host->events().empty());
}

// The inputs lie far outside the integer range, yet the roll sum must still end at its limit of
// 25. The NaN pitch and the NaN localizer deviation have no expected value; the frames just have
// to get through them.
TEST_F(Adi, HugeAndNotANumberInputsSaturateInsteadOfMisbehaving) {
    mode(1);
    const double nan = std::nan("");
    headings(1e300, -1e300);
    attitude(nan, 1e300);
    world().set(0x266, 1e300);
    frames(2);
    EXPECT_EQ(roll_bar(), 25);
    EXPECT_FALSE(at(RadioAltitudeLine).drawn);
    mode(2);
    world().set(0x351, nan);
    world().set(0x352, -1e300);
    frames(2);
    EXPECT_FALSE(at(GlideslopePointer).drawn);
}

// Needs a host of its own because the fixture has already run the first draw. value starts at 99
// so that a 0 must come from the host, and the second frame shows that the lamp mode 4 would light
// stays dark.
TEST(AdiModule, FirstDrawZeroesTheFlightDirectorsNames) {
    sim::Host host({test::gauges_dir(), test::sim_folder()});
    host.set_named("fd_mode", 4);
    host.set_named("spdmarker", 150);
    std::string error;
    ASSERT_NE(host.add_gauge("pelk_adi", "pelk_adi", "adi", &error), nullptr) << error;
    host.run_frame();
    uint32_t value = 99;
    ASSERT_TRUE(host.named("fd_mode", &value));
    EXPECT_EQ(value, 0u);
    host.run_frame();
    EXPECT_EQ(host.gauge("adi")->states[GaLamp].icon_state, 0);
}

// The first officer's instrument: the same gauge on its own localizer and glideslope.
class FirstOfficerAdi : public Adi {
  protected:
    // The inherited helpers now address this gauge. The tests written for Adi do not run again for
    // it, since TEST_F ties each test to the fixture it names.
    const char* module() const override { return "pelk_adi_fo"; }
};

// Both needles stand at half scale: 63.5 / 127 and 59.5 / 119 are 0.5, which gives errors of -10
// and 10 and so bars at 10 and -10. The captain's 0.9 would hide the localizer pointer, so a
// mix-up of sources shows.
TEST_F(FirstOfficerAdi, ReadsItsOwnLocalizerAndGlideslope) {
    world().set(0x2C, 1);  // the captain's: ignored here
    world().set(0x35, 1);
    world().set(0x3A, 1);
    world().set(0x351, 0.9);
    world().set(0x32, 63.5);   // half a dot, 127 full scale
    world().set(0x372, 59.5);  // 119 full scale
    mode(2);
    attitude(0, 0);
    frames(2);
    EXPECT_EQ(roll_bar(), 10);
    EXPECT_EQ(pitch_bar(), -10);
    EXPECT_NEAR(at(LocalizerPointer).offset_x, 5 * 10.9, 1e-6);
    EXPECT_NEAR(at(GlideslopePointer).offset_y, 0.5 * 66.5, 1e-6);
    // 0x2C is still 1, so the pointer goes by this instrument's own glideslope flag.
    world().set(0x35, 0);
    frames();
    EXPECT_FALSE(at(GlideslopePointer).drawn);
    world().set(0x3A, 0);
    // With its own localizer gone the heading steers: 0 to 5 gives 5, where the localizer asked
    // for 10.
    headings(0, 5);
    frames(2);
    EXPECT_EQ(roll_bar(), 5);
}

}  // namespace

// The radio magnetic indicator wexa_bearing: the card turns with the heading, the yellow pointer
// follows its bearing, the white one is worked out from the ADF bearing and the heading and
// parks while the ADF flag bit is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "panel_fixture.h"
#include "sim/bitmaps.h"

namespace {

constexpr uint32_t kHeading = 0x51, kAdfFlags = 0x2E, kYellowBearing = 0x3B, kAdfBearing = 0x19;
constexpr int kCard = 1, kYellow = 2, kWhite = 3;

class WexaBearing : public test::Panel {
protected:
    void SetUp() override {
        Panel::SetUp();
        place("wexa_bearing", "wexa_bearing");
    }
    const sim::ElementState& at(int depth) { return state("wexa_bearing", depth); }
};

TEST_F(WexaBearing, CardAndYellowPointerFollowTheirTokens) {
    world().set(kHeading, 123.5);
    world().set(kYellowBearing, 90);
    frames();
    EXPECT_EQ(at(kCard).rotation, 123.5);
    EXPECT_EQ(at(kYellow).value, 0) << "bearing 90 points right: the bitmap as drawn";
    world().set(kYellowBearing, 270.25);
    frames();
    EXPECT_EQ(at(kYellow).value, 180.25);
    EXPECT_EQ(at(kYellow).angle, 180.25) << "no speed limit";
}

// x = bearing / 182 + 450 - heading, in whole degrees as an unsigned word. In range it passes
// unchanged; outside the word it keeps its direction a whole number of turns away.
TEST_F(WexaBearing, WhitePointerWholeDegreesOfTheFormula) {
    struct Case {
        double bearing, heading, shown;
    } cases[] = {
        {0, 90, 360},
        {182 * 90, 90, 450},
        {0, 90.3, 359},                  // 359.7 truncates
        {182 * 10.5, 0, 460},            // 460.5
        {0, 460, 350},                   // -10 is 350 degrees round
        {0, 810.5, 0},                   // -360.5 truncates to -360: a whole turn
        {182 * 5e9, 0, std::fmod(5e9 + 450, 360)},  // past the word
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {std::numeric_limits<double>::infinity(), 0, 0},
    };
    for (const Case& c : cases) {
        world().set(kAdfBearing, c.bearing);
        world().set(kHeading, c.heading);
        frames();
        EXPECT_EQ(at(kWhite).value, c.shown) << c.bearing << " " << c.heading;
    }
}

TEST_F(WexaBearing, FlagBitParksTheWhitePointerWithoutReadingTheHeading) {
    world().set(kAdfBearing, 182 * 45);
    world().set(kHeading, 10);
    for (int32_t flags : {0x8, 0x8F, 0xFF}) {
        world().set(kAdfFlags, flags);
        host->trace_services(true);
        frames();
        host->trace_services(false);
        EXPECT_EQ(at(kWhite).value, 0) << flags;
        for (const sim::ServiceCall& c : host->service_calls()) {
            EXPECT_FALSE(c.call == "refresh_var" && c.value == kHeading) << flags;
        }
        host->clear_service_calls();
    }
    world().set(kAdfFlags, 0x80 | 0x7);  // every bit but 3
    frames();
    EXPECT_EQ(at(kWhite).value, 45 + 450 - 10);
}

TEST_F(WexaBearing, FailedInstrumentFreezesCardAndPointers) {
    world().set(kHeading, 40);
    world().set(kYellowBearing, 100);
    frames();
    world().fail(1);
    world().set(kHeading, 200);
    world().set(kYellowBearing, 300);
    frames();
    EXPECT_EQ(at(kCard).rotation, 40);
    EXPECT_EQ(at(kYellow).value, 10);
    EXPECT_TRUE(at(kYellow).drawn);
    EXPECT_EQ(at(0).failure_action, -1) << "the bezel has no failure list";
    world().repair(1);
    frames();
    EXPECT_EQ(at(kYellow).value, 210);
}

// The card's companion ships with the module, the card's size and all black.
TEST_F(WexaBearing, CardCompanionIsAllBlack) {
    sim::Bitmap companion;
    ASSERT_TRUE(sim::load_bitmap(*host->gauge("wexa_bearing")->module, 0x3003, &companion));
    EXPECT_EQ(companion.width, 256);
    EXPECT_EQ(companion.height, 256);
    EXPECT_EQ(std::count(companion.pixels.begin(), companion.pixels.end(), 0u),
              static_cast<long>(companion.pixels.size()));
}

}  // namespace

// Flown with the world's navigation model: the white pointer's head shows where the tuned beacon
// lies from the nose, whatever the heading. The outer locator (335.0 kHz) stands 10 nm north of
// these places.
TEST_F(WexaBearing, WhitePointerPointsAtTheTunedBeacon) {
    world().set_integer(0x10, 0x335);  // 335.0 kHz: hundreds, tens, units
    world().set_integer(0x12, 0x000);  // thousands and tenths
    struct Case {
        double east, heading;
        double beacon;  // degrees clockwise from the nose
    } cases[] = {{-4.5, 0, 0}, {-4.5, 90, 270}, {-4.5, 270, 90}, {5.5, 0, 315}};
    for (const Case& c : cases) {
        world().set(0xA220, c.east);
        world().set(0xA221, -10);
        world().set(kHeading, c.heading);
        frames();
        // A right-pointing arrow turned by its value: its head lies value + 90 from straight up.
        const double head = std::fmod(at(kWhite).value + 90, 360);
        EXPECT_NEAR(head, c.beacon, 0.5) << c.east << " heading " << c.heading;
    }
}

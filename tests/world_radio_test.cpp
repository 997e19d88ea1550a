// The stand-in world's communication radios: how a tuning event moves the packed frequency.
#include <gtest/gtest.h>

#include "sim/world/world.h"

#include <cmath>

namespace {

// Each decimal digit fills four bits of its own, so the number 1895 packs to the hex digits 1, 8,
// 9, 5.
TEST(WorldRadio, PackedDecimalRoundTrips) {
    EXPECT_EQ(sim::packed_to_int(0x1895), 1895);
    EXPECT_EQ(sim::int_to_packed(1895), 0x1895u);
    EXPECT_EQ(sim::int_to_packed(0), 0u);
}

TEST(WorldRadio, KnobsStepTheStandbyWindowWithinTheBand) {
    struct Case {
        uint32_t event;
        // Packed digits without the leading 1 of the megahertz or the third decimal: 0x1802 stands
        // for 118.025, 0x1805 for 118.050.
        uint32_t before, after;
    } cases[] = {
        {0x10065, 0x1895, 0x1995}, {0x10065, 0x3600, 0x1800},  // whole up, wraps 136 -> 118
        {0x10064, 0x1800, 0x3600}, {0x10064, 0x2150, 0x2050},  // whole down, wraps 118 -> 136
        {0x10067, 0x1800, 0x1802}, {0x10067, 0x1802, 0x1805},  // 25 kHz up: .000 .025 .050
        {0x10067, 0x1897, 0x1800},                             // .975 wraps within the MHz
        {0x10066, 0x1800, 0x1897}, {0x10066, 0x1805, 0x1802},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no step starts from what an earlier one left.
        sim::World w;
        w.set_integer(0x269, static_cast<int32_t>(c.before));
        const int32_t active = w.integer(0x17);
        EXPECT_TRUE(w.on_event(c.event, 1));
        EXPECT_EQ(static_cast<uint32_t>(w.integer(0x269)), c.after)
            << std::hex << c.event << " from " << c.before;
        EXPECT_EQ(w.integer(0x17), active) << "the active window is not tuned";
    }
}

TEST(WorldRadio, PushSwapsTheWindowsOfItsOwnRadio) {
    sim::World w;
    w.set_integer(0x17, 0x1895);
    // Four different values, so a swap that reached the other radio's windows would show.
    w.set_integer(0x269, 0x2150);
    w.set_integer(0x366, 0x2445);
    w.set_integer(0x367, 0x3320);
    w.on_event(0x10344, 1);
    EXPECT_EQ(w.integer(0x17), 0x2150);
    EXPECT_EQ(w.integer(0x269), 0x1895);
    EXPECT_EQ(w.integer(0x366), 0x2445);
    w.on_event(0x1038C, 1);
    EXPECT_EQ(w.integer(0x366), 0x3320);
    EXPECT_EQ(w.integer(0x367), 0x2445);
    // The second radio's knobs tune the second radio's standby window.
    w.on_event(0x10385, 1);
    // The swap left 0x2445 in this standby window, and a whole step up adds 0x100.
    EXPECT_EQ(w.integer(0x367), 0x2545);
}

TEST(WorldTokens, IntegerTokensTakeTruncatedNumbersAndRefuseWhatCannotFit) {
    sim::World w;
    // The fraction is dropped, not rounded: 6293.9 is stored as 6293, which is 0x1895.
    w.set(0x17, 0x1895 + 0.9);
    EXPECT_EQ(w.integer(0x17), 0x1895);
    // The token holds 0x1895 here, so reading 0 afterwards shows that NaN overwrites the old value
    // with zero.
    w.set(0x17, std::nan(""));
    EXPECT_EQ(w.integer(0x17), 0);
    w.set(0x17, 1e30);
    EXPECT_EQ(w.integer(0x17), 0);
    w.set(0x7777, 1234.5);  // an uncatalogued token is a double
    EXPECT_DOUBLE_EQ(w.number(0x7777), 1234.5);
}

}  // namespace

// How the simulated communication radios answer their heads' events. Frequencies are packed
// decimal without the leading 1: 0x1895 is 118.95 MHz. The knobs tune the standby (right)
// window within the VHF band 118.000 to 136.975: the whole knob steps one megahertz and wraps
// from 136 to 118; the channel knob steps 25 kHz and wraps within the megahertz, as the real
// radio's inner knob does. The push swaps the two windows.
#include "sim/world/world.h"

namespace sim {
namespace {

constexpr int kLowestMhz = 118;
constexpr int kHighestMhz = 136;
constexpr int kChannelsPerMhz = 40;  // 25 kHz channels

// The packed form shows two decimals; the 25 kHz channels .x25 and .x75 drop their last 5.
struct Frequency {
    int mhz;      // 118..136
    int channel;  // 0..39
};

Frequency unpack(uint32_t packed) {
    const int whole = 100 + packed_to_int(packed >> 8);
    const int hundredths = packed_to_int(packed & 0xFF);
    // A last digit 2 or 7 stands for a 25 kHz step: 02 is .025, 97 is .975.
    const int thousandths = hundredths * 10 + (hundredths % 5 == 2 ? 5 : 0);
    int channel = thousandths / 25;
    if (channel < 0) channel = 0;
    if (channel >= kChannelsPerMhz) channel = kChannelsPerMhz - 1;
    int mhz = whole;
    if (mhz < kLowestMhz || mhz > kHighestMhz) mhz = kLowestMhz;
    return {mhz, channel};
}

uint32_t pack(Frequency f) {
    const int hundredths = f.channel * 25 / 10;  // 025 -> 02, 075 -> 07
    return (int_to_packed(f.mhz - 100) << 8) | int_to_packed(hundredths);
}

int wrap(int value, int lowest, int count) {
    return lowest + ((value - lowest) % count + count) % count;
}

struct ComRadio {
    uint32_t active;
    uint32_t standby;
};
constexpr ComRadio kCom1{0x17, 0x269};
constexpr ComRadio kCom2{0x366, 0x367};

void step_whole(World& w, uint32_t token, int by) {
    Frequency f = unpack(static_cast<uint32_t>(w.integer(token)));
    f.mhz = wrap(f.mhz + by, kLowestMhz, kHighestMhz - kLowestMhz + 1);
    w.set_integer(token, static_cast<int32_t>(pack(f)));
}

void step_channel(World& w, uint32_t token, int by) {
    Frequency f = unpack(static_cast<uint32_t>(w.integer(token)));
    f.channel = wrap(f.channel + by, 0, kChannelsPerMhz);
    w.set_integer(token, static_cast<int32_t>(pack(f)));
}

void swap(World& w, ComRadio radio) {
    const int32_t active = w.integer(radio.active);
    w.set_integer(radio.active, w.integer(radio.standby));
    w.set_integer(radio.standby, active);
}

}  // namespace

void add_radio_rules(World& world) {
    world.add_event_rule(0x10065, [](World& w, uint32_t) { step_whole(w, kCom1.standby, +1); });
    world.add_event_rule(0x10064, [](World& w, uint32_t) { step_whole(w, kCom1.standby, -1); });
    world.add_event_rule(0x10067, [](World& w, uint32_t) { step_channel(w, kCom1.standby, +1); });
    world.add_event_rule(0x10066, [](World& w, uint32_t) { step_channel(w, kCom1.standby, -1); });
    world.add_event_rule(0x10344, [](World& w, uint32_t) { swap(w, kCom1); });
    world.add_event_rule(0x10385, [](World& w, uint32_t) { step_whole(w, kCom2.standby, +1); });
    world.add_event_rule(0x10384, [](World& w, uint32_t) { step_whole(w, kCom2.standby, -1); });
    world.add_event_rule(0x10388, [](World& w, uint32_t) { step_channel(w, kCom2.standby, +1); });
    world.add_event_rule(0x10386, [](World& w, uint32_t) { step_channel(w, kCom2.standby, -1); });
    world.add_event_rule(0x1038C, [](World& w, uint32_t) { swap(w, kCom2); });
}

}  // namespace sim

// How the simulated engines answer their starters. The engine speed tokens (0x88 left, 0xAB
// right) read 16384 at 100 percent. A starter event (0x102FC left, 0x102FD right) turns that
// engine's starter until the next frame; the starter switch sends it every frame while it is
// on. Each frame, for an engine its starter has turned:
//
//   starter turning, below light-off (20 %)        cranks up at 10 % per second
//   starter turning, lit (20 % and up)             accelerates at 12 % per second
//   starter off, self-sustaining (45 % and up)     runs up by itself at 5 % per second
//   starter off, below 45 %                        winds down at 4 % per second
//
// and never beyond ground idle (60 %); from 0, a start therefore reaches the switch's 45 percent
// after about 4 seconds (75 frames). An engine left at idle or at 0 without its starter is done
// with: the rule lets go of it, as it never touches an engine no starter has turned, so a
// scenario may set either token freely.
#include <cmath>

#include "sim/world/world.h"

namespace sim {
namespace {

constexpr double kFullSpeed = 16384;
constexpr double kLightOffPct = 20;
constexpr double kSelfSustainingPct = 45;
constexpr double kIdlePct = 60;
constexpr double kCrankPctPerSecond = 10;
constexpr double kLitPctPerSecond = 12;
constexpr double kRunUpPctPerSecond = 5;
constexpr double kWindDownPctPerSecond = 4;
// Steps of 10/18 percent land on 20 only up to rounding, which differs between the x87 of the
// 32-bit build and SSE; the thresholds allow for it so both builds spool alike.
constexpr double kSlackPct = 1e-6;

struct Engine {
    uint32_t speed_token;
    uint32_t starter_event;
    const char* starter_turning;  // model keys
    const char* starting;
};
constexpr Engine kEngines[] = {
    {0x88, 0x102FC, "engine1.starter_turning", "engine1.starting"},
    {0xAB, 0x102FD, "engine2.starter_turning", "engine2.starting"},
};

double rate_for(double pct, bool starter_turning) {
    if (starter_turning) {
        return pct + kSlackPct < kLightOffPct ? kCrankPctPerSecond : kLitPctPerSecond;
    }
    return pct + kSlackPct >= kSelfSustainingPct ? kRunUpPctPerSecond : -kWindDownPctPerSecond;
}

void spool(World& w, const Engine& e, double seconds) {
    const bool turning = w.model(e.starter_turning) != 0;
    w.model(e.starter_turning) = 0;
    if (!turning && w.model(e.starting) == 0) return;
    const double pct = w.number(e.speed_token) / kFullSpeed * 100;
    if (!std::isfinite(pct)) return;
    double next = pct + rate_for(pct, turning) * seconds;
    // Nothing here drives an engine past idle, nor pulls one above it back down.
    if (next > kIdlePct) next = pct > kIdlePct ? pct : kIdlePct;
    if (next < 0) next = 0;
    if (!turning && (next == 0 || next >= kIdlePct)) w.model(e.starting) = 0;
    w.set(e.speed_token, next / 100 * kFullSpeed);
}

template <int Index>
void starter_event(World& w, uint32_t) {
    w.model(kEngines[Index].starter_turning) = 1;
    w.model(kEngines[Index].starting) = 1;
}

}  // namespace

void add_engine_rules(World& world) {
    world.add_event_rule(kEngines[0].starter_event, starter_event<0>);
    world.add_event_rule(kEngines[1].starter_event, starter_event<1>);
    world.add_frame_rule([](World& w, double seconds) {
        for (const Engine& e : kEngines) spool(w, e, seconds);
    });
}

}  // namespace sim

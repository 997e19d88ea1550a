// How the simulated engines start, run and answer their levers. Per engine (left / right):
//
//   0x88 / 0xAB   engine speed, 16384 = 100 percent N2 (what the starter switch watches)
//   0x273 / 0x286 N2 in percent             0x272 / 0x285 N1 in percent
//   0x90 / 0xB3   exhaust temperature input, 16383 / 600 a degree C (the gauge shows x 0.75
//                 on a scale whose 16383 is 800 C)
//   0x94 / 0xB7   oil pressure input, 163.83 a PSI
//   0x8A / 0xAD   thrust lever, 0 (idle) to 100 (full), set by the scenario
//   0x8C / 0xAF   fuel lever, 1 run (as it starts), 0 cut off
//
// A starter event (0x102FC left, 0x102FD right) turns that engine's starter until the next
// frame; the starter switch sends it every frame while it is on. Each frame, for an engine its
// starter has turned:
//
//   starter turning, below light-off (20 %)        cranks up at 10 % per second
//   starter turning, lit (20 % and up, fuel on)    accelerates at 12 % per second
//   starter turning, no fuel                       cranks up to 25 % and no further
//   starter off, self-sustaining (45 %, fuel on)   runs up by itself at 5 % per second
//   starter off, below 45 % or no fuel             winds down at 4 % per second
//
// and never beyond ground idle (60 %); from 0, a start therefore reaches the switch's 45 percent
// after about 4 seconds (75 frames). An engine a start has brought up to idle runs: it follows
// its thrust lever, idle 60 % N2 at 0 to 100 % at 100, spooling up at 8 % and down at 6 % per
// second, until its fuel is cut (it then winds down to rest) or a scenario sets its speed (it is
// then the scenario's). Moving the thrust lever of a lit engine that no start brought up (a
// scenario put it at 45 % or more) makes it run as well.
//
// N1 follows N2: 22 % at idle, rising to 100 % with N2, and (N2 / 60)^2 x 22 % below idle. The
// exhaust temperature climbs toward 500 C while a lit engine starts, toward 330 C + 3.4 C per
// percent N1 while it runs, and back to the air's temperature (0x155) unlit, 60 C a second. Oil
// pressure is 2 PSI a percent N2 up to 80 PSI.
//
// The model writes each of these tokens only in a frame in which its own value for the token
// moves, so an engine at rest or running still leaves every token to a scenario's set.
#include <cmath>

#include "sim/world/world.h"

namespace sim {
namespace {

constexpr double kFullSpeed = 16384;
constexpr double kLightOffPct = 20;
constexpr double kStarterOnlyPct = 25;
constexpr double kSelfSustainingPct = 45;
constexpr double kIdlePct = 60;
constexpr double kCrankPctPerSecond = 10;
constexpr double kLitPctPerSecond = 12;
constexpr double kRunUpPctPerSecond = 5;
constexpr double kWindDownPctPerSecond = 4;
constexpr double kSpoolUpPctPerSecond = 8;
constexpr double kSpoolDownPctPerSecond = 6;
// Steps of 10/18 percent land on 20 only up to rounding, which differs between the x87 of the
// 32-bit build and SSE; the thresholds allow for it so both builds spool alike.
constexpr double kSlackPct = 1e-6;

constexpr double kIdleN1Pct = 22;
constexpr double kStartPeakEgtC = 500;
constexpr double kRunningEgtC = 330;
constexpr double kEgtCPerN1Pct = 3.4;
constexpr double kEgtCPerSecond = 60;
constexpr double kEgtInputPerC = 16383.0 / 600;
constexpr double kOilPsiPerN2Pct = 2;
constexpr double kOilPsiHighest = 80;
constexpr double kOilInputPerPsi = 163.83;
constexpr uint32_t kAirTemperature = 0x155;

struct Engine {
    uint32_t speed_token;
    uint32_t starter_event;
    uint32_t n2_token, n1_token, egt_token, oil_token;
    uint32_t thrust_lever, fuel_lever;
    int index;  // its block of the world's memory
};
constexpr Engine kEngines[] = {
    {0x88, 0x102FC, 0x273, 0x272, 0x90, 0x94, 0x8A, 0x8C, 0},
    {0xAB, 0x102FD, 0x286, 0x285, 0xB3, 0xB7, 0xAD, 0xAF, 1},
};

EngineMemory& memory(World& w, const Engine& e) { return w.memory().engine[e.index]; }

bool fuel_on(World& w, const Engine& e) { return w.number(e.fuel_lever) != 0; }

double n1_for(double n2_pct) {
    if (n2_pct < kIdlePct) return kIdleN1Pct * (n2_pct / kIdlePct) * (n2_pct / kIdlePct);
    return kIdleN1Pct + (n2_pct - kIdlePct) * (100 - kIdleN1Pct) / (100 - kIdlePct);
}

double lever_target(World& w, const Engine& e) {
    double lever = w.number(e.thrust_lever);
    if (!(lever > 0)) lever = 0;  // no number reads as idle
    if (lever > 100) lever = 100;
    return kIdlePct + lever / 100 * (100 - kIdlePct);
}

double toward(double from, double to, double up_step, double down_step) {
    if (to > from) return from + up_step < to ? from + up_step : to;
    return from - down_step > to ? from - down_step : to;
}

// Writes a token the model drives, and only when the model's value for it moves, so that a
// token the scenario set stays set while the engine keeps still.
void drive(World& w, Noted& driven, uint32_t token, double value) {
    // A temperature taken from a token set near the end of the double range can come back
    // past it: the model writes only numbers.
    if (!std::isfinite(value)) return;
    if (driven.known != 0 && driven.value == value) return;
    driven.known = 1;
    driven.value = value;
    w.set(token, value);
}

// The start: the starter's and the engine's own acceleration below idle.
double start_rate(double pct, bool starter_turning, bool fuel) {
    if (starter_turning) {
        return fuel && pct + kSlackPct >= kLightOffPct ? kLitPctPerSecond : kCrankPctPerSecond;
    }
    return fuel && pct + kSlackPct >= kSelfSustainingPct ? kRunUpPctPerSecond
                                                         : -kWindDownPctPerSecond;
}

double next_speed(World& w, const Engine& e, double pct, bool turning, double seconds) {
    const bool fuel = fuel_on(w, e);
    EngineMemory& m = memory(w, e);
    if (m.running != 0 && !fuel) {
        m.running = 0;  // fuel cut: the engine winds down to rest
        m.starting = 1;
    }
    if (m.running != 0) {
        return toward(pct, lever_target(w, e), kSpoolUpPctPerSecond * seconds,
                      kSpoolDownPctPerSecond * seconds);
    }
    double next = pct + start_rate(pct, turning, fuel) * seconds;
    if (turning && !fuel && next > kStarterOnlyPct) next = pct > kStarterOnlyPct ? pct : kStarterOnlyPct;
    // Nothing in the start drives an engine past idle, nor pulls one above it back down.
    if (next > kIdlePct) next = pct > kIdlePct ? pct : kIdlePct;
    if (next < 0) next = 0;
    if (fuel && pct < kIdlePct && next >= kIdlePct) m.running = 1;  // started: it runs
    if (!turning && (next == 0 || next >= kIdlePct)) m.starting = 0;
    return next;
}

double egt_target(World& w, const Engine& e, double n2_pct) {
    const bool lit = fuel_on(w, e) && n2_pct + kSlackPct >= kLightOffPct;
    if (lit && memory(w, e).running != 0) return kRunningEgtC + kEgtCPerN1Pct * n1_for(n2_pct);
    if (lit && memory(w, e).starting != 0) return kStartPeakEgtC;
    return w.number(kAirTemperature);
}

void run_engine(World& w, const Engine& e, double seconds) {
    EngineMemory& m = memory(w, e);
    const bool turning = m.starter_turning != 0;
    m.starter_turning = 0;
    const double pct = w.number(e.speed_token) / kFullSpeed * 100;
    // A running engine whose speed the scenario set is the scenario's.
    if (m.running != 0 && m.speed.known != 0 && w.number(e.speed_token) != m.speed.value) {
        m.running = 0;
    }
    // Pushing the thrust lever of a lit engine makes it run.
    const double lever = w.number(e.thrust_lever);
    if (lever != m.lever_seen && fuel_on(w, e) && pct + kSlackPct >= kSelfSustainingPct) {
        m.running = 1;
    }
    m.lever_seen = lever;
    if (!turning && m.running == 0 && m.starting == 0) return;
    if (!std::isfinite(pct)) return;

    const double next = next_speed(w, e, pct, turning, seconds);
    drive(w, m.speed, e.speed_token, next / 100 * kFullSpeed);
    drive(w, m.n2, e.n2_token, next);
    drive(w, m.n1, e.n1_token, n1_for(next));
    const double psi = std::fmin(next * kOilPsiPerN2Pct, kOilPsiHighest);
    drive(w, m.oil, e.oil_token, psi * kOilInputPerPsi);
    if (m.egt_c_known == 0) m.egt_c = w.number(e.egt_token) / kEgtInputPerC;
    m.egt_c_known = 1;
    const double step = kEgtCPerSecond * seconds;
    m.egt_c = toward(m.egt_c, egt_target(w, e, next), step, step);
    drive(w, m.egt, e.egt_token, m.egt_c * kEgtInputPerC);
}

template <int Index>
void starter_event(World& w, uint32_t) {
    memory(w, kEngines[Index]).starter_turning = 1;
    memory(w, kEngines[Index]).starting = 1;
}

}  // namespace

void add_engine_rules(World& world) {
    world.add_event_rule(kEngines[0].starter_event, starter_event<0>);
    world.add_event_rule(kEngines[1].starter_event, starter_event<1>);
    world.add_frame_rule([](World& w, double seconds) {
        for (const Engine& e : kEngines) run_engine(w, e, seconds);
    });
}

}  // namespace sim

// A panel of gauges in the stand-in host, for tests that drive modules as a panel would.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "sim/host.h"
#include "sim/scenario.h"

namespace test {

inline std::string gauges_dir() {
    const char* env = std::getenv("COCKPIT_GAUGES");
    return env ? env : COCKPIT_GAUGE_DIR;
}

// The simulator's folder the sounds are played from.
inline std::string sim_folder() {
    const char* env = std::getenv("COCKPIT_SIM_FOLDER");
    return env ? env : COCKPIT_SIM_FOLDER;
}

inline std::string source_dir() {
    const char* env = std::getenv("COCKPIT_SOURCE");
    return env ? env : COCKPIT_SOURCE_DIR;
}

// Flies the bundled demo scenario on `host`; what it prints lands in *out.
inline ::testing::AssertionResult run_demo(sim::Host& host, std::string* out) {
    sim::Script script;
    std::string error;
    if (!sim::load_script(source_dir() + "/scenarios/demo.txt", &script, &error)) {
        return ::testing::AssertionFailure() << error;
    }
    std::ostringstream printed;
    const bool ran = sim::run_script(script, host, printed, &error);
    *out = printed.str();
    if (!ran) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess();
}

// A script run on a fresh host: whether it ran, what it printed and why it stopped.
struct ScenarioRun {
    bool ok = false;
    std::string out;
    std::string error;
    std::vector<std::string> warnings;  // reading the script's, then running it's
};
inline ScenarioRun run_scenario(const std::string& text) {
    sim::Host host({gauges_dir(), sim_folder()});
    sim::Script script;
    ScenarioRun r;
    if (!sim::parse_script(text, "s.txt", &script, &r.error)) return r;
    r.warnings = script.warnings;
    std::ostringstream out;
    r.ok = sim::run_script(script, host, out, &r.error, {}, &r.warnings);
    r.out = out.str();
    return r;
}

// What every module exports: module 19 with its linkage version, and the import table the host
// has filled: {15, service table}, then {0, 0}.
inline void expect_module_exports(const sim::LoadedModule& m, uint32_t linkage_version) {
    EXPECT_EQ(m.linkage->module_id, 19u);
    EXPECT_EQ(m.linkage->version, linkage_version);
    EXPECT_EQ(m.linkage->flags, 0u);
    EXPECT_EQ(m.linkage->status, 0u);
    EXPECT_EQ(m.imports->host.id, 15u);
    EXPECT_NE(m.imports->host.services, nullptr);
    EXPECT_EQ(m.imports->end.id, 0u);
    EXPECT_EQ(m.imports->end.services, nullptr);
}

class Panel : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<sim::Host>(sim::HostConfig{gauges_dir(), sim_folder()});
    }
    void TearDown() override { host.reset(); }

    sim::GaugeInstance& place(const std::string& module, const std::string& gauge) {
        std::string error;
        sim::GaugeInstance* g = host->add_gauge(module, gauge, gauge, &error);
        EXPECT_NE(g, nullptr) << error;
        if (g == nullptr) std::abort();
        return *g;
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) host->run_frame();
    }
    const sim::ElementState& state(const std::string& gauge, int depth) {
        return host->gauge(gauge)->states.at(static_cast<size_t>(depth));
    }
    // Events sent since the last call.
    std::vector<sim::EventRecord> new_events() {
        const auto& all = host->events();
        std::vector<sim::EventRecord> fresh(all.begin() + static_cast<long>(seen_events_), all.end());
        seen_events_ = all.size();
        return fresh;
    }
    sim::World& world() { return host->world(); }

    std::unique_ptr<sim::Host> host;

private:
    size_t seen_events_ = 0;
};

}  // namespace test

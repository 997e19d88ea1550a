// A panel of gauges in the stand-in host, for tests that drive modules as a panel would.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "sim/host.h"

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

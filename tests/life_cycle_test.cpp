// Long lives: every gauge of every module placed, run and removed a thousand times in one host,
// and a thousand hosts in one process, with the outside libraries' references and sound handles
// back where they started each time. Leaks show in the sanitizers' report at exit; the resident
// memory of many host lives is measured by the HostLife benchmark.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/module_resources.h"
#include "tests/panel_fixture.h"

namespace {

using Counter = int32_t (*)();

int32_t count(const sim::Host& host, const char* library, const char* control) {
    auto fn = reinterpret_cast<Counter>(host.standin_control(library, control));
    return fn ? fn() : -1;
}

std::vector<std::string> gauge_names(sim::Host& host, const std::string& module) {
    std::vector<std::string> names;
    std::string error;
    sim::LoadedModule* m = host.load_module(module, &error);
    EXPECT_NE(m, nullptr) << error;
    if (m == nullptr || m->linkage->gauges == nullptr) return names;
    for (GaugeHeader** h = m->linkage->gauges; *h != nullptr; ++h) names.push_back((*h)->name);
    return names;
}

class LifeCycle : public ::testing::TestWithParam<std::string> {};

TEST_P(LifeCycle, AThousandPlacementsAndRemovalsOfEveryGauge) {
    sim::Host host({test::gauges_dir(), test::sim_folder()});
    const std::vector<std::string> gauges = gauge_names(host, GetParam());
    ASSERT_FALSE(gauges.empty());
    for (int cycle = 0; cycle < 1000; ++cycle) {
        for (const std::string& gauge : gauges) {
            std::string error;
            ASSERT_NE(host.add_gauge(GetParam(), gauge, gauge, &error), nullptr) << error;
        }
        host.run_frame();
        for (const std::string& gauge : gauges) host.remove_gauge(gauge);
        ASSERT_TRUE(host.gauges().empty());
        ASSERT_EQ(count(host, "GaugeSound", "gaugesound_references"), 0) << "cycle " << cycle;
        ASSERT_EQ(count(host, "FSSound", "fssound_open_handles"), 0) << "cycle " << cycle;
    }
}

INSTANTIATE_TEST_SUITE_P(Modules, LifeCycle, ::testing::ValuesIn(test::built_modules()),
                         [](const auto& info) { return info.param; });

TEST(HostLives, AThousandHostsInOneProcess) {
    for (int life = 0; life < 1000; ++life) {
        sim::Host host({test::gauges_dir(), test::sim_folder()});
        std::string error;
        ASSERT_NE(host.add_gauge("tavel", "rcomm1", "rcomm1", &error), nullptr) << error;
        ASSERT_NE(host.add_gauge("pelk_meter", "pelk_meter", "pelk_meter", &error), nullptr) << error;
        host.run_frame();
        ASSERT_EQ(count(host, "GaugeSound", "gaugesound_references"), 1) << "life " << life;
        host.remove_gauge("pelk_meter");
        ASSERT_EQ(count(host, "GaugeSound", "gaugesound_references"), 0) << "life " << life;
    }
}

}  // namespace

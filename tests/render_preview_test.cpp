// A panel shown alone is pictured once the world has reached its gauges: with the gear down and
// locked the gear lights show three green, which the very first frame cannot yet show.
// Native only: the Windows build of the host draws nothing.
#if COCKPIT_RENDER

#include <gtest/gtest.h>

#include "sim/panel_file.h"
#include "sim/render/recording.h"
#include "tests/panel_fixture.h"

namespace {

class PanelPreview : public test::Panel {
protected:
    std::array<int, 3> gear_columns() {
        std::array<int, 3> columns{};
        for (int i = 0; i < 3; ++i) columns[static_cast<size_t>(i)] = state("gear_lights", 3 - i).icon_state;
        return columns;
    }
};

TEST_F(PanelPreview, SettlesBeforeItIsPictured) {
    sim::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(sim::load_panel(test::source_dir() + "/panels/cockpit/panel.cfg", &panel, &error)) << error;
    std::vector<std::string> problems;
    sim::place_panel(panel, *host, &problems);
    ASSERT_TRUE(problems.empty()) << problems[0];
    ASSERT_NE(host->gauge("gear_lights"), nullptr);
    frames(1);
    EXPECT_NE(gear_columns(), (std::array<int, 3>{1, 1, 1})) << "the first frame is not settled yet";
    sim::render::Recording recording(*host, {});
    recording.settle();
    EXPECT_EQ(gear_columns(), (std::array<int, 3>{1, 1, 1})) << "three green";
    EXPECT_LT(host->frame(), 1 + 72) << "a settled panel stops before the longest wait";
}

}  // namespace

#endif

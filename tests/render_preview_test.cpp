// A panel shown alone is pictured once the world has reached its gauges: with the gear down and
// locked the gear lights show three green, which the very first frame cannot yet show.
// Native only: the Windows build of the host draws nothing.
#if COCKPIT_RENDER

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sim/bmp.h"
#include "sim/panel_file.h"
#include "sim/render/recording.h"
#include "tests/panel_fixture.h"
#include "tests/temp_folder.h"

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

// A background is read from beside its panel file first, else from the build's copy of the
// panel's folder beside the gauges folder: the bundled panel's backgrounds are the build's.
TEST(PanelBackground, BesideThePanelFirstThenInTheBuildsPanelFolder) {
    test::TempFolder root("background");
    const auto write_bmp = [](const std::filesystem::path& at, uint32_t colour) {
        std::filesystem::create_directories(at.parent_path());
        const sim::Bitmap b{2, 1, {colour, colour}};
        const std::vector<uint8_t> bytes = sim::encode_bmp(b);
        std::ofstream(at, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
    };
    sim::PanelConfig panel;
    panel.folder = (root.path / "panels" / "cockpit").string();
    sim::PanelWindow window;
    window.background = "ground.bmp";
    const std::string gauges = (root.path / "build" / "gauges").string();
    sim::Bitmap got;
    EXPECT_FALSE(sim::render::read_background(panel, window, gauges, &got)) << "nowhere yet";
    write_bmp(root.path / "build" / "panels" / "cockpit" / "ground.bmp", 0x00FF00);
    for (const std::string& g : {gauges, gauges + "/"}) {
        ASSERT_TRUE(sim::render::read_background(panel, window, g, &got)) << g;
        EXPECT_EQ(got.at(0, 0), 0x00FF00u);
    }
    write_bmp(root.path / "panels" / "cockpit" / "ground.bmp", 0x0000FF);
    ASSERT_TRUE(sim::render::read_background(panel, window, gauges, &got));
    EXPECT_EQ(got.at(0, 0), 0x0000FFu) << "the panel's own file wins";
}

}  // namespace

#endif

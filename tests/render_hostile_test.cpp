// The panel picture with what cannot be drawn: a panel too large for any picture, and a gauge
// whose bitmap cannot be read. Each is reported, not passed over without a word.
#if COCKPIT_RENDER
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sim/bmp.h"
#include "sim/panel_file.h"
#include "sim/render/panel_picture.h"
#include "tests/panel_fixture.h"
#include "tests/temp_folder.h"

namespace {

bool has_problem(const sim::render::PanelPicture& picture, const std::string& text) {
    for (const std::string& p : picture.problems()) {
        if (p.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(HostilePictures, APanelTooLargeToDrawSaysSo) {
    sim::Host host({test::gauges_dir(), test::sim_folder()});
    sim::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(sim::parse_panel("[Window00]\nsize_mm=100000,100000\ngauge00=torv!torv, 0, 0\n",
                                 "big.cfg", &panel, &error))
        << error;
    std::vector<std::string> problems;
    ASSERT_EQ(sim::place_panel(panel, host, &problems), 1);
    sim::render::PanelPicture picture(host, sim::render::module_resources());
    host.run_frame();
    picture.update();
    EXPECT_EQ(picture.too_large(),
              "the panel picture of 100000 x 100000 pixels is too large to draw (at most 32767 a side)");
}

TEST(HostilePictures, ABitmapThatCannotBeReadIsReported) {
    // A copy of the module whose needle bitmap is damaged, and its dial gone.
    test::TempFolder folder("damaged_bitmaps");
    const std::string module = sim::module_file(test::gauges_dir(), "torv");
    std::filesystem::copy_file(module, sim::module_file(folder.path.string(), "torv"));
    const std::filesystem::path bitmaps = folder.path / "torv.bitmaps";
    std::filesystem::copy(sim::bitmap_folder(module), bitmaps);
    std::filesystem::resize_file(bitmaps / sim::bitmap_file_name(0x2000), 60);
    std::filesystem::remove(bitmaps / sim::bitmap_file_name(0x1000));
    sim::Host host({folder.path.string(), test::sim_folder(), test::gauges_dir()});
    std::string error;
    ASSERT_NE(host.add_gauge("torv", "torv", "tcas", &error), nullptr) << error;
    sim::render::PanelPicture picture(host, sim::render::module_resources());
    host.run_frame();
    picture.update();
    picture.update();
    EXPECT_TRUE(has_problem(picture, "gauge tcas (torv): cannot read bitmap 0x2000")) << picture.problems().size();
    EXPECT_TRUE(has_problem(picture, "gauge tcas (torv): cannot read bitmap 0x1000"));
    EXPECT_EQ(picture.problems().size(), 2u) << "each once";
}

}  // namespace
#endif  // COCKPIT_RENDER

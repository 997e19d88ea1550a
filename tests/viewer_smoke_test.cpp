// The viewer program run without a display (SDL's dummy video driver): it shows the bundled
// panel scaled into its window with bars beside it, and a click at a window pixel reaches the
// gauge under it as a press at the gauge's own pixel. Native only: the viewer is built where
// SDL2 is, and the Windows build of the host draws nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#if COCKPIT_RENDER && defined(COCKPIT_PANELVIEW)
#include <cairo.h>
#include <sys/wait.h>

#include "tests/temp_folder.h"
#endif

namespace {

#if COCKPIT_RENDER && defined(COCKPIT_PANELVIEW)

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Shot {
    int status = -1;
    std::string out;
    cairo_surface_t* picture = nullptr;
    ~Shot() {
        if (picture) cairo_surface_destroy(picture);
    }
    uint32_t pixel(int x, int y) const {
        const auto* row =
            cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
};

void run_viewer(const test::TempFolder& dir, const std::string& arguments, Shot* shot) {
    const std::string png = (dir.path / "window.png").string();
    const std::string out = (dir.path / "out.jsonl").string();
    const std::string command = std::string("SDL_VIDEODRIVER=dummy COCKPIT_GAUGES='") +
                                COCKPIT_GAUGE_DIR + "' '" + COCKPIT_PANELVIEW + "' " + arguments +
                                " --screenshot '" + png + "' > '" + out + "'";
    shot->status = std::system(command.c_str());
    shot->out = read_text(out);
    shot->picture = cairo_image_surface_create_from_png(png.c_str());
}

TEST(Panelview, ShowsThePanelBetweenBarsAndClicksTheGaugeUnderThePointer) {
    test::TempFolder dir("panelview");
    // A panel of its own, so the test does not follow the bundled panel's layout: 1024 by 768,
    // in a window 176 wider it shows at its own size with bars of 88 on each side. The radio
    // head sits at 40,560 drawn 440 by 199 from its own 310 by 140: window pixel 458,672 is its
    // pixel 232,79, the whole-megahertz knob's increase area.
    const std::string panel = dir.write("panel.cfg",
                                        "[Window Titles]\n"
                                        "Window00=Main Panel\n"
                                        "[Window00]\n"
                                        "size_mm=1024,768\n"
                                        "gauge00=tavel!rcomm1, 40, 560, 440, 199\n");
    Shot shot;
    run_viewer(dir, "'" + panel + "' --frames 3 --size 1200x768 --click 458,672 --click 5,5",
               &shot);
    ASSERT_EQ(shot.status, 0) << shot.out;
    ASSERT_EQ(cairo_surface_status(shot.picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(shot.picture), 1200);
    EXPECT_EQ(cairo_image_surface_get_height(shot.picture), 768);
    EXPECT_EQ(shot.pixel(40, 600), 0u) << "left bar";
    EXPECT_EQ(shot.pixel(1160, 600), 0u) << "right bar";
    EXPECT_NE(shot.pixel(88 + 40 + 100, 600), 0u) << "the radio head";
    EXPECT_NE(shot.out.find(R"({"frame":1,"press":"rcomm1","x":232,"y":79,"button":"left"})"),
              std::string::npos)
        << shot.out;
    EXPECT_NE(shot.out.find(R"({"frame":1,"event":"0x10065","parameter":1})"), std::string::npos)
        << shot.out;
    // The click on the bar reaches no gauge.
    EXPECT_EQ(shot.out.find(R"("frame":2,"press")"), std::string::npos) << shot.out;
}

TEST(Panelview, PlaysAScenarioThatPlacesItsOwnGauges) {
    test::TempFolder dir("panelview_scenario");
    // A scenario that places a gauge of its own replaces the bundled panel; its output passes
    // through, and the viewer stops at the frames asked for even in the middle of the script.
    const std::string script = dir.write("one.txt",
                                         "gauge tavel!rcomm1\n"
                                         "set 0x17 0x1895\n"
                                         "frames 2\n"
                                         "print texts\n"
                                         "frames 100\n"
                                         "note never reached\n");
    Shot shot;
    run_viewer(dir, "--scenario '" + script + "' --frames 4 --size 640x480", &shot);
    ASSERT_EQ(shot.status, 0) << shot.out;
    ASSERT_EQ(cairo_surface_status(shot.picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(shot.out.find("\"panel\""), std::string::npos) << shot.out;
    EXPECT_NE(shot.out.find(R"("gauge":"rcomm1","texts":["118.950")"), std::string::npos)
        << shot.out;
    EXPECT_EQ(shot.out.find("never reached"), std::string::npos) << shot.out;
}

// The windows switched as in the simulator, by Shift+2 or by the tabs above the panel, and a
// click lands on the gauge of the window shown; a flight key steps the bank.
TEST(Panelview, ShowsOnePanelWindowAloneByKeyOrTabAndFliesByKeys) {
    test::TempFolder dir("panelview_windows");
    const std::string panel = dir.write("panel.cfg",
                                        "[Window Titles]\n"
                                        "Window00=Main Panel\n"
                                        "Window01=Radios\n"
                                        "[Window00]\n"
                                        "size_mm=1024,768\n"
                                        "gauge00=tavel!rcomm1, 40, 560, 440, 199\n"
                                        "[Window01]\n"
                                        "size_mm=400,200\n"
                                        "gauge00=tavel!rcomm2, 0, 0, 310, 140\n");
    // In 1200 by 968 the tabs take the top 24 pixels, "all", "1 Main Panel" and "2 Radios" 180
    // wide each. The first click, on "all", comes before the first key, Shift+2. Then the
    // second window alone below the tabs, 400 by 200 at three times its size from y 196: its
    // pixel 232,79 (the whole-megahertz knob's increase area) is window pixel 697,434. Then
    // the first window's tab and the second's again.
    Shot shot;
    run_viewer(dir,
               "'" + panel +
                   "' --frames 5 --size 1200x968 --key shift+2 --key Left --key shift+3"
                   " --click 5,5 --click 697,434 --click 270,12 --click 450,12",
               &shot);
    ASSERT_EQ(shot.status, 0) << shot.out;
    for (const char* line : {R"({"frame":1,"note":"all windows"})",
                             R"({"frame":1,"note":"window 2: Radios"})",
                             R"({"frame":2,"press":"rcomm2","x":232,"y":79,"button":"left"})",
                             R"({"frame":2,"note":"bank 5 left"})",
                             R"({"frame":3,"note":"window 1: Main Panel"})",
                             R"({"frame":3,"note":"the panel has 2 windows, no window 3"})",
                             R"({"frame":4,"note":"window 2: Radios"})"}) {
        EXPECT_NE(shot.out.find(line), std::string::npos) << line << "\n" << shot.out;
    }
    ASSERT_EQ(cairo_surface_status(shot.picture), CAIRO_STATUS_SUCCESS);
    EXPECT_NE(shot.pixel(450, 12), 0u) << "the tab of the window shown";
    EXPECT_EQ(shot.pixel(600, 100), 0u) << "the bar above the window shown";
    EXPECT_NE(shot.pixel(300, 300), 0u) << "the second window's radio head, enlarged";
}

// The inspector opened by its key takes the window's right, and a click on a failure row
// fails that system (the radios' power, which both radio heads list).
TEST(Panelview, InspectorOpensBesideThePanelAndFailsBySystem) {
    test::TempFolder dir("panelview_inspector");
    const std::string panel = dir.write("panel.cfg",
                                        "[Window00]\n"
                                        "size_mm=1024,768\n"
                                        "gauge00=tavel!rcomm1, 40, 560, 440, 199\n"
                                        "gauge01=tavel!rcomm2, 540, 560, 440, 199\n");
    // 1500 by 900: the inspector's 660 at the right from x 840, its first failure row from
    // y 32 to 46. The first click falls on the bar left of the panel, before the key.
    Shot shot;
    run_viewer(dir, "'" + panel + "' --frames 3 --size 1500x900 --key i --click 5,5 --click 900,40",
               &shot);
    ASSERT_EQ(shot.status, 0) << shot.out;
    EXPECT_NE(shot.out.find(R"({"frame":2,"note":"fail 20"})"), std::string::npos) << shot.out;
    EXPECT_EQ(shot.out.find(R"("press")"), std::string::npos) << "no gauge was pressed";
    ASSERT_EQ(cairo_surface_status(shot.picture), CAIRO_STATUS_SUCCESS);
    EXPECT_NE(shot.pixel(1400, 850), 0u) << "the inspector's own ground";
    EXPECT_EQ(shot.pixel(20, 50), 0u) << "the bar above the panel, narrowed to 840 wide";
}

// A variable edited through the inspector as a pilot does it: a click on its value, the number
// typed, Enter. Escape cancels an edit (and does not close the viewer while one is open), a
// text that is no number is refused with a message, and the radio shows the frequency set.
TEST(Panelview, InspectorEditsAVariableAndTheGaugeFollows) {
    test::TempFolder dir("panelview_edit");
    const std::string script =
        dir.write("edit.txt", "gauge tavel!rcomm1\nframes 18\nprint texts\n");
    // 1500 by 900: the inspector from x 840, its right column from x 1170; the first variable
    // (the lowest token the radio reads, its active frequency 0x17) from y 32 to 46. One click
    // and one key a frame, both from the first frame; clicks on the bar at 5,5 do nothing.
    std::string keys;
    for (const char* k : {"i", "9", "Escape", "n", "a", "n", "Return", "BackSpace", "BackSpace",
                          "BackSpace", "0", "X", "2", "4", "4", "5", "Return"}) {
        keys += std::string(" --key '") + k + "'";
    }
    Shot shot;
    run_viewer(dir,
               "--scenario '" + script + "' --frames 19 --size 1500x900 --click 5,5"
               " --click 1200,40 --click 5,5 --click 1200,40" + keys,
               &shot);
    ASSERT_EQ(shot.status, 0) << shot.out;
    for (const char* note : {R"({"frame":2,"note":"edit 0x17 )",
                             R"({"frame":3,"note":"edit of 0x17 )",
                             R"("note":"refused 'nan' for 0x17 )",
                             R"("note":"set 0x17 )"}) {
        EXPECT_NE(shot.out.find(note), std::string::npos) << note << "\n" << shot.out;
    }
    EXPECT_NE(shot.out.find(R"( 9285"})"), std::string::npos) << shot.out;
    EXPECT_NE(shot.out.find(R"("gauge":"rcomm1","texts":["124.450")"), std::string::npos)
        << shot.out;
    // The message of the edit made, in green on the inspector's foot line.
    ASSERT_EQ(cairo_surface_status(shot.picture), CAIRO_STATUS_SUCCESS);
    bool green = false;
    for (int y = 880; y < 900; ++y) {
        for (int x = 840; x < 1100; ++x) {
            const uint32_t p = shot.pixel(x, y);
            green = green || ((p >> 8 & 0xFF) > 0x80 && (p >> 16 & 0xFF) < 0x60);
        }
    }
    EXPECT_TRUE(green) << "no message on the foot line";
}

// Without a display: a live viewer says so and stops at once instead of running for ever with a
// window nobody sees; a screenshot needs no display at all (nor SDL_VIDEODRIVER), and leaves
// no leak report behind.
TEST(Panelview, WithoutADisplayRefusesToRunLiveButTakesAScreenshot) {
    test::TempFolder dir("panelview_headless");
    const std::string err = (dir.path / "err.txt").string();
    const std::string png = (dir.path / "window.png").string();
    const std::string headless = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                                             "COCKPIT_GAUGES='") +
                                 COCKPIT_GAUGE_DIR + "' timeout 60 '" + COCKPIT_PANELVIEW + "' ";
    const int live = std::system((headless + "> /dev/null 2> '" + err + "'").c_str());
    ASSERT_TRUE(WIFEXITED(live));
    EXPECT_EQ(WEXITSTATUS(live), 1) << "124 is the timeout: it ran on";
    EXPECT_NE(read_text(err).find("no display"), std::string::npos) << read_text(err);

    const int shot = std::system((headless + "--frames 2 --size 400x300 --screenshot '" + png +
                                  "' > /dev/null 2> '" + err + "'")
                                     .c_str());
    ASSERT_TRUE(WIFEXITED(shot));
    EXPECT_EQ(WEXITSTATUS(shot), 0) << read_text(err);
    EXPECT_EQ(read_text(err).find("Sanitizer"), std::string::npos) << read_text(err);
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(picture);
}

#else

TEST(Panelview, ShowsThePanelBetweenBarsAndClicksTheGaugeUnderThePointer) {
    GTEST_SKIP() << "the viewer is built natively, where SDL2 is installed";
}

#endif

}  // namespace

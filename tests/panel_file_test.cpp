// Panel configuration files: reading them, placing their gauges (modules from the panel folder
// before the gauges folder), reporting what cannot be placed, and the scenario command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "resources/artwork/panel/cockpit_layout.h"
#include "sim/module_loader.h"
#include "sim/panel_file.h"
#include "sim/scenario.h"
#include "tests/panel_fixture.h"
#include "tests/temp_folder.h"

namespace {

constexpr const char* kPanel = R"([Window Titles]
Window00=Main Panel     // shown in the views menu

[window00]
file=panel_background.bmp
size_mm=800,400
// the radios
gauge00=tavel!rcomm1, 10, 20, 200, 90
Gauge01 = tavel!rcomm2,10,120
gauge02=tavel!rcomm1, 300, 20, 150   ; a second head, its height kept in proportion

[Views]
VIEW_FORWARD_DIR=0, 0, 0
)";

// The title is found although one section says Window00 and the other window00, and its trailing
// comment and spaces are cut off. Comment lines and blank lines still count towards a gauge's line
// number.
TEST(PanelFile, ReadsWindowsAndGaugeBoxes) {
    sim::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(sim::parse_panel(kPanel, "aircraft/panel/panel.cfg", &panel, &error)) << error;
    EXPECT_EQ(panel.folder, "aircraft/panel");
    ASSERT_EQ(panel.windows.size(), 1u);
    const sim::PanelWindow& w = panel.windows[0];
    EXPECT_EQ(w.title, "Main Panel");
    EXPECT_EQ(w.background, "panel_background.bmp");
    EXPECT_EQ(w.width, 800);
    EXPECT_EQ(w.height, 400);
    ASSERT_EQ(w.gauges.size(), 3u);
    const sim::PanelGauge& a = w.gauges[0];
    EXPECT_EQ(a.module, "tavel");
    EXPECT_EQ(a.gauge, "rcomm1");
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.y, 20);
    EXPECT_EQ(a.width, 200);
    EXPECT_EQ(a.height, 90);
    EXPECT_EQ(a.line, 8);
    EXPECT_EQ(w.gauges[1].gauge, "rcomm2");
    EXPECT_EQ(w.gauges[1].width, 0);  // its own size
    EXPECT_EQ(w.gauges[2].width, 150);
    // Zero means that the size was not given: with a width of 150 alone, the height is worked out
    // later from the gauge's own proportions.
    EXPECT_EQ(w.gauges[2].height, 0);
    // A gauge name used a second time gets its key added, so the second rcomm1 becomes
    // rcomm1@gauge02 and both can be told apart.
    EXPECT_EQ(sim::panel_gauge_ids(panel),
              (std::vector<std::string>{"rcomm1", "rcomm2", "rcomm1@gauge02"}));
}

TEST(PanelFile, ABrokenLineIsRefusedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"[Window00]\nsize_mm=800,400\ngauge00=tavel rcomm1, 1, 2\n", "p.cfg:3: expected module!gauge"},
        {"[Window00]\ngauge00=tavel!rcomm1, 1\n", "p.cfg:2: expected module!gauge"},
        {"[Window00]\ngauge00=tavel!rcomm1, 1, two\n", "p.cfg:2: bad number 'two'"},
        {"[Window00]\ngauge00=tavel!rcomm1, 1, 2, -5, 4\n", "p.cfg:2: a gauge box cannot have a negative size"},
        {"[Window00]\nsize_mm=800\n", "p.cfg:2: expected size_mm=<width>,<height>"},
        {"// a panel\n\n[Window00\n", "p.cfg:3: unclosed section header"},
        {"gauge00=tavel!rcomm1, 1, 2\n", "p.cfg:1: 'gauge00' before any [section]"},
        {"[Window00]\njust words\n", "p.cfg:2: expected key=value"},
        {"[Window00]\ngauge00=\n", "p.cfg:2: expected module!gauge, x, y"},
        {"[Window00]\nsize_mm=800,400\ngauge07=   // nothing yet\n", "p.cfg:3: expected module!gauge, x, y"},
        {"[Window00]\ngauge00=,\n", "p.cfg:2: expected module!gauge, x, y"},
    };
    for (const Case& c : cases) {
        sim::PanelConfig panel;
        std::string error;
        EXPECT_FALSE(sim::parse_panel(c.text, "p.cfg", &panel, &error)) << c.text;
        // rfind with position 0 can match only at the very start, so this is a test for a prefix.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(PanelFile, EveryBrokenLineIsReportedOnceWithItsOwnFileAndLine) {
    sim::PanelConfig panel;
    std::string error;
    EXPECT_FALSE(sim::parse_panel("[Window00]\n"
                                  "gauge00=tavel rcomm1, 1, 2\n"
                                  "gauge01=tavel!rcomm1, 1, 2\n"
                                  "[Window01\n"
                                  "gauge02=tavel!rcomm1, x, 2\n",
                                  "p.cfg", &panel, &error));
    EXPECT_EQ(error,
              "p.cfg:2: expected module!gauge, x, y[, w[, h]], got 'tavel rcomm1, 1, 2'\n"
              "p.cfg:4: unclosed section header '[Window01'\n"
              "p.cfg:5: 'gauge02' before any [section]");
}

// The bundled panel's comment tells the same form of gauge line as the reader's message, and
// the reader accepts each form it tells.
TEST(PanelFile, TheBundledPanelTellsTheFormTheReaderAccepts) {
    std::ifstream in(test::source_dir() + "/panels/cockpit/panel.cfg");
    std::stringstream text;
    text << in.rdbuf();
    // This also fails when the file cannot be opened, as the text is then empty.
    EXPECT_NE(text.str().find("module!gauge, x, y[, w[, h]]"), std::string::npos);
    sim::PanelConfig panel;
    std::string error;
    // The three lines give two, three and four numbers, which are the three forms that the
    // brackets in the message allow.
    EXPECT_TRUE(sim::parse_panel("[Window00]\ngauge00=a!b, 1, 2\ngauge01=a!b, 1, 2, 3\n"
                                 "gauge02=a!b, 1, 2, 3, 4\n", "p.cfg", &panel, &error))
        << error;
}

TEST(PanelFile, WhatTheSimulatorWouldNotShowIsWarnedAbout) {
    struct Case {
        const char* what;
        const char* text;
        const char* warning;  // "" for none
        size_t gauges;
    } cases[] = {
        {"two gauges under one key: the first is kept",
         "[Window00]\ngauge00=tavel!rcomm1, 0, 0\ngauge00=tavel!rcomm2, 0, 0\n",
         "p.cfg:3: warning: a second gauge00 in [Window00] is ignored (the first is line 2)", 1},
        {"one key in two windows is no clash",
         "[Window00]\ngauge00=tavel!rcomm1, 0, 0\n[Window01]\ngauge00=tavel!rcomm2, 0, 0\n", "", 2},
        {"an empty panel", "[Window00]\nsize_mm=10,10\n", "p.cfg: warning: the panel places no gauges", 0},
        {"no windows at all", "[Views]\nx=1\n", "p.cfg: warning: the panel places no gauges", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::PanelConfig panel;
        std::string error;
        // Parsing must succeed in every case here: a warning does not refuse the panel.
        ASSERT_TRUE(sim::parse_panel(c.text, "p.cfg", &panel, &error)) << error;
        size_t gauges = 0;
        // Gauges are added up over all windows. The clash keeps one of its two lines, while the
        // same key in two windows gives 1 + 1 = 2.
        for (const sim::PanelWindow& w : panel.windows) gauges += w.gauges.size();
        EXPECT_EQ(gauges, c.gauges);
        if (*c.warning == '\0') {
            // The text after << is evaluated only when the check fails, and then the list has a
            // first entry to show.
            EXPECT_TRUE(panel.warnings.empty()) << panel.warnings[0];
        } else {
            EXPECT_EQ(panel.warnings, std::vector<std::string>{c.warning});
        }
    }
}

// These tests need a host to place gauges on; the PanelFile tests above only read text and do
// without one.
class PanelPlacing : public test::Panel {};

// Checked before anything is placed: every gauge that cannot be placed, with the gauges its
// module does have, and every gauge nobody would see, in a window 400 by 300. The torv
// gauge's own face is 435 by 435.
TEST_F(PanelPlacing, CheckingAPanelReportsWhatCannotBePlacedAndWhatLiesOffItsWindow) {
    // A window 400 wide shows columns 0 to 399, so a gauge at x 400 is just outside. At x -435 a
    // face 435 wide ends at column -1, and at -434 its last column is column 0. With a width of 60
    // the height follows as 60, so y -60 hides the gauge and y -59 leaves one row in view.
    struct Case {
        const char* line;
        const char* problem;  // the start of the message, "" for none
        const char* warning;
    } cases[] = {
        {"torv!torv, 0, 0", "", ""},
        {"TORV!Torv, 0, 0", "", ""},  // names without regard to case, as on Windows
        {"torv!dial, 0, 0", "p.cfg:3: module torv has no gauge 'dial' (its gauges: torv)", ""},
        {"nosuch!dial, 0, 0", "p.cfg:3: no module nosuch (nosuch.", ""},
        {"torv!torv, 400, 0", "", "p.cfg:3: warning: torv!torv lies wholly outside its window [Window00] (400 by 300)"},
        {"torv!torv, 0, 300", "", "p.cfg:3: warning: torv!torv lies wholly"},
        {"torv!torv, -435, 0", "", "p.cfg:3: warning: torv!torv lies wholly"},
        {"torv!torv, -434, -434", "", ""},  // one pixel of it shows
        {"torv!torv, 0, -60, 60", "", "p.cfg:3: warning: torv!torv lies wholly"},  // 60 by 60
        {"torv!torv, 0, -59, 60", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        sim::PanelConfig panel;
        std::string error;
        // The gauge line is the third line of the text, hence the :3: in the expected messages.
        ASSERT_TRUE(sim::parse_panel(std::string("[Window00]\nsize_mm=400,300\ngauge00=") + c.line + "\n",
                                     "p.cfg", &panel, &error))
            << error;
        std::vector<std::string> problems, warnings;
        sim::check_panel(panel, *host, &problems, &warnings);
        // The counts matter as much as the texts: an empty expected text is a prefix of anything,
        // so only the size shows that nothing was reported.
        EXPECT_EQ(problems.size(), *c.problem ? 1u : 0u);
        const std::string problem = problems.empty() ? "" : problems[0];
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
        EXPECT_EQ(warnings.size(), *c.warning ? 1u : 0u);
        const std::string warning = warnings.empty() ? "" : warnings[0];
        EXPECT_EQ(warning.rfind(c.warning, 0), 0u) << warning;
    }
    EXPECT_TRUE(host->gauges().empty()) << "checking places nothing";
}

// A module file named in other letters than the panel names it is found, once.
TEST_F(PanelPlacing, ModuleFilesAreFoundWithoutRegardToCase) {
    test::TempFolder folder("module_case");
    const std::string own = sim::module_file(folder.path.string(), "OwnTorv");
    std::filesystem::copy_file(sim::module_file(test::gauges_dir(), "torv"), own);
    // The answer is compared as a file and not as a string, because the path found may be spelled
    // in other letters than the one the copy was made with.
    for (const char* name : {"owntorv", "OWNTORV", "OwnTorv"}) {
        const std::string found = sim::find_module_file(folder.path.string(), name);
        EXPECT_TRUE(!found.empty() && std::filesystem::equivalent(found, own)) << name << ": " << found;
    }
    // One letter short must find nothing: case is ignored, but the whole name has to match.
    EXPECT_EQ(sim::find_module_file(folder.path.string(), "owntor"), "");
    const std::string cfg = folder.write("panel.cfg", "[Window00]\nsize_mm=400,300\n"
                                                      "gauge00=owntorv!TORV, 0, 0\n"
                                                      "gauge01=OWNTORV!torv, 200, 0\n");
    sim::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(sim::load_panel(cfg, &panel, &error)) << error;
    std::vector<std::string> problems;
    EXPECT_EQ(sim::place_panel(panel, *host, &problems), 2);
    EXPECT_TRUE(problems.empty()) << problems[0];
    ASSERT_EQ(host->gauges().size(), 2u);
    // Compares pointers. Two spellings of the name must lead to the same loaded module and not to
    // two copies of it.
    EXPECT_EQ(host->gauges()[0]->module, host->gauges()[1]->module) << "one module, loaded once";
}

TEST_F(PanelPlacing, MissingModulesAndGaugesAreReportedAndTheRestPlaced) {
    sim::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(sim::parse_panel("[Window00]\nsize_mm=640,480\n"
                                 "gauge00=tavel!rcomm1, 10, 20, 200, 90\n"
                                 "gauge01=nosuchmodule!dial, 0, 0\n"
                                 "gauge02=tavel!nosuchgauge, 0, 0\n"
                                 "gauge03=tavel!rcomm2, 10, 120\n"
                                 "gauge04=tavel!TAVEL VESK by Quill(c), 0, 0\n",
                                 "cockpit/panel.cfg", &panel, &error))
        << error;
    std::vector<std::string> problems;
    // The return value is the number of gauges placed, here the two rcomm lines. The other three
    // each leave one problem, in the order of the file, and do not stop the lines after them.
    EXPECT_EQ(sim::place_panel(panel, *host, &problems), 2);
    ASSERT_EQ(problems.size(), 3u);
    // The gauge name runs up to the first comma, so its spaces and brackets stay part of it and
    // come back whole in the message.
    EXPECT_EQ(problems[2].rfind("cockpit/panel.cfg:7: module tavel has no gauge 'TAVEL VESK by Quill(c)' "
                                "(its gauges: rcomm1, ", 0), 0u) << problems[2];
    EXPECT_EQ(problems[0].rfind("cockpit/panel.cfg:4: ", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find("nosuchmodule"), std::string::npos) << problems[0];
    EXPECT_EQ(problems[1].rfind("cockpit/panel.cfg:5: module tavel has no gauge 'nosuchgauge' "
                                "(its gauges: rcomm1, rcomm2, ", 0), 0u) << problems[1];
    sim::GaugeInstance* one = host->gauge("rcomm1");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->window, 0);
    EXPECT_EQ(one->x, 10);
    EXPECT_EQ(one->y, 20);
    EXPECT_EQ(one->width, 200);
    EXPECT_EQ(one->height, 90);
    ASSERT_NE(host->gauge("rcomm2"), nullptr);
    // rcomm2 was given no size. Running a frame shows that it works all the same, since its states
    // are filled.
    frames(1);
    EXPECT_FALSE(host->gauge("rcomm2")->states.empty());
}

TEST_F(PanelPlacing, ModulesInThePanelFolderComeFirst) {
    // A module only the aircraft's panel folder holds, under a name of its own.
    test::TempFolder folder("panel_folder");
    const std::string own = sim::module_file(folder.path.string(), "owntavel");
    std::filesystem::copy_file(sim::module_file(test::gauges_dir(), "tavel"), own);
    const std::string cfg = folder.write("panel.cfg", "[Window00]\nsize_mm=400,300\n"
                                                      "gauge00=owntavel!rcomm1, 0, 0\n");
    sim::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(sim::load_panel(cfg, &panel, &error)) << error;
    std::vector<std::string> problems;
    EXPECT_EQ(sim::place_panel(panel, *host, &problems), 1);
    EXPECT_TRUE(problems.empty()) << problems[0];
    ASSERT_NE(host->gauge("rcomm1"), nullptr);
    // The path proves which file was loaded: the copy beside panel.cfg, found through the folder
    // that load_panel took from the path of the file.
    EXPECT_EQ(host->gauge("rcomm1")->module->path, own);
}

TEST_F(PanelPlacing, ScenarioPanelCommandPlacesTheGaugesForLaterLines) {
    test::TempFolder folder("panel_scenario");
    folder.write("panel.cfg", "[Window00]\nsize_mm=400,300\n"
                              "gauge00=tavel!rcomm1, 0, 0\n"
                              "gauge01=tavel!missing, 0, 0\n");
    // The panel command must come first, because the click needs rcomm1 on the host. The file name
    // is taken relative to the script's own folder. One whole megahertz up from 121.500 gives the
    // 122.500 looked for below.
    const std::string script_path = folder.write("flight.txt",
                                                 "panel panel.cfg\n"
                                                 "set 0x269 0x2150\n"
                                                 "click rcomm1 232 79   # whole megahertz up\n"
                                                 "frames 1\n"
                                                 "print texts rcomm1\n");
    sim::Script script;
    std::string error;
    ASSERT_TRUE(sim::load_script(script_path, &script, &error)) << error;
    std::ostringstream out;
    // The run succeeds although gauge01 cannot be placed. That problem is only written to the
    // output, next to the count of gauges placed.
    ASSERT_TRUE(sim::run_script(script, *host, out, &error)) << error;
    const std::string text = out.str();
    EXPECT_NE(text.find("panel.cfg:4: module tavel has no gauge 'missing'"), std::string::npos) << text;
    EXPECT_NE(text.find("\"placed\":1"), std::string::npos) << text;
    EXPECT_NE(text.find("122.500"), std::string::npos) << text;
}

TEST_F(PanelPlacing, AClickOnAPanelGaugeThatFailedToPlaceStopsTheScript) {
    test::TempFolder folder("panel_unplaced");
    folder.write("panel.cfg", "[Window00]\nsize_mm=400,300\n"
                              "gauge00=tavel!rcomm1, 0, 0\n"
                              "gauge01=tavel!missing, 0, 0\n");
    for (const char* line : {"click missing 1 1\n", "hold missing 1 1 left 2\n"}) {
        const std::string script_path =
            folder.write("flight.txt", std::string("panel panel.cfg\nframes 1\n") + line);
        sim::Script script;
        std::string error;
        ASSERT_TRUE(sim::load_script(script_path, &script, &error)) << error;
        std::ostringstream out;
        EXPECT_FALSE(sim::run_script(script, *host, out, &error)) << line;
        EXPECT_NE(error.find("flight.txt:3: no gauge 'missing' on the panel"), std::string::npos)
            << error;
    }
}

// A file that is no module is refused with a reason, however its header lies about where its
// parts are: the loader reads the names of the libraries a module imports to say which is missing.
TEST(ModuleLoader, ADamagedModuleFileIsRefusedWithAReason) {
    // Builds a file of 512 bytes, all zero but for the MZ mark and the four bytes at 0x3C, where a
    // Windows module keeps the offset of its PE header, lowest byte first.
    auto image = [](uint32_t pe_offset) {
        std::string bytes(0x200, '\0');
        bytes[0] = 'M';
        bytes[1] = 'Z';
        for (int i = 0; i < 4; ++i) bytes[0x3C + i] = static_cast<char>(pe_offset >> (8 * i));
        return bytes;
    };
    // The offsets test the sums made with them. In 32 bits 0xFFFFFFFC + 4 wraps to 0, while
    // 0xFFFFFFF0 + 4 does not wrap but is still far past the end. 0x1000 is 4096 in a file of 512
    // bytes, and 0x80 lies inside the file but points at zeros instead of a signature.
    struct Case {
        const char* what;
        uint32_t pe_offset;
    } cases[] = {
        {"header past the end", 0xFFFFFFFCu},
        {"header just short of wrapping", 0xFFFFFFF0u},
        {"header beyond the file", 0x1000u},
        {"header inside the file, no signature", 0x80u},
    };
    test::TempFolder folder("damaged_module");
    for (const Case& c : cases) {
        const std::string path = folder.write("damaged.gau", image(c.pe_offset));
        sim::LoadedModule module;
        std::string error;
        EXPECT_FALSE(sim::open_module(path, &module, &error)) << c.what;
        EXPECT_NE(error.find("cannot load"), std::string::npos) << c.what << ": " << error;
    }
}

TEST(PanelScenario, ABrokenPanelFileStopsTheScriptWithItsLine) {
    test::TempFolder folder("panel_broken");
    folder.write("panel.cfg", "[Window00]\nsize_mm=400,300\ngauge00=tavel!rcomm1 0 0\n");
    sim::Script script;
    std::string error;
    // The panel file is read while the script is being parsed, so the failure comes before any
    // command runs. The script is passed as text, and s.txt is never written: its path only tells
    // where to look for panel.cfg.
    EXPECT_FALSE(sim::parse_script("panel panel.cfg\n", (folder.path / "s.txt").string(), &script, &error));
    EXPECT_NE(error.find("panel.cfg:3: expected module!gauge"), std::string::npos) << error;
    EXPECT_FALSE(sim::parse_script("panel nowhere.cfg\n", (folder.path / "s.txt").string(), &script, &error));
    EXPECT_NE(error.find("nowhere.cfg: cannot open panel configuration"), std::string::npos) << error;
}

}  // namespace

namespace {

// The bundled panel's lines are the boxes its backgrounds are drawn from, window by window in
// the same order (the order the gauges run in), and it places every gauge of every module in
// the gauges folder, each once.
TEST_F(PanelPlacing, TheBundledPanelPlacesEveryGaugeOnceWhereItsBackgroundsDrawThem) {
    namespace layout = artwork::cockpit;
    sim::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(sim::load_panel(test::source_dir() + "/panels/cockpit/panel.cfg", &panel, &error)) << error;
    // Must stop the test on a mismatch, since the loop uses the same index for both lists. The
    // gauge count inside the loop is asserted for the same reason.
    ASSERT_EQ(panel.windows.size(), std::size(layout::kWindows));
    for (size_t i = 0; i < panel.windows.size(); ++i) {
        const sim::PanelWindow& window = panel.windows[i];
        const layout::Window& drawn = layout::kWindows[i];
        SCOPED_TRACE(window.section);
        EXPECT_EQ(window.section, drawn.section);
        EXPECT_EQ(window.title, drawn.title);
        EXPECT_EQ(window.width, drawn.width);
        EXPECT_EQ(window.height, drawn.height);
        ASSERT_EQ(window.gauges.size(), drawn.gauges.size());
        for (size_t g = 0; g < window.gauges.size(); ++g) {
            const sim::PanelGauge& line = window.gauges[g];
            const layout::GaugeBox& box = drawn.gauges[g];
            SCOPED_TRACE(line.key);
            EXPECT_EQ(line.module, box.module);
            EXPECT_EQ(line.gauge, box.gauge);
            EXPECT_EQ(line.x, box.x);
            EXPECT_EQ(line.y, box.y);
            EXPECT_EQ(line.width, box.width);
            EXPECT_EQ(line.height, box.height);
        }
    }
    std::vector<std::string> problems;
    sim::place_panel(panel, *host, &problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    // A multiset keeps repeats, so a gauge placed twice counts as 2 and fails the check below,
    // where a plain set would hide it.
    std::multiset<std::pair<std::string, std::string>> placed;
    for (const auto& g : host->gauges()) placed.emplace(g->module->name, g->header->name);
    // Takes the extension from a made-up module name, so the folder scan follows the naming that
    // the loader itself uses.
    const std::string extension = std::filesystem::path(sim::module_file_name("m")).extension().string();
    int modules = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::gauges_dir())) {
        if (entry.path().extension() != extension) continue;
        const sim::LoadedModule* m = host->load_module(entry.path().stem().string(), &error);
        if (m == nullptr || m->linkage == nullptr) continue;  // a stand-in library, no gauges
        ++modules;
        for (const std::string& gauge : m->gauge_names()) {
            // Goes from the modules to the panel. The loops above compare the panel with its
            // layout and would not notice a gauge absent from both.
            EXPECT_EQ(placed.count({m->name, gauge}), 1u) << m->name << "!" << gauge;
        }
    }
    // Without this the scan could pass by finding no module at all.
    EXPECT_GT(modules, 0);
}

}  // namespace

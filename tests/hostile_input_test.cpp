// Hostile panels, scripts and module names: each is refused with the file and line it came
// from before anything is opened or run, the same way by the native host and the Windows one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "sim/module_image.h"
#include "sim/module_loader.h"
#include "sim/panel_file.h"
#include "sim/pe_image.h"
#include "sim/scenario.h"
#include "sim/world/world.h"
#include "tests/pe_builder.h"
#include "tests/panel_fixture.h"
#include "tests/temp_folder.h"

namespace {

using namespace std::string_literals;

// Module names that would lead the loader out of the panel folder and the gauges folder.
const std::string kEscapingModules[] = {
    "../../elsewhere/evil", "..\\..\\outside\\torv", "/tmp/torv", "\\\\server\\share\\torv",
    "c:torv",               "C:\\gauges\\torv",      "sub/torv", "..",
    "tor\0v"s,
};

TEST(HostileNames, AScriptNamingAModuleOutsideTheGaugesFolderIsRefused) {
    for (const std::string& module : kEscapingModules) {
        sim::Script script;
        std::string error;
        EXPECT_FALSE(sim::parse_script("note first\ngauge " + module + "!torv\n", "s.txt", &script,
                                       &error))
            << module;
        EXPECT_EQ(error.rfind("s.txt:2: module name '", 0), 0u) << error;
        EXPECT_NE(error.find("' is not a plain file name"), std::string::npos) << error;
    }
}

TEST(HostileNames, APanelNamingAModuleOutsideTheGaugesFolderIsRefused) {
    for (const std::string& module : kEscapingModules) {
        sim::PanelConfig panel;
        std::string error;
        const std::string text = "[Window00]\nsize_mm=400,300\ngauge00=" + module + "!torv, 1, 2\n";
        EXPECT_FALSE(sim::parse_panel(text, "p.cfg", &panel, &error)) << module;
        EXPECT_EQ(error.rfind("p.cfg:3: module name '", 0), 0u) << error;
    }
}

// The host itself opens nothing by such a name, whoever asks: here one that reaches a real
// module by going up out of the gauges folder and back in.
TEST(HostileNames, TheHostOpensNoModuleByAPath) {
    sim::Host host({test::gauges_dir(), ""});
    const std::string folder = std::filesystem::path(test::gauges_dir()).filename().string();
    for (const std::string& module : {"../" + folder + "/torv", "..\\" + folder + "\\torv"}) {
        std::string error;
        EXPECT_EQ(host.load_module(module, &error), nullptr) << module;
        EXPECT_EQ(error, "module name '" + module + "' is not a plain file name");
        EXPECT_EQ(host.add_gauge(module, "torv", "t", &error), nullptr);
    }
    std::string error;
    EXPECT_NE(host.load_module("torv", &error), nullptr) << error;
}

// A script or panel must be a regular file of a sane size: a directory, a device or a file of
// endless bytes is refused by name before any of it is read.
TEST(HostileFiles, ScriptsAndPanelsMustBeRegularFilesOfASaneSize) {
    test::TempFolder folder("hostile_files");
    std::filesystem::create_directory(folder.path / "folder.cfg");
    const std::string huge = folder.write("huge.txt", "");
    std::filesystem::resize_file(huge, 17u << 20);  // sparse: 17 MiB of NUL bytes
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {(folder.path / "folder.cfg").string(), "is a directory, not a file"},
        {huge, "is larger than 16 MiB"},
#if !defined(_WIN32)
        {"/dev/zero", "is not a regular file"},
#endif
    };
    for (const Case& c : cases) {
        sim::Script script;
        std::string error;
        EXPECT_FALSE(sim::load_script(c.path, &script, &error)) << c.path;
        EXPECT_EQ(error, c.path + ": the scenario " + c.message);
        sim::PanelConfig panel;
        EXPECT_FALSE(sim::load_panel(c.path, &panel, &error)) << c.path;
        EXPECT_EQ(error, c.path + ": the panel configuration " + c.message);
        // The scenario command names the panel by the script's line.
        const std::string script_file = (folder.path / "s.txt").string();
        EXPECT_FALSE(sim::parse_script("panel " + c.path + "\n", script_file, &script, &error));
        EXPECT_EQ(error, script_file + ":1: " + c.path + ": the panel configuration " + c.message);
    }
}

// A module file cut short, as a copy that stopped half way leaves it, is refused with a reason
// before the system's loader maps what is not there.
TEST(HostileModules, AModuleCutShortIsRefused) {
    test::TempFolder folder("cut_module");
    const std::string whole = sim::module_file(test::gauges_dir(), "torv");
    // Cut within the part that is mapped: a build with debug information carries as much again
    // after it, and a file cut there still holds every segment.
    std::uintmax_t size = std::filesystem::file_size(whole);
    sim::LoadedModule loaded;
    std::string why;
    ASSERT_TRUE(sim::open_module(whole, &loaded, &why)) << why;
    const char* begin = nullptr;
    const char* end = nullptr;
    if (sim::loaded_extent(loaded, &begin, &end)) size = std::min<std::uintmax_t>(size, end - begin);
    sim::close_module(&loaded);
    for (const auto keep : {size / 2, size / 4, std::uintmax_t{300}, std::uintmax_t{64}}) {
        const std::string cut =
            sim::module_file(folder.path.string(), "torv" + std::to_string(keep));
        std::filesystem::copy_file(whole, cut);
        std::filesystem::resize_file(cut, keep);
        sim::LoadedModule module;
        std::string error;
        EXPECT_FALSE(sim::open_module(cut, &module, &error)) << keep << " bytes kept";
        EXPECT_EQ(error.rfind("cannot load " + cut + ": ", 0), 0u) << error;
    }
}

// Hostile numbers give the same lines on both builds: a value kept in a 32-bit float is rounded
// where it is stored and nowhere else, and one past the float range stops at its end.
std::string run(const std::string& text) {
    sim::Host host({test::gauges_dir(), test::sim_folder()});
    sim::Script script;
    std::string error;
    EXPECT_TRUE(sim::parse_script(text, "s.txt", &script, &error)) << error;
    std::ostringstream out;
    EXPECT_TRUE(sim::run_script(script, host, out, &error)) << error;
    return out.str();
}

TEST(HostileNumbers, TheAutopilotRoundsTheSelectedClimbWhereItKeepsIt) {
    const std::string out = run(
        "gauge tavel!apcontroller\nset 0x4a 8000\nset 0x3d 250\nframes 1\n"
        "click apcontroller 431 61   # servos engaged\nframes 1\n"
        "set 0x41 0x80000000         # a climb far beyond the thumbwheel\nframes 1\nprint events\n"
        "note from here\n"
        "click apcontroller 56 49    # PITCH SELECTOR to IAS HOLD\n"
        "click apcontroller 100 49   # and back to VERT SPEED: the climb now is selected\n"
        "click apcontroller 205 125  # the thumbwheel one step up\nprint events\n");
    std::vector<std::string> sent;
    std::istringstream lines(out.substr(out.find("from here")));
    for (std::string line; std::getline(lines, line);) {
        if (line.find("0x101F4") != std::string::npos) sent.push_back(line);
    }
    // 2147483648 units of 1/1.30048 ft/min as the nearest float, then 100 more as a float.
    EXPECT_EQ(sent, (std::vector<std::string>{
                        R"({"frame":3,"event":"0x101F4","parameter":0})",
                        R"({"frame":3,"event":"0x101F4","parameter":1651300736})",
                        R"({"frame":3,"event":"0x101F4","parameter":1651300864})",
                    }));
}

TEST(HostileNumbers, TheMetricAltimeterStopsAtTheEndOfItsRange) {
    struct Case {
        const char* set;
        const char* short_hand;
        const char* long_hand;
    } cases[] = {
        // A height past the float range reads as the largest float of metres.
        {"set 0x4a 1e300",
         R"("value":3.40282e+35,"angle":360000})", R"("value":3.40282e+36,"angle":360000})"},
        // A pressure past all reason: the setting correction is minus infinity.
        {"set 0x4b 1.7976931348623157e308",
         R"("value":-3.40282e+35,"angle":-360000})", R"("value":-3.40282e+36,"angle":-360000})"},
        // Within the float range, but a needle turns at most a thousand turns either way.
        {"set 0x4a 1e39",
         R"("value":3.04e+35,"angle":360000})", R"("value":3.04e+36,"angle":360000})"},
    };
    for (const Case& c : cases) {
        const std::string out =
            run(std::string("gauge pelk_meter!pelk_meter\n") + c.set + "\nframes 3\nprint states\n");
        EXPECT_NE(out.find(std::string(R"("depth":3,"kind":"needle","bitmap":"0x1100","drawn":true,)") +
                           c.short_hand),
                  std::string::npos)
            << c.set << "\n" << out;
        EXPECT_NE(out.find(std::string(R"("depth":4,"kind":"needle","bitmap":"0x1200","drawn":true,)") +
                           c.long_hand),
                  std::string::npos)
            << c.set << "\n" << out;
    }
}

// The simulated aircraft keeps its numbers numbers: an altitude that the largest climb carries
// past the largest double stays there, and the opposite climb then brings it back down.
TEST(HostileNumbers, TheWorldsNumbersStayFinite) {
    const std::string out = run(
        "set 0x4a 1.7976931348623157e308\nset 0x41 1.7976931348623157e308\nframes 2\n"
        "print token 0x4a\nset 0x41 -1.7976931348623157e308\nframes 1\nprint token 0x4a\n"
        "set 0x4a -1.7976931348623157e308\nframes 3\nprint token 0x4a\n");
    EXPECT_EQ(out.find("null"), std::string::npos) << out;
    EXPECT_NE(out.find(R"({"frame":2,"token":"0x4A","value":1.79769e+308})"), std::string::npos) << out;
    EXPECT_NE(out.find(R"({"frame":6,"token":"0x4A","value":-1.79769e+308})"), std::string::npos) << out;
}

// The ground speed of headings whole turns apart is the same to the last bit, however many
// turns: the angle between wind and heading is brought within a turn exactly, before the
// platform's sine and cosine see it (they part ways on angles of millions of radians).
TEST(HostileNumbers, GroundSpeedOfHeadingsWholeTurnsApart) {
    auto ground_speed = [](double heading) {
        sim::World world;
        world.set(0x3D, 250);  // knots indicated
        world.set(0x157, 40);  // knots of wind
        world.set(0x158, 90);  // from the east
        world.set(0x56, heading);
        world.advance_frame();
        return world.number(0x340);
    };
    const double level = ground_speed(0);
    ASSERT_GT(level, 0);
    for (double turns : {1.0, 1048576.0, 4503599627370496.0 / 360}) {
        const double heading = std::round(turns) * 360;
        EXPECT_EQ(ground_speed(heading), level) << heading;
        EXPECT_EQ(ground_speed(-heading), level) << -heading;
    }
}

// The air temperature gauge's airspeed window with a wind angle of millions of radians, and the
// world's ground speed with a wind of the largest double: the same on both builds.
TEST(HostileNumbers, TheAirspeedWindowWithWindsPastAllReason) {
    const std::string out = run(
        "gauge pelk_sat!pelk_sat\nset 0x56 1212090000\nset 0x158 -360\nset 0x157 1115390000\n"
        "set 0x3D -5731\nframes 2\nprint states\n"
        "set 0x157 1.7976931348623157e308\nset 0x3D 360\nset 0x155 988.51\nset 0x56 0x7FFFFFFF\n"
        "set 0x158 0xEE673DE1\nframes 2\nprint token 0x340\nprint states\n");
    const std::string drums[][3] = {{"2", "-3", "1"}, {"4", "3", "0.666667"}};
    for (const auto& [frame, value, fraction] : drums) {
        EXPECT_NE(out.find(R"({"frame":)" + frame + R"(,"gauge":"pelk_sat","depth":3,"kind":"moving_image","bitmap":"0x1400","drawn":true,"value":)" +
                           value + R"(,"fraction":)" + fraction + "}"),
                  std::string::npos)
            << out;
    }
    EXPECT_NE(out.find(R"("depth":4,"kind":"moving_image","bitmap":"0x1800","drawn":true,"value":-6,)"),
              std::string::npos) << out;
    EXPECT_NE(out.find(R"("depth":5,"kind":"moving_image","bitmap":"0x1600","drawn":true,"value":-4,)"),
              std::string::npos) << out;
    EXPECT_NE(out.find(R"({"frame":4,"token":"0x340","value":9.24813e+307})"), std::string::npos) << out;
}

TEST(HostileNumbers, ASubnormalValueIsANumberLikeAnyOther) {
    struct Case {
        const char* value;
        double expected;
    } cases[] = {{"1e-308", 1e-308}, {"-4.9e-324", -4.9e-324}, {"1e-400", 0.0}};
    for (const Case& c : cases) {
        sim::Script script;
        std::string error;
        ASSERT_TRUE(sim::parse_script(std::string("set 0x41 ") + c.value + "\n", "s.txt", &script, &error))
            << error;
        EXPECT_EQ(script.commands[0].value, c.expected) << c.value;
    }
    sim::Script script;
    std::string error;
    EXPECT_FALSE(sim::parse_script("set 0x41 1e400\n", "s.txt", &script, &error));
    EXPECT_EQ(error, "s.txt:1: bad value '1e400'");
}

// What a file says is quoted in a message with its control characters written out, and a long
// line cut, so that a message is one readable line of text.
TEST(HostileNames, MessagesShowControlCharactersAndStayShort) {
    sim::Script script;
    std::string error;
    EXPECT_FALSE(sim::parse_script("fly\0away\x01\n"s, "s.txt", &script, &error));
    EXPECT_EQ(error, "s.txt:1: unknown command 'fly\\0away\\x01'");
    sim::PanelConfig panel;
    EXPECT_FALSE(sim::parse_panel("[Window00]\ngauge00=a\0b\n"s, "p.cfg", &panel, &error));
    EXPECT_EQ(error, "p.cfg:2: expected module!gauge, x, y[, w[, h]], got 'a\\0b'");
    EXPECT_FALSE(sim::parse_script("fly " + std::string(100000, 'x') + "\n", "s.txt", &script, &error));
    EXPECT_EQ(error, "s.txt:1: unknown command 'fly'");
    EXPECT_FALSE(sim::parse_script(std::string(100000, 'x') + "\n", "s.txt", &script, &error));
    EXPECT_LT(error.size(), 300u);
    EXPECT_NE(error.find("xxx...xxx"), std::string::npos) << error.substr(0, 60);
}

// The system's text for a module it cannot load names the file where the text leaves a place
// for it.
TEST(HostileModules, ALoadErrorNamesTheFile) {
    test::TempFolder folder("not_a_module");
    const std::string path = folder.write("notes.gau", "these are notes, not a module\n");
    sim::LoadedModule module;
    std::string error;
    EXPECT_FALSE(sim::open_module(path, &module, &error));
    EXPECT_EQ(error.rfind("cannot load " + path + ": ", 0), 0u) << error;
    EXPECT_EQ(error.find("%1"), std::string::npos) << error;
}

// Image files whose tables all point at the same few bytes, so that a small file reads as
// millions of entries: the reader's work stays within what the file can hold.
TEST(HostileImages, AnImportTableCannotListMoreThanTheFileHolds) {
    constexpr uint32_t kLibraries = 256, kEntries = 4096;
    constexpr uint32_t kDirectory = test::kSectionRva, kName = kDirectory + 20 * (kLibraries + 1);
    constexpr uint32_t kHintName = kName + 16, kTable = kHintName + 16;
    test::PeBuilder pe;
    pe.put_text(kName, "bomb.dll");
    pe.put_text(kHintName + 2, "f");
    for (uint32_t i = 0; i < kEntries; ++i) pe.put32(kTable + 4 * i, kHintName);
    pe.put32(kTable + 4 * kEntries, 0);
    for (uint32_t lib = 0; lib < kLibraries; ++lib) {
        pe.put32(kDirectory + 20 * lib, kTable);
        pe.put32(kDirectory + 20 * lib + 12, kName);
        pe.put32(kDirectory + 20 * lib + 16, kTable);
    }
    const std::vector<uint8_t> bomb = pe.file(1, kDirectory);
    pe::Image image;
    std::string error;
    EXPECT_FALSE(pe::read_image(bomb, &image, &error)) << image.imports.size() << " libraries read";
    EXPECT_EQ(error, "import table larger than the file can hold");
    // The Windows host reads the imports of a module it cannot load to name what it lacks.
    test::TempFolder folder("import_bomb");
    const std::string path = folder.write("bomb.gau", std::string(bomb.begin(), bomb.end()));
    sim::LoadedModule module;
    EXPECT_FALSE(sim::open_module(path, &module, &error));
    EXPECT_EQ(error.rfind("cannot load " + path, 0), 0u) << error;
}

TEST(HostileImages, AResourceTreeCannotListMoreThanTheFileHolds) {
    // Every type entry of the root names the bitmap directory, whose entries all are names.
    constexpr uint32_t kTypes = 4096, kIds = 4096;
    constexpr uint32_t kRoot = test::kSectionRva, kBitmaps = kRoot + 16 + 8 * kTypes;
    test::PeBuilder pe;
    pe.put16(kRoot + 14, kTypes);
    for (uint32_t i = 0; i < kTypes; ++i) {
        pe.put32(kRoot + 16 + 8 * i, 2);  // BITMAP
        pe.put32(kRoot + 20 + 8 * i, 0x80000000u | (kBitmaps - kRoot));
    }
    pe.put16(kBitmaps + 12, kIds);
    for (uint32_t i = 0; i < kIds; ++i) pe.put32(kBitmaps + 16 + 8 * i, 0x80000000u);
    pe.grow(kBitmaps + 16 + 8 * kIds);
    pe::Image image;
    std::string error;
    EXPECT_FALSE(pe::read_image(pe.file(2, kRoot), &image, &error))
        << image.named_bitmaps << " named bitmaps read";
    EXPECT_EQ(error, "resource directory larger than the file can hold");
}

}  // namespace

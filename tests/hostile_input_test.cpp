// Hostile panels, scripts and module names: each is refused with the file and line it came
// from before anything is opened or run, the same way by the native host and the Windows one.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "sim/module_loader.h"
#include "sim/panel_file.h"
#include "sim/scenario.h"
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

}  // namespace

// A module rebuilt while the viewer runs: its file's change is seen once it has settled, and
// the module is reloaded with its gauges placed again where they were, the world kept.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "sim/host.h"
#include "sim/module_loader.h"
#include "sim/viewer/reload.h"
#include "tests/temp_folder.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// The viewer that reloads is native only; Windows also keeps a loaded module's file locked.
#if !defined(_WIN32)

namespace fs = std::filesystem;

constexpr const char* kLogoFile = "pelk_logo.so";

class Rebuilt : public ::testing::Test {
  protected:
    void SetUp() override {
        // The module alone in a gauges folder of its own, its stand-ins from the build's.
        const fs::path from(COCKPIT_GAUGE_DIR);
        fs::copy_file(from / kLogoFile, gauges.path / kLogoFile);
        if (fs::exists(from / "pelk_logo.bitmaps")) {
            fs::copy(from / "pelk_logo.bitmaps", gauges.path / "pelk_logo.bitmaps");
        }
        sim::HostConfig config;
        config.gauges_dir = gauges.path.string();
        config.standins_dir = COCKPIT_GAUGE_DIR;
        config.sim_folder = COCKPIT_SIM_FOLDER;
        host = std::make_unique<sim::Host>(config);
        std::string error;
        sim::GaugeInstance* g = host->add_gauge("pelk_logo", "pelk_logo", "logo", &error);
        ASSERT_NE(g, nullptr) << error;
        g->x = 10;
        g->y = 20;
        g->width = 60;
        g->window = 1;
        host->run_frame();
    }
    // A rebuild: the same bytes written again, a little later.
    void rebuild() {
        const fs::path file = gauges.path / kLogoFile;
        fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
    }
    test::TempFolder gauges{"viewer_reload"};
    std::unique_ptr<sim::Host> host;
};

TEST_F(Rebuilt, TheChangeIsSeenOnceItHasSettled) {
    sim::viewer::ModuleWatch watch;
    EXPECT_TRUE(watch.changed(*host).empty()) << "the first look only notes the files";
    EXPECT_TRUE(watch.changed(*host).empty());
    rebuild();
    EXPECT_TRUE(watch.changed(*host).empty()) << "still being written, perhaps";
    EXPECT_EQ(watch.changed(*host), std::vector<std::string>{"pelk_logo"});
    EXPECT_TRUE(watch.changed(*host).empty()) << "told once";
}

TEST_F(Rebuilt, ReloadedGaugesSitWhereTheyWereAndTheWorldStays) {
    host->world().set(0x4A, 12345);
    std::string error;
    ASSERT_TRUE(sim::viewer::reload_gauges(*host, "pelk_logo", &error)) << error;
    EXPECT_NE(host->module("pelk_logo"), nullptr);
    sim::GaugeInstance* g = host->gauge("logo");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->module, host->module("pelk_logo"));
    EXPECT_EQ(g->x, 10);
    EXPECT_EQ(g->y, 20);
    EXPECT_EQ(g->width, 60);
    EXPECT_EQ(g->window, 1);
    EXPECT_EQ(host->world().number(0x4A), 12345);
    host->run_frame();
    EXPECT_TRUE(g->states.front().drawn);
}

TEST_F(Rebuilt, AModuleThatCannotBeLoadedAgainIsToldAndComesBackWithAGoodFile) {
    sim::viewer::ModuleWatch watch;
    watch.changed(*host);
    // A rebuild that broke off, written as a build writes: a new file in the old one's place
    // (the loaded library's own pages stay as they were).
    gauges.write("broken", std::string(100, 'x'));
    fs::rename(gauges.path / "broken", gauges.path / kLogoFile);
    std::string error;
    std::vector<sim::viewer::PlacedGauge> waiting;
    EXPECT_FALSE(sim::viewer::reload_gauges(*host, "pelk_logo", &error, &waiting));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(host->gauge("logo"), nullptr);
    EXPECT_EQ(host->module("pelk_logo"), nullptr);
    ASSERT_EQ(waiting.size(), 1u);

    // The next build's good file, seen though the module is gone: its gauge comes back in place.
    fs::copy_file(fs::path(COCKPIT_GAUGE_DIR) / kLogoFile, gauges.path / "good");
    fs::rename(gauges.path / "good", gauges.path / kLogoFile);
    rebuild();
    watch.changed(*host);
    ASSERT_EQ(watch.changed(*host), std::vector<std::string>{"pelk_logo"});
    ASSERT_TRUE(sim::viewer::reload_gauges(*host, "pelk_logo", &error, &waiting)) << error;
    EXPECT_TRUE(waiting.empty());
    sim::GaugeInstance* g = host->gauge("logo");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->x, 10);
    EXPECT_EQ(g->window, 1);
    host->run_frame();
    EXPECT_TRUE(g->states.front().drawn);
}

// A module written over in place while it runs, as cp writes (the file cut to nothing, then
// written anew): the running module goes on drawing, the change is seen once settled, and the
// reload reads the file as it is now.
TEST_F(Rebuilt, AModuleWrittenOverInPlaceRunsOnAndReloadsTheNewFile) {
    const fs::path file = gauges.path / kLogoFile;
    const auto write_over = [&](const fs::path& from) {
        std::ifstream in(from, std::ios::binary);
        std::ofstream(file, std::ios::binary | std::ios::trunc).flush();
        host->run_frame();  // the loaded module's own file is empty now
        std::ofstream(file, std::ios::binary | std::ios::trunc) << in.rdbuf();
    };
    sim::viewer::ModuleWatch watch;
    watch.changed(*host);
    write_over(fs::path(COCKPIT_GAUGE_DIR) / kLogoFile);
    rebuild();  // a time stamp of its own, as a copy made within the same tick may not get one
    for (int i = 0; i < 3; ++i) host->run_frame();
    EXPECT_TRUE(host->gauge("logo")->states.front().drawn);
    EXPECT_TRUE(watch.changed(*host).empty());
    ASSERT_EQ(watch.changed(*host), std::vector<std::string>{"pelk_logo"});
    std::string error;
    ASSERT_TRUE(sim::viewer::reload_gauges(*host, "pelk_logo", &error)) << error;
    host->run_frame();
    EXPECT_TRUE(host->gauge("logo")->states.front().drawn);

    // Another module's file in its place: the reload reads it, and finds no logo gauge there.
    write_over(fs::path(COCKPIT_GAUGE_DIR) / "pelk_meter.so");
    EXPECT_FALSE(sim::viewer::reload_gauges(*host, "pelk_logo", &error));
    EXPECT_NE(error.find("has no gauge 'pelk_logo'"), std::string::npos) << error;
}

// The private copies the modules ran from go with them.
TEST_F(Rebuilt, TheCopiesLoadedGoWithTheirModules) {
    const fs::path folder = sim::private_copy_folder();
    ASSERT_FALSE(folder.empty());
    const auto copies = [&] {
        int n = 0;
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(folder, ec)) {
            n += f.path().filename().string().find(kLogoFile) != std::string::npos;
        }
        return n;
    };
    EXPECT_EQ(copies(), 1);
    std::string error;
    ASSERT_TRUE(sim::viewer::reload_gauges(*host, "pelk_logo", &error)) << error;
    EXPECT_EQ(copies(), 1);
    host.reset();
    EXPECT_EQ(copies(), 0);
}

// The copies are loaded and run, so they lie in a folder made anew for this process, which only
// its owner may enter: never one someone else made under a name this process could guess.
TEST_F(Rebuilt, TheCopiesLieInAFolderOfTheProcessAlone) {
    const fs::path folder = sim::private_copy_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.filename().string(), "panelsim-" + std::to_string(getpid()));
    struct stat st {};
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, getuid());
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A process that was killed left its folder of copies behind; the next one sweeps away those
// whose process no longer runs, and nothing else.
TEST(LeftoverCopies, FoldersOfProcessesThatEndedAreSweptAway) {
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const std::string gone = std::to_string(ended);
    const std::string running = std::to_string(getpid());

    const test::TempFolder temp("leftovers");
    const test::TempFolder elsewhere("elsewhere");
    std::ofstream(elsewhere.path / "keep") << "x";
    struct Case {
        std::string name;
        bool link;  // a link to a folder elsewhere rather than a folder
        bool swept;
    };
    const std::vector<Case> cases = {
        {"panelsim-" + gone + "-a1B2c3", false, true},   // as this build names them
        {"panelsim-" + gone, false, true},               // as older builds named them
        {"panelsim-" + running + "-a1B2c3", false, false},  // a process that runs
        {"panelsim-" + gone + "-abc", false, false},     // not a name of ours
        {"panelsim-x" + gone, false, false},
        {"other-" + gone, false, false},
        {"panelsim-" + gone + "-zzzzzz", true, false},   // a link is never followed nor removed
    };
    for (const Case& c : cases) {
        if (c.link) {
            fs::create_directory_symlink(elsewhere.path, temp.path / c.name);
        } else {
            fs::create_directory(temp.path / c.name);
            std::ofstream(temp.path / c.name / "1-pelk_logo.so") << "x";
        }
    }
    sim::sweep_leftover_folders(temp.path);
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(fs::symlink_status(temp.path / c.name)), !c.swept) << c.name;
    }
    EXPECT_TRUE(fs::exists(elsewhere.path / "keep"));
}

#endif

}  // namespace

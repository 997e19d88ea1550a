// The main module's sound slots through our stand-in FSSound library: a slot's life from attach
// to detach, a failed load, a failed play, how the library finds files, and a module that
// cannot load without the library. The left starter switch is the gauge that plays.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "panel_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kClick = "Sound\\comm1click.wav";

using FailLoadFn = void (*)(const char* file);
using FailPlaysFn = void (*)(int32_t count);
using OpenHandlesFn = int32_t (*)();

// A fresh empty folder under the system's temporary folder, removed afterwards. Its name is
// drawn at random: several copies of the suite may run on one machine at once.
struct TempFolder {
    explicit TempFolder(const std::string& name) {
        std::random_device random;
        path = fs::temp_directory_path() /
               ("cockpit_" + name + "_" + std::to_string(random()) + std::to_string(random()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

class SoundSlots : public test::Panel {
protected:
    void SetUp() override {
        Panel::SetUp();
        fail_load = control<FailLoadFn>("fssound_fail_load");
        fail_plays = control<FailPlaysFn>("fssound_fail_next_plays");
        open_handles = control<OpenHandlesFn>("fssound_open_handles");
    }
    template <class Fn>
    Fn control(const char* name) {
        void* fn = host->standin_control("FSSound", name);
        EXPECT_NE(fn, nullptr) << name;
        return reinterpret_cast<Fn>(fn);
    }
    // The library calls made since the last look, as the stand-in notes them.
    std::vector<std::string> calls() {
        std::vector<std::string> fresh;
        const auto& notes = host->notes();
        for (; seen_notes_ < notes.size(); ++seen_notes_) {
            const std::string& n = notes[seen_notes_];
            if (n.rfind("FSSound: ", 0) == 0) fresh.push_back(n.substr(9));
        }
        return fresh;
    }
    size_t sounds() const { return host->sounds().size(); }
    // One flip of the switch, and the frame in which the gauge clicks for it.
    void flip() {
        host->click(*host->gauge("leftengstarter"), 5, 8, sim::Button::Left);
        frames(1);
    }
    void place_switch() { place("tavel", "leftengstarter"); }
    // A fresh host, and with it a freshly connected library.
    void restart() {
        host.reset();
        seen_notes_ = 0;
        SetUp();
    }

    FailLoadFn fail_load = nullptr;
    FailPlaysFn fail_plays = nullptr;
    OpenHandlesFn open_handles = nullptr;

private:
    size_t seen_notes_ = 0;
};

using Calls = std::vector<std::string>;

TEST_F(SoundSlots, LivesFromAttachToDetachAndLoadsAgainOnTheNextAttach) {
    place_switch();
    EXPECT_EQ(calls(), Calls({"load Sound\\comm1click.wav = 1, handle 1"}));
    EXPECT_EQ(open_handles(), 1);

    flip();
    EXPECT_EQ(calls(), Calls({"play 1 = 1"}));
    ASSERT_EQ(sounds(), 1u);
    EXPECT_EQ(host->sounds()[0].frame, 1);
    EXPECT_EQ(host->sounds()[0].file, kClick);

    host->remove_gauge("leftengstarter");
    EXPECT_EQ(calls(), Calls({"release 1"}));
    EXPECT_EQ(open_handles(), 0);

    place_switch();
    flip();
    EXPECT_EQ(calls(), Calls({"load Sound\\comm1click.wav = 1, handle 2", "play 2 = 1"}));
    EXPECT_EQ(sounds(), 2u);
}

TEST_F(SoundSlots, AFailedLoadStaysSilentUntilTheNextAttach) {
    fail_load("sound\\COMM1CLICK.WAV");  // the same file, however it is spelt
    place_switch();
    EXPECT_EQ(calls(), Calls({"load Sound\\comm1click.wav = 0"}));

    fail_load(nullptr);  // the library could load it now, but nobody asks
    flip();
    flip();
    EXPECT_EQ(calls(), Calls({}));
    EXPECT_EQ(sounds(), 0u);

    host->remove_gauge("leftengstarter");
    place_switch();
    flip();
    EXPECT_EQ(calls(), Calls({"release 0", "load Sound\\comm1click.wav = 1, handle 1",
                              "play 1 = 1"}));
    EXPECT_EQ(sounds(), 1u);
}

TEST_F(SoundSlots, AFailedPlayReloadsAndRetriesExactlyOnce) {
    struct Case {
        int32_t failing_plays;
        bool reload_fails;
        Calls calls;
        size_t sounds;
        Calls next_flip;  // the slot afterwards
    };
    const Case cases[] = {
        {1, false,
         {"play 1 = 0", "release 1", "load Sound\\comm1click.wav = 1, handle 2", "play 2 = 1"},
         1, {"play 2 = 1"}},
        {2, false,
         {"play 1 = 0", "release 1", "load Sound\\comm1click.wav = 1, handle 2", "play 2 = 0"},
         0, {"play 2 = 1"}},
        // A reload that fails leaves the slot silent until the next attach.
        {1, true, {"play 1 = 0", "release 1", "load Sound\\comm1click.wav = 0"}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.failing_plays << " failing plays, reload "
                                          << (c.reload_fails ? "fails" : "works"));
        restart();
        place_switch();
        calls();
        fail_plays(c.failing_plays);
        if (c.reload_fails) fail_load(kClick);
        flip();
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(sounds(), c.sounds);
        fail_load(nullptr);
        flip();
        EXPECT_EQ(calls(), c.next_flip);
    }
}

TEST_F(SoundSlots, EachSwitchKeepsItsOwnSlot) {
    // Both switches keep their own slot: releasing one leaves the other playing.
    place_switch();
    place("tavel", "rightengstarter");
    host->remove_gauge("rightengstarter");
    calls();
    flip();
    EXPECT_EQ(calls(), Calls({"play 1 = 1"}));
    EXPECT_EQ(open_handles(), 1);
}

// The library finds a file under the simulator's folder the way Windows would: either slash,
// any case in any part of the name; a missing file does not load.
TEST(SoundLibrary, FindsFilesUnderTheSimulatorFolderWhateverTheirCase) {
    struct Case {
        const char* file_on_disk;  // relative to the simulator's folder, or "" for none
        bool loads;
    };
    const Case cases[] = {
        {"Sound/comm1click.wav", true},
        {"SOUND/Comm1Click.WAV", true},
        {"sound/comm1click.wav", true},
        {"Sound/comm2click.wav", false},
        {"comm1click.wav", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file_on_disk);
        TempFolder folder("simfolder");
        if (*c.file_on_disk != '\0') {
            const fs::path file = folder.path / c.file_on_disk;
            fs::create_directories(file.parent_path());
            std::ofstream(file) << "RIFF";
        }
        {
            sim::Host host({test::gauges_dir(), folder.path.string()});
            std::string error;
            ASSERT_NE(host.add_gauge("tavel", "leftengstarter", "s", &error), nullptr) << error;
            host.click(*host.gauge("s"), 5, 8, sim::Button::Left);
            host.run_frame();
            EXPECT_EQ(host.sounds().size(), c.loads ? 1u : 0u);
        }
    }
}

// tavel is linked against FSSound: without the library next to it the module does not load,
// and the host says which library it needs.
TEST(SoundLibrary, WithoutItTheMainModuleDoesNotLoadAndTheHostSaysWhy) {
    TempFolder folder("nofssound");
    const std::string module = sim::module_file(test::gauges_dir(), "tavel");
    fs::copy_file(module, folder.path / fs::path(module).filename());
    sim::Host host({folder.path.string(), test::sim_folder()});
    EXPECT_EQ(host.standin("FSSound"), nullptr);
    std::string error;
    EXPECT_EQ(host.load_module("tavel", &error), nullptr);
    EXPECT_NE(error.find("the module needs FSSound."), std::string::npos) << error;
}

}  // namespace

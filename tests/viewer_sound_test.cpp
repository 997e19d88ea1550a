// The viewer's sound without an audio device: WAV files read at the mixer's rate, sounds mixed
// and stopped, and the host's notes of what the gauges loaded, played and stopped turned into
// the samples the viewer would play. Last, a real gauge clicked on the host, its sound heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/host.h"
#include "sim/viewer/mixer.h"
#include "sim/viewer/sound_feed.h"
#include "tests/temp_folder.h"

namespace {

using sim::viewer::Clip;
using sim::viewer::Mixer;

// Writes the low byte first, as WAV fields are little-endian. The casts drop everything above bit
// 15, so 0x12345 goes out as 45 23.
void put16(std::vector<uint8_t>* b, uint32_t v) {
    b->push_back(static_cast<uint8_t>(v));
    b->push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>* b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A PCM WAV file: the samples (interleaved when stereo), 8 or 16 bits.
std::vector<uint8_t> wav(int channels, int rate, int bits, const std::vector<int>& samples) {
    std::vector<uint8_t> data;
    // 8-bit samples are written as given, unsigned with 128 as silence. 16-bit ones pass through
    // uint16_t, so a negative value keeps its two's complement bits: -1000 becomes 0xFC18, stored
    // as 18 FC.
    for (const int s : samples) {
        if (bits == 8) {
            data.push_back(static_cast<uint8_t>(s));
        } else {
            put16(&data, static_cast<uint16_t>(s));
        }
    }
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36, plus the samples. Three 16-bit samples give 42.
    put32(&b, static_cast<uint32_t>(36 + data.size()));
    for (const char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    put32(&b, 16);
    // Format tag 1 is plain PCM.
    put16(&b, 1);
    put16(&b, static_cast<uint32_t>(channels));
    put32(&b, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame across all channels: 22050 Hz, stereo, 16 bits gives
    // 88200 and 4.
    put32(&b, static_cast<uint32_t>(rate * channels * bits / 8));
    put16(&b, static_cast<uint32_t>(channels * bits / 8));
    put16(&b, static_cast<uint32_t>(bits));
    for (const char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
    put32(&b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::shared_ptr<const Clip> clip_of(std::vector<int16_t> samples) {
    auto c = std::make_shared<Clip>();
    c->samples = std::move(samples);
    return c;
}

std::vector<int16_t> fill(Mixer& m, size_t n) {
    // The buffer starts at 123, so a sample the mixer leaves unwritten shows up where a test
    // expects silence.
    std::vector<int16_t> out(n, 123);
    m.fill(out.data(), n);
    return out;
}

TEST(WavReading, ReadsPcmAtTheMixersRate) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int rate;
        std::vector<int16_t> expected;
    };
    // The stereo pairs average to (1000 + 3000) / 2 = 2000 and (-200 + 0) / 2 = -100. An 8-bit
    // sample has 128 taken off and is scaled by 256, so 255 becomes 32512. From 11025 to 22050
    // each input yields two outputs: 500 lies halfway between 0 and 1000, and past the last sample
    // its value is held.
    const Case cases[] = {
        {"16-bit mono as it is", wav(1, 22050, 16, {1000, -1000, 32767}), 22050,
         {1000, -1000, 32767}},
        {"stereo channels averaged", wav(2, 22050, 16, {1000, 3000, -200, 0}), 22050,
         {2000, -100}},
        {"8-bit unsigned centred on 128", wav(1, 22050, 8, {128, 255, 0}), 22050,
         {0, 127 * 256, -128 * 256}},
        {"twice the rate interpolates between samples", wav(1, 11025, 16, {0, 1000}), 22050,
         {0, 500, 1000, 1000}},
    };
    for (const Case& c : cases) {
        Clip clip;
        std::string error;
        ASSERT_TRUE(sim::viewer::decode_wav(c.file, c.rate, &clip, &error)) << c.what << error;
        EXPECT_EQ(clip.samples, c.expected) << c.what;
    }
}

TEST(WavReading, RefusesWhatIsNoPcmSound) {
    std::vector<uint8_t> float_format = wav(1, 22050, 16, {1});
    // Byte 20 is the low byte of the format tag: 12 bytes of RIFF header and 8 of fmt chunk header
    // come before it.
    float_format[20] = 3;  // IEEE float
    std::vector<uint8_t> cut = wav(1, 22050, 16, {1, 2, 3});
    cut.resize(cut.size() - 2);  // the data chunk claims more than is there
    // The 24-bit case has no samples because wav() writes only 8-bit and 16-bit ones; the depth
    // stands in its header alone.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"not RIFF", std::vector<uint8_t>(64, 'x')},
        {"float samples", float_format},
        {"cut short", cut},
        {"24-bit", wav(1, 22050, 24, {})},
    };
    for (const auto& [what, bytes] : cases) {
        Clip clip;
        std::string error;
        EXPECT_FALSE(sim::viewer::decode_wav(bytes, 22050, &clip, &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

TEST(Mixer, AddsVoicesHoldsTheRangeAndEndsEachSound) {
    Mixer m;
    m.play("a", clip_of({1000, 2000, 30000}));
    m.play("b", clip_of({10, 20, 30000, 5}));
    EXPECT_EQ(fill(m, 2), (std::vector<int16_t>{1010, 2020}));
    // The third samples add up to 60000 and are held at 32767. Then "a" is over, "b" gives its
    // last 5, and the rest must be written as zeros.
    EXPECT_EQ(fill(m, 4), (std::vector<int16_t>{32767, 5, 0, 0}));
    EXPECT_EQ(m.sounding(), 0u);
}

TEST(Mixer, ReplayRestartsStopEndsLoopsRepeat) {
    Mixer m;
    m.play("click", clip_of({1, 2, 3}));
    fill(m, 2);
    m.play("click", clip_of({1, 2, 3}));  // clicked again: from the start, not doubled
    EXPECT_EQ(fill(m, 2), (std::vector<int16_t>{1, 2}));
    m.play("hum", clip_of({7, 8}), true);
    // The restarted click has one sample left, so the first output is 3 + 7 = 10; after that the
    // hum loops alone.
    EXPECT_EQ(fill(m, 5), (std::vector<int16_t>{10, 8, 7, 8, 7}));
    m.stop("hum");
    EXPECT_EQ(fill(m, 1), (std::vector<int16_t>{0}));
    m.play("lib1:x", clip_of({1, 1}), true);
    m.play("lib2:x", clip_of({2, 2}), true);
    // The argument is a prefix of the sound's name: "lib1:x" ends and "lib2:x" plays on.
    m.stop_all("lib1:");
    EXPECT_EQ(fill(m, 2), (std::vector<int16_t>{2, 2}));
}

TEST(Mixer, MutedIsSilentAndTakesNoNewSounds) {
    Mixer m;
    m.play("long", clip_of({5, 5, 5, 5}));
    m.set_muted(true);
    m.play("new", clip_of({9, 9, 9, 9}));
    EXPECT_EQ(fill(m, 2), (std::vector<int16_t>{0, 0}));
    m.set_muted(false);
    // The muted fill used up two of the four fives, so two remain. Had "new" been taken while
    // muted, nines would be added here.
    EXPECT_EQ(fill(m, 3), (std::vector<int16_t>{5, 5, 0})) << "the old sound went on unheard";
}

// The notes our stand-ins write, in a scripted sequence, and the samples they come to.
TEST(SoundFeed, TurnsTheLibrariesNotesIntoTheSamplesToPlay) {
    test::TempFolder sim("viewer_sound");
    std::filesystem::create_directories(sim.path / "Sound");
    const auto write_wav = [&](const std::string& name, const std::vector<int>& samples) {
        const std::vector<uint8_t> b = wav(1, 22050, 16, samples);
        sim.write(name, std::string(b.begin(), b.end()));
    };
    // The file names differ in case from the notes below, which also use both kinds of slash, so
    // the bank has to find files regardless of either.
    write_wav("Sound/Click.WAV", {100, 100, 100});
    write_wav("Sound/warn.wav", {1, 1, 1, 1, 1, 1});
    sim::viewer::SoundFeed feed;
    sim::viewer::SoundBank bank(sim.path.string(), 22050);
    Mixer m;
    std::vector<std::string> notes = {
        "FSSound: load Sound\\click.wav = 1, handle 1",
        "FSSound: load sound\\missing.wav = 0",
        "FSSound: play 1 = 1",
        "FSSound: play 2 = 0",  // a failed play sounds nothing
        "GaugeSound: GaugePlaySound(\"SOUND/warn.wav\", \"\", 0)",
    };
    sim::viewer::perform(feed.take(notes), bank, m);
    // Click and warning add up to 101 for three samples, then the warning goes on alone with two
    // samples still to come after this fill.
    EXPECT_EQ(fill(m, 4), (std::vector<int16_t>{101, 101, 101, 1}));
    notes.push_back("FSSound: play 1 = 1");
    notes.push_back("GaugeSound: TerminateSounds()");  // stops GaugeSound's own sounds only
    sim::viewer::perform(feed.take(notes), bank, m);
    // Without TerminateSounds the two samples left of the warning would make the first two values
    // 101.
    EXPECT_EQ(fill(m, 4), (std::vector<int16_t>{100, 100, 100, 0}));
    notes.push_back("FSSound: release 1");
    notes.push_back("FSSound: play 1 = 1");  // a released handle names no file any more
    notes.push_back("GaugeSound: GaugePlaySound(\"sound\\nothing.wav\", \"\", 0)");
    sim::viewer::perform(feed.take(notes), bank, m);
    EXPECT_EQ(m.sounding(), 0u);
    // Only the GaugePlaySound of a missing file is reported; the load noted as failed earlier adds
    // no problem.
    ASSERT_EQ(bank.problems().size(), 1u);
    EXPECT_NE(bank.problems()[0].find("sound\\nothing.wav"), std::string::npos);
}

// A real gauge on the host: the logo-light switch clicked plays its click through GaugeSound,
// and the feed hears it from the simulator folder the build made.
TEST(SoundFeed, HearsAGaugeClickedOnTheHost) {
    sim::HostConfig config;
    config.gauges_dir = COCKPIT_GAUGE_DIR;
    config.sim_folder = COCKPIT_SIM_FOLDER;
    sim::Host host(config);
    std::string error;
    sim::GaugeInstance* logo = host.add_gauge("pelk_logo", "pelk_logo", "logo", &error);
    ASSERT_NE(logo, nullptr) << error;
    host.run_frame();
    const auto areas = sim::Host::mouse_areas(*logo);
    ASSERT_FALSE(areas.empty());
    sim::viewer::SoundFeed feed;
    sim::viewer::SoundBank bank(COCKPIT_SIM_FOLDER, 22050);
    Mixer m;
    // Plays whatever the first frame noted, so that the one sound counted after the press is the
    // switch's own.
    sim::viewer::perform(feed.take(host.notes()), bank, m);
    ASSERT_EQ(m.sounding(), 0u);
    const MouseRect& r = *areas.front();
    host.press(*logo, r.x + r.width / 2, r.y + r.height / 2, sim::Button::Left);
    host.release();
    sim::viewer::perform(feed.take(host.notes()), bank, m);
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(bank.problems().empty()) << bank.problems().front();
    ASSERT_EQ(m.sounding(), 1u);
    // 2048 samples are about 93 ms at 22050 Hz. One sample other than zero is enough, as a
    // recording may begin quietly.
    const std::vector<int16_t> heard = fill(m, 2048);
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](int16_t s) { return s != 0; }));
}

}  // namespace

// The ADF control heads adf1, adf1FS2002 and adf2, driven through the host with the world's
// first receiver and our adf2mod stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated_panel.h"

namespace {

// Depths of the drums and icons, the same in the three heads.
constexpr int kToggle = 2;
// A units drum's value covers units and tenths together, so 8.0 reads as 80. Each window's drums
// take four consecutive depths, which lets shown reach tens, hundreds and thousands as units_depth
// + 1 to + 3.
constexpr int kLeftUnits = 3;   // units and tenths; then tens, hundreds, thousands
constexpr int kLeftBar = 7;
constexpr int kRightUnits = 8;
constexpr int kRightBar = 12;
constexpr int kLever = 13;

// Where a pilot clicks: the knob areas of each window, the tenths push, the transfer toggle.
struct Knobs {
    int x;  // the window's hundreds knob
};
// The windows lie 160 pixels apart, so one set of offsets from the hundreds knob serves both.
constexpr Knobs kLeft{41}, kRight{201};
enum Control { HundredsUp, HundredsDown, TensUp, TensDown, UnitsUp, UnitsDown, Tenths };

class AdfHead : public test::GeneratedPanel {
protected:
    // Places the gauge at its first use. Later calls find the same instance, so the clicks of a
    // test add up on one head.
    sim::GaugeInstance& head(const std::string& name) {
        if (host->gauge(name) == nullptr) place("tavel", name);
        return *host->gauge(name);
    }
    // Runs frames once, after the last click, so repeated clicks must count with no frame between
    // them. dx is indexed by Control, and y relies on the ups being even (70) and the downs odd
    // (115), so the order of that enum matters. TensUp on the right window clicks at 201 + 36 =
    // 237, 70.
    void press(const std::string& name, Knobs window, Control c, int times = 1) {
        const int dx[] = {10, 10, 36, 36, 56, 56, 49};
        const int y = c == Tenths ? 45 : (c % 2 == 0 ? 70 : 115);
        for (int i = 0; i < times; ++i) {
            EXPECT_TRUE(host->click(head(name), window.x + dx[c], y, sim::Button::Left));
        }
        frames();
    }
    void transfer(const std::string& name) {
        EXPECT_TRUE(host->click(head(name), 160, 40, sim::Button::Left));
        frames();
    }
    // The frequency a window's drums show, in tenths of a kilohertz.
    int shown(const std::string& name, int units_depth) {
        // For 348.0 the drums hold 0, 3, 4 and 80, which gives 3 * 1000 + 4 * 100 + 80 = 3480.
        const auto& s = host->gauge(name)->states;
        const auto at = [&](int d) { return static_cast<int>(s.at(static_cast<size_t>(d)).value); };
        return at(units_depth + 3) * 10000 + at(units_depth + 2) * 1000 +
               at(units_depth + 1) * 100 + at(units_depth);
    }
    // A control that cannot be found gives -1, which matches none of the counts expected below, so
    // its absence fails the test.
    int32_t adf2mod(const char* control) {
        using Control = int32_t (*)();
        auto fn = reinterpret_cast<Control>(host->standin_control("adf2mod", control));
        return fn ? fn() : -1;
    }
};

struct WrapCase {
    const char* gauge;
    Knobs window;
    std::vector<std::pair<Control, int>> presses;
    int shows;  // tenths of a kHz
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.gauge << " " << c.shows; }

// The cases run on one head and build on each other: each starts from the frequency the one before
// it left. 348.0 is taken to 399.5, fourteen hundreds bring that to 1799.5, and the next one wraps
// to 199.5. Moving or removing a case changes what the later ones show.
TEST_F(AdfHead, PresetWindowsWrapAtBothEndsOfEachRange) {
    const WrapCase cases[] = {
        // adf1's preset (right) window starts at 348.0; its range ends at 1799.5.
        {"adf1", kRight, {{TensUp, 5}, {UnitsUp, 1}, {Tenths, 1}}, 3995},
        {"adf1", kRight, {{HundredsUp, 14}}, 17995},
        {"adf1", kRight, {{HundredsUp, 1}}, 1995},       // 1799.5 up: 199.5
        {"adf1", kRight, {{TensDown, 4}, {Tenths, 1}}, 1590},
        {"adf1", kRight, {{HundredsDown, 1}}, 17590},    // 159.0 down: 1759.0
        {"adf1", kRight, {{HundredsDown, 8}}, 9590},     // 1059.0 down: 959.0
        {"adf1", kRight, {{HundredsUp, 1}, {UnitsDown, 10}}, 10590},  // units go round
    };
    for (const WrapCase& c : cases) {
        for (auto [control, times] : c.presses) press(c.gauge, c.window, control, times);
        EXPECT_EQ(shown(c.gauge, kRightUnits), c.shows) << testing::PrintToString(c);
    }
}

// Both heads are first brought to an x99.5 frequency. adf1FS2002 gets from 348.0 to 399.5 by five
// tens, one unit and the half. adf2's left window starts on 100.0, so nine tens and nine units
// make 199.0 and the half 199.5.
TEST_F(AdfHead, NarrowerHeadsTopAt1699AndAHalf) {
    struct Case {
        const char* gauge;
        Knobs window;
        int units_depth;
        int ups_to_top;  // from x99.5 with thousands 0 and the hundreds digit below
        int from;
    } cases[] = {
        {"adf1FS2002", kRight, kRightUnits, 13, 3995},  // 399.5 .. 1699.5
        {"adf2", kLeft, kLeftUnits, 15, 1995},          // 199.5 .. 1699.5
    };
    for (const Case& c : cases) {
        if (c.from == 3995) {
            press(c.gauge, c.window, TensUp, 5);
            press(c.gauge, c.window, UnitsUp, 1);
        } else {
            press(c.gauge, c.window, TensUp, 9);
            press(c.gauge, c.window, UnitsUp, 9);
        }
        press(c.gauge, c.window, Tenths);
        EXPECT_EQ(shown(c.gauge, c.units_depth), c.from) << c.gauge;
        press(c.gauge, c.window, HundredsUp, c.ups_to_top);
        EXPECT_EQ(shown(c.gauge, c.units_depth), 16995) << c.gauge;
        press(c.gauge, c.window, HundredsUp);
        EXPECT_EQ(shown(c.gauge, c.units_depth), 1995) << c.gauge;
        press(c.gauge, c.window, TensDown, 4);
        press(c.gauge, c.window, HundredsDown);
        EXPECT_EQ(shown(c.gauge, c.units_depth), 16595) << c.gauge;  // 159.5 down: 1659.5
    }
}

// On the active window each click sends an event with parameter 0, a step and not a frequency:
// 335.0 goes up a hundred, down ten and up one to 426.0. Token 0x10 holds one decimal digit per
// hexadecimal place, hence 0x426.
TEST_F(AdfHead, ActiveWindowAsksTheSimulatorAndShowsItsAnswer) {
    head("adf1");
    frames();
    EXPECT_EQ(shown("adf1", kLeftUnits), 3350) << "the first receiver starts on 335.0";
    // Drops the events of the frames so far, so that sent holds those of the three clicks alone.
    new_events();
    press("adf1", kLeft, HundredsUp);
    press("adf1", kLeft, TensDown);
    press("adf1", kLeft, UnitsUp);
    const auto sent = new_events();
    ASSERT_EQ(sent.size(), 3u);
    const uint32_t ids[] = {0x10070, 0x10083, 0x10072};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[i].id, ids[i]);
        EXPECT_EQ(sent[i].parameter, 0u);
    }
    frames();
    EXPECT_EQ(shown("adf1", kLeftUnits), 4260);
    EXPECT_EQ(world().integer(0x10), 0x426);
}

// The step direction is kept per gauge and window, so adf1FS2002 also begins upwards although adf1
// has just used the same window of the same head. Five events make adf1's push worth half a
// kilohertz, 335.0 to 335.5.
TEST_F(AdfHead, TenthsPushesStepTheReceiverUpThenBackInBursts) {
    struct Case {
        const char* gauge;
        size_t burst;
    } cases[] = {{"adf1", 5}, {"adf1FS2002", 1}};
    for (const Case& c : cases) {
        new_events();
        press(c.gauge, kLeft, Tenths);
        press(c.gauge, kLeft, Tenths);
        const auto sent = new_events();
        ASSERT_EQ(sent.size(), 2 * c.burst) << c.gauge;
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].id, i < c.burst ? 0x1039Eu : 0x1039Du) << c.gauge << " " << i;
        }
    }
    EXPECT_EQ(shown("adf1", kLeftUnits), 3350) << "up and back down again";
    press("adf1", kLeft, Tenths);
    EXPECT_EQ(shown("adf1", kLeftUnits), 3355);
}

// The parameter carries the digits from hundreds to tenths, and 0x1024B adds a thousand to them:
// 345.0 goes out as 0x3450 with 0x1024A, 1245.0 as 0x2450 with 0x1024B. For 1745.0 the first event
// tunes 1645.0 and the hundreds-up 0x10070 adds the rest.
TEST_F(AdfHead, TransferHandsTheNewWindowToTheReceiver) {
    struct Case {
        const char* gauge;
        std::vector<std::pair<Control, int>> presses;  // on the right window, from 348.0
        std::vector<std::pair<uint32_t, uint32_t>> events;
        int tuned;  // what the receiver is tuned to afterwards
    } cases[] = {
        {"adf1", {{UnitsDown, 3}, {HundredsUp, 14}}, {{0x1024B, 0x6450}, {0x10070, 0}}, 17450},
        {"adf1", {{UnitsDown, 3}}, {{0x1024A, 0x3450}}, 3450},
        {"adf1", {{UnitsDown, 3}, {HundredsUp, 9}}, {{0x1024B, 0x2450}}, 12450},
        {"adf1FS2002", {{UnitsDown, 3}, {HundredsUp, 13}}, {{0x1024B, 0x5450}, {0x10070, 0}},
         16450},
    };
    for (const Case& c : cases) {
        use_standins("none");  // a fresh module: the first head starts over
        for (auto [control, times] : c.presses) press(c.gauge, kRight, control, times);
        const size_t before = host->events().size();
        transfer(c.gauge);
        std::vector<std::pair<uint32_t, uint32_t>> sent;
        for (size_t i = before; i < host->events().size(); ++i) {
            // Keeps the events of the first sending frame alone, so that those of later frames
            // stay out of the comparison. If nothing was sent the loop does not run and sent stays
            // empty.
            if (host->events()[i].frame == host->events()[before].frame) {
                sent.emplace_back(host->events()[i].id, host->events()[i].parameter);
            }
        }
        EXPECT_EQ(sent, c.events) << c.gauge << " " << c.tuned;
        frames();
        EXPECT_EQ(shown(c.gauge, kRightUnits), c.tuned) << "the active window mirrors the receiver";
        EXPECT_EQ(shown(c.gauge, kLeftUnits), 3350) << "the old frequency is the preset now";
    }
}

TEST_F(AdfHead, ToggleBarsAndLeverFollowTheSwitches) {
    head("adf1");
    frames();
    const auto drawn = [&](int depth) { return state("adf1", depth).drawn; };
    EXPECT_FALSE(drawn(kToggle));
    EXPECT_FALSE(drawn(kLeftBar));
    EXPECT_TRUE(drawn(kRightBar)) << "the preset window is barred";
    EXPECT_FALSE(drawn(kLever));
    transfer("adf1");
    EXPECT_TRUE(drawn(kToggle));
    EXPECT_TRUE(drawn(kLeftBar));
    EXPECT_FALSE(drawn(kRightBar));
    // The mode switch starts on 1 with the lever hidden, so one click is enough to bring the lever
    // into view.
    EXPECT_TRUE(host->click(head("adf1"), 180, 122, sim::Button::Right));
    frames();
    EXPECT_TRUE(drawn(kLever));
    // adf1FS2002 works on the same first head.
    head("adf1FS2002");
    frames();
    EXPECT_TRUE(state("adf1FS2002", kToggle).drawn);
    EXPECT_TRUE(state("adf1FS2002", kLever).drawn);
}

// Both windows start on 100.0. The left one reaches 415.0 and is handed on as 4150; the transfer
// then hands on the right one's 400.0 as 4000.
TEST_F(AdfHead, SecondHeadTunesTheOutsideReceiverByTenthsOfAKilohertz) {
    ASSERT_NE(host->standin("adf2mod"), nullptr);
    press("adf2", kRight, HundredsUp, 3);  // the preset window: nothing is handed on
    EXPECT_EQ(adf2mod("standin_references"), 0) << "no call, no load";
    press("adf2", kLeft, HundredsUp, 3);
    press("adf2", kLeft, TensUp);
    press("adf2", kLeft, UnitsUp, 5);
    EXPECT_EQ(world().integer(0xA201), 4150);
    EXPECT_EQ(adf2mod("standin_references"), 1) << "loaded once, at the first call";
    transfer("adf2");
    EXPECT_EQ(world().integer(0xA201), 4000);
}

// Each folder starts a fresh module, so the left window goes from 100.0 to 300.0 each time, and
// two transfers make it active again. A receiver that lacks one function is not used at all, so
// 0xA201 stays 0 whichever one it is.
TEST_F(AdfHead, WithoutACompleteReceiverTheSecondHeadStillTurnsItsDrums) {
    for (const char* folder : {"none", "without_Adf2Distance", "without_Adf2SetFrequency"}) {
        use_standins(folder);
        press("adf2", kLeft, HundredsUp, 2);
        transfer("adf2");
        transfer("adf2");
        EXPECT_EQ(shown("adf2", kLeftUnits), 3000) << folder;
        EXPECT_EQ(world().integer(0xA201), 0) << folder << ": nothing reached the receiver";
        if (std::string(folder) != "none") {
            EXPECT_EQ(adf2mod("standin_references"), 1) << folder << ": tried once, still held";
        }
    }
}

// The first two heads share their selector, so adf1's transfer has already made the right window
// active when adf1FS2002 is tried: a click must sound on the active and on the preset window
// alike.
TEST_F(AdfHead, EveryControlOfEveryHeadClicks) {
    for (const char* gauge : {"adf1", "adf1FS2002", "adf2"}) {
        head(gauge);
        frames();
        const size_t before = host->sounds().size();
        press(gauge, kRight, HundredsUp);
        press(gauge, kLeft, Tenths);
        transfer(gauge);
        // No frame follows this click, so its sound has to come from the click itself.
        EXPECT_TRUE(host->click(head(gauge), 180, 122, sim::Button::Left));  // mode switch
        const auto& sounds = host->sounds();
        ASSERT_EQ(sounds.size(), before + 4) << gauge;
        EXPECT_EQ(sounds.back().file, "Sound\\zk_click.wav");
    }
}

}  // namespace

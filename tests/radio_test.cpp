// The main module's table and the communication radio heads, driven through the host.
#include <gtest/gtest.h>

#include <cstdio>

#include <string>

#include "panel_fixture.h"

namespace {

using test::Panel;

// Serves as the parameter of the RadioHead suite, so each test there runs once per row of kHeads.
// The two tokens are what tune writes for the left and right windows; the five event ids are what
// a left click on the matching area must send.
struct HeadWiring {
    const char* gauge;
    uint32_t left_token, right_token;
    uint32_t whole_inc, whole_dec, fract_inc, fract_dec, swap;
};
// GoogleTest finds this by argument-dependent lookup, so a failing test names the gauge instead of
// dumping the struct's raw bytes.
void PrintTo(const HeadWiring& w, std::ostream* os) { *os << w.gauge; }

constexpr HeadWiring kHeads[] = {
    {"rcomm1", 0x17, 0x269, 0x10065, 0x10064, 0x10067, 0x10066, 0x10344},
    {"rcomm2", 0x366, 0x367, 0x10385, 0x10384, 0x10388, 0x10386, 0x1038C},
};
// Depths index the gauge's element chain as well as its states, and the right window comes before
// the left one.
constexpr int kRightWindow = 2;
constexpr int kLeftWindow = 3;

class MainModule : public Panel {};

TEST_F(MainModule, ExportsItsLinkageAndGetsTheServiceTable) {
    std::string error;
    sim::LoadedModule* m = host->load_module("tavel", &error);
    ASSERT_NE(m, nullptr) << error;
    test::expect_module_exports(*m, 0x800);

    struct Entry {
        const char* name;
        uint32_t width;
    };
    const Entry table[] = {
        {"rcomm1", 100},     {"rcomm2", 100},       {"adf1", 100},         {"adf1FS2002", 100},
        {"adf2", 100},       {"vesk", 441},         {"vesk2", 441},        {"rmi", 100},
        {"rmi2", 100},       {"altlt", 100},        {"altlt2", 100},       {"apcontroller", 100},
        {"epr1", 100},       {"epr2", 100},         {"leftengstarter", 100}, {"rightengstarter", 100},
        {"n21", 100},        {"n22", 100},          {"n11", 100},          {"n12", 100},
        {"oilp1", 100},      {"oilp2", 100},        {"oilq1", 100},        {"oilq2", 100},
        {"egt1", 100},       {"egt2", 100},         {"fart", 100},         {"ias", 100},
        {"ias2", 100},       {"hselnav", 441},      {"vobi1nav", 441},     {"vobi2nav", 441},
        {"omi", 100},        {"omi2", 100},         {"omisw", 100},        {"bowtie", 100},
        {"bowtie2", 100},    {"bowtietest", 100},   {"bowtiereset", 100},  {"bowtiereset2", 100},
    };
    // The header list ends with a null pointer and its order is checked too: the list and the
    // table are walked in step, so a gauge inserted in the middle fails from there on. The null
    // check has to be an ASSERT, because the following lines read through the pointer.
    GaugeHeader** list = m->linkage->gauges;
    for (const Entry& e : table) {
        ASSERT_NE(*list, nullptr) << "list ends before " << e.name;
        EXPECT_STREQ((*list)->name, e.name);
        EXPECT_EQ((*list)->width_mm, e.width) << e.name;
        EXPECT_EQ((*list)->version, 800u) << e.name;
        ++list;
    }
    EXPECT_EQ(*list, nullptr) << "more than 40 gauges";
}

TEST_F(MainModule, EveryGaugeLoadsAndRunsOnAPanel) {
    std::string error;
    sim::LoadedModule* m = host->load_module("tavel", &error);
    ASSERT_NE(m, nullptr) << error;
    // Places the gauges by the names in the module's own list, so a new gauge is covered without
    // editing this loop; only the count below needs changing.
    for (GaugeHeader** h = m->linkage->gauges; *h != nullptr; ++h) place("tavel", (*h)->name);
    frames(3);
    EXPECT_EQ(host->gauges().size(), 40u);
}

class RadioHead : public Panel, public ::testing::WithParamInterface<HeadWiring> {
protected:
    void SetUp() override {
        Panel::SetUp();
        place("tavel", GetParam().gauge);
    }
    // Sets both windows' tokens, then runs the frame in which the gauge picks them up; a window
    // read before that would show the old text. The cast keeps the bits, so 0xFFFFFFFF arrives as
    // -1.
    void tune(uint32_t left, uint32_t right) {
        world().set_integer(GetParam().left_token, static_cast<int32_t>(left));
        world().set_integer(GetParam().right_token, static_cast<int32_t>(right));
        frames();
    }
    std::string window(int depth) { return state(GetParam().gauge, depth).text; }
    sim::GaugeInstance& head() { return *host->gauge(GetParam().gauge); }
};

// Each hex digit of a packed value is one decimal digit, with the leading 1 of the frequency left
// out: 0x1895 reads 1-18.95. The third decimal is not packed but follows from the last digit: 2
// and 7 give 5 (0x1802 shows 118.025), while 0 and 5 give 0.
TEST_P(RadioHead, ShowsPackedFrequenciesWithTheThirdDecimal) {
    struct Case {
        uint32_t packed;
        const char* shown;
    } cases[] = {{0x1895, "118.950"}, {0x1802, "118.025"}, {0x1807, "118.075"},
                 {0x3697, "136.975"}, {0x1800, "118.000"}, {0x2150, "121.500"}};
    for (const Case& c : cases) {
        tune(c.packed, c.packed);
        EXPECT_EQ(window(kLeftWindow), c.shown) << std::hex << c.packed;
        EXPECT_EQ(window(kRightWindow), c.shown) << std::hex << c.packed;
        // The element's value stays the packed number, here 0x1895 = 6293, and only the text is
        // decoded.
        EXPECT_EQ(state(GetParam().gauge, kLeftWindow).value, static_cast<double>(c.packed));
    }
}

// First only the left window needs a final 5, then only the right one. A third decimal shared
// between the windows, or left over from the previous frequency, would show up in one of the two
// steps.
TEST_P(RadioHead, ThirdDecimalBelongsToEachWindowAlone) {
    tune(0x1802, 0x1895);
    EXPECT_EQ(window(kLeftWindow), "118.025");
    EXPECT_EQ(window(kRightWindow), "118.950");
    tune(0x1890, 0x3697);
    EXPECT_EQ(window(kLeftWindow), "118.900");
    EXPECT_EQ(window(kRightWindow), "136.975");
}

// A window keeps its text from frame to frame while the frequency stays, but whatever the
// buffer holds is never taken for it: a text written over, and the fresh empty buffer a gauge
// placed again is given, both show the frequency at the next frame.
TEST_P(RadioHead, AWindowShowsItsFrequencyWhateverItsBufferHeld) {
    tune(0x1895, 0x1802);
    auto* left = reinterpret_cast<StringElement*>(head().chain[kLeftWindow]);
    ASSERT_NE(left->text, nullptr);
    std::snprintf(left->text, static_cast<size_t>(left->max_chars) + 1, "%s", "999.999");
    frames();
    EXPECT_EQ(window(kLeftWindow), "118.950");
    // Cuts the text to "118", which is still a correct beginning of the frequency, so a comparison
    // that stopped at the shorter text would miss the damage.
    left->text[3] = '\0';
    frames();
    EXPECT_EQ(window(kLeftWindow), "118.950");
    EXPECT_EQ(window(kRightWindow), "118.025");

    host->remove_gauge(GetParam().gauge);
    place("tavel", GetParam().gauge);
    frames();
    EXPECT_EQ(window(kLeftWindow), "118.950");
    EXPECT_EQ(window(kRightWindow), "118.025");
}

// Five packed digits give 1123.45, which already fills seven characters and leaves no room for a
// third decimal. 0xFFFFFFFF has no decimal reading, so only the length of its text is checked.
TEST_P(RadioHead, TextNeverOverrunsTheSevenCharacterWindow) {
    tune(0x12345, 0xFFFFFFFF);
    EXPECT_EQ(window(kLeftWindow), "1123.45");
    EXPECT_EQ(window(kRightWindow).size(), 7u);
}

TEST_P(RadioHead, EachAreaSendsItsEventWithParameterOne) {
    const HeadWiring& w = GetParam();
    struct Area {
        int x, y;
        uint32_t event;
    } areas[] = {{232, 79, w.whole_inc}, {233, 115, w.whole_dec}, {278, 80, w.fract_inc},
                 {279, 115, w.fract_dec}, {155, 43, w.swap}};
    for (const Area& a : areas) {
        // Discards whatever was sent before, so that the next call returns this click's events
        // alone.
        new_events();
        EXPECT_TRUE(host->click(head(), a.x, a.y, sim::Button::Left));
        auto sent = new_events();
        ASSERT_EQ(sent.size(), 1u) << a.x << "," << a.y;
        EXPECT_EQ(sent[0].id, a.event);
        EXPECT_EQ(sent[0].parameter, 1u);
    }
    // The right button and the face outside the areas do nothing.
    EXPECT_FALSE(host->click(head(), 232, 79, sim::Button::Right));
    EXPECT_FALSE(host->click(head(), 5, 5, sim::Button::Left));
    EXPECT_TRUE(new_events().empty());
}

TEST_P(RadioHead, HeldKnobRepeatsEveryFrameUntilReleased) {
    new_events();
    host->press(head(), 232, 79, sim::Button::Left);
    frames(5);
    host->release();
    frames(3);
    auto sent = new_events();
    // The press sends once by itself and each of the five held frames once more; the three frames
    // after the release must add nothing.
    ASSERT_EQ(sent.size(), 6u);  // the press and five repeats
    for (const auto& e : sent) EXPECT_EQ(e.id, GetParam().whole_inc);
}

// The failure blanks only the display: the tokens keep their values, so 118.950 returns after the
// repair without tuning again.
TEST_P(RadioHead, FailedRadioBlanksWindowsButKnobsStillSend) {
    tune(0x1895, 0x2150);
    world().fail(20);
    frames();
    for (int depth : {kLeftWindow, kRightWindow}) {
        EXPECT_EQ(state(GetParam().gauge, depth).failure_action, 3);
        EXPECT_EQ(window(depth), "");
    }
    new_events();
    EXPECT_TRUE(host->click(head(), 278, 80, sim::Button::Left));
    EXPECT_EQ(new_events().size(), 1u);
    world().repair(20);
    frames();
    EXPECT_EQ(window(kLeftWindow), "118.950");
}

// The knob steps the right window only: 136.975 goes to 136.000 without carrying into 137. The
// left window still holds 118.000 until the swap exchanges the two, so the final pair proves both
// steps.
TEST_P(RadioHead, TuningThroughTheWorldShowsOnTheNextFrame) {
    tune(0x1800, 0x3697);
    host->click(head(), 278, 80, sim::Button::Left);  // channel up: wraps within 136
    frames();
    EXPECT_EQ(window(kRightWindow), "136.000");
    host->click(head(), 155, 43, sim::Button::Left);  // swap
    frames();
    EXPECT_EQ(window(kLeftWindow), "136.000");
    EXPECT_EQ(window(kRightWindow), "118.000");
}

// The generator puts the gauge's name into the test's name, which must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothHeads, RadioHead, ::testing::ValuesIn(kHeads),
                         [](const auto& info) { return std::string(info.param.gauge); });

}  // namespace

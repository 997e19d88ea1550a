// The autopilot controller apcontroller, driven through the host with the simulated autopilot:
// its records, what each control does and sends, and what the frame logic sends frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "panel_fixture.h"
#include "sim/scenario.h"

namespace {

using sim::Button;

constexpr double kUnitsPerFpm = 1.30048;  // vertical speed token units per foot per minute

// One event as sent: id and signed parameter.
struct Ev {
    // The parameter defaults to 1, so {0x10116} in a table means that event sent with 1. Events
    // sent with 0 must say so. Both fields take part in the comparison.
    uint32_t id;
    int32_t parameter = 1;
    bool operator==(const Ev&) const = default;
};
// Lets a failed comparison of event lists print readable entries, with the id in hex as in the
// tables and the parameter back in decimal.
std::ostream& operator<<(std::ostream& os, const Ev& e) {
    return os << std::hex << "0x" << e.id << std::dec << "(" << e.parameter << ")";
}
using Events = std::vector<Ev>;

// Events the frame logic sends every frame in these states.
const Events kTurnKnobMode = {{0x10116}, {0x1011B}, {0x10115}};
// Lists compare element by element, so the order here is part of what the tests demand of the
// frame logic, not just the set of events.
const Events kMasterOff = {{0x1023B}, {0x1011B}, {0x10238}, {0x10116}, {0x10115}};

// Takes the left list by value and extends the copy, so the shared constants stay unchanged when a
// test appends to them.
Events operator+(Events a, const Events& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A point inside each mouse area of the panel.
enum Control {
    // The order matters: a value indexes kAt, and value plus one indexes the gauge's mouse table.
    // A control added here needs its point at the same place in kAt, which the mouse area test
    // checks.
    FailLightArea, TurnUp, TurnDown, TurnCentre, PitchDown, PitchUp, NavDown, NavUp, Engage,
    Disengage, AltHold, VsDescend, VsClimb, HdgSel, AltDown, AltUp, AutoMan, BaroDown, BaroUp,
    AltButton,
};
struct Point {
    int x, y;
};
constexpr Point kAt[] = {
    {46, 186},  {269, 80},  {329, 80},  {297, 77},  {56, 49},   {100, 49},  {499, 55},
    {541, 55},  {431, 61},  {431, 113}, {209, 82},  {205, 45},  {205, 125}, {381, 39},
    {109, 262}, {186, 262}, {50, 240},  {218, 257}, {267, 257}, {144, 254},
};

// Element depths.
enum Depth {
    // Counting starts at 1 because depth 0 is the static background. The values index the element
    // chain directly, so they must follow its order.
    BaroUnits = 1, BaroTens, BaroHundreds, BaroThousands, AltUnits, AltTens, AltHundreds,
    AltThousands, AltThousandsSecond, AltTenThousands, Thumbwheel, AutoManIcon, HdgSelIcon,
    ServoLever, NavSelector, PitchSelector, FailLight, TurnKnobNeedle,
};

// The gauge acts in two places: in a click, at once, and in the frame logic, once per frame. The
// helpers keep these apart, with click_sends for the first and frame_sends for the second. Many
// lamps and selectors show a click only after a frame has run, hence the frames() calls before
// most checks.
class Autopilot : public test::Panel {
protected:
    void SetUp() override { restart(); }
    // A fresh host and a freshly loaded module, for each case of a table.
    void restart() {
        // The old host goes before the new one is built, so the module starts from its initial
        // state and nothing carries over between the cases of a table.
        host.reset();
        Panel::SetUp();
        // The new host's logs start empty. Cursors left over from the old host would point past
        // the end and hide the first events and sounds.
        seen_events_ = seen_sounds_ = 0;
        place("tavel", "apcontroller");
        // Well away from the preselect's 0 feet, so no capture happens unless a test asks.
        world().set(0x4A, 8000);
        // This airspeed is also the reference that the speed hold tests measure from.
        world().set(0x3D, 250);
        // Start-up events and sounds are produced in this frame and then thrown away, so a test
        // sees only what it causes itself.
        frames();
        sent();
        new_sounds();
    }
    sim::GaugeInstance& panel() { return *host->gauge("apcontroller"); }
    double shown(int depth) { return state("apcontroller", depth).value; }
    bool hidden(int depth) { return state("apcontroller", depth).hidden; }

    void click(Control c, Button b = Button::Left) {
        // A fatal failure here leaves only this helper, not the test that called it, so the
        // message names the control to make later failures traceable.
        ASSERT_TRUE(host->click(panel(), kAt[c].x, kAt[c].y, b)) << "control " << c;
    }
    void clicks(Control c, int n, Button b = Button::Left) {
        for (int i = 0; i < n; ++i) click(c, b);
    }
    // Returns the events logged since the last call and moves the cursor past them, so each event
    // is seen once. The cast to signed makes a descent read as -400 rather than a huge unsigned
    // number.
    Events sent() {
        Events out;
        const auto& all = host->events();
        for (; seen_events_ < all.size(); ++seen_events_) {
            const sim::EventRecord& e = all[seen_events_];
            out.push_back({e.id, static_cast<int32_t>(e.parameter)});
        }
        return out;
    }
    // Drops whatever is pending first and runs no frame, so the result holds only what the click
    // handler itself sent.
    Events click_sends(Control c, Button b = Button::Left) {
        sent();
        click(c, b);
        return sent();
    }
    // Events of earlier clicks are dropped first, so the result is the output of exactly one
    // frame. Each call advances the simulation by that frame.
    Events frame_sends() {
        sent();
        frames();
        return sent();
    }
    void set_climb(double fpm) { world().set(0x41, fpm * kUnitsPerFpm); }

    // The servo lever engaged with the knob centred, and a frame for the master to come on.
    void engage() {
        // Works only with the TURN knob centred, because the lever refuses to move otherwise. The
        // check of token 0x67 stops the helper when the master has not come on; the events of
        // engaging are dropped, but the sounds are not.
        click(Engage);
        frames();
        ASSERT_EQ(world().number(0x67), 1);
        sent();
    }
    // The ALT button, then the altitude in thousands (left) and hundreds (right).
    void select_altitude(int feet) {
        // The steps add to what the preselect already holds, so this expects a window at 0. For
        // 12,300 it makes 12 left clicks and 3 right clicks; anything below a hundred feet is
        // ignored.
        click(AltButton);
        clicks(AltUp, feet / 1000, Button::Left);
        clicks(AltUp, feet % 1000 / 100, Button::Right);
    }
    // The preselect window as a number of hundreds, from its drums after a frame.
    int preselect_shown() {
        // Runs a frame, which counts towards any timing a test measures. The thousands digit is
        // read from whichever strip is visible. With drums at 1, 2 and 3 the result is 100 + 20 +
        // 3 = 123, meaning 12,300 feet.
        frames();
        const int thousands = hidden(AltThousands) ? static_cast<int>(shown(AltThousandsSecond))
                                                   : static_cast<int>(shown(AltThousands));
        return static_cast<int>(shown(AltTenThousands)) * 100 + thousands * 10 +
               static_cast<int>(shown(AltHundreds));
    }

    // Sounds are heard once the FSSound stand-in is in the gauges folder; until then every
    // sound check here is skipped and only the events and states are checked.
    bool sounds_heard() const { return host->standin("FSSound") != nullptr; }
    std::vector<std::string> new_sounds() {
        std::vector<std::string> out;
        const auto& all = host->sounds();
        for (size_t i = seen_sounds_; i < all.size(); ++i) {
            const std::string& f = all[i].file;
            // Keeps the bare file name. When there is no separator the search result plus one
            // wraps to 0, and the whole name is kept.
            out.push_back(f.substr(f.find_last_of("\\/") + 1));
        }
        seen_sounds_ = all.size();
        return out;
    }

    // The sounds since the last check, when they can be heard.
    void expect_sounds(const std::vector<std::string>& expected, const char* why = "") {
        // The log is read even when no check follows, so the cursor moves on in both cases.
        const std::vector<std::string> heard = new_sounds();
        if (sounds_heard()) {
            EXPECT_EQ(heard, expected) << why;
        }
    }

private:
    size_t seen_events_ = 0;
    size_t seen_sounds_ = 0;
};

using Sounds = std::vector<std::string>;
const std::string kSelector = "tavelapcbutts.wav";
const std::string kClick = "zk_click.wav";
const std::string kTrim = "TAVEL_TRIM_SOUND.wav";

// ---- Records ---------------------------------------------------------------------------------

TEST_F(Autopilot, ElementChainIsAsOnTheDataSheet) {
    struct Row {
        int depth;
        ElementKind kind;
        int32_t bitmap;
        int x, y;
        uint32_t flags;
    } rows[] = {
        {0, KindStaticImage, 0x109B, 0, 0, 0x4003},
        {1, KindMovingImage, 0x10B7, 250, 195, 0x4003},
        {2, KindMovingImage, 0x10B7, 237, 195, 0x4003},
        {3, KindMovingImage, 0x10B7, 224, 195, 0x4003},
        {4, KindMovingImage, 0x10B7, 211, 195, 0x4003},
        {5, KindMovingImage, 0x1064, 163, 195, 0x4003},
        {6, KindMovingImage, 0x1064, 149, 195, 0x4003},
        {7, KindMovingImage, 0x1064, 135, 195, 0x4003},
        {8, KindMovingImage, 0x1064, 121, 195, 0x4003},
        {9, KindMovingImage, 0x1066, 121, 195, 0x4003},
        {10, KindMovingImage, 0x1066, 107, 195, 0x4003},
        {11, KindMovingImage, 0x10AB, 196, 37, 0x3},
        {12, KindIcon, 0x10A9, 40, 225, 0x4003},     {13, KindIcon, 0x10A9, 366, 24, 0x3},
        {14, KindIcon, 0x10A7, 406, 36, 0x3},        {15, KindIcon, 0x10A2, 479, 35, 0x4003},
        {16, KindIcon, 0x109D, 36, 29, 0x4003},      {17, KindIcon, 0x10B6, 48, 167, 0x7},
        {18, KindNeedle, 0x109C, 295, 91, 0x4003},
    };
    const auto& chain = panel().chain;
    ASSERT_EQ(chain.size(), 19u);
    for (const Row& r : rows) {
        const Element* e = chain[static_cast<size_t>(r.depth)];
        EXPECT_EQ(e->kind, r.kind) << r.depth;
        EXPECT_EQ(e->bitmap_id, r.bitmap) << r.depth;
        EXPECT_EQ(e->position.x, r.x) << r.depth;
        EXPECT_EQ(e->position.y, r.y) << r.depth;
        // Depths 8 and 9 are the frame logic's to hide and show.
        if (r.depth != 8 && r.depth != 9) {
            // The exact flags are compared except at the two thousands strips, whose hidden bit
            // changes at run time. The check below covers all depths with that bit masked out.
            EXPECT_EQ(e->image_flags, r.flags) << r.depth;
        }
        EXPECT_EQ(e->image_flags & ~ImageHidden, r.flags & ~ImageHidden) << r.depth;
        if (r.depth == 0) {
            EXPECT_EQ(e->failures, nullptr);
        } else {
            // Every element but the background carries a list with system 20 as its only entry,
            // closed by a system of 0. The power loss test fails this same system and sees the
            // pictures freeze.
            ASSERT_NE(e->failures, nullptr) << r.depth;
            EXPECT_EQ(e->failures[0].system, 20u);
            EXPECT_EQ(e->failures[0].action, 0u);
            EXPECT_EQ(e->failures[1].system, 0u);
        }
    }
    // The digit drums run from 9 down to 0 and the thumbwheel from 7 down to -7, so min holds the
    // larger value. Swapping them would turn the strip the other way.
    for (int depth = 1; depth <= 11; ++depth) {
        const auto* m =
            reinterpret_cast<const MovingImageElement*>(chain[static_cast<size_t>(depth)]);
        EXPECT_EQ(m->y.min, depth == 11 ? 7 : 9) << depth;
        EXPECT_EQ(m->y.max, depth == 11 ? -7 : 0) << depth;
    }
    // Picture counts for depths 12 to 17, hence the index depth - 12. The two selectors have five
    // positions each, which the tests number 0 to 4.
    const uint32_t states[] = {2, 2, 2, 5, 5, 1};
    for (int depth = 12; depth <= 17; ++depth) {
        const auto* icon = reinterpret_cast<const IconElement*>(chain[static_cast<size_t>(depth)]);
        EXPECT_EQ(icon->state_count, states[depth - 12]) << depth;
    }
    const auto* knob = reinterpret_cast<const NeedleElement*>(chain[18]);
    EXPECT_EQ(knob->header.reference.x, 54);
    EXPECT_EQ(knob->header.reference.y, 51);
    EXPECT_EQ(knob->max_degrees_per_frame, 0);
    // Fatal on purpose: the loop below reads eleven points and must not run past a shorter table.
    ASSERT_EQ(knob->point_count, 11u);
    const NonlinearityPoint scale[] = {{245, 82, -80, 0}, {271, 40, -20, 0}, {277, 36, -15, 0},
                                       {283, 33, -10, 0}, {289, 33, -5, 0},  {295, 33, 0, 0},
                                       {301, 33, 5, 0},   {307, 33, 10, 0},  {313, 36, 15, 0},
                                       {319, 40, 20, 0},  {349, 82, 80, 0}};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(knob->points[i].x, scale[i].x) << i;
        EXPECT_EQ(knob->points[i].y, scale[i].y) << i;
        EXPECT_EQ(knob->points[i].value, scale[i].value) << i;
    }
}

TEST_F(Autopilot, TwentyMouseAreasAsOnTheDataSheet) {
    struct Row {
        int x, y, w, h, cursor;
        uint32_t flags;
    } rows[] = {
        {34, 174, 25, 25, 5, 0x20200000}, {254, 65, 30, 30, 1, 0x20200000},
        {314, 65, 30, 30, 2, 0x20200000}, {285, 65, 25, 25, 5, 0x20200000},
        {36, 29, 40, 40, 2, 0x20200000},  {80, 29, 40, 40, 1, 0x20200000},
        {479, 35, 40, 40, 2, 0x20200000}, {521, 35, 40, 40, 1, 0x20200000},
        {406, 36, 50, 50, 1, 0x20000000}, {406, 88, 50, 50, 2, 0x20000000},
        {202, 75, 15, 15, 5, 0x20000000}, {195, 35, 20, 20, 2, 0x20200000},
        {195, 115, 20, 20, 1, 0x20200000}, {366, 24, 30, 30, 5, 0x20000000},
        {87, 247, 45, 30, 2, 0xA0200000}, {164, 247, 45, 30, 1, 0xA0200000},
        {35, 225, 30, 30, 5, 0x20000000}, {203, 242, 30, 30, 2, 0x20200000},
        {252, 242, 30, 30, 1, 0x20200000}, {139, 249, 10, 10, 5, 0x20200000},
    };
    // Entry 0 is a parent area without size or handler, so the clickable areas start at index 1
    // and rows[i] is compared with table[i + 1].
    const MouseRect* table = panel().header->mouse_rects;
    EXPECT_EQ(table[0].kind, 1u);
    EXPECT_EQ(table[0].width, 0);
    EXPECT_EQ(table[0].cursor, -1);
    EXPECT_EQ(table[0].function, nullptr);
    for (int i = 0; i < 20; ++i) {
        const MouseRect& a = table[i + 1];
        const Row& r = rows[i];
        EXPECT_EQ(a.kind, 2u) << i + 1;
        EXPECT_EQ(a.x, r.x) << i + 1;
        EXPECT_EQ(a.y, r.y) << i + 1;
        EXPECT_EQ(a.width, r.w) << i + 1;
        EXPECT_EQ(a.height, r.h) << i + 1;
        EXPECT_EQ(a.cursor, r.cursor) << i + 1;
        EXPECT_EQ(a.mouse_flags, r.flags) << i + 1;
        EXPECT_EQ(a.help_id, 0u);
        EXPECT_EQ(a.event_id, 0u);
        EXPECT_EQ(a.data, 0u);
        EXPECT_NE(a.function, nullptr) << i + 1;
        // Our control points sit in the area they stand for.
        const Point p = kAt[i];
        EXPECT_TRUE(p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h) << i + 1;
    }
    // The entry after the twentieth area closes the table; without it the list would have no
    // recognisable end.
    EXPECT_EQ(table[21].kind, 3u);
}

// ---- Start-up and the preselect windows ------------------------------------------------------

TEST_F(Autopilot, StartsInVertSpeedOnTheTurnKnobWithThePreselectLocked) {
    // Position 2 is the resting place of both selectors: VERT SPEED for pitch and the turn knob
    // for navigation. Other tests count their clicks from here.
    EXPECT_EQ(shown(PitchSelector), 2);
    EXPECT_EQ(shown(NavSelector), 2);
    EXPECT_EQ(shown(ServoLever), 0);
    EXPECT_EQ(shown(AutoManIcon), 0);
    EXPECT_EQ(shown(HdgSelIcon), 0);
    EXPECT_FALSE(state("apcontroller", FailLight).drawn);
    EXPECT_EQ(click_sends(FailLightArea), Events{}) << "the area over the FAIL light does nothing";
    // These three clicks must leave no trace. If they were merely delayed, the single click after
    // unlocking would show more than 10.
    clicks(AltUp, 3);
    EXPECT_EQ(preselect_shown(), 0) << "locked until the ALT button";
    click(AltButton);
    click(AltUp);
    EXPECT_EQ(preselect_shown(), 10);
}

TEST_F(Autopilot, AltitudeStepsStopAtTheLimits) {
    // A left click steps 1,000 feet and a right click 100. From 49,500 a left click would give
    // 50,500 and is capped at 50,000, shown as 500. From 300 a left step down stops at 0, while
    // 1,200 goes to 1,100 or 200 by button.
    struct Case {
        const char* what;
        int thousands_up, hundreds_up;  // from 0, after the ALT button
        Control then;
        Button button;
        int hundreds_shown;
    } cases[] = {
        {"49,500 up by the left button caps at 50,000", 49, 5, AltUp, Button::Left, 500},
        {"50,000 up by the right button stays", 50, 0, AltUp, Button::Right, 500},
        {"300 down by the left button floors at 0", 0, 3, AltDown, Button::Left, 0},
        {"0 down by the right button stays", 0, 0, AltDown, Button::Right, 0},
        {"1,200 down by the right button", 1, 2, AltDown, Button::Right, 11},
        {"1,200 down by the left button", 1, 2, AltDown, Button::Left, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        click(AltButton);
        clicks(AltUp, c.thousands_up, Button::Left);
        clicks(AltUp, c.hundreds_up, Button::Right);
        click(c.then, c.button);
        EXPECT_EQ(preselect_shown(), c.hundreds_shown);
    }
}

TEST_F(Autopilot, AHeldButtonKeepsTheStepOfTheClickThatStartedIt) {
    click(AltButton);
    click(AltUp, Button::Right);  // 100
    // Any call other than a plain left or right press is a repeat: it keeps stepping 100.
    const MouseRect& up = panel().header->mouse_rects[16];
    // The handler is called directly with the repeat flag, so no host timing is involved. The left
    // flag in this first call must not change the step to 1,000: 100 and two repeats of 100 make
    // 300.
    up.function(nullptr, MouseLeft | MouseRepeat);
    up.function(nullptr, MouseRepeat);
    EXPECT_EQ(preselect_shown(), 3);
    // The press itself steps once and each of the four frames repeats it, so 300 grows by five
    // hundreds to 800.
    host->press(panel(), kAt[AltUp].x, kAt[AltUp].y, Button::Right);
    frames(4);
    host->release();
    EXPECT_EQ(preselect_shown(), 8);
    // A plain left click changes the remembered step. 800 becomes 1,800, and the bare repeat that
    // follows adds another 1,000 for 2,800.
    click(AltUp, Button::Left);
    up.function(nullptr, MouseRepeat);
    EXPECT_EQ(preselect_shown(), 28);
}

TEST_F(Autopilot, ThousandsDigitComesFromTheSecondStripBelow1000Feet) {
    // Both thousands strips always carry the same digit in these cases and only their visibility
    // swaps. The tens and units stay at 0 because no click steps less than a hundred feet.
    struct Case {
        int feet;
        bool plain_strip;
        double ten_thousands, thousands, hundreds;
    } cases[] = {
        {500, false, 0, 0, 5},
        {5000, true, 0, 5, 0},
        {12300, true, 1, 2, 3},
        {50000, true, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        restart();
        select_altitude(c.feet);
        frames();
        EXPECT_EQ(hidden(AltThousands), !c.plain_strip);
        EXPECT_EQ(hidden(AltThousandsSecond), c.plain_strip);
        EXPECT_EQ(shown(AltTenThousands), c.ten_thousands);
        EXPECT_EQ(shown(AltThousands), c.thousands);
        EXPECT_EQ(shown(AltThousandsSecond), c.thousands);
        EXPECT_EQ(shown(AltHundreds), c.hundreds);
        EXPECT_EQ(shown(AltTens), 0);
        EXPECT_EQ(shown(AltUnits), 0);
    }
}

TEST_F(Autopilot, BaroWindowShowsItsFourDigitsBetween847And1185) {
    // Each click moves the setting by 1 from 1013. Fourteen down gives 999, and -1 is the value
    // that blanks the leading digit. 200 clicks would lead to 813 or 1213, so the last two rows
    // land on the limits 847 and 1185.
    struct Case {
        Control knob;
        int clicks;
        double thousands, hundreds, tens, units;
    } cases[] = {
        {BaroUp, 0, 1, 0, 1, 3},     // 1013 at start
        {BaroDown, 14, -1, 9, 9, 9}, // 999: the leading 1 goes blank
        {BaroDown, 200, -1, 8, 4, 7},
        {BaroUp, 200, 1, 1, 8, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks);
        restart();
        clicks(c.knob, c.clicks);
        frames();
        EXPECT_EQ(shown(BaroThousands), c.thousands);
        EXPECT_EQ(shown(BaroHundreds), c.hundreds);
        EXPECT_EQ(shown(BaroTens), c.tens);
        EXPECT_EQ(shown(BaroUnits), c.units);
    }
}

// ---- PITCH SELECTOR, thumbwheel and ALT HOLD -------------------------------------------------

TEST_F(Autopilot, PitchSelectorSendsByWhereItTurnsFromAndTo) {
    // Rows give the starting position, the turn, the aircraft's altitude, the events of that one
    // click and the position afterwards. Turning from 1 to 0 sends the hold at 30,000 feet but
    // nothing at 8,000, although the selector moves in both cases. At the ends a turn sends
    // nothing and stays put.
    struct Case {
        int from;
        Control turn;
        double altitude;
        Events sends;
        int to;
    } cases[] = {
        {0, PitchUp, 8000, {{0x101F4, 1500}}, 1},
        {1, PitchUp, 8000, {{0x101F4, 1500}}, 2},
        {2, PitchUp, 8000, {}, 3},
        {3, PitchUp, 8000, {{0x1010C}}, 4},
        {4, PitchUp, 8000, {}, 4},
        {4, PitchDown, 8000, {{0x10114}}, 3},
        {3, PitchDown, 8000, {{0x101F4, 1500}, {0x10243}}, 2},
        {2, PitchDown, 8000, {{0x101F4, 1500}, {0x10243}}, 1},
        {1, PitchDown, 8000, {}, 0},
        {1, PitchDown, 30000, {{0x101F4, 1500}, {0x10243}}, 0},
        {0, PitchDown, 30000, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from " << c.from << (c.turn == PitchUp ? " up" : " down"));
        restart();
        world().set(0x4A, c.altitude);
        // The climb set here is what the hold events carry as their parameter, 1500 in the table.
        set_climb(1500);
        engage();
        // Walks from the starting position 2 to the row's position: two clicks down for 0, none
        // for 2, two up for 4.
        clicks(c.from < 2 ? PitchDown : PitchUp, std::abs(c.from - 2));
        EXPECT_EQ(click_sends(c.turn), c.sends);
        frames();
        EXPECT_EQ(shown(PitchSelector), c.to);
    }
}

TEST_F(Autopilot, PitchSelectorWithTheMasterOffSendsOnlyTheHold) {
    // One step up makes room for three steps down, through 2 and 1 to 0. The last is silent
    // towards the simulator because the aircraft is at 8,000 feet, yet all four clicks make the
    // selector sound.
    clicks(PitchUp, 1);
    EXPECT_EQ(click_sends(PitchDown), (Events{{0x10243}}));
    EXPECT_EQ(click_sends(PitchDown), (Events{{0x10243}}));
    EXPECT_EQ(click_sends(PitchDown), (Events{}));
    expect_sounds(Sounds(4, kSelector));
}

TEST_F(Autopilot, ThumbwheelAndAltHoldFlyVertSpeed) {
    engage();
    clicks(PitchUp, 1);  // G/P EXT
    new_sounds();
    // Each click adds 100 to the selected climb and sends the new total. The first one also brings
    // the pitch selector back to VERT SPEED, which is the only step that makes a sound.
    EXPECT_EQ(click_sends(VsClimb), (Events{{0x101F4, 100}, {0x10243}, {0x1024C, 0}}));
    EXPECT_EQ(click_sends(VsClimb), (Events{{0x101F4, 200}, {0x10243}, {0x1024C, 0}}));
    expect_sounds(Sounds{kSelector}, "only leaving G/P EXT");
    frames();
    EXPECT_EQ(shown(PitchSelector), 2);
    EXPECT_NEAR(shown(Thumbwheel), 0.2, 1e-6) << "VERT SPEED shows the selected climb";
    // Five clicks take the selection from 200 to -300, and the measured sixth sends -400.
    clicks(VsDescend, 5);
    EXPECT_EQ(click_sends(VsDescend), (Events{{0x101F4, -400}, {0x10243}, {0x1024C, 0}}));
    // Altitude hold is a selected climb of 0, so the thumbwheel returns to the middle. Unlike the
    // wheel's clicks it sends no 0x1024C.
    EXPECT_EQ(click_sends(AltHold), (Events{{0x101F4, 0}, {0x10243}}));
    frames();
    EXPECT_EQ(shown(Thumbwheel), 0);
}

TEST_F(Autopilot, ThumbwheelShowsTheClimbClampedTo7) {
    // With the master off the wheel shows the aircraft's actual climb in thousands of feet per
    // minute: 2500 reads 2.5, and 9000 stops at 7. The tolerance covers the conversion to token
    // units and back.
    struct Case {
        double climb_fpm;
        double shown;
    } cases[] = {{9000, 7}, {-9000, -7}, {2500, 2.5}, {7000, 7}};
    for (const Case& c : cases) {
        set_climb(c.climb_fpm);
        frames();
        EXPECT_NEAR(shown(Thumbwheel), c.shown, 1e-4) << c.climb_fpm;
    }
    // Token 0x3C on: the selected climb, whatever the master.
    click(VsClimb);
    // The actual climb is still 7000 from the last case, so 0.1 can only come from the one click
    // of 100 on the wheel.
    world().set(0x3C, 1);
    frames();
    EXPECT_NEAR(shown(Thumbwheel), 0.1, 1e-6);
}

// ---- Servo lever, HDG SEL and the TURN knob --------------------------------------------------

TEST_F(Autopilot, ServoLeverMovesOnlyWithTheTurnKnobCentred) {
    // Sets the climb that engaging will take over; it returns below as the 800 in the 0x101F4
    // event.
    set_climb(800);
    EXPECT_EQ(click_sends(TurnUp), (Events{{0x10119}, {0x1023B}}));
    new_sounds();
    // With the knob off centre the click still sounds but sends nothing, and the lever stays down.
    EXPECT_EQ(click_sends(Engage), (Events{}));
    expect_sounds(Sounds{kSelector});
    frames();
    EXPECT_EQ(shown(ServoLever), 0);
    EXPECT_EQ(world().number(0x67), 0);

    EXPECT_EQ(click_sends(TurnCentre), (Events{{0x10111}}));
    // Moves both selectors away from 2, so that their return to 2 is visibly the work of engaging.
    clicks(NavUp, 1);
    clicks(PitchUp, 2);
    EXPECT_EQ(click_sends(Engage), (Events{{0x10100}, {0x101F4, 800}, {0x1024C, 0}, {0x10243},
                                           {0x10215}, {0x10237}}));
    frames();
    EXPECT_EQ(shown(ServoLever), 1);
    EXPECT_EQ(shown(PitchSelector), 2);
    EXPECT_EQ(shown(NavSelector), 2);
    EXPECT_EQ(world().number(0x67), 1);

    // The same rule holds for switching off: with the knob off centre the lever cannot be
    // disengaged either.
    click(TurnDown);
    EXPECT_EQ(click_sends(Disengage), (Events{}));
    click(TurnCentre);
    // Two steps down leave the navigation selector at 0, so the check for 2 proves that
    // disengaging resets it.
    clicks(NavDown, 2);
    EXPECT_EQ(click_sends(Disengage), (Events{{0x100FF}}));
    frames();
    EXPECT_EQ(shown(ServoLever), 0);
    EXPECT_EQ(shown(NavSelector), 2);
    EXPECT_EQ(world().number(0x67), 0);
}

TEST_F(Autopilot, HdgSelTogglesOnlyOffRnavWithTheMasterOnAndTheKnobCentred) {
    EXPECT_EQ(click_sends(HdgSel), (Events{})) << "master off";
    engage();
    new_sounds();
    EXPECT_EQ(click_sends(HdgSel), (Events{{0x1023A}}));
    // The click sends the event once; after that the frame logic repeats it behind the turn knob
    // events as long as the switch is on.
    EXPECT_EQ(frame_sends(), (kTurnKnobMode + Events{{0x1023A}})) << "held on every frame";
    EXPECT_EQ(shown(HdgSelIcon), 1);
    EXPECT_EQ(click_sends(HdgSel), (Events{{0x1023B}}));
    expect_sounds(Sounds(2, kClick));

    // In R NAV the click is refused without even a sound. The two selector sounds expected below
    // belong to these two knob clicks.
    clicks(NavDown, 2);  // R NAV
    EXPECT_EQ(click_sends(HdgSel), (Events{}));
    frames();
    EXPECT_EQ(shown(HdgSelIcon), 0);
    expect_sounds(Sounds(2, kSelector), "the knob alone");

    // Navigation is back at 2, so the only thing left to refuse the switch is the TURN knob off
    // its centre.
    clicks(NavUp, 2);
    click(TurnUp);
    EXPECT_EQ(click_sends(HdgSel), (Events{})) << "the TURN knob has the wings";
}

// Without radio power the panel freezes: a lamp keeps the picture of the state it showed (its
// state's bitmap, not the first state's) while its switch still works underneath.
TEST_F(Autopilot, PowerLossFreezesTheLampsAsTheyShowed) {
    engage();
    click(HdgSel);
    frames();
    // A copy, not a reference: the state changes with later frames, and the picture from before
    // the failure is needed for the comparisons below.
    const sim::ElementState lit = state("apcontroller", HdgSelIcon);
    ASSERT_EQ(lit.icon_state, 1);
    world().fail(20);
    // Only the drawing is frozen. The handler still runs and turns the switch off, which shows
    // once the system is repaired.
    click(HdgSel);
    frames(2);
    const sim::ElementState& frozen = state("apcontroller", HdgSelIcon);
    EXPECT_EQ(frozen.failure_action, 0);
    EXPECT_EQ(frozen.icon_state, 1);
    EXPECT_EQ(frozen.bitmap_id, lit.bitmap_id);
    EXPECT_TRUE(frozen.drawn);
    world().repair(20);
    frames();
    EXPECT_EQ(shown(HdgSelIcon), 0) << "the switch went off while frozen";
    // The off picture is the bitmap just before the lit one, so the repaired lamp shows the id one
    // lower.
    EXPECT_EQ(state("apcontroller", HdgSelIcon).bitmap_id, lit.bitmap_id - 1);
}

// Only a master reading exactly 0 holds HDG SEL off; any other reading lets the switch work.
TEST_F(Autopilot, HdgSelIsRefusedOnlyWhileTheMasterReads0) {
    // The value 2 is set directly, with the lever still disengaged, so the switch's own test of
    // the master is what is being checked.
    world().set(0x67, 2);
    frames();
    sent();
    EXPECT_EQ(click_sends(HdgSel), (Events{{0x1023A}}));
    frames();
    EXPECT_EQ(shown(HdgSelIcon), 1);
    // Back at 0 the click is refused, and the switch that was on has gone off as well.
    world().set(0x67, 0);
    frames();
    EXPECT_EQ(click_sends(HdgSel), (Events{}));
    frames();
    EXPECT_EQ(shown(HdgSelIcon), 0);
}

TEST_F(Autopilot, TurnKnobRollsTheAircraftToItsSettingAndStopsAt32) {
    engage();
    // Two clicks set the knob to 2. At 0.5 of roll per command this takes 2 / 0.5 = 4 frames of
    // commands, each added after the ordinary mode events.
    clicks(TurnUp, 2);
    // 0.5 of roll per command: four frames commanding, then the setting is reached.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frame_sends(), (kTurnKnobMode + Events{{0x1009F, 10168}})) << i;
    }
    EXPECT_EQ(shown(TurnKnobNeedle), -2);
    EXPECT_DOUBLE_EQ(world().number(0x50), 2);
    // Once the roll matches the setting, the command changes to a neutral one with parameter 0
    // instead of ceasing.
    EXPECT_EQ(frame_sends(), (kTurnKnobMode + Events{{0x10096, 0}}));
    // The knob goes from 2 to -1 while the aircraft still rolls at 2, so the command changes sign.
    clicks(TurnDown, 3);
    EXPECT_EQ(frame_sends(), (kTurnKnobMode + Events{{0x1009F, -10168}}));
    // From -1, forty clicks would reach 39 and stop at 32. The needle shows the setting with its
    // sign reversed, hence -32.
    clicks(TurnUp, 40);
    frames();
    EXPECT_EQ(shown(TurnKnobNeedle), -32);
    // Seventy clicks back from 32 would reach -38 and stop at -32. If the surplus clicks above had
    // been stored, the knob would not get this far.
    clicks(TurnDown, 70);
    frames();
    EXPECT_EQ(shown(TurnKnobNeedle), 32);
    click(TurnCentre);
    EXPECT_EQ(frame_sends(), kTurnKnobMode) << "centred: no roll command";
    EXPECT_EQ(shown(TurnKnobNeedle), 0);
}

// ---- Master supervision ----------------------------------------------------------------------

TEST_F(Autopilot, MasterOnWithTheLeverDisengagedIsForcedOff) {
    EXPECT_EQ(frame_sends(), kMasterOff) << "every frame with the master off";
    new_sounds();
    world().set(0x67, 1);
    // Both switch-offs in the first frame; the simulator has let go by the lateral modes.
    EXPECT_EQ(frame_sends(), (Events{{0x100FF}, {0x100FF}} + kMasterOff));
    expect_sounds(Sounds{kSelector});
    // The master is put back on before each frame. Within the same episode only one switch-off is
    // sent, against two in the first frame, and no sound is made.
    for (int i = 0; i < 3; ++i) {
        world().set(0x67, 1);
        EXPECT_EQ(frame_sends(), (Events{{0x100FF}} + kMasterOff)) << i;
    }
    expect_sounds(Sounds{}, "one sound an episode");
    // Engaging ends the episode; the next one sounds again.
    engage();
    // The knob is centred first because the lever ignores the click otherwise. Disengaging
    // properly leaves the master off, so the next time it comes on is a new episode.
    click(TurnCentre);
    click(Disengage);
    frames();
    sent();
    new_sounds();
    world().set(0x67, 1);
    EXPECT_EQ(frame_sends(), (Events{{0x100FF}, {0x100FF}} + kMasterOff));
    expect_sounds(Sounds{kSelector});
}

TEST_F(Autopilot, ADroppedAutopilotSendsTheLeverAndKnobsHome) {
    engage();
    clicks(NavUp, 1);  // ILS, no beam
    clicks(PitchUp, 2);
    click(HdgSel);
    // The preselect was never set and is still 0, so the target that AUTO sends below is 0 too.
    click(AutoMan);
    frames();
    EXPECT_EQ(shown(HdgSelIcon), 1);
    EXPECT_EQ(shown(AutoManIcon), 1);
    new_sounds();
    // Drops the master behind the panel's back, without touching the lever. A single frame must
    // then put every control moved above back to its resting position.
    world().set(0x67, 0);
    // AUTO still sends its target before the logic finds the master gone.
    EXPECT_EQ(frame_sends(), (Events{{0x1024C, 0}} + kMasterOff));
    EXPECT_EQ(shown(HdgSelIcon), 0);
    EXPECT_EQ(shown(ServoLever), 0);
    EXPECT_EQ(shown(PitchSelector), 2);
    EXPECT_EQ(shown(NavSelector), 2);
    EXPECT_EQ(shown(AutoManIcon), 0);
    // The lever's sound and its click, then the click of AUTO going off.
    expect_sounds((Sounds{kSelector, kClick, kClick}));
}

// ---- Altitude preselect: AUTO, the BARO correction and the capture ---------------------------

TEST_F(Autopilot, AutoNeedsTheMasterAndSendsTheTargetEveryFrame) {
    // With the master off the click sends nothing and the switch stays off, which the next frame
    // confirms.
    EXPECT_EQ(click_sends(AutoMan), (Events{}));
    frames();
    EXPECT_EQ(shown(AutoManIcon), 0);
    engage();
    select_altitude(12000);
    // The click itself sends a target of 0, both when switching on and when switching off. The
    // real target comes only from the frame logic, ahead of the mode events.
    EXPECT_EQ(click_sends(AutoMan), (Events{{0x1024C, 0}, {0x10237}}));
    new_sounds();
    EXPECT_EQ(frame_sends(), (Events{{0x1024C, 12000}} + kTurnKnobMode));
    expect_sounds(Sounds{kClick}, "the switch clicks a frame on");
    EXPECT_EQ(frame_sends(), (Events{{0x1024C, 12000}} + kTurnKnobMode));
    EXPECT_EQ(shown(AutoManIcon), 1);
    clicks(AltUp, 2);
    EXPECT_EQ(frame_sends(), (Events{{0x1024C, 12000}} + kTurnKnobMode)) << "no entry while AUTO";
    EXPECT_EQ(click_sends(AutoMan), (Events{{0x1024C, 0}, {0x10237}}));
    EXPECT_EQ(frame_sends(), kTurnKnobMode);
}

TEST_F(Autopilot, TargetMovesWithTheAltimeterAgainstThePreselectBaro) {
    // The target is the selected altitude plus 25 feet for each hectopascal by which the preselect
    // setting exceeds the altimeter's. Against 1013, an altimeter at 1003 gives 5000 + 10 * 25 =
    // 5250. 1012.9 counts as 1012 and adds 25, and a reading that is not a number counts as 0. A
    // setting of 1016 against 1013 adds 75.
    struct Case {
        double altimeter;
        int baro_clicks;  // from 1013, + up, - down
        int selected;
        int32_t target;
    } cases[] = {
        {1003, 0, 5000, 5250},
        {1023, 0, 5000, 4750},
        {1013, 0, 5000, 5000},
        {1013, -10, 5000, 4750},
        {1012.9, 0, 5000, 5025},  // the setting counts in whole hectopascals
        {1013, 3, 30000, 30075},
        // A setting no altimeter reaches: the correction and the target stop at the ends of
        // their 32-bit range instead of wrapping round.
        {1e12, 0, 5000, 5000 - INT32_MAX},
        {-1e12, 0, 5000, INT32_MAX},
        {NAN, 0, 5000, 5000 + 1013 * 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.altimeter << " against 1013" << std::showpos
                                        << c.baro_clicks);
        restart();
        world().set(0x4B, c.altimeter);
        // With a count of 0 the chosen knob does not matter, because the loop makes no click.
        clicks(c.baro_clicks > 0 ? BaroUp : BaroDown, std::abs(c.baro_clicks));
        engage();
        select_altitude(c.selected);
        click(AutoMan);
        EXPECT_EQ(frame_sends(), (Events{{0x1024C, c.target}} + kTurnKnobMode));
    }
}

TEST_F(Autopilot, CaptureWaitsOutTheHoldoffAfterTheLastChange) {
    // In the first three rows both numbers add up to 75: the capture comes in the 75th frame after
    // the last change at the earliest. After 80 frames the wait is over, so the first frame at the
    // altitude captures.
    struct Case {
        int frames_since_change;  // before the aircraft reaches the altitude
        int capture_frame;        // counted from there
    } cases[] = {{72, 3}, {73, 2}, {74, 1}, {80, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames_since_change);
        restart();
        engage();
        select_altitude(10000);
        click(AutoMan);
        click(PitchUp);  // G/P EXT: the capture puts it back to VERT SPEED
        frames(c.frames_since_change);
        // Five feet below the selected altitude is close enough to capture, so only the waiting
        // time can still hold it back.
        world().set(0x4A, 9995);
        const Events before = Events{{0x1024C, 10000}} + kTurnKnobMode;
        for (int frame = 1; frame < c.capture_frame; ++frame) {
            EXPECT_EQ(frame_sends(), before) << "frame " << frame;
            EXPECT_EQ(shown(AutoManIcon), 1);
        }
        // The capturing frame sends the target as usual, then sends it again and sets the vertical
        // speed to 0. The demo test looks for this last pair.
        const Events capture = {{0x1024C, 10000}, {0x1024C, 10000}, {0x101F4, 0}};
        EXPECT_EQ(frame_sends(), capture + kTurnKnobMode);
        EXPECT_EQ(shown(AutoManIcon), 0);
        EXPECT_EQ(shown(PitchSelector), 2);
        EXPECT_EQ(frame_sends(), kTurnKnobMode) << "AUTO is off: the target goes out no more";
        // Captured: the preselect locks and the thumbwheel shows the actual climb.
        click(AltUp);
        EXPECT_EQ(preselect_shown(), 100);
        set_climb(-300);
        frames();
        // The expected value is read back from the world's token rather than taken as -300, so the
        // check compares the wheel with the climb in force at that moment.
        EXPECT_NEAR(shown(Thumbwheel), world().number(0x41) / kUnitsPerFpm / 1000, 1e-4);
    }
}

TEST_F(Autopilot, ReachingTheAltitudeByHandLocksThePreselect) {
    select_altitude(8000);  // the aircraft is at 8,000
    // One frame short of the 75 the wait takes, so the click below is still accepted and raises
    // the window from 80 to 90.
    frames(74);
    click(AltUp);
    EXPECT_EQ(preselect_shown(), 90) << "held off: still free";
    // That click started the wait anew. Enough frames pass for it to run out before the aircraft
    // is moved near 9,000 feet.
    frames(76);
    world().set(0x4A, 9008);
    frames();
    click(AltUp);
    EXPECT_EQ(preselect_shown(), 90) << "within 10 feet: locked again";
}

// ---- Speed hold ------------------------------------------------------------------------------

TEST_F(Autopilot, SpeedHoldCommandsClimbByAirspeedOffTheReference) {
    // The rows fit 250 feet per minute per knot when fast in a climb and 200 otherwise: 1500 + 4 *
    // 250 = 2500, and 1500 - 4 * 200 = 700. Limits cut the larger ones: 1500 + 19 * 250 = 6250
    // goes out as 6000, and -1000 + 10 * 200 = 1000 as 200. From 20 knots off, the hold gives up.
    // With a base of 0 it stays on but sends nothing.
    struct Case {
        double base_fpm;
        double off_kt;
        bool holds;      // still in IAS HOLD after the frame
        int32_t command; // sent when a row of the law applies
        bool sends;
    } cases[] = {
        {1500, 4, true, 2500, true},    {1500, -4, true, 700, true},
        {1500, 0, true, 1500, true},    {1500, 19, true, 6000, true},
        {1500, -19, true, -200, true},  {1500, 25, false, 0, false},
        {1500, 20, false, 0, false},    {1500, -20, false, 0, false},
        {-1000, 10, true, 200, true},   {-1000, 4, true, -200, true},
        {-1000, -10, true, -3000, true}, {-1000, -15, true, -4000, true},
        {0, 5, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.base_fpm << ", " << c.off_kt << " kt");
        restart();
        set_climb(c.base_fpm);
        engage();
        // Selecting the hold fixes both the reference speed and the base climb, so the airspeed
        // may be changed only after this click.
        click(PitchDown);  // IAS HOLD at 250 knots
        world().set(0x3D, 250 + c.off_kt);
        const Events hold = c.sends ? Events{{0x101F4, c.command}, {0x10243}} : Events{};
        EXPECT_EQ(frame_sends(), kTurnKnobMode + hold);
        EXPECT_EQ(shown(PitchSelector), c.holds ? 1 : 2);
    }
}

TEST_F(Autopilot, MachHoldFliesTheSameLawEveryFrame) {
    set_climb(1000);
    engage();
    clicks(PitchDown, 2);
    // Two knots fast on a base of 1000 gives 1000 + 2 * 250 = 1500. The second frame must send the
    // same figure: the correction is added to the fixed base, not to the last command.
    world().set(0x3D, 252);
    EXPECT_EQ(frame_sends(), (kTurnKnobMode + Events{{0x101F4, 1500}, {0x10243}}));
    EXPECT_EQ(frame_sends(), (kTurnKnobMode + Events{{0x101F4, 1500}, {0x10243}}));
    EXPECT_EQ(shown(PitchSelector), 0);
}

// ---- Beams: ILS, glideslope, NAV LOC and R NAV -----------------------------------------------

TEST_F(Autopilot, IlsLatchesABeamWithin126EitherSide) {
    // The limit of 126 is inclusive on both sides. The last row is dead centre, so it is refused
    // for its weak signal alone.
    struct Case {
        double deviation;
        double signal;
        bool captured;
    } cases[] = {
        {126, 50, true}, {127, 50, false}, {-126, 50, true}, {-127, 50, false},
        {0, 50, true},   {0, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deviation << " signal " << c.signal);
        restart();
        world().set_integer(0x2E, 0x80);  // a localizer
        world().set(0x29, 100);           // well off the glideslope
        world().set(0x31, c.signal);
        world().set(0x28, c.deviation);
        engage();
        click(NavUp);  // ILS
        // The latch reads the deviation as the frame before refreshed it.
        frames();
        // Without a beam the ILS position sends nothing at all; not even the turn knob events go
        // out any more.
        EXPECT_EQ(frame_sends(), (c.captured ? Events{{0x1010E}} : Events{}));
    }
}

TEST_F(Autopilot, IlsBeamEndsHdgSelAndTheTurnKnobTakesItBack) {
    world().set_integer(0x2E, 0x80);
    world().set(0x29, 100);
    world().set(0x31, 50);
    engage();
    // Switched on first, so that its going out can be put down to the beam.
    click(HdgSel);
    click(NavUp);
    frames();
    EXPECT_EQ(shown(HdgSelIcon), 0);
    EXPECT_EQ(shown(NavSelector), 3);
    // Turning the knob while on the beam commands roll in the next frame and moves the navigation
    // selector back to 2.
    click(TurnUp);
    EXPECT_EQ(frame_sends(), (Events{{0x1009F, 10168}, {0x10116}}));
    EXPECT_EQ(shown(NavSelector), 2);
}

TEST_F(Autopilot, GlideslopeOnTheIlsStandsDownTheAltitudeAndPitchModes) {
    // The glideslope counts within 20 on either side, inclusive. The last row is exactly on it but
    // lacks the localizer flag, so AUTO and the pitch selector stay as they were set.
    struct Case {
        double deviation;
        int32_t flags;
        bool drops;
    } cases[] = {{20, 0x80, true}, {-20, 0x80, true}, {21, 0x80, false}, {0, 0x00, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviation);
        restart();
        world().set_integer(0x2E, c.flags);
        world().set(0x29, c.deviation);
        engage();
        click(NavUp);
        click(PitchUp);
        click(AutoMan);
        frames();
        EXPECT_EQ(shown(AutoManIcon), c.drops ? 0 : 1);
        EXPECT_EQ(shown(PitchSelector), c.drops ? 2 : 3);
    }
}

TEST_F(Autopilot, NavLocOnAVorHoldsNavAndEndsHdgSelOnTheBeam) {
    // No localizer flag is set, so the signal counts as a VOR. At 80 the beam is not yet reached
    // and HDG SEL keeps steering.
    world().set(0x28, 80);
    engage();
    click(HdgSel);
    click(NavDown);
    EXPECT_EQ(frame_sends(), (Events{{0x10116}, {0x10113}, {0x1023A}}));
    EXPECT_EQ(world().number(0x69), 1);
    // The aircraft is now on the beam. The same frame still sends the HDG SEL event and then the
    // one that ends it, so the lamp is off afterwards.
    world().set(0x28, -60);
    EXPECT_EQ(frame_sends(), (Events{{0x10116}, {0x10113}, {0x1023A}, {0x1023B}}));
    EXPECT_EQ(shown(HdgSelIcon), 0);
    // The frame that sees the knob turned still sends the navigation events before the selector
    // falls back to 2, so both sets appear in one list.
    click(TurnUp);
    EXPECT_EQ(frame_sends(),
              (Events{{0x1009F, 10168}, {0x10116}, {0x10113}, {0x1023B}, {0x1011B}}));
    EXPECT_EQ(shown(NavSelector), 2);
}

TEST_F(Autopilot, NavLocTracksALatchedLocalizer) {
    world().set_integer(0x2E, 0x80);
    world().set(0x29, 100);
    world().set(0x31, 50);
    world().set(0x28, 30);
    engage();
    click(NavDown);
    // Lets the localizer latch first; the latch works from the deviation as the previous frame
    // left it.
    frames();
    EXPECT_EQ(frame_sends(), (Events{{0x10116}, {0x10113}, {0x1023B}}));
    world().set(0x31, 5);  // signal lost: the modes go out no more, the tracking stands
    EXPECT_EQ(frame_sends(), (Events{{0x1023B}}));
}

TEST_F(Autopilot, RnavKeepsTheSimulatorsModesInLine) {
    engage();
    // These three tokens are put out of line with what R NAV wants, so the first frame has
    // something to correct for each.
    world().set(0x6A, 1);
    world().set(0x70, 1);
    world().set(0x69, 0);
    clicks(NavDown, 2);
    EXPECT_EQ(frame_sends(), (Events{{0x10347, 0}, {0x1023B}, {0x10116}, {0x10113}}));
    EXPECT_EQ(world().number(0x350), 1);
    // The world has followed the corrections, so nothing is left to send. Unlike the other modes,
    // this one sends events only on a disagreement.
    EXPECT_EQ(frame_sends(), (Events{})) << "in line";
    // One step up leaves R NAV for NAV LOC, whose own events go out first. The 0x10347 event then
    // turns token 0x350 back off.
    click(NavUp);
    EXPECT_EQ(frame_sends(), (Events{{0x10116}, {0x10113}, {0x1023B}, {0x10347, 0}}));
    EXPECT_EQ(world().number(0x350), 0);
}

// ---- Sounds of the frame logic -----------------------------------------------------------------

TEST_F(Autopilot, TrimSoundsOncePerFourHundredthsOfTravel) {
    if (!sounds_heard()) GTEST_SKIP() << "no FSSound stand-in in the gauges folder yet";
    std::vector<int> sounded;
    // The trim moves 0.03 a frame. One step is below the 0.04 needed and two steps, 0.06, are
    // above it, so every second frame sounds and the count starts again from there.
    for (int frame = 1; frame <= 8; ++frame) {
        world().set(0x30F, 0.03 * frame);
        frames();
        if (!new_sounds().empty()) sounded.push_back(frame);
    }
    // Starts at 7 because the trim already stands at the value for frame 8. On the way down the
    // distance is again measured from the last sound, at 8, which gives 6, 4, 2 and 0.
    for (int frame = 7; frame >= 0; --frame) {
        world().set(0x30F, 0.03 * frame);
        frames();
        if (!new_sounds().empty()) sounded.push_back(frame);
    }
    EXPECT_EQ(sounded, (std::vector<int>{2, 4, 6, 8, 6, 4, 2, 0}));
}

TEST_F(Autopilot, AChangeOfToken0x26Clicks) {
    if (!sounds_heard()) GTEST_SKIP() << "no FSSound stand-in in the gauges folder yet";
    world().set_integer(0x26, 3);
    frames();
    EXPECT_EQ(new_sounds(), Sounds{kClick});
    // The token keeps its new value, so a second frame must stay silent: the change clicks, not
    // the value.
    frames();
    EXPECT_EQ(new_sounds(), Sounds{});
}

// ---- The bundled demo --------------------------------------------------------------------------

// The number in the JSON line just before the first line that contains `marker`.
double value_before(const std::string& output, const std::string& marker) {
    const size_t at = output.find(marker);
    if (at == std::string::npos) return NAN;
    // The inner search finds the end of the line before the marker's, and the outer one the
    // newline before that, so the search for the value starts at the previous line.
    const size_t line_start = output.rfind('\n', output.rfind('\n', at) - 1);
    const size_t value = output.find("\"value\":", line_start);
    // The comparison also rejects a failed search, whose result is larger than any position. The 8
    // skips the characters of the key with its quotes and colon. NAN makes the caller's
    // EXPECT_NEAR fail.
    return value < at ? std::strtod(output.c_str() + value + 8, nullptr) : NAN;
}

TEST(AutopilotDemo, CapturesTheSelectedAltitudeThenIsForcedOff) {
    sim::Host host({test::gauges_dir(), ""});
    std::string out;
    ASSERT_TRUE(test::run_demo(host, &out));
    // The altitude printed just before the capture is reported lies within 10 feet of 5,000.
    EXPECT_NEAR(value_before(out, "AP: captured"), 5000, 10);

    const auto& events = host.events();
    // Returns the frame of the first two neighbouring events that match, or -1 if there are none.
    // The bound i + 1 keeps the pair inside the list and also copes with an empty one.
    auto frame_of = [&](auto match) -> int64_t {
        for (size_t i = 0; i + 1 < events.size(); ++i) {
            if (match(events[i], events[i + 1])) return events[i].frame;
        }
        return -1;
    };
    // A repeated target alone would not prove a capture, as AUTO sends it every frame. The
    // vertical speed of 0 right after it in the same frame does.
    const int64_t capture = frame_of([](const sim::EventRecord& a, const sim::EventRecord& b) {
        return a.id == 0x1024C && a.parameter == 5000 && b.id == 0x101F4 && b.parameter == 0 &&
               a.frame == b.frame;
    });
    // Two switch-offs in one frame mark the first frame of a forced shutdown; later frames of the
    // same episode send only one.
    const int64_t forced_off = frame_of([](const sim::EventRecord& a, const sim::EventRecord& b) {
        return a.id == 0x100FF && b.id == 0x100FF && a.frame == b.frame;
    });
    // This also fails for -1, the result when no such pair was found, and the comparison below
    // then puts the two events in order.
    EXPECT_GT(capture, 0) << "the autopilot captured 5,000 feet";
    EXPECT_GT(forced_off, capture) << "then the panel forced the simulator's autopilot off";
}

}  // namespace

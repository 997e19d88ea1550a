// The instruments as a pilot sees them, drawn from the modules' own bitmaps: the radio windows
// read their frequencies segment by segment, a needle driven to a value of its table lies along
// the mark the dial carries for it, and the panel picture redraws only what changed without
// leaving anything stale. Native only: the Windows build of the host draws nothing.
#if COCKPIT_RENDER

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "sim/evaluation.h"
#include "sim/render/panel_picture.h"
#include "sim/render/render.h"
#include "tests/gauge_pictures.h"
#include "tests/needle_probe.h"

namespace {

using sim::Bitmap;

using test::Pictures;

// Seven-segment codes, segment a (top) = bit 0 ... g (middle) = bit 6.
constexpr uint8_t kSegmentCodes[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// A segment is lit when a pixel next to its middle is: the segments are under two pixels
// thick and smoothed, so a single pixel may fall on an edge.
bool bright(const Bitmap& b, double x, double y) {
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (((b.at(cx + dx, cy + dy) >> 8) & 0xFF) > 0xA0) return true;
        }
    }
    return false;
}

// Reads a window of the digital face back from the pixels: each character cell's seven
// segments probed at their middles, the point probed at its dot.
std::string read_window(const Bitmap& b, const StringElement& window, const std::string& shape) {
    std::string read;
    for (const sim::render::DigitalCell& c : sim::render::digital_cells(window, shape)) {
        const double bottom = c.top + c.height;
        auto probe = [&](double x, double y) { return bright(b, x + c.lean * (bottom - y), y); };
        if (c.c == '.') {
            read += probe(c.x + c.advance / 2, bottom - c.thickness / 2) ? '.' : '?';
            continue;
        }
        const double mx = (c.left + c.right) / 2, t = c.thickness;
        const double ys[3] = {c.top + t / 2, c.top + c.height / 2, bottom - t / 2};
        const bool seg[7] = {
            probe(mx, ys[0]),                     probe(c.right, (ys[0] + ys[1]) / 2),
            probe(c.right, (ys[1] + ys[2]) / 2),  probe(mx, ys[2]),
            probe(c.left, (ys[1] + ys[2]) / 2),   probe(c.left, (ys[0] + ys[1]) / 2),
            probe(mx, ys[1]),
        };
        uint8_t code = 0;
        for (int i = 0; i < 7; ++i) code |= seg[i] ? (1 << i) : 0;
        char digit = '?';
        for (int d = 0; d < 10; ++d) {
            if (kSegmentCodes[d] == code) digit = static_cast<char>('0' + d);
        }
        read += code == 0 ? ' ' : digit;
    }
    return read;
}

TEST_F(Pictures, RadioWindowsReadTheirFrequencies) {
    sim::GaugeInstance& radio = place("tavel", "rcomm1");
    const auto& left = *reinterpret_cast<const StringElement*>(radio.chain[3]);
    const auto& right = *reinterpret_cast<const StringElement*>(radio.chain[2]);
    struct Case {
        uint32_t active, standby;
        const char* left_reads;
        const char* right_reads;
    };
    const Case cases[] = {
        {0x1895, 0x2150, "118.950", "121.500"},
        {0x3697, 0x1802, "136.975", "118.025"},
        {0x2445, 0x3320, "124.450", "133.200"},
    };
    for (const Case& c : cases) {
        world().set(0x17, c.active);
        world().set(0x269, c.standby);
        frames(1);
        const Bitmap b = picture_of(radio);
        EXPECT_EQ(read_window(b, left, "888.888"), c.left_reads);
        EXPECT_EQ(read_window(b, right, "888.888"), c.right_reads);
    }
    // With the radio's power failed the windows go dark.
    world().fail(20);
    frames(1);
    EXPECT_EQ(read_window(picture_of(radio), left, "888.888"), "   ?   ");
}

using test::brightest_direction_near;

TEST_F(Pictures, VerticalSpeedNeedleLiesAlongTheMarkOfItsValue) {
    sim::GaugeInstance& vsi = place("torv", "torv");
    const double px = 214, py = 218;
    struct Case {
        double fpm;
        int x, y;  // the table's point for it
    };
    for (const Case& c : {Case{2000, 253, 48}, Case{-1000, 123, 374}, Case{4000, 363, 122}}) {
        SCOPED_TRACE(c.fpm);
        world().set(0x41, c.fpm / 60 * 0.3048484 * 256);
        frames(60);  // 6 degrees a frame: long enough to settle
        const double toward = std::atan2(c.x - px, -(c.y - py)) * 180 / M_PI;
        const Bitmap with_needle = picture_of(vsi);
        const Bitmap dial = picture_of(vsi, false);
        const double needle = brightest_direction_near(with_needle, px, py, 120, toward);
        // Only the marks at the table's points reach in to 176 pixels; the minor ones start at 182.
        const double mark = brightest_direction_near(dial, px, py, 179, toward);
        EXPECT_NEAR(needle, toward, 1.0);
        EXPECT_NEAR(mark, toward, 1.0);
    }
}

// The scale's two ends, the climb and the descent 6, stand at their table points a few degrees
// apart across the gap at the right: each mark lies along its point, and the two numerals
// beside them stand at least a numeral's height apart, each on its own mark's side.
TEST_F(Pictures, VerticalSpeedSixesStandApartBesideTheirMarks) {
    sim::GaugeInstance& vsi = place("torv", "torv");
    frames(1);
    const Bitmap dial = picture_of(vsi, false);
    const double px = 214, py = 218;
    const double climb = std::atan2(393 - px, -(205 - py)) * 180 / M_PI;
    const double descent = std::atan2(393 - px, -(235 - py)) * 180 / M_PI;
    const double between = (climb + descent) / 2;
    EXPECT_NEAR(test::brightest_direction(dial, px, py, 179, climb - 4, between), climb, 1.0);
    EXPECT_NEAR(test::brightest_direction(dial, px, py, 179, between, descent + 4), descent, 1.0);
    // Nothing but the two numerals is drawn between the ring of dots and the marks there.
    const test::Box upper = test::ink_box(dial, {345, 170, 386, 219}, 500);
    const test::Box lower = test::ink_box(dial, {345, 220, 386, 270}, 500);
    ASSERT_FALSE(upper.empty());
    ASSERT_FALSE(lower.empty());
    EXPECT_GE(lower.top - upper.bottom - 1, std::max(upper.height(), lower.height()));
}

// The engine stack: each needle driven to a value its dial marks lies along that mark. Only
// the major marks reach in to the mark radius probed; the needle is probed nearer the pivot.
TEST_F(Pictures, EngineNeedlesLieAlongTheMarksOfTheirValues) {
    struct Case {
        const char* module;
        const char* gauge;
        std::vector<std::pair<uint32_t, double>> tokens;
        int depth;
        double value;  // what the needle shows, a major mark of its dial
        double needle_r, mark_r;
    };
    const double ratio_2 = 79.95 + 0.5 / 0.0359;  // N1 for a ratio of 2.0 at 15 degrees
    const Case cases[] = {
        {"tavel", "epr1", {{0x272, ratio_2}}, 6, 2.0, 60, 108},
        {"tavel", "epr2", {{0x285, 106}}, 6, 2.4, 60, 108},
        {"tavel", "epr1", {{0x272, 0}}, 6, 1.0, 60, 108},
        {"tavel", "n11", {{0x272, 50}}, 2, 50, 70, 115},
        {"tavel", "n22", {{0x286, 100}}, 2, 100, 70, 115},
        {"tavel", "n21", {{0x273, 53}}, 1, 53, 22, 30.5},  // the units dial's pointer at 3
        {"tavel", "oilp1", {{0x16C, 1}, {0x273, 30}}, 1, 16350, 60, 104},  // 100 PSI less a step
        {"tavel", "oilq2", {{0x16C, 0}}, 1, 0, 60, 107},
        {"tavel", "egt1", {{0x90, 16383 / 0.75}}, 1, 16383, 60, 107},
        {"tavel", "egt2", {{0xB3, 4 * 16383.0 / 8 / 0.75}}, 1, 4 * 16383 / 8.0, 60, 107},
        {"pelk_epr1", "pelk_epr1", {{0x272, ratio_2}}, 5, 2.0, 40, 72},
        {"pelk_epr2", "pelk_epr2", {{0x285, 0}}, 5, 1.0, 40, 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gauge << " at " << c.value);
        host = std::make_unique<sim::Host>(sim::HostConfig{test::gauges_dir(), test::sim_folder()});
        images.clear();
        std::string error;
        sim::GaugeInstance* g = host->add_gauge(c.module, c.gauge, c.gauge, &error);
        ASSERT_NE(g, nullptr) << error;
        for (const auto& [token, value] : c.tokens) world().set(token, value);
        frames(120);  // slow needles settle
        auto* n = reinterpret_cast<NeedleElement*>(g->chain.at(static_cast<size_t>(c.depth)));
        ASSERT_NEAR(g->states[static_cast<size_t>(c.depth)].value, c.value, 1e-6);
        const double px = n->header.position.x, py = n->header.position.y;
        const double toward =
            std::fmod(sim::table_angle(n->points, n->point_count, n->header.position, c.value) + 3600, 360);
        const double needle = brightest_direction_near(picture_of(*g), px, py, c.needle_r, toward);
        const double mark = brightest_direction_near(picture_of(*g, false), px, py, c.mark_r, toward);
        EXPECT_NEAR(needle, toward, 1.0);
        EXPECT_NEAR(mark, toward, 1.0);
    }
}

TEST_F(Pictures, ReadoutDrumsShowTheirDigitsInWindowsCentredOnThePlate) {
    // The strip carries 0, 9, 8 ... 1, 0 from the top, 22 pixels a glyph: digit v shows the
    // glyph 10 - v down the strip, exactly, at its drum's place; where the strip is keyed out
    // round the drum, the plate under it shows.
    sim::GaugeInstance& readout = place("tavel", "fart");
    frames(1);  // the readout holds 80 from its first frame: 0, 8, 0
    const Bitmap b = picture_of(readout);
    const Bitmap plate = picture_up_to(readout, 0);
    Bitmap strip;
    ASSERT_TRUE(sim::load_bitmap(*readout.module, 0x10FA, &strip));
    const int drum_x[3] = {0, 14, 29}, digit[3] = {0, 8, 0};
    test::Box windows{1000, 1000, -1, -1};
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(d);
        const int top = (10 - digit[d]) * 22;
        int differing = 0, drum = 0;
        for (int y = 0; y < 22; ++y) {
            for (int x = 0; x < 14; ++x) {
                const uint32_t glyph = strip.at(x, top + y);
                differing += b.at(drum_x[d] + x, y) != (glyph != 0 ? glyph : plate.at(drum_x[d] + x, y));
                if (glyph == 0) continue;
                ++drum;
                windows = {std::min(windows.left, drum_x[d] + x), std::min(windows.top, y),
                           std::max(windows.right, drum_x[d] + x), std::max(windows.bottom, y)};
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(drum, 14 * 22 / 2) << "the drum fills most of its place";
    }
    // The plate (all the face that is not keyed out) frames the three windows alike all round.
    const test::Box face = test::ink_box(plate, {0, 0, plate.width - 1, plate.height - 1}, 0);
    EXPECT_GE(windows.left - face.left, 1);
    EXPECT_GE(windows.top - face.top, 1);
    EXPECT_EQ(windows.left - face.left, face.right - windows.right);
    EXPECT_EQ(windows.top - face.top, face.bottom - windows.bottom);
}

// Both positions of the starter switch, each a whole picture: ON printed above the toggle and
// OFF below it, and the bat's bright tip on the side of the position the switch is in.
TEST_F(Pictures, StarterSwitchShowsItsPositionsAndTheBatAtItsOwn) {
    sim::GaugeInstance& starter = place("tavel", "leftengstarter");
    world().add_event_rule(0x102FC, [](sim::World&, uint32_t) {});  // the engine stays still
    frames(1);
    const Bitmap off = picture_of(starter);
    host->click(starter, 5, 8, sim::Button::Left);
    frames(1);
    ASSERT_TRUE(starter.states[1].drawn);
    const Bitmap on = picture_of(starter);
    struct Case {
        const char* position;
        const Bitmap& picture;
        bool bat_up;
    };
    for (const Case& c : {Case{"off", off, false}, Case{"on", on, true}}) {
        SCOPED_TRACE(c.position);
        const Bitmap& p = c.picture;
        const test::Box on_legend = test::ink_box(p, {0, 0, 10, 3}, 600);
        const test::Box off_legend = test::ink_box(p, {0, 12, 10, 15}, 600);
        ASSERT_FALSE(on_legend.empty());
        ASSERT_FALSE(off_legend.empty());
        EXPECT_GT(off_legend.width(), on_legend.width()) << "OFF is the longer legend";
        int tip_y = -1, brightest = -1;
        for (int y = 4; y < 12; ++y) {
            for (int x = 0; x < 11; ++x) {
                if (test::pixel_level(p.at(x, y)) > brightest) {
                    brightest = test::pixel_level(p.at(x, y));
                    tip_y = y;
                }
            }
        }
        EXPECT_EQ(tip_y < 8, c.bat_up) << "the bat's tip in row " << tip_y;
    }
}

TEST_F(Pictures, GearLightsShowTheirLitLamps) {
    sim::GaugeInstance& gear = place("gear_lights", "gear_lights");
    auto green = [](uint32_t p) { return ((p >> 8) & 0xFF) > 0xC0 && ((p >> 16) & 0xFF) < 0xA0; };
    auto red = [](uint32_t p) { return ((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) < 0x80; };
    // Down and locked: three green above, the red lamps dark. The lamps' middles, left of the
    // legend, at each column's quarter width.
    world().set(0x14C, 16383);
    world().set(0x14B, 1);
    frames(2);  // the gauge reads the handle after its lights on the first update
    Bitmap b = picture_of(gear);
    for (int column_x : {0, 77, 154}) {
        EXPECT_TRUE(green(b.at(column_x + 8, 37))) << column_x;
        EXPECT_FALSE(red(b.at(column_x + 8, 178))) << column_x;
    }
    // Handle up with the gear still down: three red, the green dark.
    world().set(0x14B, 0);
    frames(2);
    b = picture_of(gear);
    for (int column_x : {0, 77, 154}) {
        EXPECT_FALSE(green(b.at(column_x + 8, 37))) << column_x;
        EXPECT_TRUE(red(b.at(column_x + 8, 178))) << column_x;
    }
}

// Each pointer of the standalone radio indicator, drawn alone, lies along the direction its
// value names about the card's centre, and the card turned by the heading has that heading's
// mark under the lubber index.
TEST_F(Pictures, RadioIndicatorPointersLieWhereTheirValuesPoint) {
    std::string error;
    sim::GaugeInstance* vesk = host->add_gauge("vesk", "TAVEL VESK by Quill(c)", "vesk", &error);
    ASSERT_NE(vesk, nullptr) << error;
    const double px = 220, py = 191;
    world().set(0x87, 50);
    world().set(0x51, 30);   // heading
    world().set(0x2D, 100);  // course: 70 degrees right of the nose
    world().set(0x6B, 75);   // heading marker: 45 degrees right
    world().set(0x27, 200);  // ADF relative bearing
    host->set_named("ADF1ACTIVE", 1);
    frames(150);  // the ADF pointer slews a degree an update from 90
    struct Probe {
        int depth;
        double radius, direction;
    } probes[] = {
        {8, 80, 200},  // first ADF pointer, at its bearing
        {7, 80, 90},   // second ADF pointer, switched off: parked pointing right
        {4, 100, 70},  // course pointer's head
        {9, 124, 45},  // heading marker on the card's rim
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.depth);
        const Bitmap b = picture_of_only(*vesk, {p.depth});
        EXPECT_NEAR(test::brightest_direction_near(b, px, py, p.radius, p.direction), p.direction,
                    1.0);
    }
    // The card's 10-degree marks alone reach in to 100 pixels from its centre, 2 above the pivot.
    auto lit = [](const Bitmap& b, double angle) {
        const double rad = angle * M_PI / 180;
        const uint32_t p = b.at(static_cast<int>(std::floor(220 + std::sin(rad) * 103)),
                                static_cast<int>(std::floor(189 - std::cos(rad) * 103)));
        return ((p >> 8) & 0xFF) > 0x80;
    };
    Bitmap card = picture_of_only(*vesk, {1});
    EXPECT_TRUE(lit(card, 0)) << "heading 30: the 30 mark under the lubber index";
    world().set(0x51, 33);
    frames(1);
    card = picture_of_only(*vesk, {1});
    EXPECT_FALSE(lit(card, 0));
    EXPECT_TRUE(lit(card, -3)) << "heading 33: the 30 mark 3 degrees left";
    EXPECT_TRUE(lit(card, 7)) << "and the 40 mark 7 degrees right";
}

TEST_F(Pictures, RadioMagneticIndicatorPointersLieWhereTheirValuesPoint) {
    sim::GaugeInstance& rmi = place("wexa_bearing", "wexa_bearing");
    world().set(0x3B, 200);      // yellow: a bearing clockwise from the top
    world().set(0x19, 182 * 45);  // white: 45 + 450 - 10 = 485, a right-pointing bitmap turned
    world().set(0x51, 10);        // by 485 degrees points 215 degrees from the top
    frames(1);
    const Bitmap yellow = picture_of_only(rmi, {2}), white = picture_of_only(rmi, {3});
    EXPECT_NEAR(test::brightest_direction_near(yellow, 152, 152, 80, 200), 200, 1.0);
    EXPECT_NEAR(test::brightest_direction_near(white, 152, 152, 80, 215), 215, 1.0);
}

TEST_F(Pictures, PanelRedrawsOnlyWhatChangedAndLeavesNothingStale) {
    sim::PanelConfig panel;
    std::string error;
    ASSERT_TRUE(sim::load_panel(test::source_dir() + "/panels/cockpit/panel.cfg", &panel, &error)) << error;
    std::vector<std::string> problems;
    sim::place_panel(panel, *host, &problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    sim::render::PanelPicture running(*host, sim::render::module_resources());
    frames(1);
    running.update();
    EXPECT_TRUE(running.problems().empty()) << running.problems().front();
    // The windows stacked, as wide as the widest: the main panel, the overhead, the pedestal.
    int stacked = 0;
    for (const sim::PanelWindow& w : panel.windows) stacked += w.height;
    EXPECT_EQ(running.width(), 1600);
    EXPECT_EQ(panel.windows.at(0).height, 1140);
    EXPECT_EQ(panel.windows.at(1).height, 390);
    EXPECT_EQ(running.height(), stacked);
    // Tune a radio, climb, drop the gear handle: several gauges change, the rest do not.
    world().set(0x17, 0x3697);
    world().set(0x41, 3000.0);
    world().set(0x14B, 0);
    frames(5);
    const Bitmap incremental = sim::render::to_bitmap(running.update());
    sim::render::PanelPicture fresh(*host, sim::render::module_resources());
    const Bitmap whole = sim::render::to_bitmap(fresh.update());
    ASSERT_EQ(incremental.pixels.size(), whole.pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i) differing += incremental.pixels[i] != whole.pixels[i];
    EXPECT_EQ(differing, 0u);
    // The radio sits in the box its line gives, its window's place in the stack below the
    // windows before it; without a height it keeps the face's 310 x 140.
    int radios = 0, window_top = 0;
    for (const sim::PanelWindow& w : panel.windows) {
        for (const sim::PanelGauge& line : w.gauges) {
            if (line.gauge != "rcomm1") continue;
            ++radios;
            const auto at = running.placement(*host->gauge("rcomm1"));
            EXPECT_EQ(at.x, line.x);
            EXPECT_EQ(at.y, window_top + line.y);
            EXPECT_EQ(at.width, line.width);
            EXPECT_DOUBLE_EQ(at.height, line.width * 140.0 / 310.0);
        }
        window_top += w.height;
    }
    EXPECT_EQ(radios, 1);
}

// Colours of the panel's pixels (0x00RRGGBB), told apart by their channels.
int red_of(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int green_of(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int blue_of(uint32_t p) { return static_cast<int>(p & 0xFF); }
bool amber(uint32_t p) { return red_of(p) > 0xC0 && green_of(p) > 0x80 && blue_of(p) < 0x60; }
bool sky(uint32_t p) { return blue_of(p) > 0xA0 && red_of(p) < 0x70; }
bool ground(uint32_t p) { return red_of(p) > 0x60 && red_of(p) > blue_of(p) + 0x30; }
bool white(uint32_t p) { return red_of(p) > 0xB0 && green_of(p) > 0xB0 && blue_of(p) > 0xB0; }
bool dark(uint32_t p) { return red_of(p) < 0x70 && green_of(p) < 0x70 && blue_of(p) < 0x70; }

TEST_F(Pictures, AnnunciatorLampsLightInTheirColoursAtTheirPlaces) {
    sim::GaugeInstance& panel = place("pelk_announ", "pelk_announ");
    world().set(0x16C, 1);  // the emergency bus powered: no power-off overlay
    frames(2);
    // A lamp's lens just inside its left edge, beside the legend.
    auto lens = [](const Bitmap& b, int x, int y) { return b.at(x + 1, y + 8); };
    Bitmap b = picture_of(panel);
    EXPECT_TRUE(amber(lens(b, 3, 86))) << "L GEN OFF";
    EXPECT_TRUE(amber(lens(b, 623, 103))) << "the anti-skid block";
    const uint32_t rudder = lens(b, 499, 18);  // RUDDER TRAVEL UNRESTRICTED, blue
    EXPECT_GT(blue_of(rudder), 0xE0);
    EXPECT_GT(blue_of(rudder), red_of(rudder) + 0x60);
    EXPECT_TRUE(dark(lens(b, 3, 52))) << "APU GEN OFF";
    EXPECT_TRUE(dark(lens(b, 65, 18))) << "a position without a lamp";
    host->set_named("fire_on", 1);
    host->set_named("announ_test_ext", 1);
    frames();
    b = picture_of(panel);
    const uint32_t fire = lens(b, 437, 103);
    EXPECT_GT(red_of(fire), 0xC0);
    EXPECT_LT(green_of(fire), 0x40);
    EXPECT_TRUE(amber(lens(b, 65, 18))) << "the lamp test lights every position";
    EXPECT_TRUE(amber(lens(b, 3, 52))) << "and every lamp";
    world().set(0x16C, 0);  // no power anywhere: the dark panel over it all
    frames();
    b = picture_of(panel);
    EXPECT_TRUE(dark(lens(b, 3, 86)));
    EXPECT_TRUE(dark(lens(b, 437, 103)));
}

// The sphere's horizon, for a pitch and bank: the sphere moves 3.5055 pixels a degree along its
// own vertical and turns against the bank, so probes either side of where the scale puts the
// horizon find sky above and ground below, and the 10 degree line lies where 10 degrees says.
TEST_F(Pictures, AttitudeSphereHorizonLiesWhereThePitchAndBankPutIt) {
    sim::GaugeInstance& adi = place("pelk_adi", "pelk_adi");
    world().set(0x266, 100);  // the radio-altitude line out of the way
    constexpr double kPi = 3.14159265358979323846, kPerDegree = 3.50555555555556;
    struct Case {
        double pitch, bank;
    } cases[] = {{0, 0}, {-10, 0}, {10, 0}, {0, -30}, {-10, 20}, {5, 45}, {-20, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", bank " << c.bank);
        world().set(0x4E, c.pitch);
        world().set(0x50, c.bank);
        frames();
        const Bitmap b = picture_of(adi);
        // The horizon's middle and its direction and the way up to the sky, on the screen.
        const double turn = -c.bank * kPi / 180;  // counter-clockwise
        const double shift = -c.pitch * kPerDegree;
        const double ux = -std::sin(turn), uy = -std::cos(turn);  // toward the sky
        const double hx = 250 - ux * shift, hy = 232 - uy * shift;
        const double ax = std::cos(turn), ay = -std::sin(turn);   // along the horizon
        auto at = [&](double along, double up) {
            return b.at(static_cast<int>(std::lround(hx + ax * along + ux * up)),
                        static_cast<int>(std::lround(hy + ay * along + uy * up)));
        };
        for (double along : {-45.0, 45.0}) {
            EXPECT_TRUE(sky(at(along, 8))) << along << std::hex << " " << at(along, 8);
            EXPECT_TRUE(ground(at(along, -8))) << along << std::hex << " " << at(along, -8);
        }
        // The line is two pixels wide and filtered as the sphere turns: one of three rows.
        bool line = false;
        for (double up : {-1.0, 0.0, 1.0}) line = line || white(at(15, 10 * kPerDegree + up));
        EXPECT_TRUE(line) << "the 10 degree line";
        EXPECT_TRUE(sky(at(15, 10 * kPerDegree + 5)));
    }
}

}  // namespace

#endif  // COCKPIT_RENDER

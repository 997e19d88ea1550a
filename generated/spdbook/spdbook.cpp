// The speed booklet (pelk_spdbook, pelk_spdbook_21): the crew's card of reference speeds for
// the gross weight another gauge publishes as "weight" (kilograms). Two pages, takeoff and
// landing; a click on the top-left corner turns the page. Every speed is a straight line in
// the weight: its value at 30 000 kg plus a slope per 1 000 kg, cut to whole knots.
//
// Both booklets run this same code; BOOKLET picks the module's takeoff page: three flap
// columns (0, 5, 15) or two (0, 15).
#include <array>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <utility>

#include "gauge_model/numbers.h"
#include "gauge_model/printed_text.h"
#include "generated/frame/elements.h"
#include "generated/frame/frame.h"

namespace frame {
namespace {

// ---- the speeds -------------------------------------------------------------------------------

enum Speed {
    v1_flaps0, v1b_flaps0, vr_flaps0, v2_flaps0,
    v1_flaps5, v1b_flaps5, vr_flaps5, v2_flaps5,
    v1_flaps15, v1b_flaps15, vr_flaps15, v2_flaps15,
    v_flaps_retract, v_slats_retract, v_clean, climb_ias,
    v_hold_low, v_hold_mid, v_hold_high,
    vp_clean, vp_flaps0, vp_flaps5, vp_flaps15, vp_flaps25,
    vref_flaps50, vth_flaps50, vref_flaps40, vth_flaps40, vref_flaps25, vth_flaps25,
    kSpeedCount
};

struct SpeedLine {
    Speed cell;
    double base;   // knots at 30 000 kg
    double slope;  // knots per 1 000 kg
};

constexpr double kBaseWeightKg = 30000;

// The booklet's speeds, as the manufacturer's lines give them.
constexpr SpeedLine kSpeedLines[] = {
    {v1_flaps0, 117, 1.857},       {v1b_flaps0, 118, 1.571},     {vr_flaps0, 123, 1.714},
    {v2_flaps0, 130, 1.682},       {v1_flaps5, 116, 1.227},      {v1b_flaps5, 116, 1.045},
    {vr_flaps5, 116, 1.364},       {v2_flaps5, 119, 1.545},      {v1_flaps15, 103, 1.316},
    {v1b_flaps15, 103, 1.053},     {vr_flaps15, 103, 1.526},     {v2_flaps15, 112, 1.421},
    {v_flaps_retract, 125, 1.591}, {v_slats_retract, 150, 1.591}, {v_clean, 164, 2.273},
    {climb_ias, 255, 1.591},       {v_hold_low, 178, 2.455},     {v_hold_mid, 188, 2.455},
    {v_hold_high, 198, 2.455},
    {vp_clean, 178, 2.455},  // the clean pattern speed is the low holding speed
    {vp_flaps0, 146, 2.0},         {vp_flaps5, 136, 1.955},      {vp_flaps15, 124, 1.818},
    {vp_flaps25, 121, 1.727},      {vref_flaps50, 110, 1.455},   {vth_flaps50, 105, 1.456},
    {vref_flaps40, 113, 1.545},    {vth_flaps40, 108, 1.545},    {vref_flaps25, 115, 1.591},
    {vth_flaps25, 113, 1.591},
};
static_assert(std::size(kSpeedLines) == kSpeedCount, "one line per speed cell");

constexpr SpeedLine kClimbMach = {kSpeedCount, 0.7, 0.002};

// ---- the pages --------------------------------------------------------------------------------

enum Page : int32_t { TakeoffPage = 0, LandingPage = 1 };

// What a field prints: a speed cell, the gross weight in tonnes, or the climb Mach number.
enum Shows { ShowsSpeed, ShowsTonnes, ShowsMach };

// When the takeoff page leaves a flaps-0 or flaps-15 field empty.
enum WeightRule {
    AnyWeight,
    HeavierThan48t,  // flaps-0 V1 and VR: only above 48 000 kg
    LighterThan50t,  // flaps 15: only below 50 000 kg
};

enum Column { NoColumn, Flaps0, Flaps5, Flaps15 };

struct Field {
    PixPoint at;
    int32_t width, height;
    Shows shows;
    Speed speed;
    Page page;
    WeightRule rule;
    Column column;
};

constexpr Field speed_field(int32_t x, int32_t y, int32_t width, Speed speed, Page page,
                            WeightRule rule = AnyWeight, Column column = NoColumn) {
    return Field{{x, y}, width, 30, ShowsSpeed, speed, page, rule, column};
}
constexpr Field tonnes_field(int32_t x, int32_t width, Page page) {
    return Field{{x, 34}, width, 33, ShowsTonnes, kSpeedCount, page, AnyWeight, NoColumn};
}

// The middle flap column's place, which flaps 15 takes on the two-column booklet.
struct ColumnPlace {
    int32_t x, width;
};
constexpr ColumnPlace kFlaps5Column = {189, 141};

// Every field of the three-column booklet, in the element chain's order (depth 2 on). The
// boxes all reach to x 330, so each value starts at the left edge of its printed cell.
constexpr Field kFields[] = {
    tonnes_field(236, 94, TakeoffPage),
    speed_field(117, 97, 213, v1_flaps0, TakeoffPage, HeavierThan48t, Flaps0),
    speed_field(117, 138, 213, v1b_flaps0, TakeoffPage, HeavierThan48t, Flaps0),
    speed_field(117, 183, 213, vr_flaps0, TakeoffPage, HeavierThan48t, Flaps0),
    speed_field(117, 221, 213, v2_flaps0, TakeoffPage, AnyWeight, Flaps0),
    speed_field(189, 97, 141, v1_flaps5, TakeoffPage, AnyWeight, Flaps5),
    speed_field(189, 138, 141, v1b_flaps5, TakeoffPage, AnyWeight, Flaps5),
    speed_field(189, 183, 141, vr_flaps5, TakeoffPage, AnyWeight, Flaps5),
    speed_field(189, 221, 141, v2_flaps5, TakeoffPage, AnyWeight, Flaps5),
    speed_field(256, 97, 74, v1_flaps15, TakeoffPage, LighterThan50t, Flaps15),
    speed_field(256, 138, 74, v1b_flaps15, TakeoffPage, LighterThan50t, Flaps15),
    speed_field(256, 183, 74, vr_flaps15, TakeoffPage, LighterThan50t, Flaps15),
    speed_field(256, 221, 74, v2_flaps15, TakeoffPage, LighterThan50t, Flaps15),
    speed_field(198, 261, 132, v_flaps_retract, TakeoffPage),
    speed_field(231, 300, 99, v_slats_retract, TakeoffPage),
    speed_field(258, 339, 72, v_clean, TakeoffPage),
    speed_field(207, 385, 123, climb_ias, TakeoffPage),
    Field{{261, 387}, 69, 30, ShowsMach, kSpeedCount, TakeoffPage, AnyWeight, NoColumn},
    tonnes_field(209, 121, LandingPage),
    speed_field(89, 105, 241, v_hold_low, LandingPage),
    speed_field(162, 105, 168, v_hold_mid, LandingPage),
    speed_field(233, 105, 97, v_hold_high, LandingPage),
    speed_field(100, 137, 230, vp_clean, LandingPage),
    speed_field(100, 187, 230, vp_flaps5, LandingPage),
    speed_field(100, 218, 230, vp_flaps15, LandingPage),
    speed_field(100, 243, 230, vp_flaps25, LandingPage),
    speed_field(100, 164, 230, vp_flaps0, LandingPage),
    speed_field(110, 289, 220, vref_flaps25, LandingPage),  // approach, flaps 25
    speed_field(232, 165, 98, v2_flaps5, LandingPage),      // go-around block
    speed_field(232, 195, 98, v_flaps_retract, LandingPage),
    speed_field(232, 226, 98, v_slats_retract, LandingPage),
    speed_field(232, 256, 98, v_clean, LandingPage),
    speed_field(88, 359, 242, vref_flaps50, LandingPage),
    speed_field(88, 394, 242, vth_flaps50, LandingPage),
    speed_field(150, 359, 180, vref_flaps40, LandingPage),
    speed_field(150, 394, 180, vth_flaps40, LandingPage),
    speed_field(221, 359, 109, vref_flaps25, LandingPage),
    speed_field(221, 394, 109, vth_flaps25, LandingPage),
};

// ---- the two booklets ---------------------------------------------------------------------------

struct Booklet {
    const char* name;
    int32_t takeoff_page;  // icon state 0; the landing page is the next id
    bool flaps5_column;    // without it, flaps 15 takes the flaps-5 column's place
};

constexpr Booklet booklet_three_flaps = {"pelk_spdbook", 0x1500, true};
constexpr Booklet booklet_two_flaps = {"pelk_spdbook_21", 0x1600, false};
constexpr Booklet kBooklet = BOOKLET;

constexpr size_t fields_on_this_booklet() {
    size_t n = 0;
    for (const Field& f : kFields) n += (f.column != Flaps5 || kBooklet.flaps5_column) ? 1 : 0;
    return n;
}
constexpr size_t kFieldCount = fields_on_this_booklet();

// The fields of this booklet: the two-column page drops flaps 5 and moves flaps 15 into its
// place.
constexpr std::array<Field, kFieldCount> this_booklets_fields() {
    std::array<Field, kFieldCount> fields{};
    size_t n = 0;
    for (const Field& f : kFields) {
        if (f.column == Flaps5 && !kBooklet.flaps5_column) continue;
        Field& moved = fields[n++];
        moved = f;
        if (f.column == Flaps15 && !kBooklet.flaps5_column) {
            moved.at.x = kFlaps5Column.x;
            moved.width = kFlaps5Column.width;
        }
    }
    return fields;
}
constexpr std::array<Field, kFieldCount> kBookletFields = this_booklets_fields();

// ---- module variables and logic -----------------------------------------------------------------

enum Name { Weight };
NamedBinding names[] = {{.name = "weight"}};  // published by the weight and balance gauge

int32_t booklet_page = TakeoffPage;
float gross_weight_kg = 0;
float climb_mach = 0;
int32_t speed_cells[kSpeedCount] = {};

// A line of the booklet at the weight, in the order the booklet was always worked out.
double on_the_line(double weight_kg, const SpeedLine& line) {
    return ((weight_kg - kBaseWeightKg) * line.slope) / 1000 + line.base;
}

// The speeds follow the weight alone: worked out again only when it has changed since they
// last were, or when the first draw has cleared them.
bool speeds_worked_out = false;
uint32_t speeds_weight_kg = 0;

void work_out_speeds() {
    const uint32_t weight = named_value(names[Weight]);
    if (speeds_worked_out && weight == speeds_weight_kg) return;
    speeds_worked_out = true;
    speeds_weight_kg = weight;
    const double weight_kg = weight;
    gross_weight_kg = narrow_to_float(weight_kg);
    for (const SpeedLine& line : kSpeedLines) {
        speed_cells[line.cell] = truncate_to_int32(on_the_line(weight_kg, line));
    }
    climb_mach = narrow_to_float(on_the_line(weight_kg, kClimbMach));
}

void reset_booklet() {
    speeds_worked_out = false;
    gross_weight_kg = 0;
    climb_mach = 0;
    for (int32_t& speed : speed_cells) speed = 0;
    booklet_page = TakeoffPage;
}

bool weight_allows(WeightRule rule) {
    switch (rule) {
        case HeavierThan48t: return gross_weight_kg > 48000;
        case LighterThan50t: return gross_weight_kg < 50000;
        case AnyWeight: break;
    }
    return true;
}

int32_t GAUGE_CALL turn_page(void*, uint32_t) {
    booklet_page = booklet_page == TakeoffPage ? LandingPage : TakeoffPage;
    return 0;
}

double GAUGE_CALL page_shown(Element* e) {
    if (booklet_page == TakeoffPage || booklet_page == LandingPage) {
        e->image_flags &= ~ImageHidden;
    }
    return booklet_page;
}

struct BookletRecords {
    Element* root;
    StaticImageElement background;      // depth 0: the landing page, always covered
    IconElement page;                   // depth 1
    StringElement fields[kFieldCount];  // depths 2 on
    Element* children[kFieldCount + 1][2];
    MouseRect mouse[3];
};
extern BookletRecords records;

// What each field printed last: most frames change no field's number.
PrintedText printed[kFieldCount];

// Printing is rare (the weight seldom changes), and kept out of the fields' callbacks.
[[gnu::noinline]] void print_number(char* text, size_t room, const char* format, double value,
                                    PrintedText& last) {
    std::snprintf(text, room, format, value);
    keep_printed(last, text, room, value);
}

template <size_t I>
constexpr const Field& kField = kBookletFields[I];

double field_value(const Field& field) {
    switch (field.shows) {
        case ShowsTonnes: return static_cast<double>(gross_weight_kg) / 1000;
        case ShowsMach: return static_cast<double>(climb_mach);
        case ShowsSpeed: return static_cast<double>(speed_cells[field.speed]);
    }
    return 0;
}

// Field I's callback (each field has its own, so that what the field shows and when is known
// here without looking it up): shown on its page (and at the weights its column allows) with
// its number printed, hidden otherwise.
template <size_t I>
double GAUGE_CALL field_text(Element* e) {
    constexpr const Field& field = kField<I>;
    const bool visible = booklet_page == field.page && weight_allows(field.rule);
    show_if(e, visible);
    if (!visible) return 0;
    StringElement& shown = *reinterpret_cast<StringElement*>(e);
    if (shown.text == nullptr) return 0;
    const size_t room = static_cast<size_t>(shown.max_chars) + 1;
    const double value = field_value(field);
    PrintedText& last = printed[I];
    if (!still_printed(last, shown.text, room, value)) {
        print_number(shown.text, room, field.shows == ShowsMach ? "%.2f" : "%.0f", value, last);
    }
    return 0;
}

template <size_t... I>
constexpr std::array<ElementCallbackFn, kFieldCount> field_callbacks(std::index_sequence<I...>) {
    return {field_text<I>...};
}
constexpr std::array<ElementCallbackFn, kFieldCount> kFieldCallbacks =
    field_callbacks(std::make_index_sequence<kFieldCount>{});

constexpr StringElement field_element(const Field& f, ElementCallbackFn callback,
                                      Element** children) {
    return StringElement{.header = element(KindString, -1, f.at, 0x83, children),
                         .size = {f.width, f.height},
                         .foreground = 0x0F0F0F,
                         .font = "Arial",
                         .font_weight = 600,
                         .charset = 1,
                         .draw_flags = 0,  // left-aligned at the top of the box
                         .max_chars = 10,
                         .callback = on_element(callback)};
}

constexpr BookletRecords booklet_records(BookletRecords& self) {
    BookletRecords r{
        .root = &self.background.header,
        .background = static_image(0x100, {0, 0}, 0x83, self.children[0]),
        .page = icon(kBooklet.takeoff_page, {0, 0}, 0x4083, self.children[1], kNoSource,
                     page_shown),
        .fields = {},
        .children = {},
        .mouse = {
            mouse_table_start(),
            mouse_area({1, 1, 117, 92}, CursorPush, MouseLeft, turn_page),
            mouse_table_end(),
        },
    };
    r.children[0][0] = &self.page.header;
    for (size_t i = 0; i < kFieldCount; ++i) {
        r.children[i + 1][0] = &self.fields[i].header;
        r.fields[i] = field_element(kBookletFields[i], kFieldCallbacks[i],
                                    i + 1 < kFieldCount ? self.children[i + 2] : nullptr);
    }
    return r;
}

constinit BookletRecords records = booklet_records(records);

}  // namespace

GaugeHeader gauge = gauge_header(kBooklet.name, &records.root, records.mouse);

const ModuleDescription description = {
    .named_bindings = names,
    .named_count = std::size(names),
    .pre_update = work_out_speeds,
    .first_draw_reset = reset_booklet,
};

}  // namespace frame

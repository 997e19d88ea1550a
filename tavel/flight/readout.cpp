// The three-digit drum readout fart. It shows one cell of the block, which the gauge keeps
// between 80 and 240; nothing else writes it, so from the first frame on it reads 080.
#include "gauge_model/gauge_model.h"
#include "gauge_model/numbers.h"
#include "tavel/gauges.h"
#include "tavel/state/cockpit_state.h"

namespace tavel {
namespace {

using cockpit::cell;

constexpr int32_t kLowest = 80;
constexpr int32_t kHighest = 240;

void GAUGE_CALL readout_callback(GaugeHeader*, int32_t service, uint32_t) {
    if (service != ServicePreDraw) return;
    int32_t& value = cell(cockpit::readout_value);
    if (value < kLowest) value = kLowest;
    if (value > kHighest) value = kHighest;
}

// The cell is a whole number: its digits are worked out in integers.
int32_t shown() { return cell(cockpit::readout_value); }
double GAUGE_CALL hundreds_drum(Element*) { return drum_digit(shown(), 100); }
double GAUGE_CALL tens_drum(Element*) { return drum_digit(shown(), 10); }
double GAUGE_CALL units_drum(Element*) { return drum_digit(shown(), 1); }

struct ReadoutRecords {
    Element* root;
    StaticImageElement face;     // depth 0
    MovingImageElement drum[3];  // depths 1 to 3: hundreds, tens, units
    Element* children[3][2];
};

// The digit strip holds 0 to 9 and a second 0: limits 10 and 0 turn the drum once round.
constexpr MovingImageElement digit_drum(GaugeHeader& gauge, int32_t x, Element** children,
                                        ElementCallbackFn digit) {
    return MovingImageElement{
        .header = {.kind = KindMovingImage,
                   .bitmap_id = 0x10FA,
                   .position = {x, 0},
                   .gauge = &gauge,
                   .children = children,
                   .image_flags = 0x4003},
        .y = {.source = kComputed, .callback = on_element(digit), .min = 10, .max = 0},
    };
}

extern ReadoutRecords readout;
constinit ReadoutRecords readout = {
    .root = &readout.face.header,
    .face = {{.kind = KindStaticImage,
              .bitmap_id = 0x10F9,
              .gauge = &fart,
              .children = readout.children[0],
              .image_flags = 0x3}},
    .drum = {digit_drum(fart, 0, readout.children[1], hundreds_drum),
             digit_drum(fart, 14, readout.children[2], tens_drum),
             digit_drum(fart, 29, nullptr, units_drum)},
    .children = {{&readout.drum[0].header, nullptr},
                 {&readout.drum[1].header, nullptr},
                 {&readout.drum[2].header, nullptr}},
};

}  // namespace

GaugeHeader fart =
    gauge_800("fart", 100, &readout.root, nullptr, readout_callback);

}  // namespace tavel

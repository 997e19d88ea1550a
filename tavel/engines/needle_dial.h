// A dial with one pointer, as the oil pressure, oil quantity and exhaust temperature gauges are
// built: the dial at depth 0, the engine gauge pointer 0x10F2 at depth 1 turning about its
// pivot 23,23 at 6 degrees a frame by a two-point table, and no mouse areas.
#pragma once

#include "gauge_model/gauge_model.h"

namespace tavel {

struct NeedleDialRecords {
    Element* root;
    StaticImageElement dial;  // depth 0
    NeedleElement needle;     // depth 1
    Element* children[1][2];
    NonlinearityPoint scale[2];
    MouseRect mouse[2];
};

// Where the dial is drawn and how its pointer reads: the pivot on the dial and the table's two
// points (value and pixel point each).
struct NeedleDial {
    int32_t dial;
    PixPoint pivot;
    NonlinearityPoint low, high;
};

constexpr NeedleDialRecords needle_dial(NeedleDialRecords& self, GaugeHeader& gauge,
                                        const NeedleDial& d, ElementCallbackFn shows) {
    return NeedleDialRecords{
        .root = &self.dial.header,
        .dial = {{.kind = KindStaticImage,
                  .bitmap_id = d.dial,
                  .gauge = &gauge,
                  .children = self.children[0],
                  .image_flags = 0x4003}},
        .needle = {.header = {.kind = KindNeedle,
                              .bitmap_id = 0x10F2,
                              .position = d.pivot,
                              .reference = {23, 23},
                              .gauge = &gauge,
                              .image_flags = 0x4003},
                   .source = kComputed,
                   .callback = on_element(shows),
                   .point_count = 2,
                   .points = self.scale,
                   .max_degrees_per_frame = 6},
        .children = {{&self.needle.header, nullptr}},
        .scale = {d.low, d.high},
        .mouse = {mouse_table_start(), mouse_table_end()},
    };
}

}  // namespace tavel

// Small constexpr builders so that definition tables read like the instrument's data sheet.
#pragma once

#include <array>
#include <cstddef>

#include "gauge_model/gauge_model.h"

struct Box {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// The opening entry of every mouse-rect table: the whole gauge, no cursor, no function.
constexpr MouseRect mouse_table_start(uint32_t help_id = 0) {
    return MouseRect{.kind = MouseTableStart, .cursor = CursorNone, .help_id = help_id};
}

// A clickable area whose mouse function does the work.
constexpr MouseRect mouse_area(Box box, MouseCursor cursor, uint32_t mouse_flags,
                               MouseFunctionFn function) {
    return MouseRect{.kind = MouseArea,
                     .x = box.x,
                     .y = box.y,
                     .width = box.width,
                     .height = box.height,
                     .cursor = cursor,
                     .mouse_flags = mouse_flags,
                     .function = function};
}

// A clickable area for which the host itself sends `event_id`.
constexpr MouseRect mouse_event_area(Box box, MouseCursor cursor, uint32_t mouse_flags,
                                     uint32_t event_id) {
    MouseRect area = mouse_area(box, cursor, mouse_flags, nullptr);
    area.event_id = event_id;
    return area;
}

constexpr MouseRect mouse_table_end() { return MouseRect{.kind = MouseTableEnd}; }

// The fields every element record begins with: what it draws and where (for needles and
// sprites the pivot on the background and the point inside the bitmap), its gauge, the next
// element down the chain as its only child, its failure list and its image flags.
constexpr Element chain_element(ElementKind kind, int32_t bitmap, PixPoint at, PixPoint reference,
                                uint32_t flags, GaugeHeader* gauge, Element** next,
                                const FailureRecord* failures = nullptr) {
    return Element{.kind = kind,
                   .bitmap_id = bitmap,
                   .position = at,
                   .reference = reference,
                   .gauge = gauge,
                   .children = next,
                   .failures = failures,
                   .image_flags = flags};
}

// A source variable that the element's callback computes itself.
constexpr ModuleVar kComputed = ModuleVar{.token = 1};
constexpr ModuleVar token_source(uint32_t token) { return ModuleVar{.token = token}; }

constexpr ElementCallback on_element(ElementCallbackFn fn) { return ElementCallback{.of_element = fn}; }
constexpr ElementCallback on_var(VarCallbackFn fn) {
    ElementCallback callback{};
    callback.of_var = fn;
    return callback;
}

// The header of a version-800 gauge: its name, width, root word, mouse table and callback.
constexpr GaugeHeader gauge_800(const char* name, uint32_t width_mm, Element** root,
                                MouseRect* mouse_rects, GaugeCallbackFn callback) {
    return GaugeHeader{.version = GaugeVersion800,
                       .name = name,
                       .root = root,
                       .width_mm = width_mm,
                       .mouse_rects = mouse_rects,
                       .callback = callback};
}

// Init and deinit of every module: nothing to do, all set-up happens in the gauge callbacks.
inline void GAUGE_CALL module_does_nothing() {}

// The "Linkage" record of a module: id 19, the given linkage version (0x800, or 0 for modules
// of version-610 gauges) and its null-terminated gauge list.
constexpr ModuleLinkage module_linkage(uint32_t version, GaugeHeader** gauges) {
    return ModuleLinkage{.module_id = kModuleId,
                         .init = module_does_nothing,
                         .deinit = module_does_nothing,
                         .flags = 0,
                         .status = 0,
                         .version = version,
                         .gauges = gauges};
}

// The "ImportTable" a module ships: {15, 0}, {0, 0}; the host writes its service table in.
constexpr ImportTableRecord kUnfilledImportTable = {
    .host = {kHostServicesImportId, nullptr},
    .end = {0, nullptr},
};

// Links an element chain while its static records are being built: `in_self` lists the
// elements by depth as they sit in the static records, `in_built` the same elements in the
// value under construction. Each element's one child is the element one depth further down,
// held in a child list of the static records.
template <size_t N>
constexpr void link_chain(const std::array<Element*, N>& in_self,
                          const std::array<Element*, N>& in_built,
                          Element* (&self_children)[N - 1][2],
                          Element* (&built_children)[N - 1][2]) {
    for (size_t depth = 0; depth + 1 < N; ++depth) {
        built_children[depth][0] = in_self[depth + 1];
        built_children[depth][1] = nullptr;
        in_built[depth]->children = self_children[depth];
    }
}

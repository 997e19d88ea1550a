// The frame of the standalone modules: each holds one version-610 gauge, whose seven routines
// pass their work on to the panel host's element and mouse-rect services. The frame exports the
// module's `Linkage` (linkage version 0, one gauge) and `ImportTable`, and runs the routines; a
// module defines its gauge header and its `gauge_form`, and adds its own work through the hooks.
#pragma once

#include <cstdint>
#include <span>

#include "gauge_model/gauge_model.h"
#include "gauge_model/numbers.h"

namespace standalone {

// Failure actions, as the panel host applies them while the element's system is failed.
enum FailureAction : uint32_t {
    FailFreeze = 0,  // the element keeps what it showed
    FailHide = 1,
    FailZero = 2,    // the element's value goes to zero
    FailBlank = 3,   // the element shows nothing
};

// The failure systems the standalone instruments watch.
enum FailureSystem : uint32_t {
    InstrumentFailure = 1,  // the instrument itself
    TrimFailure = 2,        // the pitch trim
};

// A one-entry failure list: while `System` is failed the host applies `Action`.
template <FailureSystem System, FailureAction Action>
inline constexpr FailureRecord failure_list[] = {{System, Action}, {0, 0}};

// A module's own work in its routines. Each hook runs right after the routine's element service
// (install: after install_elements, before the mouse rects are installed and registered; kill:
// after the mouse rects are unregistered and the elements killed). Any may be null.
struct RoutineHooks {
    void (*install)();
    void (*initialize)();
    void (*update)();
    void (*generate)();
    void (*draw)();
    void (*kill)();
};

// A 32-bit variable of the module's own that the gauge publishes under a name for other gauges
// of the panel to read and set.
struct PublishedVar {
    const char* name;
    NamedVarType type;
    uint32_t* storage;
};

struct GaugeForm {
    MouseRect* mouse_rects;  // registered from install, unregistered at kill
    RoutineHooks hooks;
    // Published at the end of install, after the mouse rects, in this order; withdrawn at kill
    // between unregistering the mouse rects and killing the elements.
    std::span<const PublishedVar> published;
};

// Defined by each module: its one gauge, whose header lists `kRoutines`, and its form.
extern GaugeHeader gauge;
extern const GaugeForm gauge_form;

uint32_t GAUGE_CALL query_routine(uint32_t host_value);
uint32_t GAUGE_CALL install_routine(uint32_t host_value);
uint32_t GAUGE_CALL initialize_routine(uint32_t host_value);
uint32_t GAUGE_CALL update_routine(uint32_t host_value);
uint32_t GAUGE_CALL generate_routine(uint32_t host_value);
uint32_t GAUGE_CALL draw_routine(uint32_t host_value);
uint32_t GAUGE_CALL kill_routine(uint32_t host_value);

// The seven routines in the host's order, for the gauge header.
inline constexpr GaugeRoutines kRoutines = {
    .query = query_routine,
    .install = install_routine,
    .initialize = initialize_routine,
    .update = update_routine,
    .generate = generate_routine,
    .draw = draw_routine,
    .kill = kill_routine,
};

// The module's one gauge: version 610, its name and nominal width, the word holding its root
// element, and the frame's routines.
constexpr GaugeHeader gauge_610(const char* name, uint32_t width_mm, Element** root) {
    return GaugeHeader{.version = GaugeVersion610,
                       .name = name,
                       .root = root,
                       .routines = kRoutines,
                       .width_mm = width_mm};
}

// Counts a test or display timer down toward 0 by one update.
inline void count_down(int32_t& timer) {
    if (timer > 0) --timer;
}

}  // namespace standalone

// The frame every generated module is built on. A module is its description (its one gauge
// header, its element chain and mouse areas, the simulator tokens it reads and the named
// variables it binds) plus its logic functions; the frame supplies the rest: the Linkage and
// ImportTable exports, the library entry point, and the gauge callback, which at pre-initialize
// binds the sound library and the named variables, at pre-update refreshes the tokens and runs
// the module's logic, at the first pre-draw resets the module, and at pre-kill stops the
// sounds and lets go of the sound library.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gauge_model/gauge_model.h"
#include "host/gauge_sound.h"
#include "host/host_calls.h"

namespace frame {

// A variable another gauge publishes by name. After binding, `var.value_address` points at the
// owner's 32-bit storage, or is null while nobody publishes the name.
struct NamedBinding {
    ModuleVar var;
    const char* name;
};

struct ModuleDescription {
    void (*refresh_tokens)();  // the module's tokens refreshed in order (below); null for none
    NamedBinding* named_bindings;  // bound in this order at pre-initialize
    size_t named_count;
    void (*pre_update)();        // the module's logic, after the refreshes; null for none
    void (*first_draw_reset)();  // module variables to their reset values; null for none
};

// A module's token refresh at every pre-update: its own list of token bindings refreshed in
// order, one call after another, the host's table read once for them all.
template <auto& Tokens>
void refresh_in_order() {
    host::refresh_vars(Tokens);
}

// Each module defines these two: its gauge (named like the module) and its description.
extern GaugeHeader gauge;
extern const ModuleDescription description;

// The gauge callback of every generated gauge.
void GAUGE_CALL gauge_callback(GaugeHeader* gauge, int32_t service, uint32_t value);

// The header every generated gauge has: version 800, width field 100, the frame's callback.
constexpr GaugeHeader gauge_header(const char* name, Element** root, MouseRect* mouse_rects) {
    return gauge_800(name, 100, root, mouse_rects, gauge_callback);
}

// A named variable's current value. A binding without a target (nobody publishes the name)
// reads 0, the state of a system that is not there to be switched on.
inline uint32_t named_value(const NamedBinding& binding) {
    const auto* target = static_cast<const uint32_t*>(binding.var.value_address);
    return target != nullptr ? *target : 0;
}
// Writes through the binding; a binding without a target is left alone.
inline void write_named(NamedBinding& binding, uint32_t value) {
    if (auto* target = static_cast<uint32_t*>(binding.var.value_address)) *target = value;
}

// A token binding's value after this pre-update's refresh, as the double the simulator keeps.
inline double token_value(const ModuleVar& var) { return var.current.number; }

// What an element callback may do to its own element.
inline void light(Element* element) { element->image_flags |= ImageLit; }
inline void show_if(Element* element, bool visible) {
    if (visible) {
        element->image_flags &= ~ImageHidden;
    } else {
        element->image_flags |= ImageHidden;
    }
}

// Plays a sound file through GaugeSound (path, an empty string, 0); silent without the library
// or its entry point.
void play_sound(const char* file);

}  // namespace frame

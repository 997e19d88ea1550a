// Module-side calls into the panel host. Each is a thin forward through the service table the
// host wrote into this module's ImportTable; before the host has filled it they do nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/key_events.h"
#include "host/panel_host.h"

// Every module defines its own ImportTable export; these calls read it.
extern "C" ImportTableRecord ImportTable;

namespace host {

uint32_t query_elements(Element* first);
void install_elements(Element* first, uint32_t host_value);
void initialize_elements(Element* first);
void update_elements(Element* first);
void generate_elements(Element* first, uint32_t host_value);
void draw_elements(Element* first);
void kill_elements(Element* first);
void install_mouse_rects(MouseRect* table, GaugeHeader* gauge, void** root_image_data);
void register_mouse_rects(MouseRect* table, GaugeHeader* gauge);
void unregister_mouse_rects(MouseRect* table, GaugeHeader* gauge);

void send_event(uint32_t event_id, uint32_t parameter);
void register_named_var(void* storage, uint32_t value_type, const char* name);
void init_var(ModuleVar& var);
void bind_named_var(ModuleVar& var, const char* name);
void unregister_named_var(const char* name);

// The service table, once the host has written it; null before.
inline const HostServices* filled_services() {
    const ImportEntry& host = ImportTable.host;
    return host.id == kHostServicesImportId ? host.services : nullptr;
}

// The host's refresh service, or null before the host has filled the table.
inline auto refresh_service() -> decltype(HostServices::refresh_var) {
    const HostServices* table = filled_services();
    return table != nullptr ? table->refresh_var : nullptr;
}

// The host's event service, or null before the host has filled the table.
inline auto event_service() -> decltype(HostServices::send_event) {
    const HostServices* table = filled_services();
    return table != nullptr ? table->send_event : nullptr;
}

// Several events sent one after another in the order given, all with one parameter, the host's
// table read once for them all.
template <typename... Events>
void send_events(uint32_t parameter, Events... events) {
    if (auto send = event_service()) (send(static_cast<uint32_t>(events), parameter), ...);
}

// Made for every bound variable at every frame, so it is forwarded right where it is made.
inline void refresh_var(ModuleVar& var) {
    if (auto refresh = refresh_service()) refresh(&var);
}

// Several variables refreshed one after another in the order given, the host's table read once
// for them all.
template <typename... Vars>
void refresh_all(Vars&... vars) {
    if (auto refresh = refresh_service()) (refresh(&vars), ...);
}

// The variables of an array refreshed in order, one call after another without a loop, the
// host's table read once for them all.
template <size_t N>
void refresh_vars(ModuleVar (&vars)[N]) {
    if (auto refresh = refresh_service()) {
#pragma GCC unroll 24
        for (size_t i = 0; i < N; ++i) refresh(&vars[i]);
    }
}

// The same for variables kept apart, listed by their addresses, refreshed in the order listed.
// The lists are constant, so the calls are made one after another without a loop.
inline void refresh_each(ModuleVar* const* vars, size_t count) {
    if (auto refresh = refresh_service()) {
#pragma GCC unroll 24
        for (size_t i = 0; i < count; ++i) refresh(vars[i]);
    }
}
template <size_t N>
void refresh_each(ModuleVar* const (&vars)[N]) {
    refresh_each(vars, N);
}

}  // namespace host

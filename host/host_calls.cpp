/*
 * Passes each module-side call on to the matching slot of the host's service table, which is
 * fetched afresh through filled_services every time, so nothing is cached here. The calls without
 * a result share forward_void, which drops the call silently when the table or the slot is null.
 * query_elements makes the same two tests itself because it has a result to return.
 */
#include "host/host_calls.h"

namespace host {
namespace {

// The slot is a pointer to member, so one template serves services of different signatures. Fn and
// Args are deduced separately, and the arguments convert to the slot's parameter types only at the
// call.
template <typename Fn, typename... Args>
void forward_void(Fn HostServices::*slot, Args... args) {
    const HostServices* table = filled_services();
    // The table must be tested first, since reading a slot through a null table is undefined.
    if (table != nullptr && table->*slot != nullptr) (table->*slot)(args...);
}

}  // namespace

uint32_t query_elements(Element* first) {
    const HostServices* table = filled_services();
    // A caller cannot tell this 0 from a 0 the host itself returned.
    if (table == nullptr || table->query_elements == nullptr) return 0;
    return table->query_elements(first);
}
void install_elements(Element* first, uint32_t host_value) {
    forward_void(&HostServices::install_elements, first, host_value);
}
void initialize_elements(Element* first) { forward_void(&HostServices::initialize_elements, first); }
void update_elements(Element* first) { forward_void(&HostServices::update_elements, first); }
void generate_elements(Element* first, uint32_t host_value) {
    forward_void(&HostServices::generate_elements, first, host_value);
}
void draw_elements(Element* first) { forward_void(&HostServices::draw_elements, first); }
void kill_elements(Element* first) { forward_void(&HostServices::kill_elements, first); }
void install_mouse_rects(MouseRect* table, GaugeHeader* gauge, void** root_image_data) {
    forward_void(&HostServices::install_mouse_rects, table, gauge, root_image_data);
}
void register_mouse_rects(MouseRect* table, GaugeHeader* gauge) {
    forward_void(&HostServices::register_mouse_rects, table, gauge);
}
void unregister_mouse_rects(MouseRect* table, GaugeHeader* gauge) {
    forward_void(&HostServices::unregister_mouse_rects, table, gauge);
}

void send_event(uint32_t event_id, uint32_t parameter) {
    forward_void(&HostServices::send_event, event_id, parameter);
}
void register_named_var(void* storage, uint32_t value_type, const char* name) {
    forward_void(&HostServices::register_named_var, storage, value_type, name);
}
// The service takes a pointer; the reference here keeps callers from passing null.
void init_var(ModuleVar& var) { forward_void(&HostServices::init_var, &var); }
void bind_named_var(ModuleVar& var, const char* name) {
    forward_void(&HostServices::bind_named_var, &var, name);
}
void unregister_named_var(const char* name) {
    forward_void(&HostServices::unregister_named_var, name);
}

}  // namespace host

/*
 * Gives gauges a table of plain functions, each passing its call to whichever Host is active at
 * that moment. A call normally goes through serving(), which finds the Host, traces the call and
 * returns the Host, or null when none is active; the service behind it runs only on a non-null
 * result. Without a Host a call thus does nothing, and a query answers 0. The wrappers keep no
 * Host between calls, so a filled table still works when another becomes active.
 */
#include "sim/services.h"

#include "sim/host.h"

namespace sim {
namespace {

// Each service notes itself in the host's trace before it acts.
Host* serving(const char* call, uint32_t value = 0, const char* name = nullptr) {
    Host* h = Host::active();
    if (h != nullptr) h->trace(call, value, name);
    return h;
}
// Arguments of serving() are evaluated before it looks for a Host, so reading var->token there
// directly would fail on a null variable. Null is traced as 0.
uint32_t token_of(const ModuleVar* var) { return var != nullptr ? var->token : 0; }

uint32_t GAUGE_CALL query_elements(Element* first) {
    Host* h = serving("query_elements");
    return h ? h->service_query_elements(first) : 0;
}
// The value goes only into the trace; the Host's service receives the list alone.
void GAUGE_CALL install_elements(Element* first, uint32_t value) {
    if (Host* h = serving("install_elements", value)) h->service_install_elements(first);
}
// Leaves a trace entry and nothing else: the elements are not touched.
void GAUGE_CALL initialize_elements(Element*) { serving("initialize_elements"); }
void GAUGE_CALL update_elements(Element* first) {
    if (Host* h = serving("update_elements")) h->service_update_elements(first);
}
void GAUGE_CALL generate_elements(Element*, uint32_t value) { serving("generate_elements", value); }
void GAUGE_CALL draw_elements(Element* first) {
    if (Host* h = serving("draw_elements")) h->service_draw_elements(first);
}
void GAUGE_CALL kill_elements(Element* first) {
    if (Host* h = serving("kill_elements")) h->service_kill_elements(first);
}
void GAUGE_CALL install_mouse_rects(MouseRect* table, GaugeHeader* gauge, void**) {
    if (Host* h = serving("install_mouse_rects")) h->service_install_mouse_rects(table, gauge);
}
void GAUGE_CALL register_mouse_rects(MouseRect* table, GaugeHeader* gauge) {
    if (Host* h = serving("register_mouse_rects")) h->service_register_mouse_rects(table, gauge);
}
void GAUGE_CALL unregister_mouse_rects(MouseRect* table, GaugeHeader* gauge) {
    if (Host* h = serving("unregister_mouse_rects")) h->service_unregister_mouse_rects(table, gauge);
}
void GAUGE_CALL send_event(uint32_t id, uint32_t parameter) {
    if (Host* h = serving("send_event", id)) h->service_send_event(id, parameter);
}
void GAUGE_CALL register_named_var(void* storage, uint32_t type, const char* name) {
    // The type travels in the trace's value slot.
    if (Host* h = serving("register_named_var", type, name)) {
        h->service_register_named_var(storage, type, name);
    }
}
void GAUGE_CALL init_var(ModuleVar* var) {
    if (Host* h = serving("init_var", token_of(var))) h->service_init_var(var);
}
void GAUGE_CALL bind_named_var(ModuleVar* var, const char* name) {
    if (Host* h = serving("bind_named_var", 0, name)) h->service_bind_named_var(var, name);
}
// Kept out of line so that the tracing path does not swell refresh_var, whose common case is the
// short one.
[[gnu::noinline]] void refresh_var_served(ModuleVar* var) {
    if (Host* h = serving("refresh_var", token_of(var))) h->service_refresh_var(var);
}
// Called for most variables at every frame: a variable bound to the world is read without a
// further call while no trace is being kept.
void GAUGE_CALL refresh_var(ModuleVar* var) {
    // False from refresh_untraced means the variable still needs the full path. A null variable
    // takes that path too, and reaches the Host as null.
    if (var != nullptr && Host::refresh_untraced(var)) return;
    refresh_var_served(var);
}
void GAUGE_CALL unregister_named_var(const char* name) {
    if (Host* h = serving("unregister_named_var", 0, name)) h->service_unregister_named_var(name);
}

}  // namespace

// Overwrites the whole table first, so an entry not assigned here keeps its HostServices{}
// default, not what the caller had in it.
void fill_service_table(HostServices* t) {
    *t = HostServices{};
    t->query_elements = query_elements;
    t->install_elements = install_elements;
    t->initialize_elements = initialize_elements;
    t->update_elements = update_elements;
    t->generate_elements = generate_elements;
    t->draw_elements = draw_elements;
    t->kill_elements = kill_elements;
    t->install_mouse_rects = install_mouse_rects;
    t->register_mouse_rects = register_mouse_rects;
    t->unregister_mouse_rects = unregister_mouse_rects;
    t->send_event = send_event;
    t->register_named_var = register_named_var;
    t->init_var = init_var;
    t->bind_named_var = bind_named_var;
    t->refresh_var = refresh_var;
    t->unregister_named_var = unregister_named_var;
}

}  // namespace sim

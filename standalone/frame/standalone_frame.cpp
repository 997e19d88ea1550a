/*
 * Passes each host call for the module's gauge to the matching element service, starting at the
 * gauge's root element, then to the module's hook where one is set. Kill withdraws the mouse rects
 * and names that install registered, so the two must stay matched.
 */
#include "standalone/frame/standalone_frame.h"

#include "host/host_calls.h"

namespace standalone {
namespace {

Element* root() { return root_of(gauge); }

void run(void (*hook)()) {
    if (hook != nullptr) hook();
}

// The host fills the root element's image data; install_mouse_rects is handed a reference to it.
void** root_image_data() {
    // With no root element the result is null, so no member address is formed from a null pointer.
    Element* r = root();
    return r != nullptr ? &r->host_image : nullptr;
}

// The null entry marks the end for code that walks the list, so it must stay last.
GaugeHeader* gauge_list[] = {&gauge, nullptr};

}  // namespace

// Has no hook, and returns the host service's answer where the other routines return 0.
uint32_t GAUGE_CALL query_routine(uint32_t) { return host::query_elements(root()); }

uint32_t GAUGE_CALL install_routine(uint32_t host_value) {
    host::install_elements(root(), host_value);
    run(gauge_form.hooks.install);
    host::install_mouse_rects(gauge_form.mouse_rects, &gauge, root_image_data());
    host::register_mouse_rects(gauge_form.mouse_rects, &gauge);
    for (const PublishedVar& v : gauge_form.published) {
        host::register_named_var(v.storage, v.type, v.name);
    }
    return 0;
}

uint32_t GAUGE_CALL initialize_routine(uint32_t) {
    host::initialize_elements(root());
    run(gauge_form.hooks.initialize);
    return 0;
}

uint32_t GAUGE_CALL update_routine(uint32_t) {
    host::update_elements(root());
    run(gauge_form.hooks.update);
    return 0;
}

uint32_t GAUGE_CALL generate_routine(uint32_t host_value) {
    host::generate_elements(root(), host_value);
    run(gauge_form.hooks.generate);
    return 0;
}

uint32_t GAUGE_CALL draw_routine(uint32_t) {
    host::draw_elements(root());
    run(gauge_form.hooks.draw);
    return 0;
}

uint32_t GAUGE_CALL kill_routine(uint32_t) {
    host::unregister_mouse_rects(gauge_form.mouse_rects, &gauge);
    for (const PublishedVar& v : gauge_form.published) host::unregister_named_var(v.name);
    host::kill_elements(root());
    run(gauge_form.hooks.kill);
    return 0;
}

}  // namespace standalone

extern "C" {

// Points at `gauge_list`, which therefore needs static storage.
GAUGE_EXPORT ModuleLinkage Linkage = module_linkage(kLinkageVersion610, standalone::gauge_list);

GAUGE_EXPORT ImportTableRecord ImportTable = kUnfilledImportTable;

}  // extern "C"

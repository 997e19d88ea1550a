// A panel configuration of any bytes: refused with a message or read, never more.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/panel_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sim::PanelConfig panel;
    std::string error;
    if (sim::parse_panel(std::string(reinterpret_cast<const char*>(data), size), "fuzz/panel.cfg",
                         &panel, &error)) {
        sim::panel_gauge_ids(panel);
    }
    return 0;
}

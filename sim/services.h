// The host's service table: plain functions at the panel host's offsets, each forwarding to the
// active Host.
#pragma once

#include "host/panel_host.h"

namespace sim {
void fill_service_table(HostServices* table);
}

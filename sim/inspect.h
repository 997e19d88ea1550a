// What a module holds, as a panel builder wants to know it: its linkage, each gauge's header,
// size, element chain (kinds, bitmaps, flags, what each reads, failure lists), mouse areas
// (rectangles, cursors, help ids, buttons, events) and bitmaps; for one gauge, on request,
// what one frame of it reads and writes (tokens, named variables, events, sounds) and what a
// click of each mouse area sends, each on a frame of its own. Readable
// text, or JSON lines (one record a line) for tools.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>

#include "gauge_model/gauge_model.h"

namespace sim {

class Host;

struct InspectRequest {
    std::string module;
    std::string gauge;  // empty: every gauge of the module
    bool json = false;
    bool trace = false;  // one gauge only: what one frame of it reads and writes
};

// The tokens an element's channels take their values from (none for a channel its callback
// computes alone).
void element_source_tokens(const Element& element, std::set<uint32_t>* tokens);

// Places the gauges asked for on `host` (a fresh one) and describes them to `out`; false with
// the reason when the module or gauge cannot be found.
bool inspect(const InspectRequest& request, Host& host, std::ostream& out, std::string* error);

}  // namespace sim

// Names for the simulation variables (tokens) and events the instruments use, taken from the
// roles the instruments give them: `airspeed` for token 0x3D, `com1_swap` for event 0x10344.
// Scripts accept a name wherever they take a token or an event id, and text output shows the
// name beside the number. The numbers stay the truth: a name is only another way to write one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct CatalogueName {
    uint32_t id;
    const char* name;     // lower snake case, unique among tokens and among events
    const char* meaning;  // what the instruments read it as, or send it for
};

const std::vector<CatalogueName>& token_names();
const std::vector<CatalogueName>& event_names();

// The name of a token or event, or nullptr when it has none.
const char* token_name(uint32_t token);
const char* event_name(uint32_t id);

// A token or event written as a number (0x3D, 61) or by its name (airspeed); false when it is
// neither.
bool parse_token(const std::string& text, uint32_t* token);
bool parse_event(const std::string& text, uint32_t* id);

// "0x3d airspeed", or "0x3d" alone for a number without a name: for text meant to be read.
std::string token_label(uint32_t token);
std::string event_label(uint32_t id);

}  // namespace sim

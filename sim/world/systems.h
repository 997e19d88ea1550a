// The outside systems the cockpit's generated gauges read by name: the electrics, engines, fuel,
// hydraulics, anti-ice and fire systems the annunciator panel watches, and the flight director
// and radio altimeter the attitude director indicators follow. In the simulator other gauges of
// the aircraft publish these; here the host keeps them published at the values of this table,
// and scenarios (keep, publish) and the viewer set them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace sim {

class Host;

struct OutsideSystem {
    const char* name;
    uint32_t running;  // both engines running, systems normal, flight director on
    uint32_t cold;     // cold and dark: nothing on
    bool kept;         // written again every frame; false: published once (the panel's counts)
    const char* meaning;
};

std::span<const OutsideSystem> outside_systems();

enum class SystemsState { Running, Cold };
bool systems_state_named(const std::string& word, SystemsState* state);

// Publishes every outside system's variable at the state's value and keeps the kept ones so.
void keep_outside_systems(Host& host, SystemsState state);

}  // namespace sim

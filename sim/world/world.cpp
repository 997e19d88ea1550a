/*
 * Builds the simulated aircraft's state and routes what happens to it. Construction gives the
 * slots their catalogue types and starting values, then lets the instrument families register
 * their rules. After that on_event hands an event to the one rule for its id and advance_frame
 * runs the frame rules, and the rules read and write the slots through the header's accessors.
 * Those accessors turn to this code for tokens outside the table and for conversions between
 * doubles and 32-bit words.
 */
#include "sim/world/world.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace sim {

World::World() : dense_(kSimulatorTokens + kOwnTokens), event_table_(kTableEvents, nullptr) {
    // A token nobody catalogued reads as the double 0.
    for (Slot& s : dense_) {
        s.type = TokenType::Number;
        std::memset(&s.value, 0, sizeof s.value);
    }
    // This pass must follow the one above, which would otherwise reset the catalogued types and
    // values.
    for (const TokenInfo& info : token_catalogue()) {
        Slot& s = slot_for(info.token);
        s.type = info.type;
        std::memset(&s.value, 0, sizeof s.value);
        if (info.type == TokenType::Integer) {
            s.value.integer = static_cast<int32_t>(info.initial);
        } else {
            s.value.number = info.initial;
        }
    }
    // The order of these calls is the order in which frame rules run, and if two families claim
    // one event id the later call wins. Starting values are already in place when they run.
    add_radio_rules(*this);
    add_standalone_rules(*this);
    add_engine_rules(*this);
    add_engine_air_rules(*this);
    add_generated_gauge_rules(*this);
    add_autopilot_rules(*this);
    add_flight_rules(*this);
    add_systems_rules(*this);
    add_attitude_rules(*this);
    add_navigation_rules(*this);
}

// Adding more tokens never moves an existing slot, since unordered_map keeps references to its
// elements valid through a rehash. Addresses handed out by slot() rely on that.
World::Slot& World::sparse_slot(uint32_t token) {
    auto it = tokens_.find(token);
    if (it != tokens_.end()) return it->second;
    Slot& s = tokens_[token];
    s.type = TokenType::Number;  // a token nobody catalogued reads as the double 0
    std::memset(&s.value, 0, sizeof s.value);
    return s;
}

// Looks the token up without creating it, unlike sparse_slot, so asking for a type leaves the map
// unchanged.
TokenType World::type_of(uint32_t token) const {
    const uint32_t i = table_index(token);
    if (i != kNotInTable) return dense_[i].type;
    auto it = tokens_.find(token);
    return it == tokens_.end() ? TokenType::Number : it->second.type;
}

int32_t World::integer_of(double v) {
    // Casting a double that does not fit is undefined, so it is caught first. The bounds lie one
    // beyond the range because the cast truncates: 2147483647.9 still gives 2147483647. NaN fails
    // both comparisons and gives 0.
    if (!(v > std::numeric_limits<int32_t>::min() - 1.0 &&
          v < std::numeric_limits<int32_t>::max() + 1.0)) {
        return 0;
    }
    return static_cast<int32_t>(v);
}

void World::set_word(Slot& s, double value) {
    // Out-of-range or NaN values do not fit a 32-bit word: they read as 0.
    const bool fits = value > -2147483649.0 && value < 4294967296.0;
    const double whole = fits ? std::trunc(value) : 0.0;
    std::memset(&s.value, 0, sizeof s.value);
    // Negative values pass through int32_t because a negative double has no defined cast to
    // unsigned. Thus -1 and 4294967295 both store the word 0xFFFFFFFF.
    s.value.word = whole < 0 ? static_cast<uint32_t>(static_cast<int32_t>(whole))
                             : static_cast<uint32_t>(whole);
}

void World::add_event_rule(uint32_t event_id, EventRule rule) {
    // The subtraction is unsigned, so an id below 0x10000 wraps to a huge number and goes to the
    // map. 0x100AA becomes index 0xAA.
    if (event_id - kFirstEvent < kTableEvents) {
        event_table_[event_id - kFirstEvent] = rule;
    } else {
        event_rules_[event_id] = rule;
    }
}

bool World::on_event(uint32_t event_id, uint32_t parameter) {
    EventRule rule = nullptr;
    if (event_id - kFirstEvent < kTableEvents) {
        rule = event_table_[event_id - kFirstEvent];
    } else if (auto it = event_rules_.find(event_id); it != event_rules_.end()) {
        rule = it->second;
    }
    if (rule == nullptr) return false;
    rule(*this, parameter);
    return true;
}

void World::advance_frame() {
    // Rules run one after another on the same slots, so a rule sees what earlier ones wrote in
    // this frame.
    for (FrameRule rule : frame_rules_) rule(*this, kFrameSeconds);
}

int32_t packed_to_int(uint32_t packed) {
    int32_t value = 0;
    // Takes the highest digit first: 0x1895 becomes 1, 18, 189, 1895. Eight digits give at most
    // 99999999, which fits int32_t.
    for (int shift = 28; shift >= 0; shift -= 4) value = value * 10 + ((packed >> shift) & 0xF);
    return value;
}

uint32_t int_to_packed(int32_t value) {
    uint32_t packed = 0;
    // Takes the lowest digit first, so 1895 gives 0x1895. Zero and negative values give 0, and
    // beyond eight digits only the lowest eight are kept.
    for (int shift = 0; shift < 32 && value > 0; shift += 4, value /= 10) {
        packed |= static_cast<uint32_t>(value % 10) << shift;
    }
    return packed;
}

}  // namespace sim

// The stand-in simulation: simulation variables by token, failure systems, and the rules by
// which the simulated aircraft answers the events the gauges send. Each instrument family adds
// its own rules in a file of this folder and lists its registration in world.cpp.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/panel_host.h"
#include "sim/world/memory.h"

namespace sim {

// How a token's value sits in the 8-byte slot.
enum class TokenType {
    Number,   // a double
    Integer,  // a 32-bit integer in the first four bytes: packed decimal, flags
};

struct TokenInfo {
    uint32_t token;
    TokenType type;
    double initial;
    const char* meaning;
};

class World;
using EventRule = void (*)(World& world, uint32_t parameter);
using FrameRule = void (*)(World& world, double seconds);

// One second of the panel is 18 frames, the simulator's gauge update rate.
inline constexpr double kFrameSeconds = 1.0 / 18.0;

class World {
public:
    // The simulator's own tokens are the numbers below this.
    static constexpr uint32_t kSimulatorTokens = 0x400;

    World();

    TokenType type_of(uint32_t token) const;
    // The accessors are inline: a rule names its tokens by constants, so that a read of one of
    // the table's tokens comes down to the slot's type and value.
    double number(uint32_t token) {
        const Slot& s = slot_for(token);
        return s.type == TokenType::Integer ? s.value.integer : s.value.number;
    }
    int32_t integer(uint32_t token) {
        const Slot& s = slot_for(token);
        return s.type == TokenType::Integer ? s.value.integer : integer_of(s.value.number);
    }
    // Sets a token from a number; integer tokens take the number truncated toward zero.
    void set(uint32_t token, double value) {
        Slot& s = slot_for(token);
        if (s.type == TokenType::Integer) {
            set_word(s, value);
        } else {
            s.value.number = value;
        }
    }
    void set_integer(uint32_t token, int32_t value) {
        Slot& s = slot_for(token);
        if (s.type == TokenType::Integer) {
            std::memset(&s.value, 0, sizeof s.value);
            s.value.integer = value;
        } else {
            s.value.number = value;
        }
    }
    // Stable storage of a token's slot, for the value address of a binding.
    VarValue* slot(uint32_t token) { return &slot_for(token).value; }
    // The same, with how the value sits in it, in one look-up.
    VarValue* slot(uint32_t token, TokenType* type) {
        Slot& s = slot_for(token);
        *type = s.type;
        return &s.value;
    }

    void fail(uint32_t system) { failed_.insert(system); }
    void repair(uint32_t system) { failed_.erase(system); }
    bool failed(uint32_t system) const { return failed_.count(system) != 0; }
    bool any_failed() const { return !failed_.empty(); }

    // The simulation acts on an event; returns false when no rule knows the id.
    bool on_event(uint32_t event_id, uint32_t parameter);
    // Advances the simulated aircraft by one frame.
    void advance_frame();

    // A later rule for the same id replaces the earlier one.
    void add_event_rule(uint32_t event_id, EventRule rule);
    void add_frame_rule(FrameRule rule) { frame_rules_.push_back(rule); }

    // What the world's own models remember between frames, field by field.
    WorldMemory& memory() { return memory_; }

    // Named scratch values, for a rule that keeps something no model's memory has a field for.
    double& model(std::string_view key) {
        auto it = model_.find(key);
        return it != model_.end() ? it->second : model_.emplace(std::string(key), 0.0).first->second;
    }

private:
    struct Slot {
        TokenType type;
        VarValue value;
    };
    // The simulator's tokens and the world's own lie in two short ranges, held in one table
    // by index; any other token a gauge or a scenario names goes in the map on first use.
    static constexpr uint32_t kOwnFirst = 0xA200, kOwnTokens = 0x100;
    static constexpr uint32_t kNotInTable = ~0u;
    static uint32_t table_index(uint32_t token) {
        if (token < kSimulatorTokens) return token;
        if (token - kOwnFirst < kOwnTokens) return kSimulatorTokens + (token - kOwnFirst);
        return kNotInTable;
    }
    Slot& slot_for(uint32_t token) {
        const uint32_t i = table_index(token);
        return i != kNotInTable ? dense_[i] : sparse_slot(token);
    }
    Slot& sparse_slot(uint32_t token);
    // A double token read as an integer, and a number written into an integer token.
    static int32_t integer_of(double v);
    static void set_word(Slot& s, double value);

    std::vector<Slot> dense_;  // sized once, so that a binding's slot never moves
    std::unordered_map<uint32_t, Slot> tokens_;
    std::set<uint32_t> failed_;
    // The simulator's events (from 0x10000) by index, any other id in the map.
    static constexpr uint32_t kFirstEvent = 0x10000, kTableEvents = 0x400;
    std::vector<EventRule> event_table_;
    std::unordered_map<uint32_t, EventRule> event_rules_;
    std::vector<FrameRule> frame_rules_;
    // Looked up by name without making a string of the name.
    struct ModelNameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, double, ModelNameHash, std::equal_to<>> model_;
    WorldMemory memory_;
};

// The tokens the world knows, with their types and starting values.
const std::vector<TokenInfo>& token_catalogue();

// Registrations of each instrument family's rules (one per file of this folder).
void add_radio_rules(World& world);
void add_standalone_rules(World& world);  // trim, autopilot off, landing gear
void add_engine_rules(World& world);
void add_engine_air_rules(World& world);  // ram-air temperature, altitude input
void add_generated_gauge_rules(World& world);
void add_autopilot_rules(World& world);
void add_flight_rules(World& world);  // time of day, airspeeds, ground speed
void add_systems_rules(World& world);   // wing anti-ice, doors
void add_attitude_rules(World& world);  // pitch, bank, slip, turn, radio altitude
void add_navigation_rules(World& world);  // ADF tuning, courses, stations, position

// Packed-decimal helpers shared by the radio rules: four bits a digit.
int32_t packed_to_int(uint32_t packed);
uint32_t int_to_packed(int32_t value);

}  // namespace sim

// The world's tables: the simulator's tokens and the world's own in a table by index, any other
// token in a map, a binding holding a slot's address for the life of the world; the simulator's
// events' rules by index too, any other id's in a map.
#include <gtest/gtest.h>

#include <vector>

#include "sim/world/world.h"

namespace {

// Tokens on both sides of each edge of the table, and far from it.
constexpr uint32_t kEdges[] = {0x0, 0x3FF, 0x400, 0x401, 0xA1FF, 0xA200,
                               0xA2FF, 0xA300, 0x12345, 0xFFFFFFFF};

TEST(WorldTokens, EveryTokenHasStorageOfItsOwn) {
    sim::World w;
    for (uint32_t token : kEdges) {
        EXPECT_EQ(w.type_of(token), sim::TokenType::Number) << std::hex << token;
        EXPECT_EQ(w.number(token), 0) << "uncatalogued reads as 0: " << std::hex << token;
    }
    for (size_t i = 0; i < std::size(kEdges); ++i) w.set(kEdges[i], 100.5 + i);
    for (size_t i = 0; i < std::size(kEdges); ++i) {
        EXPECT_EQ(w.number(kEdges[i]), 100.5 + i) << std::hex << kEdges[i];
    }
    // Catalogued tokens keep their types and first values, in both ranges of the table.
    EXPECT_EQ(w.type_of(0x17), sim::TokenType::Integer);
    EXPECT_EQ(w.integer(0x17), 0x1895);
    EXPECT_EQ(w.number(0xA220), -60);
    EXPECT_EQ(w.integer(0xA211), 0x1390);
}

TEST(WorldTokens, ABindingsSlotStaysPutWhileOtherTokensArrive) {
    sim::World w;
    sim::TokenType type = sim::TokenType::Number;
    VarValue* com1 = w.slot(0x17, &type);
    EXPECT_EQ(type, sim::TokenType::Integer);
    std::vector<VarValue*> slots;
    for (uint32_t token : kEdges) slots.push_back(w.slot(token));
    // Enough new tokens beyond the table to make the map grow several times.
    for (uint32_t token = 0x100000; token < 0x100000 + 5000; ++token) w.set(token, token);
    w.set_integer(0x17, 0x2000);
    EXPECT_EQ(w.slot(0x17), com1);
    EXPECT_EQ(com1->integer, 0x2000);
    for (size_t i = 0; i < std::size(kEdges); ++i) {
        w.set(kEdges[i], 7.25 + i);
        EXPECT_EQ(w.slot(kEdges[i]), slots[i]) << std::hex << kEdges[i];
        EXPECT_EQ(slots[i]->number, 7.25 + i) << std::hex << kEdges[i];
    }
}

TEST(WorldEvents, EachIdFindsItsOwnRuleInAndBeyondTheTable) {
    sim::World w;
    w.add_event_rule(0x103FF, [](sim::World& world, uint32_t p) { world.set(0x400, p); });
    w.add_event_rule(0x10400, [](sim::World& world, uint32_t p) { world.set(0x401, p); });
    w.add_event_rule(0xFFFF, [](sim::World& world, uint32_t p) { world.set(0x402, p); });
    struct Case {
        uint32_t event, token;
    } cases[] = {{0x103FF, 0x400}, {0x10400, 0x401}, {0xFFFF, 0x402}};
    for (const Case& c : cases) {
        for (const Case& any : cases) w.set(any.token, 0);
        EXPECT_TRUE(w.on_event(c.event, 7)) << std::hex << c.event;
        for (const Case& any : cases) {
            EXPECT_EQ(w.number(any.token), any.token == c.token ? 7 : 0) << std::hex << c.event;
        }
    }
    for (uint32_t unknown : {0x0u, 0x10000u, 0x103FEu, 0x10401u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(w.on_event(unknown, 1)) << std::hex << unknown;
    }
    // A later rule replaces the earlier: the autopilot's master off replaces the standalone one.
    w.add_event_rule(0x103FF, [](sim::World& world, uint32_t) { world.set(0x400, -1); });
    w.on_event(0x103FF, 7);
    EXPECT_EQ(w.number(0x400), -1);
}

}  // namespace

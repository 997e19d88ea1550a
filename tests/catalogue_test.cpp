// The catalogue of names for simulation variables and events: one name per number and one
// number per name, names a script can carry, and a name for every token the world knows.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "sim/catalogue.h"
#include "sim/json.h"
#include "sim/world/world.h"

namespace {

void expect_one_to_one(const std::vector<sim::CatalogueName>& names) {
    std::set<uint32_t> ids;
    std::set<std::string> seen;
    for (const sim::CatalogueName& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_TRUE(ids.insert(n.id).second) << "a second name for " << sim::hex(n.id);
        EXPECT_TRUE(seen.insert(n.name).second) << "a name given twice";
        const std::string name = n.name;
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(name[0]))) << "a name starts with a letter";
        for (char c : name) {
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) ||
                        std::isdigit(static_cast<unsigned char>(c)) || c == '_');
        }
        EXPECT_NE(*n.meaning, '\0');
    }
}

TEST(Catalogue, EveryNameStandsForOneNumberAndEveryNumberHasOneName) {
    expect_one_to_one(sim::token_names());
    expect_one_to_one(sim::event_names());
}

TEST(Catalogue, EveryTokenTheWorldTypesHasAName) {
    for (const sim::TokenInfo& t : sim::token_catalogue()) {
        EXPECT_NE(sim::token_name(t.token), nullptr)
            << sim::hex(t.token) << " (" << t.meaning << ") needs a name in sim/catalogue.cpp";
    }
}

TEST(Catalogue, TokensAndEventsAreReadByNameOrNumber) {
    struct Case {
        const char* text;
        bool event;
        bool ok;
        uint32_t id;
    } cases[] = {
        {"airspeed", false, true, 0x3D},
        {"0x3D", false, true, 0x3D},
        {"61", false, true, 61},
        {"0x999", false, true, 0x999},  // a number needs no name
        {"Airspeed", false, false, 0},  // names are written as catalogued
        {"com1_swap", false, false, 0},  // an event is no token
        {"com1_swap", true, true, 0x10344},
        {"0x10344", true, true, 0x10344},
        {"0x1FFFFFFFF", true, false, 0},
        {"", true, false, 0},
        {"-1", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        uint32_t id = 0;
        EXPECT_EQ(c.event ? sim::parse_event(c.text, &id) : sim::parse_token(c.text, &id), c.ok);
        EXPECT_EQ(id, c.ok ? c.id : 0u);
    }
    EXPECT_EQ(sim::token_label(0x3D), "0x3D airspeed");
    EXPECT_EQ(sim::event_label(0x999), "0x999");
}

}  // namespace

// What a scenario checks for its writer: expectations that fail the run saying what they wanted
// and got, tokens and events by their catalogued names, warnings for lines that are read but
// look wrong, and a broken panel's own lines reported once each.
#include <gtest/gtest.h>

#include <string>

#include "sim/scenario.h"
#include "tests/panel_fixture.h"
#include "tests/temp_folder.h"

namespace {

constexpr const char* kRadio =
    "gauge tavel!rcomm1\n"
    "set com1_active 0x1895\n"
    "set com1_standby 0x2150\n"
    "frames 1\n"
    "click rcomm1 232 79\n"
    "frames 1\n";

TEST(ScenarioChecks, ExpectationsThatHoldLetTheRunPass) {
    const test::ScenarioRun r = test::run_scenario(std::string(kRadio) +
                                                   "expect token com1_standby 0x2250\n"
                                                   "expect state rcomm1 2 text 122.500\n"
                                                   "expect event com1_whole_up 1\n"
                                                   "expect no event com1_swap\n");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.error, "");
}

// Every expectation that does not hold is told, with its line; the run goes to its end first.
TEST(ScenarioChecks, ExpectationsThatDoNotHoldFailTheRunWithTheirLines) {
    const test::ScenarioRun r = test::run_scenario(std::string(kRadio) +
                                                   "expect token com1_standby 0x2150\n"
                                                   "expect event com1_swap\n"
                                                   "note still running\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error,
              "s.txt:7: expected token 0x269 com1_standby 8528, got 0x2250 (8784)\n"
              "s.txt:8: expected event 0x10344 com1_swap, got none");
    EXPECT_NE(r.out.find("still running"), std::string::npos) << "the run went to its end";
}

TEST(ScenarioChecks, TokensAndEventsAreWrittenByNameOrNumber) {
    const test::ScenarioRun r = test::run_scenario("gauge tavel!rcomm1\n"
                                                   "set airspeed 250\n"
                                                   "set com1_active 0x1895\n"
                                                   "set 0x269 0x2150\n"
                                                   "key com1_swap\n"
                                                   "frames 1\n"
                                                   "print token airspeed\n"
                                                   "print token com1_active\n");
    ASSERT_TRUE(r.ok) << r.error;
    // The output keeps its numbers; the swap went through the world's radio rule.
    EXPECT_NE(r.out.find(R"({"frame":1,"token":"0x3D","value":250})"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(R"({"frame":1,"token":"0x17","value":"0x2150"})"), std::string::npos) << r.out;
    struct Case {
        const char* line;
        const char* error;
    } refused[] = {
        {"set airspeeed 250\n", "s.txt:1: bad token 'airspeeed' (a number or a catalogued name)"},
        {"key com1_swapp\n", "s.txt:1: bad event 'com1_swapp' (a number or a catalogued name)"},
        {"print token nothing\n", "s.txt:1: bad token 'nothing'"},
        {"expect state rcomm1 2 text x\n", "s.txt:1: no gauge 'rcomm1' placed before this line"},
        {"expect sound\n", "s.txt:1: expected: expect sound <file>"},
    };
    for (const Case& c : refused) {
        const test::ScenarioRun bad = test::run_scenario(c.line);
        EXPECT_FALSE(bad.ok);
        EXPECT_EQ(bad.error.rfind(c.error, 0), 0u) << bad.error;
    }
}

// Lines that are read and run, but most likely not what was meant. The radio head is 310 by
// 140; its strings fail with system 20.
TEST(ScenarioChecks, WhatLooksWrongIsWarnedAbout) {
    struct Case {
        const char* line;
        const char* warning;  // "" for none
    } cases[] = {
        {"set 0x999 1", "s.txt:2: warning: token 0x999 is in no catalogue: no gauge may read it (a typo?)"},
        {"print token 0x998", "s.txt:2: warning: token 0x998 is in no catalogue"},
        {"expect token 0x997 0", "s.txt:2: warning: token 0x997 is in no catalogue"},
        {"set 0x3D 1", ""},
        {"click rcomm1 400 20", "s.txt:2: warning: the click at 400,20 lies outside rcomm1 (310x140)"},
        {"click rcomm1 -1 20", "s.txt:2: warning: the click at -1,20 lies outside rcomm1"},
        {"click rcomm1 309 139", ""},
        {"fail 7", "s.txt:2: warning: no element on the panel lists failure system 7 (they list: 20)"},
        {"fail 20", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const test::ScenarioRun r = test::run_scenario(std::string("gauge tavel!rcomm1\n") + c.line + "\n");
        EXPECT_TRUE(r.ok) << r.error;
        if (*c.warning == '\0') {
            EXPECT_TRUE(r.warnings.empty()) << r.warnings[0];
        } else {
            ASSERT_EQ(r.warnings.size(), 1u);
            EXPECT_EQ(r.warnings[0].rfind(c.warning, 0), 0u) << r.warnings[0];
        }
    }
}

// A panel's broken lines are told with the panel's own file and lines, once each, every one.
TEST(ScenarioChecks, ABrokenPanelIsToldByItsOwnLines) {
    test::TempFolder folder("scenario_panel");
    const std::string cfg = folder.write("p1.cfg", "[Window00]\ngauge00=tavel rcomm1, 1, 2\ngauge01=a!b, 1, x\n");
    sim::Script script;
    std::string error;
    EXPECT_FALSE(sim::parse_script("panel p1.cfg\n", (folder.path / "s.txt").string(), &script, &error));
    const std::string at = folder.path.string() + "/p1.cfg";  // as the script's line names it
    EXPECT_EQ(error, at + ":2: expected module!gauge, x, y[, w[, h]], got 'tavel rcomm1, 1, 2'\n" + at +
                         ":3: bad number 'x'");
}

}  // namespace

// The version-610 gauge form of the standalone modules as the host sees it: the module records,
// the routines and the services each one calls, in order.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "panel_fixture.h"
#include "sim/scenario.h"

namespace {

using test::Panel;

// Drives the standalone gauge modules through the host and compares what the host recorded with a
// table. A row of kForms feeds three parameterized tests: one loads the module and reads its
// header, one places the gauge, runs it and removes it while the services are traced, and one
// walks its mouse table. The trace belongs to the host and is emptied by calls_of, so a phase has
// to be collected before the next one begins. The tests on StandaloneHost then cover several
// placements and placing anew, and the last test runs the bundled demo.
struct Call {
    const char* call;
    uint32_t value;
    const char* name = nullptr;  // the named-variable services
};

// Trailing lists left out of a row are empty vectors, which here means that no such calls are
// expected. The torv row stops after three empty lists and so also expects nothing published or
// withdrawn.
struct FormCase {
    // Also becomes the suffix of the test's name, so it has to be unique among the rows and made
    // of letters, digits and underscores.
    const char* module;
    const char* gauge;
    uint32_t width_mm;
    uint32_t elements;
    std::vector<Call> install;     // the services install calls, after install_elements
    std::vector<Call> initialize;  // after initialize_elements
    std::vector<Call> update;      // after update_elements (element callbacks' own refreshes first)
    std::vector<Call> published;   // after register_mouse_rects
    std::vector<Call> withdrawn;   // after unregister_mouse_rects
};
// GoogleTest finds this overload by argument-dependent lookup and prints the module for a failing
// parameter in place of its raw bytes.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.module; }

// The lists are compared element by element, so order and repeats both count. The vesk row
// initializes eleven variables but expects fifteen refreshes, because 0x51 is refreshed four times
// and 0x2B twice. gear_lights is the one row whose init_var comes during install instead of
// initialize.
const FormCase kForms[] = {
    {"torv", "torv", 57, 2, {}, {}, {}},
    {"gear_lights", "gear_lights", 226, 4, {{"init_var", 0x14B}}, {}, {{"refresh_var", 0x14B}}},
    {"suitcase", "suitcase", 100, 2, {},
     {{"init_var", 0x13E}, {"init_var", 0x67}},
     {{"refresh_var", 0x67}, {"refresh_var", 0x13E}}},
    {"vesk", "TAVEL VESK by Quill(c)", 441, 22, {},
     {{"init_var", 0x51}, {"init_var", 0x2E}, {"init_var", 0x31}, {"init_var", 0x2B},
      {"init_var", 0x87}, {"init_var", 0xAA}, {"init_var", 0x1F}, {"init_var", 0x23},
      {"init_var", 0x2C}, {"init_var", 0x3C}, {"init_var", 0x27}},
     // the TO/FROM arrow, the deviation bar's rotation and the heading marker read the heading
     {{"refresh_var", 0x51}, {"refresh_var", 0x2B}, {"refresh_var", 0x51}, {"refresh_var", 0x51},
      {"refresh_var", 0x27}, {"refresh_var", 0x51}, {"refresh_var", 0x2E}, {"refresh_var", 0x31},
      {"refresh_var", 0x2B}, {"refresh_var", 0x87}, {"refresh_var", 0xAA}, {"refresh_var", 0x1F},
      {"refresh_var", 0x23}, {"refresh_var", 0x2C}, {"refresh_var", 0x3C}},
     {{"register_named_var", 19, "ADF1ACTIVE"},
      {"register_named_var", 19, "ADF2ACTIVE"},
      {"register_named_var", 17, "HDGONNAVACT"}},
     {{"unregister_named_var", 0, "ADF1ACTIVE"},
      {"unregister_named_var", 0, "ADF2ACTIVE"},
      {"unregister_named_var", 0, "HDGONNAVACT"}}},
    // the white pointer reads the ADF flags, then (no flag set) the heading
    {"wexa_bearing", "wexa_bearing", 160, 4, {}, {{"init_var", 0x51}, {"init_var", 0x2E}},
     {{"refresh_var", 0x2E}, {"refresh_var", 0x51}}},
};

class StandaloneForm : public Panel, public ::testing::WithParamInterface<FormCase> {
protected:
    // Turns the trace gathered since it was last emptied into text lines, then empties it. Calling
    // it twice for one phase would give an empty second list. A call recorded for another gauge is
    // reported but still listed, so the comparison that follows shows where it fell.
    std::vector<std::string> calls_of(const std::string& gauge) {
        std::vector<std::string> out;
        for (const sim::ServiceCall& c : host->service_calls()) {
            EXPECT_EQ(c.gauge, gauge) << c.call;
            out.push_back(c.call + " " + std::to_string(c.value) +
                          (c.name.empty() ? "" : " " + c.name));
        }
        // Has to come after the loop, which reads the records by reference.
        host->clear_service_calls();
        return out;
    }
};

// Builds an expected entry in the same layout as calls_of, so the two must change together. Values
// are printed in decimal and a zero is still written: ("init_var", 0x14B) gives "init_var 331" and
// ("query") gives "query 0".
std::string line(const char* call, uint32_t value = 0, const char* name = nullptr) {
    return std::string(call) + " " + std::to_string(value) + (name ? std::string(" ") + name : "");
}

TEST_P(StandaloneForm, ExportsLinkageVersionZeroWithOneGauge) {
    std::string error;
    // Loading without placing leaves the header as the module exports it, before a routine has
    // run.
    sim::LoadedModule* m = host->load_module(GetParam().module, &error);
    ASSERT_NE(m, nullptr) << error;
    test::expect_module_exports(*m, 0);

    GaugeHeader* header = m->linkage->gauges[0];
    ASSERT_NE(header, nullptr);
    // A null second entry ends the gauge list after the first.
    EXPECT_EQ(m->linkage->gauges[1], nullptr) << "one gauge only";
    EXPECT_EQ(header->version, 610u);
    EXPECT_STREQ(header->name, GetParam().gauge);
    EXPECT_EQ(header->width_mm, GetParam().width_mm);
    // With no single callback, the work falls to the seven routines checked below, and each of
    // them must be present.
    EXPECT_EQ(header->callback, nullptr);
    EXPECT_EQ(header->mouse_rects, nullptr) << "a version-610 gauge registers its table";
    const GaugeRoutines& r = header->routines;
    for (GaugeRoutineFn fn : {r.query, r.install, r.initialize, r.update, r.generate, r.draw, r.kill}) {
        EXPECT_NE(fn, nullptr);
    }
}

TEST_P(StandaloneForm, RoutinesCallTheHostServicesInOrder) {
    const FormCase& c = GetParam();
    // Tracing has to be on before the gauge is placed, or the query and install calls would be
    // missing from the first list.
    host->trace_services(true);
    sim::GaugeInstance& g = place(c.module, c.gauge);
    const uint32_t serial = g.serial;
    // Calls without a value are traced as 0, so a zero serial would make a passed serial look just
    // like none.
    ASSERT_NE(serial, 0u);

    // For gear_lights the finished list reads query, query_elements, install, install_elements,
    // init_var 331, install_mouse_rects, register_mouse_rects, initialize, initialize_elements,
    // generate, generate_elements. The install and generate pairs carry the placement's serial and
    // the other routine calls carry 0.
    std::vector<std::string> placing = {line("query"), line("query_elements"),
                                        line("install", serial), line("install_elements", serial)};
    for (const Call& k : c.install) placing.push_back(line(k.call, k.value, k.name));
    placing.insert(placing.end(), {line("install_mouse_rects"), line("register_mouse_rects")});
    // Named variables are published after the mouse table is registered and before initialize.
    for (const Call& k : c.published) placing.push_back(line(k.call, k.value, k.name));
    placing.insert(placing.end(), {line("initialize"), line("initialize_elements")});
    for (const Call& k : c.initialize) placing.push_back(line(k.call, k.value, k.name));
    placing.insert(placing.end(), {line("generate", serial), line("generate_elements", serial)});
    EXPECT_EQ(calls_of(c.gauge), placing);
    EXPECT_EQ(g.query_result, c.elements) << "the query routine hands back the host's answer";
    EXPECT_NE(g.mouse_rects, nullptr);
    EXPECT_EQ(g.mouse_rects, g.installed_rects) << "the table registered is the one installed";

    frames();
    std::vector<std::string> frame = {line("update"), line("update_elements")};
    // The refreshes fall between update_elements and draw, so drawing works from the values of the
    // same frame.
    for (const Call& k : c.update) frame.push_back(line(k.call, k.value, k.name));
    frame.insert(frame.end(), {line("draw"), line("draw_elements")});
    EXPECT_EQ(calls_of(c.gauge), frame);

    // The instance is not read past this point; the remaining checks use the trace alone.
    host->remove_gauge(c.gauge);
    std::vector<std::string> killing = {line("kill"), line("unregister_mouse_rects")};
    // Named variables are withdrawn after the mouse table and before the elements are killed.
    for (const Call& k : c.withdrawn) killing.push_back(line(k.call, k.value, k.name));
    killing.push_back(line("kill_elements"));
    EXPECT_EQ(calls_of(c.gauge), killing);
}

TEST_P(StandaloneForm, TheMouseTableOpensWithTheWholeGaugeAndCloses) {
    const sim::GaugeInstance& g = place(GetParam().module, GetParam().gauge);
    const MouseRect* table = g.mouse_rects;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table[0].kind, 1u);
    EXPECT_EQ(table[0].width, 0);
    EXPECT_EQ(table[0].cursor, -1);
    EXPECT_EQ(table[0].function, nullptr);
    // Steps over the entries of kind 2, of which there may be none, and stops at the first other
    // kind, which must be the closing 3.
    const MouseRect* r = table + 1;
    while (r->kind == 2) ++r;
    EXPECT_EQ(r->kind, 3u);
}

// The suffix comes from the module and not the gauge, since "TAVEL VESK by Quill(c)" holds spaces
// and brackets that a test name may not.
INSTANTIATE_TEST_SUITE_P(EveryModule, StandaloneForm, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.module); });

// A separate fixture without a parameter, because TEST_F cannot be used with a parameterized one.
class StandaloneHost : public Panel {};

// Two placements of one gauge share its chain; each routine must speak for its own placement.
TEST_F(StandaloneHost, EachPlacementOfAGaugeGetsItsOwnValues) {
    std::string error;
    ASSERT_NE(host->add_gauge("torv", "torv", "captain", &error), nullptr) << error;
    // The first placement runs a frame at zero before the second exists, so the later 1000 shows
    // that it goes on being updated beside the newcomer.
    world().set(0x41, 0);
    frames();
    ASSERT_NE(host->add_gauge("torv", "torv", "first_officer", &error), nullptr) << error;
    // 1000 ft/min is about 5.08 m/s, and times 256 that is about 1300.69. The conversion factor
    // matters at a tolerance of 1e-9: using 0.3048 here would shift the value by about 0.16
    // ft/min.
    world().set(0x41, 1000.0 / 60 * 0.3048484 * 256);  // 1000 ft/min
    frames();
    const auto& captain = host->gauge("captain")->states.at(1);
    const auto& fo = host->gauge("first_officer")->states.at(1);
    EXPECT_NEAR(captain.value, 1000, 1e-9);
    EXPECT_NEAR(fo.value, 1000, 1e-9);
    EXPECT_TRUE(fo.has_angle);
    EXPECT_TRUE(fo.drawn);
}

TEST_F(StandaloneHost, RemovingOnePlacementLeavesTheOtherClickable) {
    std::string error;
    sim::GaugeInstance* left = host->add_gauge("suitcase", "suitcase", "left", &error);
    sim::GaugeInstance* right = host->add_gauge("suitcase", "suitcase", "right", &error);
    ASSERT_NE(left, nullptr) << error;
    ASSERT_NE(right, nullptr) << error;
    // The placement added first is the one removed, so the click below relies on the other still
    // having its mouse table.
    host->remove_gauge("left");
    EXPECT_TRUE(host->click(*right, 40, 90, sim::Button::Left));
    EXPECT_EQ(new_events().size(), 1u);
}

TEST_F(StandaloneHost, KilledAndPlacedAgainTheTableIsRegisteredAgain) {
    sim::GaugeInstance& g = place("suitcase", "suitcase");
    ASSERT_TRUE(host->click(g, 40, 90, sim::Button::Left));
    host->remove_gauge("suitcase");
    // Uses the reference returned by the new placement, since the earlier one belongs to the
    // removed gauge.
    sim::GaugeInstance& again = place("suitcase", "suitcase");
    EXPECT_TRUE(host->click(again, 40, 90, sim::Button::Left)) << "placed anew it registers again";
}

// The bundled demo flies the standalone instruments: the needle moves, the gear cycles, the
// suitcase sends its trim and the disengage, a published "ADF1ACTIVE" brings the radio
// indicator's first pointer to the bearing, its knob turns the heading marker, and the radio
// magnetic indicator's white pointer is worked out.
TEST(StandaloneDemo, BundledScenarioShowsTheStandaloneInstruments) {
    sim::Host host({test::gauges_dir(), ""});
    std::string shown;
    ASSERT_TRUE(test::run_demo(host, &shown));
    // Each fragment is searched for in the whole output on its own, so the order of the demo's
    // lines does not matter. Adjacent literals without a comma join into one fragment, which ties
    // gauge, depth, bitmap and value to a single line.
    for (const char* expected : {"\"gauge\":\"torv\",\"depth\":1", "\"bitmap\":\"0x1703\"",
                                 "\"bitmap\":\"0x1900\"", "\"event\":\"0x100AA\"",
                                 "\"event\":\"0x100FF\"",
                                 "\"gauge\":\"TAVEL VESK by Quill(c)\",\"depth\":8,\"kind\":\"needle\","
                                 "\"bitmap\":\"0x2400\",\"drawn\":true,\"value\":135",
                                 "\"named\":\"ADF1ACTIVE\",\"value\":1",
                                 "\"token\":\"0x6B\",\"value\":45",
                                 "\"gauge\":\"wexa_bearing\",\"depth\":3,\"kind\":\"needle\","
                                 "\"bitmap\":\"0x4100\",\"drawn\":true,\"value\":765"}) {
        EXPECT_NE(shown.find(expected), std::string::npos) << expected;
    }
}

}  // namespace

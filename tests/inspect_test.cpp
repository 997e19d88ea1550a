// Inspecting a module as a panel builder would: one module of each family, described as text
// and as JSON lines, a gauge followed through one frame, and the refusals.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sim/host.h"
#include "sim/inspect.h"
#include "tests/panel_fixture.h"

namespace {

// What one inspection left behind. The output is kept whether or not it succeeded, so that a
// refusal can be checked for having written nothing.
struct Inspected {
    bool ok = false;
    std::string out;
    std::string error;
};

// Runs one inspection in a host of its own, so that no module or gauge placed for one case is
// there for the next. An empty gauge name stands for the module as a whole: the tavel case that
// gives none expects more than one gauge record.
Inspected inspect(const std::string& module, const std::string& gauge, bool json, bool trace) {
    sim::Host host({test::gauges_dir(), test::sim_folder()});
    std::ostringstream out;
    Inspected result;
    result.ok = sim::inspect({module, gauge, json, trace}, host, out, &result.error);
    result.out = out.str();
    return result;
}

// The last case asks for PELK_LOGO and expects the record of pelk_logo, so a gauge is found
// whatever the letter case it is asked for in.
TEST(Inspect, DescribesOneModuleOfEachFamily) {
    struct Case {
        const char* module;
        const char* gauge;
        bool json;
        // The pieces are searched for one by one, so their order in this list is not checked.
        // Literals with no comma between them join into one piece: the table's start line and area
        // 0 must therefore follow each other directly.
        std::vector<const char*> lines;  // each found in the output as written
    } cases[] = {
        {"tavel", "rcomm1", false,
         {"module tavel: file ", "gauge rcomm1: version 800, size 310x140, width_mm 100, elements 4",
          "  element 2: kind string, at 182,35, flags 0x4003 transparent erase, text callback, "
          "box 81x21, font Quartz, max_chars 7, failures system 20 blank",
          "  table start: covers the whole gauge, cursor none\n"
          "  area 0: rect 212,62 41x34, buttons 0x20200000 left repeat, cursor increase, sends "
          "calls its function",
          "  bitmap 0x1061: size 310x140"}},
        {"tavel", "", true,
         {R"({"record":"gauge","name":"apcontroller","version":800,)",
          R"({"record":"gauge","name":"bowtiereset2",)"}},
        {"torv", "", false,
         {"gauge torv: version 610, size 435x435", "query 2",
          "element 1: kind needle, bitmap 0x2000, at 214,218",
          "value 0x41 vertical_speed callback", "failures system 1 zero",
          "bitmap 0x2000: size 167x14"}},
        {"pelk_logo", "PELK_LOGO", true,
         {R"({"record":"module","name":"pelk_logo",)", R"("linkage_version":"0x800")",
          R"({"record":"gauge","name":"pelk_logo","version":800,"size":"273x163")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.module) + "!" + c.gauge);
        const Inspected r = inspect(c.module, c.gauge, c.json, false);
        ASSERT_TRUE(r.ok) << r.error;
        for (const char* line : c.lines) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
        // One record to a line: only the braces at both ends are looked at, the JSON itself is not
        // parsed.
        if (c.json) {
            std::istringstream lines(r.out);
            for (std::string l; std::getline(lines, l);) {
                EXPECT_TRUE(l.front() == '{' && l.back() == '}') << l;
            }
        }
    }
}

// A newline in a piece pins it to the edge of a line: a final 1 with a newline after it does not
// match 10, and frame 1 must fill its line. The last case names no gauge and is still traced,
// while tavel with its 40 gauges is refused that in the next test.
TEST(Inspect, TraceTellsWhatOneFrameReadsAndWrites) {
    struct Case {
        const char* module;
        const char* gauge;
        std::vector<const char*> lines;
    } cases[] = {
        // The autopilot with its master off keeps the simulator's lateral modes off each frame.
        {"tavel", "rcomm1",
         {"  click area 0 left: sends 0x10065 com1_whole_up 1\n",
          "  click area 4 left: sends 0x10344 com1_swap 1\n"}},
        {"tavel", "apcontroller",
         {"\nframe 1\n", "  reads 0x67 autopilot_master: value 0x0",
          "  reads 0x4B altimeter_setting: value 1013.25",
          "  sends 0x10116 autopilot_approach_off: parameter 1"}},
        // A generated module reads its tokens and binds names nobody publishes.
        {"pelk_ice_center", "", {"  reads 0x155 static_air_temperature: value 15",
                                 "  named windshield_anti_ice: bound_by_modules 1, published no, value 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        const Inspected r = inspect(c.module, c.gauge, false, true);
        ASSERT_TRUE(r.ok) << r.error;
        for (const char* line : c.lines) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }
}

// Each expected error is only the beginning of the message. The one for nosuch stops after the dot
// of the file name, which leaves the file's ending open.
TEST(Inspect, RefusesWhatItCannotFindOrFollow) {
    struct Case {
        const char* module;
        const char* gauge;
        bool trace;
        const char* error;
    } cases[] = {
        {"nosuch", "", false, "no module nosuch (nosuch."},
        {"torv", "dial", false, "module torv has no gauge 'dial' (its gauges: torv)"},
        {"tavel", "", true, "--trace follows one gauge, and tavel has 40: inspect tavel!<gauge> --trace"},
    };
    for (const Case& c : cases) {
        const Inspected r = inspect(c.module, c.gauge, false, c.trace);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        // The refusal must be decided before the first line is written.
        EXPECT_EQ(r.out, "") << "nothing half-described";
    }
}

}  // namespace

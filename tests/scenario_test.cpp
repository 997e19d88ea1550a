// Scenario scripts: what a malformed script says, and a short script end to end.
#include "sim/scenario.h"

#include <gtest/gtest.h>

#include <sstream>

#include "panel_fixture.h"

namespace {

TEST(ScenarioParse, MalformedLinesNameFileAndLine) {
    // Several cases sit at an edge. 0x1FFFFFFFF needs 33 bits and is refused for a 32-bit value,
    // as is -1 for keep. A second gauge without `as` takes the same id as the first and is
    // refused. The second forget in a row fails because the first one already ended the keeping.
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"gauge tavel!rcomm1\nfly away\n", "demo.txt:2: unknown command 'fly'"},
        {"gauge tavelrcomm1\n", "demo.txt:1: expected <module>!<gauge>"},
        {"# c\n\nset 0x17\n", "demo.txt:3: expected: set <token> <value>"},
        {"set 0x17 lots\n", "demo.txt:1: bad value 'lots'"},
        {"set -4 1\n", "demo.txt:1: bad token '-4'"},
        {"frames -1\n", "demo.txt:1: expected: frames"},
        {"click rcomm1 1 2\n", "demo.txt:1: no gauge 'rcomm1' placed before this line"},
        {"gauge tavel!rcomm1\nclick rcomm1 1 2 middle\n", "demo.txt:2: bad button 'middle'"},
        {"gauge tavel!rcomm1\nhold rcomm1 1 2 left\n", "demo.txt:2: expected: hold"},
        {"gauge tavel!rcomm1\ngauge tavel!rcomm1\n", "demo.txt:2: a gauge named 'rcomm1'"},
        {"publish weight 0x1FFFFFFFF\n", "demo.txt:1: bad 32-bit value"},
        {"print colours\n", "demo.txt:1: unknown print 'colours'"},
        {"fail 0\n", "demo.txt:1: expected: fail <system>"},
        {"gauge tavel!rcomm1 as\n", "demo.txt:1: expected: gauge <module>!<gauge> [as <id>]"},
        {"gauge as com1\n", "demo.txt:1: expected: gauge <module>!<gauge> [as <id>]"},
        {"gauge tavel! as com1\n", "demo.txt:1: expected <module>!<gauge>, got 'tavel!'"},
        {"keep anti_ice\n", "demo.txt:1: expected: keep <name> <value>"},
        {"keep anti_ice -1\n", "demo.txt:1: bad 32-bit value"},
        {"forget anti_ice\n", "demo.txt:1: 'anti_ice' is not kept before this line"},
        {"keep anti_ice 1\nforget anti_ice\nforget anti_ice\n", "demo.txt:3: 'anti_ice' is not"},
    };
    for (const Case& c : cases) {
        sim::Script script;
        std::string error;
        EXPECT_FALSE(sim::parse_script(c.script, "demo.txt", &script, &error)) << c.script;
        // Only the start of the message is compared, so the cases can leave out the tail of a long
        // one while file, line and first words stay fixed.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    }
}

// A gauge's name runs to " as <id>" or to the end of the line, spaces and all.
TEST(ScenarioParse, GaugeNamesMayHoldSpaces) {
    // The last ` as ` on the line separates name and id, so "Alias as is as v" gives the name
    // "Alias as is" and the id v. Blanks inside the name are kept as written, those around it are
    // dropped, and tabs count as blanks. Without `as` the id is the name itself, spaces included.
    struct Case {
        const char* line;
        const char* module;
        const char* gauge;
        const char* id;
    } cases[] = {
        {"gauge vesk!TAVEL VESK by Quill(c) as vesk", "vesk", "TAVEL VESK by Quill(c)", "vesk"},
        {"  gauge\tvesk!TAVEL  VESK \t as\tvesk  # two blanks kept", "vesk", "TAVEL  VESK", "vesk"},
        {"gauge vesk!TAVEL VESK", "vesk", "TAVEL VESK", "TAVEL VESK"},
        {"gauge vesk!Alias as is as v", "vesk", "Alias as is", "v"},
        {"gauge tavel!rcomm1 as com1", "tavel", "rcomm1", "com1"},
    };
    for (const Case& c : cases) {
        sim::Script script;
        std::string error;
        ASSERT_TRUE(sim::parse_script(c.line, "s.txt", &script, &error)) << error;
        // An ASSERT, since commands[0] is read next and must exist. One line must also give
        // exactly one command, with the trailing comment adding none.
        ASSERT_EQ(script.commands.size(), 1u);
        const sim::Command& g = script.commands[0];
        EXPECT_EQ(g.module, c.module) << c.line;
        EXPECT_EQ(g.gauge, c.gauge) << c.line;
        EXPECT_EQ(g.id, c.id) << c.line;
    }
}

TEST(ScenarioRun, AMissingModuleOrGaugeStopsBeforeAnythingRuns) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"note start\ngauge nosuch!rcomm1\n", "s.txt:2: no module nosuch (nosuch."},
        {"note start\ngauge tavel!rcomm9\n", "s.txt:2: module tavel has no gauge 'rcomm9' (its gauges: rcomm1, "},
        {"gauge tavel!TAVEL VESK by Quill(c) as vesk\n",
         "s.txt:1: module tavel has no gauge 'TAVEL VESK by Quill(c)' (its gauges: rcomm1, "},
    };
    for (const Case& c : cases) {
        sim::Host host({test::gauges_dir(), ""});
        sim::Script script;
        std::string error;
        // Parsing has to succeed here: the parser does not ask whether a module or gauge exists.
        // That is found by run_script, which has the host, and the error still carries the file
        // and line of the command.
        ASSERT_TRUE(sim::parse_script(c.script, "s.txt", &script, &error)) << error;
        std::ostringstream out;
        EXPECT_FALSE(sim::run_script(script, host, out, &error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
        // In the first two cases a note stands before the bad line, and its text would show up
        // here if the run had begun before all gauges were found.
        EXPECT_EQ(out.str(), "") << "nothing half-runs";
    }
}

TEST(ScenarioRun, TunesARadioAndPrintsWhatItShows) {
    // Tokens hold four digits of the frequency without its leading 1, so 0x1895 shows as 118.950.
    // The hold sends its event at the press in frame 1 and again in frames 2 and 3: three steps of
    // 0.025 take 118.000 to 118.075. The token keeps 0x1807, as the last digit has no place in it.
    const char* text =
        "gauge tavel!rcomm1 as com1   # the first radio\n"
        "set 0x17 0x1895\n"
        "set 0x269 0x1800\n"
        "frames 1\n"
        "print texts com1\n"
        "hold com1 278 80 left 2\n"
        "print events\n"
        "print texts com1\n"
        "fail 20\n"
        "frames 1\n"
        "print texts\n"
        "print token 0x269\n";
    sim::Host host({test::gauges_dir(), ""});
    sim::Script script;
    std::string error;
    ASSERT_TRUE(sim::parse_script(text, "s.txt", &script, &error)) << error;
    std::ostringstream out;
    ASSERT_TRUE(sim::run_script(script, host, out, &error)) << error;
    // After `fail 20` both texts are empty in frame 4, but the token still reads 0x1807: the
    // failure blanks what the gauge shows and leaves the tuned frequency alone.
    EXPECT_EQ(out.str(),
              "{\"frame\":1,\"gauge\":\"com1\",\"texts\":[\"118.950\",\"118.000\"]}\n"
              "{\"frame\":1,\"event\":\"0x10067\",\"parameter\":1}\n"
              "{\"frame\":2,\"event\":\"0x10067\",\"parameter\":1}\n"
              "{\"frame\":3,\"event\":\"0x10067\",\"parameter\":1}\n"
              "{\"frame\":3,\"gauge\":\"com1\",\"texts\":[\"118.950\",\"118.075\"]}\n"
              "{\"frame\":4,\"gauge\":\"com1\",\"texts\":[\"\",\"\"]}\n"
              "{\"frame\":4,\"token\":\"0x269\",\"value\":\"0x1807\"}\n");
}

// Runs a script on a fresh host; what it prints, or the error.
std::string run(const std::string& text) {
    const test::ScenarioRun r = test::run_scenario(text);
    // A failed script gives its error in place of the output, so the comparison in the calling
    // test fails and shows the reason.
    return r.ok ? r.out : r.error;
}

// The anti-ice gauges write 0 to their named variables at their first draw: a kept value comes
// back at the start of the next frame, a published one does not.
TEST(ScenarioRun, AKeptNamedVariableIsWrittenAgainEveryFrame) {
    // Frame 1 shows the gauge's own 0, written after the kept 1. In frame 2 the kept name is 1
    // again, while the published one stays 0. The publish of 7 and the keep of 9 each replace the
    // kept value and show one frame later. After forget, the second gauge is needed for a new
    // first draw: its 0 is still there two frames on, in frame 6, because nothing writes 9 back.
    EXPECT_EQ(run("keep windshield_anti_ice 1\n"
                  "publish windshield_anti_fog 1\n"
                  "gauge pelk_ice_center!pelk_ice_center as first\n"
                  "frames 1\n"
                  "print named windshield_anti_ice\n"
                  "frames 1\n"
                  "print named windshield_anti_ice\n"
                  "print named windshield_anti_fog\n"
                  "publish windshield_anti_ice 7\n"  // a publish of a kept name is kept
                  "frames 1\n"
                  "print named windshield_anti_ice\n"
                  "keep windshield_anti_ice 9\n"
                  "frames 1\n"
                  "print named windshield_anti_ice\n"
                  "forget windshield_anti_ice\n"
                  "gauge pelk_ice_right_2!pelk_ice_right_2 as second\n"
                  "frames 2\n"
                  "print named windshield_anti_ice\n"),
              "{\"frame\":1,\"named\":\"windshield_anti_ice\",\"value\":0}\n"
              "{\"frame\":2,\"named\":\"windshield_anti_ice\",\"value\":1}\n"
              "{\"frame\":2,\"named\":\"windshield_anti_fog\",\"value\":0}\n"
              "{\"frame\":3,\"named\":\"windshield_anti_ice\",\"value\":7}\n"
              "{\"frame\":4,\"named\":\"windshield_anti_ice\",\"value\":9}\n"
              "{\"frame\":6,\"named\":\"windshield_anti_ice\",\"value\":0}\n");
}

// Before the first frame a placed gauge reports its chain as placed: each element at its depth,
// of its kind and with its bitmap, none drawn yet.
TEST(ScenarioRun, StatesBeforeTheFirstFrameShowTheChainAsPlaced) {
    // Icons carry a value and a state, which stand at 0 and -1 until they are drawn. The static
    // image has neither, so its line ends after `drawn`.
    EXPECT_EQ(run("gauge gear_lights!gear_lights as gear\n"
                  "print states gear\n"),
              "{\"frame\":0,\"gauge\":\"gear\",\"depth\":0,\"kind\":\"static_image\",\"bitmap\":\"0x1000\",\"drawn\":false}\n"
              "{\"frame\":0,\"gauge\":\"gear\",\"depth\":1,\"kind\":\"icon\",\"bitmap\":\"0x1900\",\"drawn\":false,\"value\":0,\"state\":-1}\n"
              "{\"frame\":0,\"gauge\":\"gear\",\"depth\":2,\"kind\":\"icon\",\"bitmap\":\"0x1700\",\"drawn\":false,\"value\":0,\"state\":-1}\n"
              "{\"frame\":0,\"gauge\":\"gear\",\"depth\":3,\"kind\":\"icon\",\"bitmap\":\"0x1500\",\"drawn\":false,\"value\":0,\"state\":-1}\n");
    // The radio's chain holds every kind it is built of, in order, as its records say.
    sim::Host host({test::gauges_dir(), ""});
    std::string error;
    // The host is used directly here, without a script, because the comparison needs the records
    // in `chain` and not just the printed lines. A null result means the gauge was not placed,
    // with the reason in `error`.
    sim::GaugeInstance* g = host.add_gauge("tavel", "rcomm1", "com1", &error);
    ASSERT_NE(g, nullptr) << error;
    // Both lists are indexed with the same d below, so their sizes must agree before the loop
    // starts. That is why this is an ASSERT and the checks inside the loop are not.
    ASSERT_EQ(g->states.size(), g->chain.size());
    for (size_t d = 0; d < g->chain.size(); ++d) {
        // An element's depth is its place in the chain, so states[d] always describes chain[d].
        EXPECT_EQ(g->states[d].depth, static_cast<int>(d));
        EXPECT_EQ(g->states[d].kind, g->chain[d]->kind) << d;
        EXPECT_EQ(g->states[d].bitmap_id, g->chain[d]->bitmap_id) << d;
        EXPECT_FALSE(g->states[d].drawn) << d;
    }
}

}  // namespace

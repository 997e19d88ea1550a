// The scenario commands that look into a gauge and its module (print gauge, areas, cells,
// libraries), the clicks by area and by flags word, keys from outside the panel, a gauge's life
// from the script (remove, reload) and the outside libraries a script takes away.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim/scenario.h"
#include "tests/panel_fixture.h"
#include "tests/temp_folder.h"

namespace {

using Outcome = test::ScenarioRun;

// Hands back the whole outcome, not just the text, because these tests look at ok, error and
// printed lines apart. A script that fails has its message in r.error, so the checks stream that
// when r.ok is false.
Outcome run(const std::string& text) { return test::run_scenario(text); }

// The printed lines that hold `part`.
std::string lines_with(const std::string& text, const std::string& part) {
    // The match is a plain substring, so callers put the JSON quotes into `part`: "\"sound\""
    // finds the key of a sound line and passes over a library line that holds GaugeSound.
    std::istringstream in(text);
    std::string line, kept;
    while (std::getline(in, line)) {
        // getline drops the newline, so it is put back here. The result is then the kept lines in
        // printed order, each closed as in the output, and can be compared with a literal of
        // several lines. No match gives an empty string, which a test can expect as well.
        if (line.find(part) != std::string::npos) kept += line + "\n";
    }
    return kept;
}

// Only the parser is called here, with no host behind it, so every one of these errors must come
// from the script's text alone. That includes the state the parser follows from line to line: com1
// is known after its gauge line, unknown again after remove, and keeps its module from being
// reloaded while it is placed.
TEST(ScenarioCommands, WrongArgumentsAreRefusedWithFileAndLine) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"print gauge com1\n", "s.txt:1: no gauge 'com1' placed before this line"},
        {"print areas\n", "s.txt:1: expected: print areas <id>"},
        {"gauge tavel!rcomm1 as com1\nclick com1 area x\n", "s.txt:2: bad area index 'x'"},
        {"gauge tavel!rcomm1 as com1\nclick com1 area -1\n", "s.txt:2: bad area index '-1'"},
        {"gauge tavel!rcomm1 as com1\nclick com1 1 2 flags hover\n", "s.txt:2: bad mouse flags 'hover'"},
        {"gauge tavel!rcomm1 as com1\nclick com1 1 2 flags left+\n", "s.txt:2: bad mouse flags"},
        {"gauge tavel!rcomm1 as com1\nclick com1 1 2 flags\n", "s.txt:2: expected: click <id>"},
        {"gauge tavel!rcomm1 as com1\nhold com1 area 1 left\n", "s.txt:2: expected: hold <id>"},
        {"key\n", "s.txt:1: expected: key <event> [<parameter>]"},
        {"key 0x10100 lots\n", "s.txt:1: bad 32-bit parameter 'lots'"},
        {"remove com1\n", "s.txt:1: no gauge 'com1' placed before this line"},
        {"gauge tavel!rcomm1 as com1\nremove com1\nclick com1 1 2\n",
         "s.txt:3: no gauge 'com1' placed before this line"},
        {"reload tavel\n", "s.txt:1: no module 'tavel' loaded before this line"},
        {"gauge tavel!rcomm1 as com1\nreload tavel\n",
         "s.txt:2: module tavel still has gauge 'com1' placed"},
        {"library GaugeSound\n", "s.txt:1: expected: library <name> missing|without <export>"},
        {"library GaugeSound gone\n", "s.txt:1: expected: library <name>"},
        {"library GaugeSound without\n", "s.txt:1: expected: library <name>"},
        {"print cells tavel extra\n", "s.txt:1: expected: print cells [<module>]"},
        {"print libraries now\n", "s.txt:1: expected: print libraries"},
    };
    // Script and error are made anew for each case, so that no command, placed gauge or message of
    // one case reaches the next.
    for (const Case& c : cases) {
        sim::Script script;
        std::string error;
        EXPECT_FALSE(sim::parse_script(c.script, "s.txt", &script, &error)) << c.script;
        // rfind with position 0 can only match at the very start, so this is a prefix test. A case
        // may therefore give just the beginning of a message, as "bad mouse flags" does for
        // `left+`, but file, line number and first words must agree.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    }
}

// What can only be told with the modules and libraries at hand is still told before anything
// runs: nothing is printed.
TEST(ScenarioCommands, WhatTheModulesRefuteStopsTheScriptBeforeItRuns) {
    // Most of these scripts open with a note or a gauge that parses well, and the wrong line
    // follows it. The area cases need the gauge's own records: tavel!rcomm1 has five areas, 0 to
    // 4, so area 5 is the first index past the end.
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"note start\ngauge pelk_logo!pelk_logo as logo\nclick logo area 1\n",
         "s.txt:3: gauge 'logo' has 1 mouse area (0..0), no area 1"},
        {"note start\ngauge tavel!rcomm1 as com1\nhold com1 area 5 left 2\n",
         "s.txt:3: gauge 'com1' has 5 mouse areas (0..4), no area 5"},
        {"note start\nlibrary Sounds missing\n", "s.txt:2: unknown library 'Sounds' (outside"},
        {"note start\nlibrary GaugeSound without GaugeMakeNoise\n",
         "s.txt:2: library GaugeSound has no export 'GaugeMakeNoise' (its exports: "
         "GaugePlaySound, GaugeStopSound, TerminateSounds)"},
        {"note start\nprint cells pelk_logo\n", "s.txt:2: module pelk_logo carries no sheet"},
        {"note start\nprint cells nosuch\n", "s.txt:2: no module nosuch (nosuch."},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << "got: " << r.error;
        // The note on the first line would have been printed if commands ran one by one up to the
        // wrong line. Empty output shows that the whole script is checked before its first command
        // acts.
        EXPECT_EQ(r.out, "") << "nothing half-runs";
    }
}

TEST(ScenarioCommands, PrintGaugeAndAreasShowTheRecordsAsTheHostReadThem) {
    // No frames line is given, so both records are printed at frame 0: they are available as soon
    // as the gauge is placed, before it has drawn.
    const Outcome r = run("gauge pelk_logo!pelk_logo as logo\n"
                      "print gauge logo\n"
                      "print areas logo\n");
    ASSERT_TRUE(r.ok) << r.error;
    // The complete output is compared, so a change in key order, spacing or number format fails
    // here as surely as a changed value.
    EXPECT_EQ(r.out,
              "{\"frame\":0,\"gauge\":\"logo\",\"header_version\":800,\"name\":\"pelk_logo\","
              "\"width\":100,\"flags\":0,\"status\":0,\"elements\":2,\"areas\":1,"
              "\"module\":\"pelk_logo\",\"module_id\":19,\"linkage_version\":2048,\"user_data\":0}\n"
              "{\"frame\":0,\"gauge\":\"logo\",\"area\":0,\"left\":227,\"top\":21,\"right\":266,"
              "\"bottom\":87,\"cursor\":5,\"help\":0,\"flags\":\"0x20000000\"}\n");
}

// ALT INCR steps 100 feet on the right button and 1000 on the left, and a flags word that is
// neither keeps the last step; a move is no action the area answers.
TEST(ScenarioCommands, ClicksByAreaAndByFlagsWordReachTheAreasThatAnswerThem) {
    // Traced in feet: the right click gives 100. The word left+right is neither button alone, so
    // it repeats the last step and gives 200, and the move adds nothing. The word 0x20000000 steps
    // like the left button, to 1200. The hold presses once and repeats twice, 3 x 1000, which ends
    // at 4200. The hold also runs two frames, so the last line says frame 3.
    const Outcome r = run("gauge tavel!apcontroller as ap\n"
                      "frames 1\n"
                      "click ap area 19\n"  // ALT: unlocks the preselect
                      "click ap area 15 right\n"
                      "print cells\n"
                      "click ap area 15 flags left+right\n"
                      "click ap area 15 flags move\n"
                      "print cells\n"
                      "click ap area 15 flags 0x20000000\n"
                      "print cells\n"
                      "hold ap area 15 left 2\n"  // the press and two repeats
                      "print cells\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(lines_with(r.out, "\"alt_preselect_ft\""),
              "{\"frame\":1,\"cell\":\"alt_preselect_ft\",\"value\":100}\n"
              "{\"frame\":1,\"cell\":\"alt_preselect_ft\",\"value\":200}\n"
              "{\"frame\":1,\"cell\":\"alt_preselect_ft\",\"value\":1200}\n"
              "{\"frame\":3,\"cell\":\"alt_preselect_ft\",\"value\":4200}\n");
    // What the controller hands the altitude alerters follows.
    EXPECT_EQ(lines_with(r.out, "\"alerter_target_ft\"").rfind(
                  "{\"frame\":1,\"cell\":\"alerter_target_ft\",\"value\":100}\n", 0),
              0u);
}

TEST(ScenarioCommands, AKeyMovesTheWorldAsTheKeyboardWould) {
    // The same token is read after each key, one frame later: the first key, sent without a
    // parameter, leaves it at 1, and the second, sent with parameter 0, brings it back to 0.
    const Outcome r = run("key 0x10100\n"
                      "frames 1\n"
                      "print token 0x67\n"
                      "key 0x100FF 0\n"
                      "frames 1\n"
                      "print token 0x67\n"
                      "print events\n");
    ASSERT_TRUE(r.ok) << r.error;
    // The script ends with print events, yet no event line is expected: keys sent by the script
    // move the world but are not listed among the events.
    EXPECT_EQ(r.out,
              "{\"frame\":1,\"token\":\"0x67\",\"value\":\"0x1\"}\n"
              "{\"frame\":2,\"token\":\"0x67\",\"value\":\"0x0\"}\n");
}

// Every sound names the gauge that played it; a gauge the panel cannot place names its module
// and gauge apart from the message.
TEST(ScenarioCommands, SoundAndProblemLinesNameTheirGaugeAndModule) {
    // The script is written beside panel.cfg and loaded from disk instead of being parsed from a
    // string, because its panel line names the file relative to the script's own folder.
    test::TempFolder folder("scenario_problem");
    folder.write("panel.cfg", "[Window00]\nsize_mm=640,480\ngauge00=tavel!TAVEL VESK by Quill(c), 0, 0\n");
    const std::string file = folder.write("s.txt", "panel panel.cfg\n"
                                                   "gauge pelk_logo!pelk_logo as logo\n"
                                                   "frames 1\n"
                                                   "click logo area 0\n"
                                                   "print sounds\n");
    sim::Host host({test::gauges_dir(), test::sim_folder()});
    sim::Script script;
    std::string error;
    ASSERT_TRUE(sim::load_script(file, &script, &error)) << error;
    std::ostringstream out;
    // The run must succeed although the panel names a gauge that tavel does not have. For a gauge
    // in a panel file this is a printed problem line and the rest goes on, whereas a gauge line in
    // the script with an unknown name stops the run.
    ASSERT_TRUE(sim::run_script(script, host, out, &error)) << error;
    EXPECT_NE(out.str().find(": module tavel has no gauge 'TAVEL VESK by Quill(c)' (its gauges: rcomm1, "),
              std::string::npos)
        << out.str();
    // Module and gauge are checked as the closing fields of the line, so a reader of the output
    // can take them from there without picking the message apart.
    EXPECT_NE(out.str().find(")\",\"module\":\"tavel\",\"gauge\":\"TAVEL VESK by Quill(c)\"}\n"),
              std::string::npos)
        << out.str();
    // The gauge is named by the id the script gave it, logo. The path holds a single backslash,
    // which JSON writes as two and the C++ literal as four.
    EXPECT_EQ(lines_with(out.str(), "\"sound\""),
              "{\"frame\":1,\"sound\":\"sound\\\\zk_click.wav\",\"gauge\":\"logo\"}\n");
}

// Remove closes a gauge as its window closing would; reload brings its module back fresh. A
// thousand lives leave the sound library's references as they were.
TEST(ScenarioCommands, AThousandOpenAndCloseCyclesLeaveNothingBehind) {
    // One frame before the loop and one in each of its thousand rounds make 1001, the frame number
    // expected in the library lines below.
    std::string script = "gauge pelk_logo!pelk_logo as logo\nframes 1\n";
    for (int i = 0; i < 1000; ++i) {
        // The order matters: reload is refused while a gauge of the module is still placed, and
        // the id logo can be given again only after remove has freed it.
        script += "remove logo\nreload pelk_logo\ngauge pelk_logo!pelk_logo as logo\nframes 1\n";
    }
    script += "click logo area 0\nprint states logo\nprint libraries\nremove logo\nprint libraries\n";
    const Outcome r = run(script);
    ASSERT_TRUE(r.ok) << r.error;
    // Libraries are printed twice, once with the last gauge placed and once after its removal, so
    // one reference and then none are expected. A reference left behind in each cycle would make
    // the first count 1001 instead of 1.
    EXPECT_EQ(lines_with(r.out, "\"GaugeSound\""),
              "{\"frame\":1001,\"library\":\"GaugeSound\",\"loaded\":true,\"references\":1,"
              "\"mode\":\"present\",\"imported_by\":[],\"held_by\":[\"pelk_logo\"]}\n"
              "{\"frame\":1001,\"library\":\"GaugeSound\",\"loaded\":true,\"references\":0,"
              "\"mode\":\"present\",\"imported_by\":[],\"held_by\":[]}\n");
    // This line comes from print states, which runs before the final remove: the gauge of the last
    // cycle still reports its chain.
    EXPECT_NE(r.out.find("\"depth\":1,\"kind\":\"icon\",\"bitmap\":"), std::string::npos);
}

// The generated modules find GaugeSound when they start and look up its entry points every
// frame; FSSound is imported by the main module and opened by each gauge that clicks.
TEST(ScenarioCommands, LibrariesTakenAwayShowInWhatTheGaugesCanDo) {
    // Four clicks, three of them silent: with the library failing, without its play export, and
    // missing. The frame after `without` lets the gauge look up its entry points again. For
    // `missing` the module is reloaded as well, since it finds the library when it starts. Once
    // the library is present again, one frame is enough and no reload is needed.
    const Outcome gauge_sound = run("gauge pelk_logo!pelk_logo as logo\n"
                                "frames 1\n"
                                "library GaugeSound failing\n"
                                "click logo area 0\n"
                                "library GaugeSound without GaugePlaySound\n"
                                "frames 1\n"
                                "click logo area 0\n"
                                "print libraries\n"
                                "library GaugeSound missing\n"
                                "remove logo\n"
                                "reload pelk_logo\n"
                                "gauge pelk_logo!pelk_logo as logo\n"
                                "frames 1\n"
                                "click logo area 0\n"
                                "print libraries\n"
                                "library GaugeSound present\n"
                                "frames 1\n"
                                "click logo area 0\n"
                                "print sounds\n");
    ASSERT_TRUE(gauge_sound.ok) << gauge_sound.error;
    // The first search ends in a quote and picks the two library lines, the second picks the
    // sounds. A single sound line, from frame 4, proves that the three earlier clicks left nothing
    // in the list.
    EXPECT_EQ(lines_with(gauge_sound.out, "GaugeSound\"") + lines_with(gauge_sound.out, "\"sound\""),
              "{\"frame\":2,\"library\":\"GaugeSound\",\"loaded\":true,\"references\":1,"
              "\"mode\":\"without GaugePlaySound\",\"imported_by\":[],\"held_by\":[\"pelk_logo\"]}\n"
              "{\"frame\":3,\"library\":\"GaugeSound\",\"loaded\":false,\"references\":0,"
              "\"mode\":\"missing\",\"imported_by\":[],\"held_by\":[]}\n"
              "{\"frame\":4,\"sound\":\"sound\\\\zk_click.wav\",\"gauge\":\"logo\"}\n");

    // The first half clicks while the library is there but fails. The second half takes it away
    // and reloads tavel, which imports it and so cannot come up again. The starter has to be
    // removed first, or the reload would be refused.
    const Outcome fs_sound = run("library FSSound failing\n"
                             "gauge tavel!leftengstarter as starter\n"
                             "frames 1\n"
                             "click starter area 0\n"
                             "frames 1\n"
                             "print sounds\n"
                             "library FSSound missing\n"
                             "remove starter\n"
                             "reload tavel\n"
                             "print libraries\n");
    // A module that fails to reload does not fail the run. The reason is printed as a problem
    // line, and the script goes on to print libraries.
    ASSERT_TRUE(fs_sound.ok) << fs_sound.error;
    EXPECT_EQ(lines_with(fs_sound.out, "\"sound\""), "") << "a failing library plays nothing";
    EXPECT_NE(fs_sound.out.find("the module needs FSSound."), std::string::npos) << fs_sound.out;
    // The problem line closes right after the module, with no gauge field, because here the module
    // itself could not be loaded.
    EXPECT_NE(fs_sound.out.find("\"module\":\"tavel\"}"), std::string::npos);
    // No module is listed as importing the library, since tavel, which would be the one, is not
    // loaded at this point.
    EXPECT_NE(fs_sound.out.find("{\"frame\":2,\"library\":\"FSSound\",\"loaded\":false,"
                                "\"references\":0,\"mode\":\"missing\",\"imported_by\":[],"
                                "\"held_by\":[]}"),
              std::string::npos)
        << fs_sound.out;
}

// The sheet of shared state lists every cell the main module declares, once, as an integer
// or a number as declared, and the values its gauges hand each other.
TEST(ScenarioCommands, PrintCellsShowsEveryDeclaredCellAndSharedValue) {
    // Placing one gauge loads the module, and that is enough for the whole sheet: cells that
    // belong to other gauges are printed too, at frame 0, with none of those gauges placed.
    const Outcome r = run("gauge tavel!rcomm1 as com1\nprint cells\n");
    ASSERT_TRUE(r.ok) << r.error;
    std::set<std::string> printed;
    std::istringstream lines(r.out);
    std::string line;
    // The pattern takes an optional minus sign and then digits, point or exponent, so integers and
    // floating values both pass. regex_match needs the entire line to fit, so any other kind of
    // line in the output fails the test.
    const std::regex shape(R"re(\{"frame":0,"cell":"(\w+)","value":-?[0-9.e+-]+\})re");
    while (std::getline(lines, line)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
        // insert reports false in `second` when the name is already in the set, which is how a
        // cell printed twice is caught.
        EXPECT_TRUE(printed.insert(m[1]).second) << "twice: " << m[1];
    }
    // The expected names are read from the header in the source tree and not kept as a list here,
    // so a cell newly declared there is asked for at once, without a change to this test.
    std::ifstream header(test::source_dir() + "/tavel/state/cockpit_state.h");
    std::stringstream text;
    text << header.rdbuf();
    const std::string source = text.str();
    // Group 1 is the cell's name. The pattern is tied to the way the header spells a declaration,
    // so a cell written in another form would not be counted or looked for.
    const std::regex declared(R"re(inline constexpr (?:Int|Float)Cell (\w+)\{)re");
    int cells = 0;
    for (std::sregex_iterator it(source.begin(), source.end(), declared), end; it != end; ++it) {
        ++cells;
        EXPECT_TRUE(printed.count((*it)[1])) << (*it)[1] << " is missing from tavel/state/state_sheet.cpp";
    }
    // If the header could not be opened, or the pattern matched nothing in it, the loop above
    // would run zero times and pass. This lower bound turns that into a failure.
    EXPECT_GT(cells, 100);
    // These are asked for by name, whatever the scan of the header finds.
    for (const char* shared : {"alt_captured", "alerter_target_ft", "alt_auto_armed",
                               "alerter_press_countdown", "adf1_mode_switch", "speed_cue"}) {
        EXPECT_TRUE(printed.count(shared)) << shared;
    }
    // No frame has run, so this 1 is the value the switch starts with: the sheet shows starting
    // values as they are, not zeros.
    EXPECT_NE(r.out.find("\"cell\":\"adf1_mode_switch\",\"value\":1}"), std::string::npos);
}

}  // namespace

// panelsim and panelview as a user meets them on the command line: help where asked for, the
// wrong word named, the exit status telling what happened, and nothing run when the command
// line cannot be carried out. Native only: the suite under Wine starts no programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#if defined(COCKPIT_PANELSIM)
#include "tests/program.h"
#endif

namespace {

#if defined(COCKPIT_PANELSIM)

struct Case {
    const char* what;
    const char* arguments;  // {dir}: a fresh folder holding ok.txt and a file "plain"
    int status;
    const char* out;  // found on standard output ("" for none expected)
    const char* err;  // found on standard error
};

std::string program_line(const char* program, const test::TempFolder& dir, const char* args) {
    return std::string("COCKPIT_GAUGES='") + COCKPIT_GAUGE_DIR + "' SDL_VIDEODRIVER=dummy '" +
           program + "' " + test::fill(args, "dir", dir.path.string());
}

void check_cases(const char* program, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder dir("command_line");
        dir.write("ok.txt", "gauge torv!torv\nframes 1\nnote ran\n");
        dir.write("plain", "not a folder\n");
        const test::ProgramRun run = test::run_program(program_line(program, dir, c.arguments), dir);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // A command line that cannot be carried out runs nothing.
        if (c.status != 0) {
            EXPECT_EQ(run.out.find("\"note\":\"ran\""), std::string::npos);
        }
    }
}

TEST(PanelsimCommandLine, HelpVersionRefusalsAndExitStatus) {
    check_cases(COCKPIT_PANELSIM, {
        {"help on stdout", "--help", 0, "usage: panelsim run", ""},
        {"help among other words", "run {dir}/ok.txt -h", 0, "exit status:", ""},
        {"version", "--version", 0, "panelsim 1.", ""},
        {"a run", "run '{dir}/ok.txt'", 0, "\"note\":\"ran\"", ""},
        {"no command", "", 2, "", "panelsim: no command given"},
        {"unknown command", "fly x", 2, "", "unknown command 'fly'"},
        {"unknown option named", "run '{dir}/ok.txt' --bogus", 2, "", "unknown option '--bogus'"},
        {"option without its value", "run '{dir}/ok.txt' --gauges", 2, "", "--gauges needs a folder"},
        {"no script", "run", 2, "", "run needs a scenario script"},
        {"a second script", "run '{dir}/ok.txt' other.txt", 2, "", "unexpected argument 'other.txt'"},
        {"render without --out", "render '{dir}/ok.txt'", 2, "", "render needs --out <dir>"},
        {"--out to run", "run '{dir}/ok.txt' --out x", 2, "", "--out is an option of render"},
        {"usage errors point to help", "run --bogus", 2, "", "try 'panelsim --help'"},
        {"missing script", "run '{dir}/none.txt'", 1, "", "cannot open"},
        {"missing sim folder", "run '{dir}/ok.txt' --sim-folder /nonexistent", 1, "",
         "--sim-folder '/nonexistent' does not exist"},
        {"sim folder that is a file", "run '{dir}/ok.txt' --sim-folder '{dir}/plain'", 1, "",
         "is not a folder"},
        {"missing gauges folder", "run '{dir}/ok.txt' --gauges '{dir}/none'", 1, "",
         "--gauges '"},
        {"out folder under a file", "render '{dir}/ok.txt' --out '{dir}/plain/pictures'", 1, "",
         "cannot make the --out folder"},
    });
}

TEST(PanelsimCommandLine, RenderMakesTheOutFolderWithItsParentsBeforeRunning) {
    test::TempFolder dir("render_out");
    dir.write("ok.txt", "gauge torv!torv\nframes 1\n");
    const std::string out = (dir.path / "a" / "b" / "c").string();
    const test::ProgramRun run = test::run_program(
        program_line(COCKPIT_PANELSIM, dir, "render '{dir}/ok.txt' --out '{dir}/a/b/c'"), dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(out + "/ok.png"));
    EXPECT_TRUE(std::filesystem::exists(out + "/ok.apng"));
}

#if defined(COCKPIT_PANELVIEW)
TEST(PanelviewCommandLine, HelpAndRefusalsNameWhatIsWrong) {
    check_cases(COCKPIT_PANELVIEW, {
        {"help on stdout", "--help", 0, "usage: panelview", ""},
        {"unknown option", "--bogus", 2, "", "unknown option '--bogus'"},
        {"bad frame count", "--frames many", 2, "", "bad --frames 'many'"},
        {"bad size", "--size 10", 2, "", "bad --size '10'"},
        {"value missing", "--scenario", 2, "", "--scenario needs a value"},
        {"a scenario where the panel goes", "'{dir}/ok.txt'", 2, "",
         "to play a scenario: panelview --scenario"},
        {"two panels", "a.cfg b.cfg", 2, "", "unexpected argument 'b.cfg'"},
    });
}
#endif

#else

TEST(PanelsimCommandLine, HelpVersionRefusalsAndExitStatus) {
    GTEST_SKIP() << "the suite starts programs natively only";
}

#endif

}  // namespace

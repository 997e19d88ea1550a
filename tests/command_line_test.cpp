// panelsim and panelview as a user meets them on the command line: help where asked for, the
// wrong word named, the exit status telling what happened, and nothing run when the command
// line cannot be carried out. Native only: the suite under Wine starts no programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#if defined(COCKPIT_PANELSIM)
#include <cairo.h>

#include "tests/panel_fixture.h"
#include "tests/program.h"
#endif

namespace {

#if defined(COCKPIT_PANELSIM)

// One row of a command-line table, shared by the panelsim and panelview tests. The two texts are
// looked for anywhere in what was printed, so a row quotes just the telling part of a message, and
// an empty text is met by whatever was printed.
struct Case {
    const char* what;
    const char* arguments;  // {dir}: a fresh folder holding the scripts below and a file "plain"
    // In the tables below 2 means that the words of the command line are wrong in themselves, and
    // 1 that they read well but a file, folder, gauge, module or expectation they lead to does not
    // hold up.
    int status;
    const char* out;  // found on standard output ("" for none expected)
    const char* err;  // found on standard error
};

// Builds a line for the shell: two environment settings, the program and its arguments. The dummy
// SDL driver lets it start without a display. The gauge folder and the program path stand in
// single quotes, so spaces in them are harmless but a single quote would end the word early. The
// arguments are not quoted here; a row puts its own quotes around {dir} where the path must stay
// one word.
std::string program_line(const char* program, const test::TempFolder& dir, const char* args) {
    return std::string("COCKPIT_GAUGES='") + COCKPIT_GAUGE_DIR + "' SDL_VIDEODRIVER=dummy '" +
           program + "' " + test::fill(args, "dir", dir.path.string());
}

// Runs the program once for each row and compares exit status and both output streams.
// SCOPED_TRACE adds the row's description to a failure, since all rows fail at the same few lines.
void check_cases(const char* program, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew inside the loop, because some rows render into {dir} and must not leave
        // pictures for the next row to find.
        test::TempFolder dir("command_line");
        // The note is the sign that a script was played: it comes out as "note":"ran", which
        // successful rows look for and the check at the end of the loop forbids.
        dir.write("ok.txt", "gauge torv!torv\nframes 1\nnote ran\n");
        dir.write("plain", "not a folder\n");
        dir.write("empty.txt", "# nothing but a comment\n");
        dir.write("holes.cfg", "[Window00]\nsize_mm=400,300\ngauge00=torv!torv, 0, 0\n"
                               "gauge01=nosuch!dial, 0, 0\ngauge02=torv!dial, 0, 0\n");
        dir.write("holes.txt", "panel holes.cfg\nframes 1\nnote ran\n");
        dir.write("unmet.txt", "gauge torv!torv\nframes 1\nexpect token vertical_speed 5\nframes 1\n");
        const test::ProgramRun run = test::run_program(program_line(program, dir, c.arguments), dir);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // A command line that cannot be carried out runs nothing.
        if (c.status != 0) {
            // This tells something only for rows whose script holds the note, ok.txt and
            // holes.txt. For instance, holes.txt ends with 1 and must not print it, while the same
            // script with --keep-going ends with 0 and must.
            EXPECT_EQ(run.out.find("\"note\":\"ran\""), std::string::npos);
        }
    }
}

// A warning alone leaves the status at 0: an empty script and a frame range starting at 5 in a run
// of 1 frame are both told on standard error and still succeed. An unmet expectation gives 1, yet
// its pictures are written all the same.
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
        {"a folder for a script", "run '{dir}'", 1, "", "the scenario is a directory, not a file"},
        {"an empty script", "run '{dir}/empty.txt'", 0, "", "empty.txt: warning: the script has no commands"},
        {"missing sim folder", "run '{dir}/ok.txt' --sim-folder /nonexistent", 1, "",
         "--sim-folder '/nonexistent' does not exist"},
        {"sim folder that is a file", "run '{dir}/ok.txt' --sim-folder '{dir}/plain'", 1, "",
         "is not a folder"},
        {"missing gauges folder", "run '{dir}/ok.txt' --gauges '{dir}/none'", 1, "",
         "--gauges '"},
        {"out folder under a file", "render '{dir}/ok.txt' --out '{dir}/plain/pictures'", 1, "",
         "cannot make the --out folder"},
        {"--video to run", "run '{dir}/ok.txt' --video v.mp4", 2, "", "--video is an option of render"},
        {"bad frame range", "render '{dir}/ok.txt' --out '{dir}' --frames 5..2", 2, "", "bad --frames '5..2'"},
        {"frame range of nothing", "render '{dir}/ok.txt' --out '{dir}' --frames ..", 2, "", "bad --frames '..'"},
        {"window and gauge", "render '{dir}/ok.txt' --out '{dir}' --window a --gauge b", 2, "",
         "--window and --gauge each picture one part"},
        {"a gauge the script does not place", "render '{dir}/ok.txt' --out '{dir}' --gauge dial", 1,
         "", "--gauge: the script places no gauge 'dial' (its gauges: torv)"},
        {"a window the script does not place", "render '{dir}/ok.txt' --out '{dir}' --window Main", 1,
         "", "--window: the script places no window 'Main' (its windows: none)"},
        {"a panel with gauges that cannot be placed", "run '{dir}/holes.txt'", 1, "",
         "panelsim: 2 gauges of the panel cannot be placed; nothing was run (--keep-going runs "
         "without them)"},
        {"every one of them told", "run '{dir}/holes.txt'", 1, "",
         "holes.cfg:5: module torv has no gauge 'dial' (its gauges: torv)"},
        {"kept going without them", "run '{dir}/holes.txt' --keep-going", 0, "\"placed\":1",
         "holes.cfg:4: no module nosuch"},
        {"a panel alone with them", "render '{dir}/holes.cfg' --out '{dir}'", 1, "", "holes.cfg:4: no module nosuch"},
        {"an expectation that does not hold", "run '{dir}/unmet.txt'", 1, "",
         "unmet.txt:3: expected token 0x41 vertical_speed 5, got 0"},
        {"frames past the run's end", "render '{dir}/ok.txt' --out '{dir}/late' --frames 5..", 0, "",
         "panelsim: warning: the run ends at frame 1, before the frames asked for"},
        {"pictured all the same", "render '{dir}/unmet.txt' --out '{dir}/unmet'", 1, "",
         "picture:   "},
        {"the bundled demo checks itself", "run '" COCKPIT_SOURCE_DIR "/scenarios/demo.txt'", 0, "", ""},
        {"inspect a module", "inspect torv", 0, "gauge torv: version 610", ""},
        {"inspect as JSON", "inspect torv!torv --json", 0, "{\"record\":\"module\"", ""},
        {"inspect without a module", "inspect", 2, "", "inspect needs a module"},
        {"--json to run", "run '{dir}/ok.txt' --json", 2, "", "--json is an option of inspect"},
        {"--keep-going to inspect", "inspect torv --keep-going", 2, "", "--keep-going is an option of run render"},
        {"inspect a missing module", "inspect nosuch", 1, "", "panelsim: no module nosuch"},
    });
}

// The caller owns the surface and must destroy it. For a file that is missing or unreadable cairo
// hands back an error surface, not null, so a picture that was never written shows up below as a
// wrong size instead of a crash.
cairo_surface_t* png(const std::string& path) { return cairo_image_surface_create_from_png(path.c_str()); }

// One gauge, one window or a range of frames is pictured alone: the bundled panel's
// overhead window is 1024 by 390, the traffic display's face 435 by 435.
TEST(PanelsimCommandLine, RenderPicturesOneGaugeOrOneWindowOrARangeOfFrames) {
    test::TempFolder dir("render_parts");
    // Two gauges are placed so that picking one by --gauge really leaves something out.
    dir.write("two.txt", "gauge torv!torv\ngauge tavel!rcomm1\nframes 30\n");
    const std::string panel = test::source_dir() + "/panels/cockpit/panel.cfg";
    struct Case {
        std::string arguments;
        // Relative to the test's folder. The file takes its name from the input, so two.txt gives
        // two.png and panel.cfg gives panel.png. Each case has an --out folder of its own (g, w,
        // f), because two of them write a two.png and one could otherwise pass on the other's
        // picture.
        std::string picture;
        int width, height;
    } cases[] = {
        {"render '{dir}/two.txt' --out '{dir}/g' --gauge torv", "g/two.png", 435, 435},
        {"render '" + panel + "' --out '{dir}/w' --window overhead", "w/panel.png", 1024, 390},
        {"render '{dir}/two.txt' --out '{dir}/f' --frames 3..5 --gauge rcomm1", "f/two.png", 310, 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const test::ProgramRun run =
            test::run_program(program_line(COCKPIT_PANELSIM, dir, c.arguments.c_str()), dir);
        // Ends the whole test, as without a successful run there is no picture worth measuring.
        ASSERT_EQ(run.status, 0) << run.err;
        cairo_surface_t* picture = png((dir.path / c.picture).string());
        EXPECT_EQ(cairo_image_surface_get_width(picture), c.width);
        EXPECT_EQ(cairo_image_surface_get_height(picture), c.height);
        cairo_surface_destroy(picture);
    }
}

// The video holds one picture a frame of the range asked for, and a soundtrack: the starter
// switch clicks when it is pressed.
TEST(PanelsimCommandLine, RenderWritesAVideoWithTheSoundsPlayed) {
    // The checks below need ffprobe and ffmpeg. When the shell cannot find the program it returns
    // a status other than 0, and the test is skipped, not failed.
    if (std::system("ffprobe -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
    test::TempFolder dir("render_video");
    // The click comes after frame 2 and 40 more frames follow, so the range 2..37 lies within the
    // run and takes in the sound. Both ends count: 37 - 2 + 1 = 36 pictures.
    dir.write("start.txt", "gauge tavel!leftengstarter\nframes 2\nclick leftengstarter 5 8\nframes 40\n");
    const test::ProgramRun run = test::run_program(
        program_line(COCKPIT_PANELSIM, dir,
                     "render '{dir}/start.txt' --out '{dir}' --video '{dir}/start.mp4' --frames 2..37"),
        dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("video:     " + (dir.path / "start.mp4").string() + " (36 frames)"),
              std::string::npos) << run.err;
    // With -count_frames ffprobe decodes the stream and counts what it reads, so the 36 does not
    // rest on a number noted in the container. The compact form prints a line per stream, with the
    // fields in ffprobe's own order and not in the order asked for, which is why codec_name comes
    // first in the text looked for.
    const test::ProgramRun probe = test::run_program(
        "ffprobe -v error -count_frames -show_entries stream=codec_type,codec_name,nb_read_frames "
        "-of compact '" + (dir.path / "start.mp4").string() + "'", dir);
    EXPECT_NE(probe.out.find("codec_name=h264|codec_type=video|nb_read_frames=36"), std::string::npos)
        << probe.out << probe.err;
    EXPECT_NE(probe.out.find("codec_type=audio"), std::string::npos) << probe.out;
    // The volumedetect filter reports through ffmpeg's log on standard error, so 2>&1 is needed to
    // bring its figures into volume.out.
    const test::ProgramRun volume = test::run_program(
        "ffmpeg -hide_banner -i '" + (dir.path / "start.mp4").string() + "' -af volumedetect -vn -f null - 2>&1",
        dir);
    // A peak of -91 dB is what volumedetect gives for 16-bit silence, so a soundtrack that exists
    // but holds no click fails here.
    EXPECT_EQ(volume.out.find("max_volume: -91"), std::string::npos) << "the click is heard\n" << volume.out;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "start.mp4.pictures.mp4")) << "nothing left behind";
}

// The folder starts with nothing but ok.txt, so a, b and c must all be made by the program. The
// opposite case is in the table above: a folder under the file "plain" cannot be made and ends
// with 1.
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
// Each row asks for help or is refused, so no viewer has to be closed. The bare argument is the
// panel's place: a script there is turned away with a pointer to --scenario, and of two panels the
// second is named, although neither file exists.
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

// Carries the same name as the native test, so that a build without the programs reports it as
// skipped and does not silently lack it.
TEST(PanelsimCommandLine, HelpVersionRefusalsAndExitStatus) {
    GTEST_SKIP() << "the suite starts programs natively only";
}

#endif

}  // namespace

// panelsim: the stand-in panel host on the command line. `panelsim --help` tells the commands;
// the help text below is the reference.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "sim/host.h"
#include "sim/inspect.h"
#include "sim/scenario.h"

#if PANELSIM_RENDER
#include <unistd.h>

#include "sim/render/recording.h"
#endif

namespace {

// Exit statuses.
constexpr int kRan = 0;
constexpr int kRefused = 1;  // something named could not be used, or the run went wrong
constexpr int kUsage = 2;    // the command line itself could not be understood

const char kHelp[] =
    "usage: panelsim run <scenario> [options]\n"
    "       panelsim render <scenario | panel.cfg> --out <dir> [options]\n"
    "       panelsim inspect <module>[!<gauge>] [--json] [--trace] [options]\n"
    "       panelsim --help | --version\n"
    "\n"
    "commands:\n"
    "  run      run a scenario script; what the gauges show, the events they send and the\n"
    "           sounds they play are written to standard output as JSON lines\n"
    "  render   run it the same way and picture the panel (native builds): <dir>/<name>.png\n"
    "           after the last frame, <dir>/<name>.apng every frame (18 to the second); given\n"
    "           a panel configuration (.cfg), the panel alone once its gauges have settled\n"
    "  inspect  what a module holds: its linkage and, for every gauge (or the one named),\n"
    "           the header, size, element chain, mouse areas and bitmaps\n"
    "\n"
    "options:\n"
    "  --gauges <dir>      where the modules are (default: the gauges folder beside this\n"
    "                      program's folder, or $COCKPIT_GAUGES)\n"
    "  --sim-folder <dir>  the simulator's folder, where sounds are found (default: the\n"
    "                      simfolder beside this program's folder)\n"
    "  --out <dir>         render: where the pictures go (made when missing)\n"
    "  --json              inspect: JSON lines instead of text\n"
    "  --trace             inspect <module>!<gauge>: also what one frame of the gauge reads\n"
    "                      and writes (tokens, named variables, events, sounds), then what\n"
    "                      a click of each mouse area sends\n"
    "  --video <file.mp4>  render: also an H.264 video with the sounds the gauges played\n"
    "                      (needs the ffmpeg program)\n"
    "  --window <title>    render: picture that window of the panel alone\n"
    "  --gauge <id>        render: picture that gauge alone\n"
    "  --frames <A..B>     render: picture frames A to B only (A.., ..B: open-ended)\n"
    "  --keep-going        run even when gauges a panel names cannot be placed (they are\n"
    "                      left out and reported); without it such a panel is refused\n"
    "  -h, --help          this text\n"
    "  --version           the program's version\n"
    "\n"
    "scenario scripts, every command and line they print: docs/scenarios.md\n"
    "\n"
    "exit status: 0 the run went through, 1 something was refused (a script, panel, module\n"
    "or folder that cannot be used), went wrong, or an expect line of the script did not hold,\n"
    "2 the command line was not understood.\n";

struct Options {
    std::string verb;
    std::string target;  // the scenario or panel configuration
    sim::HostConfig config;
    bool gauges_given = false;
    bool sim_folder_given = false;
    std::string out_dir;
    bool keep_going = false;
    bool json = false;
    bool trace = false;
#if PANELSIM_RENDER
    sim::render::RecordingOptions framing;
#endif
};

// What the command line asks for, or why it cannot be understood.
struct Parsed {
    enum { Go, Help, Version, Bad } what = Go;
    std::string why;
};

std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

[[maybe_unused]] std::string stem_of(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool is_command(const std::string& verb) {
    return verb == "run" || verb == "render" || verb == "inspect";
}

// The options that take no value, and the commands each belongs to.
bool* switch_for(const std::string& option, Options* o, std::string* commands) {
    if (option == "--keep-going") {
        *commands = "run render";
        return &o->keep_going;
    }
    if (option == "--json" || option == "--trace") {
        *commands = "inspect";
        return option == "--json" ? &o->json : &o->trace;
    }
    return nullptr;
}

Parsed bad(const std::string& why) { return {Parsed::Bad, why}; }

// The options that take a value: the command they belong to (empty: every one) and what the
// value is.
struct ValueOption {
    const char* name;
    const char* commands;
    const char* needs;
};

const ValueOption* value_option(const std::string& name) {
    static const ValueOption options[] = {
        {"--gauges", "", "a folder"},          {"--sim-folder", "", "a folder"},
        {"--out", "render", "a folder"},       {"--video", "render", "a file (.mp4)"},
        {"--window", "render", "a window's title"}, {"--gauge", "render", "a gauge id"},
        {"--frames", "render", "a range A..B"},
    };
    for (const ValueOption& o : options) {
        if (name == o.name) return &o;
    }
    return nullptr;
}

// "A..B", "A.." or "..B": frames counted from 1.
[[maybe_unused]] bool parse_range(const std::string& text, int64_t* first, int64_t* last) {
    const size_t dots = text.find("..");
    if (dots == std::string::npos) return false;
    auto number = [](const std::string& s, int64_t* out) {
        if (s.empty()) return true;
        char* end = nullptr;
        errno = 0;
        const long long v = std::strtoll(s.c_str(), &end, 10);
        if (errno != 0 || *end != '\0' || v < 1 || s[0] == '+' || s[0] == '-') return false;
        *out = v;
        return true;
    };
    if (!number(text.substr(0, dots), first) || !number(text.substr(dots + 2), last)) return false;
    return *first <= *last && dots + 2 <= text.size() && text != "..";
}

// Stores an option's value; what is wrong with it, or an empty string.
std::string set_value(const std::string& name, const std::string& value, Options* o) {
    if (name == "--gauges") {
        o->config.gauges_dir = value;
        o->gauges_given = true;
    } else if (name == "--sim-folder") {
        o->config.sim_folder = value;
        o->sim_folder_given = true;
    } else if (name == "--out") {
        o->out_dir = value;
    }
#if PANELSIM_RENDER
    else if (name == "--video") {
        o->framing.video = value;
    } else if (name == "--window") {
        o->framing.window = value;
    } else if (name == "--gauge") {
        o->framing.gauge = value;
    } else if (name == "--frames") {
        if (!parse_range(value, &o->framing.first, &o->framing.last)) {
            return "bad --frames '" + value + "' (A..B, A.. or ..B, frames counted from 1)";
        }
    }
#endif
    return "";
}

Parsed parse_arguments(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-h" || a == "--help") return {Parsed::Help, ""};
        if (a == "--version") return {Parsed::Version, ""};
    }
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string commands;
        if (bool* on = switch_for(a, o, &commands)) {
            if (!o->verb.empty() && commands.find(o->verb) == std::string::npos) {
                return bad(a + " is an option of " + commands + ", not of " + o->verb);
            }
            *on = true;
        } else if (a.size() > 1 && a[0] == '-') {
            const ValueOption* option = value_option(a);
            if (option == nullptr) return bad("unknown option '" + a + "'");
            if (*option->commands != '\0' && o->verb != option->commands) {
                return bad(a + " is an option of " + option->commands + ", not of " +
                           (o->verb.empty() ? std::string("nothing") : o->verb));
            }
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return bad(a + " needs " + option->needs);
            const std::string why = set_value(a, argv[++i], o);
            if (!why.empty()) return bad(why);
        } else if (o->verb.empty()) {
            if (!is_command(a)) return bad("unknown command '" + a + "' (run, render or inspect)");
            o->verb = a;
        } else if (o->target.empty()) {
            o->target = a;
        } else {
            return bad("unexpected argument '" + a + "'");
        }
    }
    if (o->verb.empty()) return bad("no command given (run, render or inspect)");
    if (o->verb == "inspect") {
        if (o->target.empty()) return bad("inspect needs a module, or <module>!<gauge>");
        return {};
    }
    if (o->target.empty()) return bad(o->verb + " needs a scenario script or panel configuration");
    if (o->verb == "render" && o->out_dir.empty()) return bad("render needs --out <dir>");
#if PANELSIM_RENDER
    if (!o->framing.window.empty() && !o->framing.gauge.empty()) {
        return bad("--window and --gauge each picture one part: name one of them");
    }
#endif
    return {};
}

// A folder the run reads from must be there.
bool check_folder(const char* option, const std::string& path, bool given) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return true;
    const char* why = std::filesystem::exists(path, ec) ? "is not a folder" : "does not exist";
    if (given) {
        std::cerr << "panelsim: " << option << " '" << path << "' " << why << "\n";
    } else {
        std::cerr << "panelsim: the default " << option << " folder '" << path << "' " << why
                  << " (name one with " << option << " <dir>)\n";
    }
    return false;
}

// The output folder is made (parents too) before anything runs, and must take files.
[[maybe_unused]] bool prepare_out_folder(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        std::cerr << "panelsim: cannot make the --out folder '" << dir
                  << "': " << (ec ? ec.message() : "a file of that name is in the way") << "\n";
        return false;
    }
    const std::filesystem::path probe = std::filesystem::path(dir) / ".panelsim-write-check";
    const bool writable = static_cast<bool>(std::ofstream(probe));
    std::filesystem::remove(probe, ec);
    if (!writable) {
        std::cerr << "panelsim: cannot write into the --out folder '" << dir << "'\n";
        return false;
    }
    return true;
}

bool is_panel_file(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".cfg") == 0;
}

bool load(const Options& o, sim::Script* script) {
    std::string error;
    bool ok;
    if (is_panel_file(o.target)) {
        // A panel alone: its own errors first, then a script that places it (the frames are
        // run by the command).
        sim::PanelConfig panel;
        if (!sim::load_panel(o.target, &panel, &error)) {
            std::cerr << error << "\n";
            return false;
        }
        const size_t slash = o.target.find_last_of("/\\");
        const std::string file = slash == std::string::npos ? o.target : o.target.substr(slash + 1);
        ok = sim::parse_script("panel " + file + "\n", o.target, script, &error);
    } else {
        ok = sim::load_script(o.target, script, &error);
    }
    if (!ok) std::cerr << error << "\n";
    for (const std::string& w : script->warnings) std::cerr << w << "\n";
    if (ok && script->commands.empty()) std::cerr << o.target << ": warning: the script has no commands\n";
    return ok;
}

// Runs the script; what looked wrong on the way goes to standard error, and so does why the
// run failed.
bool run_told(const sim::Script& script, sim::Host& host, const sim::FrameHook& after_frame) {
    std::string error;
    std::vector<std::string> warnings;
    // Nothing reads the host's events after the script: a long run keeps only those it may
    // still print.
    const bool ran = sim::run_script(script, host, std::cout, &error, after_frame, &warnings,
                                     /*let_go_of_events=*/true);
    std::cout.flush();
    for (const std::string& w : warnings) std::cerr << w << "\n";
    if (!ran) std::cerr << error << "\n";
    return ran;
}

// The line number of a "file:line: message" (0 for "file: message").
int line_of(const std::string& message, const std::string& file) {
    return std::atoi(message.c_str() + std::min(message.size(), file.size() + 1));
}

// Before anything runs, every panel the script places is checked: what the simulator would
// not show is warned about, and gauges that cannot be placed refuse the run unless the user
// asked to keep going without them.
bool check_panels(const Options& o, const sim::Script& script, sim::Host& host) {
    size_t unplaceable = 0;
    for (const sim::Command& c : script.commands) {
        if (c.verb != "panel") continue;
        sim::PanelConfig panel;
        std::string error;
        if (!sim::load_panel(c.name, &panel, &error)) continue;  // the run reports it
        std::vector<std::string> problems, warnings = panel.warnings;
        sim::check_panel(panel, host, &problems, &warnings);
        unplaceable += problems.size();
        // One list in the order of the file's lines.
        warnings.insert(warnings.end(), problems.begin(), problems.end());
        std::stable_sort(warnings.begin(), warnings.end(), [&](const auto& a, const auto& b) {
            return line_of(a, panel.file) < line_of(b, panel.file);
        });
        for (const std::string& w : warnings) std::cerr << w << "\n";
    }
    if (unplaceable == 0 || o.keep_going) return true;
    std::cerr << "panelsim: " << unplaceable << " gauge" << (unplaceable == 1 ? "" : "s")
              << " of the panel cannot be placed; nothing was run (--keep-going runs without "
              << (unplaceable == 1 ? "it" : "them") << ")\n";
    return false;
}

// A panel shown alone: frames until the world has reached every gauge.
constexpr int kPreviewFrames = 1;

int run(const Options& o, const sim::Script& script, sim::Host& host) {
    if (!run_told(script, host, {})) return kRefused;
    if (is_panel_file(o.target)) {
        for (int i = 0; i < kPreviewFrames; ++i) host.run_frame();
    }
    return kRan;
}

int inspect(const Options& o) {
    const size_t bang = o.target.find('!');
    sim::InspectRequest request;
    request.module = o.target.substr(0, bang);
    request.gauge = bang == std::string::npos ? "" : o.target.substr(bang + 1);
    request.json = o.json;
    request.trace = o.trace;
    sim::Host host(o.config);
    std::string error;
    if (!sim::inspect(request, host, std::cout, &error)) {
        std::cerr << "panelsim: " << error << "\n";
        return kRefused;
    }
    return kRan;
}

#if PANELSIM_RENDER
// How many frames the script runs: for the progress line.
int64_t frames_of(const sim::Script& script) {
    int64_t frames = 0;
    for (const sim::Command& c : script.commands) {
        if (c.verb == "frames" || c.verb == "hold") frames += c.count;
    }
    return frames;
}

int render(const Options& o, const sim::Script& script, sim::Host& host) {
    sim::render::RecordingOptions framing = o.framing;
    framing.expected_frames = frames_of(script);
    // A progress line on long runs, where someone watches.
    framing.progress = isatty(STDERR_FILENO) && framing.expected_frames > 5 * 18;
    sim::render::Recording recording(host, framing);
    std::string error;
    if (!recording.start(&error)) {
        std::cerr << error << "\n";
        return kRefused;
    }
    const bool ran = run_told(script, host, [&](sim::Host&) { recording.after_frame(); });
    // A run that stopped on the way, or whose expectations did not all hold, is still
    // pictured as far as it went; one refused before its first frame is not.
    if (!ran && host.frame() == 0) return kRefused;
    // A panel shown alone is pictured once the world has reached every gauge.
    if (is_panel_file(o.target)) recording.settle();
    if (!recording.finish(o.out_dir + "/" + stem_of(o.target), &error)) {
        std::cerr << error << "\n";
        return kRefused;
    }
    return ran ? kRan : kRefused;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    Options o;
    const char* env = std::getenv("COCKPIT_GAUGES");
    o.config.gauges_dir = env ? env : folder_of(folder_of(argv[0])) + "/gauges";
    o.config.sim_folder = folder_of(folder_of(argv[0])) + "/simfolder";
    o.gauges_given = env != nullptr;
    const Parsed parsed = parse_arguments(argc, argv, &o);
    switch (parsed.what) {
        case Parsed::Help: std::cout << kHelp; return kRan;
        case Parsed::Version: std::cout << "panelsim " << PANELSIM_VERSION << "\n"; return kRan;
        case Parsed::Bad:
            std::cerr << "panelsim: " << parsed.why << "\ntry 'panelsim --help'\n";
            return kUsage;
        case Parsed::Go: break;
    }
#if !PANELSIM_RENDER
    if (o.verb == "render") {
        std::cerr << "panelsim: this build draws no pictures (render is native only)\n";
        return kUsage;
    }
#endif
    if (!check_folder("--gauges", o.config.gauges_dir, o.gauges_given) ||
        !check_folder("--sim-folder", o.config.sim_folder, o.sim_folder_given)) {
        return kRefused;
    }
    if (o.verb == "inspect") return inspect(o);
    sim::Script script;
    if (!load(o, &script)) return kRefused;
    sim::Host host(o.config);
    if (!check_panels(o, script, host)) return kRefused;
#if PANELSIM_RENDER
    if (o.verb == "render") {
        std::string error;
        if (!sim::render::check_framing(o.framing, script, &error)) {
            std::cerr << "panelsim: " << error << "\n";
            return kRefused;
        }
        return prepare_out_folder(o.out_dir) ? render(o, script, host) : kRefused;
    }
#endif
    return run(o, script, host);
}

/*
 * Turns the text of a scenario into a list of commands and plays them against a host, writing what
 * they print as JSON lines. Parsing goes line by line and carries along what earlier lines placed,
 * loaded or kept, so a line that names a gauge not yet placed is refused before anything runs.
 * run_script then checks the whole list against the modules and only after that carries it out in
 * order, one branch for each verb. Unmet expectations are gathered and told at the end, whereas an
 * error in carrying out a command stops the run.
 */
#include "sim/scenario.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "sim/catalogue.h"
#include "sim/files.h"
#include "sim/host.h"
#include "sim/json.h"
#include "sim/module_image.h"
#include "sim/numbers.h"
#include "sim/panel_file.h"
#include "sim/world/systems.h"

namespace sim {

namespace {

std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// Base 0 lets a number be written as 0x10 (16) or, with a leading zero, in octal: 010 is 8. errno
// must be cleared first, as strtol sets it on overflow but does not reset it. A refused word
// leaves *out as it was.
bool parse_int(const std::string& s, int lo, int hi, int* out) {
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 0);
    if (s.empty() || errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

bool parse_button(const std::string& s, bool* right) {
    if (s == "left") {
        *right = false;
        return true;
    }
    if (s == "right") {
        *right = true;
        return true;
    }
    return false;
}

// Returns the text after the verb with its inner spacing kept, which split_words loses: for "note
// a  b " the result is "a  b". The verb is the line's first word, so the first match is the right
// one. A line without it gives an empty text.
std::string rest_of(const std::string& line, const std::string& verb) {
    size_t at = line.find(verb);
    at = at == std::string::npos ? line.size() : at + verb.size();
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    std::string text = line.substr(at);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

// Drops a line's last word and the blanks before it.
void drop_last_word(std::string& text) {
    while (!text.empty() && !is_blank(text.back())) text.pop_back();
    while (!text.empty() && is_blank(text.back())) text.pop_back();
}

// A gauge placed by a name that holds spaces (a panel's "vesk!TAVEL VESK by Quill(c)") is known
// by that name: when the word at `first` names no gauge, the longest run of words from there that
// names one becomes that one word.
void join_spaced_id(std::vector<std::string>& words, size_t first,
                    const std::set<std::string>& ids) {
    if (words.size() <= first + 1 || ids.count(words[first])) return;
    // Tries the longest run first, so a longer name wins over a shorter one that begins the same
    // way. With "TAVEL VESK" placed, the words TAVEL VESK 10 20 are tried four, three and then two
    // at a time, and end up as "TAVEL VESK", 10, 20. If nothing matches, the words stay as they
    // are and the caller reports the unknown gauge.
    for (size_t end = words.size(); end > first + 1; --end) {
        std::string id = words[first];
        for (size_t i = first + 1; i < end; ++i) id += " " + words[i];
        if (!ids.count(id)) continue;
        words.erase(words.begin() + static_cast<long>(first) + 1,
                    words.begin() + static_cast<long>(end));
        words[first] = id;
        return;
    }
}

constexpr int kMaxFrames = 1000000;
constexpr int kMaxPixel = 100000;

// Both kinds of slash end a folder. "runs/a.txt" gives "runs", and a bare file name gives ".", so
// the result can be put before "/" and another name.
std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// What the lines above the one being parsed have made known.
struct ParseContext {
    std::string file;
    // Filled by gauge and panel lines alike and emptied by remove, so it mirrors what should be on
    // the panel at the line being read.
    std::set<std::string> ids;   // gauges placed
    std::set<std::string> kept;  // named variables kept
    std::map<std::string, std::string> module_of;  // the module of each gauge placed
    // A module stays in this set when its last gauge is removed; reload relies on that, since it
    // wants a module that was loaded and has no gauge left.
    std::set<std::string> modules;                 // every module loaded so far
    // Points at a list owned by parse_script, which empties it after each good line and puts the
    // file and line before each warning.
    std::vector<std::string>* warnings = nullptr;  // "warning: ..." for the line being read
    bool located = false;  // the problem carries its own file and line (a panel file's)
};

// A token nobody catalogued reads what a script sets, but no gauge may read it: often a typo.
void warn_unknown_token(uint32_t token, ParseContext& context) {
    for (const TokenInfo& t : token_catalogue()) {
        if (t.token == token) return;
    }
    if (token_name(token) != nullptr) return;
    context.warnings->push_back("warning: token " + hex(token) +
                                " is in no catalogue: no gauge may read it (a typo?)");
}

// The mouse flag words a click can carry, named after the host's flag bits; joined with '+'.
struct FlagName {
    const char* name;
    uint32_t bit;
};
constexpr FlagName kMouseFlags[] = {
    {"left", MouseLeft},
    {"right", MouseRight},
    {"middle", MouseMiddle},
    {"repeat", MouseRepeat},
    {"left_double", MouseLeftDouble},
    {"right_double", MouseRightDouble},
    {"middle_double", MouseMiddleDouble},
    {"left_drag", MouseLeftDrag},
    {"right_drag", MouseRightDrag},
    {"middle_drag", MouseMiddleDrag},
    {"move", MouseMove},
    {"left_release", MouseLeftRelease},
    {"right_release", MouseRightRelease},
    {"middle_release", MouseMiddleRelease},
};

// "left+right", "move" or a number such as 0xA0000000.
bool parse_flags(const std::string& word, uint32_t* out) {
    // A number is taken as the whole set of flags. Zero is refused because run_script reads flags
    // of 0 as "none given" and would make an ordinary click instead.
    if (parse_uint(word, out)) return *out != 0;
    uint32_t flags = 0;
    size_t start = 0;
    // The comparison includes the end of the word so that a trailing plus is noticed: "left+"
    // yields "left" and then an empty part, which matches no name and is refused.
    while (start <= word.size()) {
        size_t end = word.find('+', start);
        if (end == std::string::npos) end = word.size();
        const std::string part = word.substr(start, end - start);
        const FlagName* found = nullptr;
        for (const FlagName& f : kMouseFlags) {
            if (part == f.name) found = &f;
        }
        if (found == nullptr) return false;
        flags |= found->bit;
        start = end + 1;
    }
    *out = flags;
    return true;
}

std::string flag_names() {
    std::string names;
    for (const FlagName& f : kMouseFlags) names += std::string(names.empty() ? "" : ", ") + f.name;
    return names;
}

constexpr const char* kLibraryModes = "missing|without <export>|failing|present";

// Parses one command; returns an empty string or what is wrong with it.
std::string parse_command(const std::string& raw, Command& c, ParseContext& context) {
    std::set<std::string>& ids = context.ids;
    const std::string& script_file = context.file;
    const std::string& v = c.verb;
    // Has to happen before the arguments are counted or read below, as joining a spaced name
    // changes how many there are. For print the name comes second, after the word that says what
    // to print.
    if (v == "click" || v == "hold" || v == "remove") join_spaced_id(c.args, 0, ids);
    if (v == "print") join_spaced_id(c.args, 1, ids);
    const auto& a = c.args;
    auto arity = [&](size_t lo, size_t hi) { return a.size() >= lo && a.size() <= hi; };
    if (v == "gauge") {
        // A gauge's name may hold spaces: it runs to " as <id>" or to the end of the line.
        if (a.empty() || a[0] == "as" || a.back() == "as") {
            return "expected: gauge <module>!<gauge> [as <id>]";
        }
        // Taken from the raw line, so several blanks within a gauge's name survive.
        std::string placed = rest_of(raw, "gauge");
        // Needs a word before "as", hence at least three. For "m!Fuel Qty as f1" the id is "f1",
        // and dropping the last word twice removes "f1" and "as" and leaves "m!Fuel Qty".
        if (a.size() >= 3 && a[a.size() - 2] == "as") {
            c.id = a.back();
            drop_last_word(placed);
            drop_last_word(placed);
        }
        // The first exclamation mark separates module from gauge; later ones belong to the gauge's
        // name. It must lie in the first word, so a module name with a blank in it is refused
        // while a gauge name may have them.
        const size_t bang = placed.find('!');
        if (bang == std::string::npos || bang == 0 || bang + 1 == placed.size() ||
            a[0].find('!') == std::string::npos) {
            return "expected <module>!<gauge>, got '" + placed + "'";
        }
        c.module = placed.substr(0, bang);
        c.gauge = placed.substr(bang + 1);
        std::string why;
        if (!plain_module_name(c.module, &why)) return why;
        if (c.id.empty()) c.id = c.gauge;
        // The insertion is also the test: it fails when the id is taken. An id becomes free again
        // after a remove line.
        if (!ids.insert(c.id).second) return "a gauge named '" + c.id + "' is already placed";
        context.module_of[c.id] = c.module;
        context.modules.insert(c.module);
        return "";
    }
    if (v == "set") {
        if (!arity(2, 2)) return "expected: set <token> <value>";
        if (!parse_token(a[0], &c.token)) return "bad token '" + a[0] + "' (a number or a catalogued name)";
        if (!parse_number(a[1], &c.value)) return "bad value '" + a[1] + "'";
        warn_unknown_token(c.token, context);
        return "";
    }
    if (v == "publish" || v == "keep") {
        if (!arity(2, 2)) return "expected: " + v + " <name> <value>";
        c.name = a[0];
        uint32_t word = 0;
        if (!parse_uint(a[1], &word)) return "bad 32-bit value '" + a[1] + "'";
        c.value = word;
        // Remembered so that a later forget can be checked against it; publish does not count as
        // keeping.
        if (v == "keep") context.kept.insert(c.name);
        return "";
    }
    if (v == "systems") {
        SystemsState state = SystemsState::Running;
        if (!arity(0, 1) || (a.size() == 1 && !systems_state_named(a[0], &state))) {
            return "expected: systems [running|cold]";
        }
        c.what = a.empty() ? "running" : a[0];
        // The command keeps these named variables as well, so a later forget may name them one by
        // one.
        for (const OutsideSystem& s : outside_systems()) {
            if (s.kept) context.kept.insert(s.name);
        }
        return "";
    }
    if (v == "forget") {
        if (!arity(1, 1)) return "expected: forget <name>";
        c.name = a[0];
        // Erasing also tests: a second forget of the same name is refused unless something keeps
        // it again in between.
        if (context.kept.erase(c.name) == 0) return "'" + c.name + "' is not kept before this line";
        return "";
    }
    if (v == "frames") {
        int n = 0;
        if (!arity(1, 1) || !parse_int(a[0], 0, kMaxFrames, &n)) {
            return "expected: frames <count 0.." + std::to_string(kMaxFrames) + ">";
        }
        c.count = n;
        return "";
    }
    if (v == "click" || v == "hold") {
        // click <id> (<x> <y> | area <n>) [left|right | flags <word>]
        // hold <id> (<x> <y> | area <n>) <left|right> <frames>
        const bool hold = v == "hold";
        const char* usage = hold ? "expected: hold <id> <x> <y>|area <n> <left|right> <frames>"
                                 : "expected: click <id> <x> <y>|area <n> [left|right|flags <word>]";
        if (a.size() < 3) return usage;
        c.id = a[0];
        if (!ids.count(c.id)) return "no gauge '" + c.id + "' placed before this line";
        if (a[1] == "area") {
            // An index of 0 or more in c.area makes run_script aim at the middle of that area
            // instead of at c.x and c.y. Whether the gauge has such an area is not known yet.
            int n = 0;
            if (!parse_int(a[2], 0, kMaxPixel, &n)) return "bad area index '" + a[2] + "'";
            c.area = n;
        } else if (!parse_int(a[1], -kMaxPixel, kMaxPixel, &c.x) ||
                   !parse_int(a[2], -kMaxPixel, kMaxPixel, &c.y)) {
            // Negative coordinates pass the range check on purpose of the limits above; a point
            // off the gauge's face gives a warning when the line runs, not an error here.
            return "bad point '" + a[1] + " " + a[2] + "'";
        }
        const std::vector<std::string> rest(a.begin() + 3, a.end());
        if (hold) {
            if (rest.size() != 2) return usage;
            if (!parse_button(rest[0], &c.right)) return "bad button '" + rest[0] + "' (left or right)";
            int n = 0;
            if (!parse_int(rest[1], 0, kMaxFrames, &n)) return "bad frame count '" + rest[1] + "'";
            c.count = n;
            return "";
        }
        if (rest.empty()) return "";
        // A single extra word must be a button. The word "flags" alone lacks its value and falls
        // through to the usage text at the end.
        if (rest.size() == 1 && rest[0] != "flags") {
            return parse_button(rest[0], &c.right) ? "" : "bad button '" + rest[0] + "' (left or right)";
        }
        if (rest.size() == 2 && rest[0] == "flags") {
            if (!parse_flags(rest[1], &c.flags)) {
                return "bad mouse flags '" + rest[1] + "' (a number, or " + flag_names() +
                       " joined with +)";
            }
            return "";
        }
        return usage;
    }
    if (v == "key") {
        if (!arity(1, 2)) return "expected: key <event> [<parameter>]";
        if (!parse_event(a[0], &c.token) || c.token == 0) {
            return "bad event '" + a[0] + "' (a number or a catalogued name)";
        }
        uint32_t parameter = 0;
        if (a.size() == 2 && !parse_uint(a[1], &parameter)) {
            return "bad 32-bit parameter '" + a[1] + "'";
        }
        c.value = parameter;
        return "";
    }
    if (v == "remove") {
        if (!arity(1, 1)) return "expected: remove <id>";
        c.id = a[0];
        if (!ids.erase(c.id)) return "no gauge '" + c.id + "' placed before this line";
        context.module_of.erase(c.id);
        return "";
    }
    if (v == "reload") {
        if (!arity(1, 1)) return "expected: reload <module>";
        c.module = a[0];
        if (!context.modules.count(c.module)) {
            return "no module '" + c.module + "' loaded before this line";
        }
        // Checked from the script's own lines, so a reload with gauges still in place is refused
        // before the run starts. The message names one of them, the first by id.
        for (const auto& [id, module] : context.module_of) {
            if (module == c.module) {
                return "module " + c.module + " still has gauge '" + id + "' placed (remove it first)";
            }
        }
        return "";
    }
    if (v == "library") {
        if (a.size() < 2) return std::string("expected: library <name> ") + kLibraryModes;
        c.name = a[0];
        c.what = a[1];
        const bool without = c.what == "without";
        // "without" needs the export as a third word; the other modes take exactly two words and
        // must be one of the three names.
        if (without ? a.size() != 3
                    : (a.size() != 2 || (c.what != "missing" && c.what != "failing" &&
                                         c.what != "present"))) {
            return std::string("expected: library <name> ") + kLibraryModes;
        }
        if (without) c.entry = a[2];
        return "";
    }
    if (v == "fail" || v == "repair") {
        // System 0 is refused: that number ends an element's list of failure records, so no
        // element can list it.
        if (!arity(1, 1) || !parse_uint(a[0], &c.token) || c.token == 0) {
            return "expected: " + v + " <system>";
        }
        return "";
    }
    if (v == "print") {
        if (a.empty()) {
            return "expected: print states|texts|events|sounds|token|named|gauge|areas|cells|"
                   "libraries";
        }
        c.what = a[0];
        if (c.what == "states" || c.what == "texts") {
            if (!arity(1, 2)) return "expected: print " + c.what + " [<id>]";
            if (a.size() == 2) {
                c.id = a[1];
                if (!ids.count(c.id)) return "no gauge '" + c.id + "' placed before this line";
            }
            return "";
        }
        if (c.what == "events" || c.what == "sounds" || c.what == "libraries") {
            return arity(1, 1) ? "" : "expected: print " + c.what;
        }
        if (c.what == "gauge" || c.what == "areas") {
            if (!arity(2, 2)) return "expected: print " + c.what + " <id>";
            c.id = a[1];
            if (!ids.count(c.id)) return "no gauge '" + c.id + "' placed before this line";
            return "";
        }
        if (c.what == "cells") {
            if (!arity(1, 2)) return "expected: print cells [<module>]";
            c.module = a.size() == 2 ? a[1] : "tavel";
            return "";
        }
        if (c.what == "token") {
            if (!arity(2, 2)) return "expected: print token <token>";
            if (!parse_token(a[1], &c.token)) return "bad token '" + a[1] + "' (a number or a catalogued name)";
            warn_unknown_token(c.token, context);
            return "";
        }
        if (c.what == "named") {
            if (!arity(2, 2)) return "expected: print named <name>";
            c.name = a[1];
            return "";
        }
        return "unknown print '" + c.what + "'";
    }
    if (v == "note") {
        c.name = rest_of(raw, "note");
        return "";
    }
    if (v == "expect") {
        // Gets both the split words and the raw rest of the line, since the words alone no longer
        // show the spacing.
        const std::string why = parse_expectation(a, rest_of(raw, "expect"), &c.expect);
        if (!why.empty()) return why;
        if (c.expect.kind == Expectation::State && !ids.count(c.expect.name)) {
            return "no gauge '" + c.expect.name + "' placed before this line";
        }
        if (c.expect.kind == Expectation::Token) warn_unknown_token(c.expect.id, context);
        return "";
    }
    if (v == "panel") {
        if (!arity(1, 1)) return "expected: panel <panel.cfg>";
        const bool absolute = a[0].front() == '/' || a[0].front() == '\\' ||
                              (a[0].size() > 1 && a[0][1] == ':');
        // A relative panel path is taken from the script's folder, not the current one:
        // "panel.cfg" named in "runs/a.txt" is "runs/panel.cfg". A leading slash of either kind,
        // or a colon after the first character as in "C:", marks an absolute path.
        c.name = absolute ? a[0] : folder_of(script_file) + "/" + a[0];
        // The panel's gauges are known by id from here on, so later lines can click them.
        PanelConfig panel;
        std::string why;
        if (!load_panel(c.name, &panel, &why)) {
            // The panel's own lines say where they are; a file that cannot be read is told
            // at the script's line.
            const size_t after = c.name.size() + 1;
            // True for a message such as "p.cfg:12: ...", where a digit follows the path and its
            // colon, and false for "p.cfg: ...". When it is true, parse_script puts no line of the
            // script before the message.
            context.located = why.compare(0, after, c.name + ":") == 0 && why.size() > after &&
                              std::isdigit(static_cast<unsigned char>(why[after]));
            return why;
        }
        // The ids come as one flat list, while the gauges sit in their windows. next runs on
        // across the windows, so the two match only as long as both go in the same order.
        const std::vector<std::string> panel_ids = panel_gauge_ids(panel);
        size_t next = 0;
        for (const PanelWindow& w : panel.windows) {
            for (const PanelGauge& g : w.gauges) {
                const std::string& id = panel_ids[next++];
                if (!ids.insert(id).second) return "the panel places a second gauge named '" + id + "'";
                context.module_of[id] = g.module;
                context.modules.insert(g.module);
            }
        }
        return "";
    }
    return "unknown command '" + v + "'";
}

// Writes one element's state as one JSON line: the common fields first, then those its kind uses.
// A kind without a case below, such as a static image, gets the common fields only.
void print_state(std::ostream& out, int64_t frame, const GaugeInstance& g, const ElementState& s) {
    JsonLine j(out);
    j.field("frame", frame).field("gauge", g.id).field("depth", s.depth);
    j.field("kind", element_kind_name(s.kind)).field("bitmap", hex(static_cast<uint32_t>(s.bitmap_id)));
    j.field("drawn", s.drawn);
    // This field and the next are written only when they apply, so a reader must take a missing
    // "hidden" as false and a missing "failure_action" as none.
    if (s.hidden) j.field("hidden", true);
    if (s.failure_action >= 0) j.field("failure_action", s.failure_action);
    switch (s.kind) {
        case KindNeedle: j.field("value", s.value).field("angle", s.angle); break;
        case KindString: j.field("text", s.text).field("value", s.value); break;
        case KindIcon: j.field("value", s.value).field("state", s.icon_state); break;
        case KindMovingImage: j.field("value", s.value).field("fraction", s.fraction_y); break;
        case KindSlider: j.field("x", s.offset_x).field("y", s.offset_y); break;
        case KindSprite:
            j.field("x", s.offset_x).field("y", s.offset_y).field("rotation", s.rotation);
            break;
        default: break;
    }
}

}  // namespace

// The switch has no default, so a value outside the listed kinds reaches the last line and is
// named "unknown".
const char* element_kind_name(ElementKind k) {
    switch (k) {
        case KindStaticImage: return "static_image";
        case KindNeedle: return "needle";
        case KindString: return "string";
        case KindSlider: return "slider";
        case KindIcon: return "icon";
        case KindMovingImage: return "moving_image";
        case KindSprite: return "sprite";
    }
    return "unknown";
}

bool parse_script(const std::string& text, const std::string& file, Script* out,
                  std::string* error) {
    out->file = file;
    // Emptied first, so a Script can be used again. After a failure it still holds the commands
    // read before the bad line.
    out->commands.clear();
    out->warnings.clear();
    ParseContext context;
    context.file = file;
    std::vector<std::string> warnings;
    context.warnings = &warnings;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        // A hash starts a comment wherever it stands, so neither a note nor a name can hold one.
        // Without a hash, substr takes the whole line.
        const size_t hash = raw.find('#');
        const std::string code = raw.substr(0, hash);
        Command c;
        c.line = line;
        std::vector<std::string> words = split_words(code);
        if (words.empty()) continue;
        c.verb = words[0];
        c.args.assign(words.begin() + 1, words.end());
        const std::string where = file + ":" + std::to_string(line) + ": ";
        const std::string problem = parse_command(code, c, context);
        if (!problem.empty()) {
            *error = context.located ? problem : where + message_text(problem);
            return false;
        }
        // Reached only by lines that parsed, and the list is emptied right after, or the next line
        // would repeat these warnings under its own number.
        for (const std::string& w : warnings) out->warnings.push_back(where + w);
        warnings.clear();
        out->commands.push_back(std::move(c));
    }
    return true;
}

bool load_script(const std::string& path, Script* out, std::string* error) {
    std::string text;
    const FileProblem problem = read_regular_file(path, kMaxTextFile, &text);
    if (problem != FileProblem::None) {
        *error = file_problem_text(path, "scenario", problem, kMaxTextFile);
        return false;
    }
    return parse_script(text, path, out, error);
}

namespace {

// The middle of a mouse area, where a click on it lands.
PixPoint middle_of(const MouseRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Counts entries of the area kind up to the end mark; entries of other kinds take no number. A
// gauge with no table has 0 areas.
int area_count(const GaugeHeader& h) {
    int count = 0;
    for (const MouseRect* r = h.mouse_rects; r != nullptr && r->kind != MouseTableEnd; ++r) {
        count += r->kind == MouseArea ? 1 : 0;
    }
    return count;
}

// Count 3 reads "has 3 mouse areas (0..2)" and count 1 "has 1 mouse area (0..0)"; with none the
// range is left out, as there is no last index.
std::string area_range(const std::string& id, int count) {
    return "gauge '" + id + "' has " + std::to_string(count) + " mouse area" +
           (count == 1 ? "" : "s") + (count > 0 ? " (0.." + std::to_string(count - 1) + ")" : "");
}

// Everything that can be known to be wrong before the first command runs: modules and gauges
// that cannot be found, areas a gauge does not have, libraries and exports that do not exist,
// modules without a sheet of shared state.
std::string precheck(const Script& script, Host& host, const Command** at) {
    // Follows the script as it would run, so a reused id means the gauge placed last. at is set to
    // each command before its check, which lets run_script put the right line before the message
    // returned here.
    std::map<std::string, const GaugeHeader*> headers;  // by id, as placed by gauge lines
    for (const Command& c : script.commands) {
        *at = &c;
        std::string why;
        if (c.verb == "gauge") {
            LoadedModule* m = host.load_module(c.module, &why);
            if (m == nullptr) return why;
            const GaugeHeader* h = m->find_gauge(c.gauge);
            if (h == nullptr) return no_gauge_message(*m, c.gauge);
            headers[c.id] = h;
        } else if (c.verb == "remove") {
            headers.erase(c.id);
        } else if ((c.verb == "click" || c.verb == "hold") && c.area >= 0) {
            // A version-800 gauge's table is in its header; a version-610 gauge registers its
            // own when installed, and is checked when clicked.
            auto h = headers.find(c.id);
            // A gauge placed by a panel line is not in the map either and is passed over;
            // run_script checks its area when the click comes.
            if (h == headers.end() || h->second->version != GaugeVersion800) continue;
            const int count = area_count(*h->second);
            if (c.area >= count) return area_range(c.id, count) + ", no area " + std::to_string(c.area);
        } else if (c.verb == "library") {
            if (!host.check_library(c.name, c.what, c.entry, &why)) return why;
        } else if (c.verb == "print" && c.what == "cells") {
            LoadedModule* m = host.load_module(c.module, &why);
            if (m == nullptr) return why;
            // The values read here are thrown away: only whether the sheet can be read matters.
            // The print itself reads it again, to show the values of that moment.
            std::vector<SharedValue> values;
            if (!read_state_sheet(*m, &values, &why)) return why;
        }
    }
    return "";
}

void print_gauge(std::ostream& out, int64_t frame, const GaugeInstance& g) {
    const GaugeHeader& h = *g.header;
    const ModuleLinkage& l = *g.module->linkage;
    JsonLine j(out);
    j.field("frame", frame).field("gauge", g.id).field("header_version", static_cast<int64_t>(h.version));
    j.field("name", h.name != nullptr ? h.name : "").field("width", static_cast<int64_t>(h.width_mm));
    j.field("flags", static_cast<int64_t>(l.flags)).field("status", static_cast<int64_t>(l.status));
    j.field("elements", static_cast<int64_t>(g.chain.size()));
    // Counted from the placed gauge, not from its header's table, so the number agrees with the
    // areas that print areas lists and a click can name.
    j.field("areas", static_cast<int64_t>(Host::mouse_areas(g).size()));
    j.field("module", g.module->name).field("module_id", static_cast<int64_t>(l.module_id));
    j.field("linkage_version", static_cast<int64_t>(l.version));
    j.field("user_data", static_cast<int64_t>(h.user_data));
}

void print_areas(std::ostream& out, int64_t frame, const GaugeInstance& g) {
    const std::vector<const MouseRect*> areas = Host::mouse_areas(g);
    for (size_t n = 0; n < areas.size(); ++n) {
        const MouseRect& r = *areas[n];
        JsonLine j(out);
        // The position in this list is the number that "click <id> area <n>" takes.
        j.field("frame", frame).field("gauge", g.id).field("area", static_cast<int64_t>(n));
        // Right and bottom are the edges just past the area: x 10 with width 20 gives left 10 and
        // right 30, and 30 itself lies outside.
        j.field("left", r.x).field("top", r.y).field("right", r.x + r.width).field("bottom", r.y + r.height);
        j.field("cursor", r.cursor).field("help", static_cast<int64_t>(r.help_id));
        j.field("flags", hex(r.mouse_flags));
        if (r.event_id != 0) j.field("event", hex(r.event_id));
    }
}

void print_libraries(std::ostream& out, int64_t frame, const Host& host) {
    for (const LibraryStatus& l : host.libraries()) {
        JsonLine j(out);
        j.field("frame", frame).field("library", l.name).field("loaded", l.loaded);
        j.field("references", static_cast<int64_t>(l.references)).field("mode", l.mode);
        j.field("imported_by", l.imported_by).field("held_by", l.held_by);
    }
}

}  // namespace

namespace {

// A click wholly outside the gauge's face reaches no mouse area: most likely a slip.
std::string click_outside(const GaugeInstance& g, PixPoint at) {
    int width = 0, height = 0;
    gauge_own_size(*g.module, *g.header, &width, &height);
    // The far edges are exclusive: on a gauge 100 wide, x from 0 to 99 is inside and 100 is not.
    // An empty text means there is nothing to warn of.
    if (at.x >= 0 && at.y >= 0 && at.x < width && at.y < height) return "";
    return "warning: the click at " + std::to_string(at.x) + "," + std::to_string(at.y) +
           " lies outside " + g.id + " (" + std::to_string(width) + "x" + std::to_string(height) + ")";
}

// Failing a system that no element on the panel lists changes nothing anyone sees.
std::string unlisted_system(const Host& host, uint32_t system) {
    // A set, so that the message names each system once and in rising order. A list of records
    // ends at system 0, and an element without one has a null pointer.
    std::set<uint32_t> listed;
    for (const auto& g : host.gauges()) {
        for (const Element* e : g->chain) {
            for (const FailureRecord* f = e->failures; f != nullptr && f->system != 0; ++f) {
                listed.insert(f->system);
            }
        }
    }
    if (listed.count(system)) return "";
    std::string names;
    for (uint32_t s : listed) names += (names.empty() ? "" : ", ") + std::to_string(s);
    return "warning: no element on the panel lists failure system " + std::to_string(system) +
           " (they list: " + (names.empty() ? "none" : names) + ")";
}

}  // namespace

// Returns false either at once, when a command cannot be carried out, or after the last command,
// when expectations did not hold. In the second case the whole script has run and its output is
// complete.
bool run_script(const Script& script, Host& host, std::ostream& out, std::string* error,
                const FrameHook& after_frame, std::vector<std::string>* warnings,
                bool let_go_of_events) {
    // Warnings do not stop the run, and a caller that passes no list does not get them. Empty
    // texts are dropped here, so the checks can be called without testing their result first.
    auto warn = [&](const Command& c, const std::string& text) {
        if (warnings != nullptr && !text.empty()) {
            warnings->push_back(script.file + ":" + std::to_string(c.line) + ": " + text);
        }
    };
    std::vector<std::string> unmet;  // expectations that did not hold
    // Lives for the whole run and is handed to each expect line, so one check can leave marks for
    // the next. Its event mark also limits which events may be let go.
    ExpectMarks marks;
    // Frames run through here, those of a hold included, so the caller's hook sees each one.
    auto frame = [&] {
        host.run_frame();
        if (after_frame) after_frame(host);
    };
    auto where = [&](const Command& c) { return script.file + ":" + std::to_string(c.line) + ": "; };
    {
        const Command* at = nullptr;
        // Runs before the first command, so a mistake late in the script is told before any frame
        // has been simulated.
        const std::string why = precheck(script, host, &at);
        if (!why.empty()) {
            *error = where(*at) + why;
            return false;
        }
    }
    // How far earlier prints have come. A second "print events" or "print sounds" shows only what
    // was added since the one before.
    size_t events_shown = 0, sounds_shown = 0;
    // The events a later line may still show: from the first not printed when a `print events`
    // follows, from the window of the `expect event` lines when one follows. When the caller
    // lets them, the rest are let go as the run goes (after each line, and every few thousand
    // frames of a long one).
    const size_t count = script.commands.size();
    // One entry more than there are commands: after the last line next_line equals count, and the
    // extra zero there says that nothing more will be read.
    std::vector<char> printed_later(count + 1, 0), expected_later(count + 1, 0);
    // Goes backward so that each entry can take over the answer of the one after it. For frames,
    // print events, frames the first list becomes 1, 1, 0, 0: once the print has run, entry 2 says
    // no later line prints events.
    for (size_t i = count; i-- > 0;) {
        const Command& c = script.commands[i];
        printed_later[i] = (c.verb == "print" && c.what == "events") || printed_later[i + 1];
        expected_later[i] = (c.verb == "expect" && (c.expect.kind == Expectation::Event ||
                                                    c.expect.kind == Expectation::NoEvent)) ||
                            expected_later[i + 1];
    }
    size_t next_line = 0;  // the index of the line after the one running
    auto let_go_of_read_events = [&] {
        if (!let_go_of_events) return;
        // Starts by letting everything go and is lowered by each kind of reader still to come.
        // With 500 events, 200 printed and an expectation window from 350, it is 200 if both
        // follow, 350 if only an expect does and 500 if neither does.
        size_t keep_from = host.events().size();
        if (printed_later[next_line]) keep_from = std::min(keep_from, events_shown);
        if (expected_later[next_line]) keep_from = std::min(keep_from, marks.events.from);
        host.forget_events_before(keep_from);
    };
    constexpr int64_t kFramesBetweenLettingGo = 4096;
    auto frames = [&](int64_t n) {
        for (int64_t i = 0; i < n; ++i) {
            frame();
            // True after the 4096th frame, the 8192nd and so on, so the store of events stays
            // bounded within one long frames or hold line when nothing later reads them.
            if (i % kFramesBetweenLettingGo == kFramesBetweenLettingGo - 1) let_go_of_read_events();
        }
    };
    for (const Command& c : script.commands) {
        // The index is worked out from the element's address, so c must stay a reference into
        // script.commands; a copy would give a meaningless number.
        next_line = static_cast<size_t>(&c - script.commands.data()) + 1;
        // A panel's gauge that could not be placed, or one removed, is known by id but is not there.
        auto placed = [&](const std::string& id) -> GaugeInstance* {
            GaugeInstance* g = host.gauge(id);
            if (g == nullptr) *error = where(c) + "no gauge '" + id + "' on the panel";
            return g;
        };
        if (c.verb == "gauge") {
            std::string why;
            if (host.add_gauge(c.module, c.gauge, c.id, &why) == nullptr) {
                *error = where(c) + why;
                return false;
            }
        } else if (c.verb == "set") {
            host.world().set(c.token, c.value);
        } else if (c.verb == "publish") {
            host.set_named(c.name, static_cast<uint32_t>(c.value));
        } else if (c.verb == "keep") {
            host.keep_named(c.name, static_cast<uint32_t>(c.value));
        } else if (c.verb == "forget") {
            host.forget_named(c.name);
        } else if (c.verb == "systems") {
            SystemsState state = SystemsState::Running;
            // The result needs no test, as the parser has already accepted the word and puts
            // "running" where none was given.
            systems_state_named(c.what, &state);
            keep_outside_systems(host, state);
        } else if (c.verb == "frames") {
            frames(c.count);
        } else if (c.verb == "panel") {
            PanelConfig panel;
            std::string why;
            // Parsing kept only the panel's ids and modules, so the file is read again here, and
            // it may fail now even though it could be read then.
            if (!load_panel(c.name, &panel, &why)) {
                *error = where(c) + why;
                return false;
            }
            std::vector<std::string> problems;
            std::vector<PanelGauge> unplaced;
            // A gauge that cannot be placed does not stop the run. Its problem is printed, and a
            // later line that needs the gauge fails through placed.
            const int placed_count = place_panel(panel, host, &problems, &unplaced);
            for (size_t i = 0; i < problems.size(); ++i) {
                JsonLine j(out);
                j.field("frame", host.frame()).field("problem", problems[i]);
                // Problems and unplaced gauges are paired by position. There may be more problems
                // than gauges, and those beyond the list are printed without a module and gauge.
                if (i < unplaced.size()) {
                    j.field("module", unplaced[i].module).field("gauge", unplaced[i].gauge);
                }
            }
            JsonLine(out).field("frame", host.frame()).field("panel", c.name).field("placed", static_cast<int64_t>(placed_count));
        } else if (c.verb == "click" || c.verb == "hold") {
            GaugeInstance* g = placed(c.id);
            if (g == nullptr) return false;
            PixPoint at{c.x, c.y};
            if (c.area >= 0) {
                // Asked from the gauge as installed, which covers the gauges precheck passed over:
                // those of a panel and those that register their table on installation.
                const std::vector<const MouseRect*> areas = Host::mouse_areas(*g);
                if (c.area >= static_cast<int>(areas.size())) {
                    *error = where(c) + area_range(c.id, static_cast<int>(areas.size())) +
                             ", no area " + std::to_string(c.area);
                    return false;
                }
                at = middle_of(*areas[static_cast<size_t>(c.area)]);
            }
            const Button b = c.right ? Button::Right : Button::Left;
            // Only for points written in the script; the middle of one of the gauge's own areas
            // needs no such hint. The click is sent all the same.
            if (c.area < 0) warn(c, click_outside(*g, at));
            // Flags are handed on as they are and take the place of the button. Only click lines
            // can carry them, so a hold goes to one of the branches below.
            if (c.flags != 0) {
                host.mouse_event(*g, at.x, at.y, c.flags);
            } else if (c.verb == "click") {
                host.click(*g, at.x, at.y, b);
            } else {
                // The button stays down while the frames run, so the release must come after them.
                // With a count of 0 the press is followed by the release with no frame in between.
                host.press(*g, at.x, at.y, b);
                frames(c.count);
                host.release();
            }
        } else if (c.verb == "key") {
            host.send_key(c.token, static_cast<uint32_t>(c.value));
        } else if (c.verb == "remove") {
            if (placed(c.id) == nullptr) return false;
            host.remove_gauge(c.id);
        } else if (c.verb == "reload") {
            std::string why;
            // A failed reload is part of what a scenario may want to show, so it is printed as a
            // problem and the run goes on.
            if (!host.reload_module(c.module, &why)) {
                JsonLine(out).field("frame", host.frame()).field("problem", why).field("module", c.module);
            }
        } else if (c.verb == "library") {
            std::string why;
            if (!host.control_library(c.name, c.what, c.entry, &why)) {
                *error = where(c) + why;
                return false;
            }
        } else if (c.verb == "fail") {
            // The lists are read from the gauges on the panel at this moment; one placed later may
            // still list the system, which is why this only warns.
            warn(c, unlisted_system(host, c.token));
            host.world().fail(c.token);
        } else if (c.verb == "repair") {
            host.world().repair(c.token);
        } else if (c.verb == "note") {
            JsonLine(out).field("frame", host.frame()).field("note", c.name);
        } else if (c.verb == "expect") {
            // An unmet expectation is put aside with its line and the run goes on, so one run
            // tells all that did not hold.
            const std::string why = check_expectation(c.expect, host, &marks);
            if (!why.empty()) unmet.push_back(where(c) + why);
        } else if (c.verb == "print") {
            if (c.what == "gauge" || c.what == "areas") {
                GaugeInstance* g = placed(c.id);
                if (g == nullptr) return false;
                if (c.what == "gauge") {
                    print_gauge(out, host.frame(), *g);
                } else {
                    print_areas(out, host.frame(), *g);
                }
            } else if (c.what == "libraries") {
                print_libraries(out, host.frame(), host);
            } else if (c.what == "cells") {
                const LoadedModule* m = host.module(c.module);
                std::vector<SharedValue> values;
                std::string why;
                if (m == nullptr || !read_state_sheet(*m, &values, &why)) {
                    *error = where(c) + (m == nullptr ? "module " + c.module + " is not loaded" : why);
                    return false;
                }
                for (const SharedValue& v : values) {
                    JsonLine j(out);
                    j.field("frame", host.frame()).field("cell", v.name);
                    if (v.integer) {
                        j.field("value", v.whole);
                    } else {
                        j.field("value", v.number);
                    }
                }
            } else if (c.what == "states" || c.what == "texts") {
                for (const auto& g : host.gauges()) {
                    // An empty id, from a print without one, stands for all gauges on the panel.
                    if (!c.id.empty() && g->id != c.id) continue;
                    if (c.what == "states") {
                        for (const ElementState& s : g->states) print_state(out, host.frame(), *g, s);
                        continue;
                    }
                    // The strings as they read on the face: top to bottom, left to right.
                    std::vector<std::pair<PixPoint, std::string>> shown;
                    for (size_t d = 0; d < g->states.size(); ++d) {
                        const ElementState& s = g->states[d];
                        // States and chain share their index: the text comes from the state, the
                        // position from the element at the same depth. Strings not drawn are left
                        // out, so the list shows what can be read.
                        if (s.kind == KindString && s.drawn) shown.push_back({g->chain[d]->position, s.text});
                    }
                    // Compares the height first and then the distance from the left: (50,10),
                    // (5,10), (0,30) come out as (5,10), (50,10), (0,30). Being stable, it keeps
                    // strings at the same point in chain order.
                    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
                        return a.first.y != b.first.y ? a.first.y < b.first.y : a.first.x < b.first.x;
                    });
                    std::vector<std::string> texts;
                    for (auto& [at, text] : shown) texts.push_back(text);
                    JsonLine(out).field("frame", host.frame()).field("gauge", g->id).field("texts", texts);
                }
            } else if (c.what == "events") {
                const auto& ev = host.events();
                for (; events_shown < ev.size(); ++events_shown) {
                    const EventRecord& e = ev[events_shown];
                    JsonLine(out).field("frame", e.frame).field("event", hex(e.id)).field("parameter", static_cast<int64_t>(e.parameter));
                }
            } else if (c.what == "sounds") {
                const auto& sd = host.sounds();
                for (; sounds_shown < sd.size(); ++sounds_shown) {
                    const SoundRecord& r = sd[sounds_shown];
                    JsonLine(out).field("frame", r.frame).field("sound", r.file).field("gauge", r.gauge);
                }
            } else if (c.what == "token") {
                JsonLine j(out);
                j.field("frame", host.frame()).field("token", hex(c.token));
                if (host.world().type_of(c.token) == TokenType::Integer) {
                    // Integer tokens are shown as their 32 bits in hexadecimal, so a negative one
                    // appears as its bit pattern; other tokens are shown as plain numbers.
                    j.field("value", hex(static_cast<uint32_t>(host.world().integer(c.token))));
                } else {
                    j.field("value", host.world().number(c.token));
                }
            } else if (c.what == "named") {
                uint32_t value = 0;
                JsonLine j(out);
                j.field("frame", host.frame()).field("named", c.name);
                // A name nobody has set is not an error: the line then carries "published" false
                // in place of a value, which tells it apart from a value of 0.
                if (host.named(c.name, &value)) {
                    j.field("value", static_cast<int64_t>(value));
                } else {
                    j.field("published", false);
                }
            }
        }
        // By now next_line points past this command, so the events it has just printed or checked
        // are no longer held for its sake.
        let_go_of_read_events();
    }
    if (unmet.empty()) return true;
    // Only this late failure fills error with several lines, one for each unmet expectation in
    // script order, and whatever the caller had in it is dropped.
    error->clear();
    for (const std::string& u : unmet) *error += (error->empty() ? "" : "\n") + u;
    return false;
}

}  // namespace sim

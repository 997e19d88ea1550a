/*
 * Turns the text of a panel configuration into windows and gauge lines, then checks or places
 * those gauges on a host. Text goes through the line reader, which strips comments, follows the
 * current section and gathers errors instead of stopping at the first, so one pass reports them
 * all. The resulting PanelConfig is what the checking and placing functions walk, window by window
 * in file order, and the line numbers stored in it let their later messages still point into the
 * file. Both hand the panel to the host before asking it for a module or gauge.
 */
#include "sim/panel_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "sim/bitmaps.h"
#include "sim/files.h"
#include "sim/host.h"

namespace sim {

namespace {

// The casts to unsigned char matter here and in the lower-casing below: the character functions
// are undefined for negative values, which plain char can give for bytes above 127.
std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Everything before a `//` or `;` comment.
std::string strip_comment(const std::string& line) {
    // Whichever marker comes first cuts the line. There is no quoting, so a value cannot contain
    // `;` or `//`.
    size_t cut = line.find("//");
    const size_t semi = line.find(';');
    if (semi != std::string::npos && (cut == std::string::npos || semi < cut)) cut = semi;
    return cut == std::string::npos ? line : line.substr(0, cut);
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) parts.push_back(trim(part));
    // getline yields no empty part after a final separator, so it is added here: "40,600," gives
    // three parts, the last empty, and the number check then refuses it.
    if (!s.empty() && s.back() == sep) parts.push_back("");
    return parts;
}

constexpr long kMaxCoordinate = 100000;

// Base 10 throughout, so "010" is ten. *out is written only on success.
bool parse_coordinate(const std::string& s, int* out) {
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // The empty check is needed because strtol on "" converts nothing yet leaves `end` at the
    // terminator, which would pass for a valid 0.
    if (s.empty() || errno != 0 || *end != '\0' || v < -kMaxCoordinate || v > kMaxCoordinate) {
        return false;
    }
    *out = static_cast<int>(v);
    return true;
}

std::string join_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
    return text;
}

// Accepts both kinds of slash: "a/b/panel.cfg" gives "a/b", and a bare file name gives the current
// folder.
std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// "module!gauge, x, y[, w[, h]]"
std::string parse_gauge_line(const std::string& value, PanelGauge* g) {
    const std::string expected = "expected module!gauge, x, y[, w[, h]], got '" + value + "'";
    const std::vector<std::string> parts = split(value, ',');
    // An empty value (a key waiting for its gauge) has no parts at all.
    if (parts.empty()) return expected;
    const size_t bang = parts[0].find('!');
    // Both sides of the first `!` must be non-empty.
    if (bang == std::string::npos || bang == 0 || bang + 1 == parts[0].size()) return expected;
    g->module = parts[0].substr(0, bang);
    g->gauge = parts[0].substr(bang + 1);
    std::string why;
    if (!plain_module_name(g->module, &why)) return why;
    if (parts.size() < 3 || parts.size() > 5) return expected;
    // Part i goes to fields[i - 1]; the limit of five parts above keeps the index within these
    // four. Fields the line leaves out stay 0, which means the gauge's own size. On failure *g may
    // be partly filled, so the caller must drop it.
    int* fields[] = {&g->x, &g->y, &g->width, &g->height};
    for (size_t i = 1; i < parts.size(); ++i) {
        if (!parse_coordinate(parts[i], fields[i - 1])) return "bad number '" + parts[i] + "'";
    }
    // Only sizes are refused: a negative x or y is legal, for a gauge may hang over the window's
    // edge.
    if (g->width < 0 || g->height < 0) return "a gauge box cannot have a negative size";
    return "";
}

}  // namespace

bool parse_panel(const std::string& text, const std::string& file, PanelConfig* out,
                 std::string* error) {
    out->file = file;
    out->folder = folder_of(file);
    out->windows.clear();
    out->warnings.clear();
    // Titles are held until the whole text is read, since [Window Titles] may come after the
    // windows it names.
    std::map<std::string, std::string> titles;  // lower-case section -> title
    std::string section;                        // lower-case
    PanelWindow* window = nullptr;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    // Every line that cannot be read is reported, each as "file:line: message".
    std::vector<std::string> errors;
    std::map<std::string, int> keys;  // gauge keys of the window being read, by line
    auto fail = [&](const std::string& why) {
        errors.push_back(file + ":" + std::to_string(line) + ": " + message_text(why));
    };
    auto warn = [&](const std::string& why) {
        out->warnings.push_back(file + ":" + std::to_string(line) + ": warning: " + message_text(why));
    };
    while (std::getline(in, raw)) {
        ++line;
        const std::string code = trim(strip_comment(raw));
        if (code.empty()) continue;
        if (code.front() == '[') {
            // Keys are unique per section, so gauge00 may appear in both [Window00] and [Window01]
            // without a warning.
            keys.clear();
            if (code.back() != ']') {
                section = "";  // what follows belongs to no section we could name
                window = nullptr;
                fail("unclosed section header '" + code + "'");
                continue;
            }
            const std::string name = trim(code.substr(1, code.size() - 2));
            section = lower(name);
            window = nullptr;
            // "window titles" also begins with "window" and must be kept out, or it would become a
            // window of its own.
            if (section.rfind("window", 0) == 0 && section != "window titles") {
                out->windows.push_back(PanelWindow{.section = name, .title = name, .line = line});
                // The pointer is taken afresh after each push_back, which may move the vector's
                // elements and leave the earlier pointer dangling.
                window = &out->windows.back();
            }
            continue;
        }
        // The first `=` splits the line, so a value may itself contain one. The key is
        // lower-cased; the value keeps its case.
        const size_t eq = code.find('=');
        if (eq == std::string::npos) {
            fail("expected key=value, got '" + code + "'");
            continue;
        }
        const std::string key = lower(trim(code.substr(0, eq)));
        const std::string value = trim(code.substr(eq + 1));
        if (section.empty()) {
            fail("'" + key + "' before any [section]");
            continue;
        }
        if (section == "window titles") {
            titles[key] = value;
            continue;
        }
        if (window == nullptr) continue;  // [Views], [Vcockpit01] ...: not ours to read
        if (key == "file") {
            window->background = value;
        } else if (key == "size_mm") {
            const std::vector<std::string> wh = split(value, ',');
            // Zero is refused as well, so a width or height of 0 in a parsed window means that no
            // size_mm was given.
            if (wh.size() != 2 || !parse_coordinate(wh[0], &window->width) ||
                !parse_coordinate(wh[1], &window->height) || window->width <= 0 ||
                window->height <= 0) {
                fail("expected size_mm=<width>,<height>, got '" + value + "'");
            }
        } else if (key.rfind("gauge", 0) == 0) {
            PanelGauge g{.key = key, .line = line};
            const std::string why = parse_gauge_line(value, &g);
            if (!why.empty()) {
                fail(why);
                continue;
            }
            // The simulator reads the first line of a key and never sees a second one.
            const auto [first, fresh] = keys.emplace(key, line);
            if (!fresh) {
                warn("a second " + key + " in [" + window->section + "] is ignored (the first is line " +
                     std::to_string(first->second) + ")");
                continue;
            }
            window->gauges.push_back(g);
        }
        // Other keys (position, visible, ident, ...) describe the window to the simulator.
    }
    for (PanelWindow& w : out->windows) {
        auto t = titles.find(lower(w.section));
        if (t != titles.end()) w.title = t->second;
    }
    // On failure *out still holds whatever could be read, so it should be used only after a true
    // result.
    if (!errors.empty()) {
        *error = join_lines(errors);
        return false;
    }
    // all_of is true for an empty list, so a file without windows gets this warning too. It names
    // no line because none is to blame.
    const bool empty = std::all_of(out->windows.begin(), out->windows.end(),
                                   [](const PanelWindow& w) { return w.gauges.empty(); });
    if (empty) out->warnings.push_back(file + ": warning: the panel places no gauges");
    return true;
}

bool load_panel(const std::string& path, PanelConfig* out, std::string* error) {
    std::string text;
    const FileProblem problem = read_regular_file(path, kMaxTextFile, &text);
    if (problem != FileProblem::None) {
        *error = file_problem_text(path, "panel configuration", problem, kMaxTextFile);
        return false;
    }
    // The path serves twice: as the name in messages and as the source of the panel folder.
    return parse_panel(text, path, out, error);
}

// Gives one id per gauge line, with names compared across all windows: if "clock" is placed again
// under gauge03, the second becomes "clock@gauge03".
std::vector<std::string> panel_gauge_ids(const PanelConfig& panel) {
    std::vector<std::string> ids;
    std::set<std::string> taken;
    for (const PanelWindow& w : panel.windows) {
        for (const PanelGauge& g : w.gauges) {
            std::string id = g.gauge;
            if (!taken.insert(id).second) {
                id = g.gauge + "@" + g.key;
                taken.insert(id);
            }
            ids.push_back(id);
        }
    }
    return ids;
}

void gauge_own_size(const LoadedModule& module, const GaugeHeader& header, int* width, int* height) {
    *width = *height = 100;
    // The root is reached through two pointers, and either may be null. Then, or when the root has
    // no bitmap or it fails to load, the 100 by 100 set above stands.
    const Element* root = header.root != nullptr ? *header.root : nullptr;
    Bitmap bitmap;
    if (root != nullptr && root->bitmap_id >= 0 &&
        load_bitmap(module, static_cast<uint32_t>(root->bitmap_id), &bitmap)) {
        *width = bitmap.width;
        *height = bitmap.height;
    }
}

namespace {

// Whether the gauge's box lies wholly outside its window, where nobody would see it.
bool off_window(const PanelWindow& w, const PanelGauge& g, const LoadedModule& module,
                const GaugeHeader& header) {
    // Without a size there is no edge to compare with, so nothing counts as outside.
    if (w.width <= 0 || w.height <= 0) return false;
    int own_w = 0, own_h = 0;
    gauge_own_size(module, header, &own_w, &own_h);
    const int width = g.width > 0 ? g.width : own_w;
    // A width alone scales the height: a 200 by 100 gauge given width 50 is 50 * 100 / 200 = 25
    // high. The product is taken in 64 bits so that it cannot overflow int, and max avoids
    // dividing by zero.
    const int height = g.height > 0 ? g.height
                       : g.width > 0 ? static_cast<int>(int64_t{g.width} * own_h / std::max(own_w, 1))
                                     : own_h;
    // Touching an edge counts as outside: in a window 1024 wide, x = 1024 is out, and so is x =
    // -200 with width 200, while x = -199 shows one column.
    return g.x >= w.width || g.y >= w.height || g.x + width <= 0 || g.y + height <= 0;
}

}  // namespace

void check_panel(const PanelConfig& panel, Host& host, std::vector<std::string>* problems,
                 std::vector<std::string>* warnings) {
    host.set_panel(panel);
    for (const PanelWindow& w : panel.windows) {
        for (const PanelGauge& g : w.gauges) {
            const std::string where = panel.file + ":" + std::to_string(g.line) + ": ";
            std::string why;
            LoadedModule* m = host.load_module(g.module, &why);
            GaugeHeader* header = m != nullptr ? m->find_gauge(g.gauge) : nullptr;
            // When the module did not load, `why` already holds the host's reason; it is replaced
            // only when the module loaded but lacks the gauge.
            if (m != nullptr && header == nullptr) why = no_gauge_message(*m, g.gauge);
            if (header == nullptr) {
                problems->push_back(where + why);
            } else if (off_window(w, g, *m, *header)) {
                warnings->push_back(where + "warning: " + g.module + "!" + g.gauge +
                                    " lies wholly outside its window [" + w.section + "] (" +
                                    std::to_string(w.width) + " by " + std::to_string(w.height) + ")");
            }
        }
    }
}

int place_panel(const PanelConfig& panel, Host& host, std::vector<std::string>* problems,
                std::vector<PanelGauge>* unplaced) {
    host.set_panel(panel);
    const std::vector<std::string> ids = panel_gauge_ids(panel);
    size_t next = 0;
    int placed = 0;
    for (size_t w = 0; w < panel.windows.size(); ++w) {
        for (const PanelGauge& g : panel.windows[w].gauges) {
            // The index must advance for failed gauges too, since ids has an entry for every line:
            // if the second of three fails, the third still takes ids[2].
            const std::string& id = ids[next++];
            std::string why;
            GaugeInstance* instance = host.add_gauge(g.module, g.gauge, id, &why);
            if (instance == nullptr) {
                problems->push_back(panel.file + ":" + std::to_string(g.line) + ": " + why);
                if (unplaced != nullptr) unplaced->push_back(g);
                continue;
            }
            // The window is stored as its index in panel.windows, and sizes go over unresolved,
            // with 0 still meaning the gauge's own size or proportions.
            instance->window = static_cast<int>(w);
            instance->x = g.x;
            instance->y = g.y;
            instance->width = g.width;
            instance->height = g.height;
            ++placed;
        }
    }
    return placed;
}

}  // namespace sim

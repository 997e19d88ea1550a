// Aircraft panel configurations in the simulator's conventional form:
//
//   [Window Titles]
//   Window00=Main Panel
//
//   [Window00]
//   file=panel_background.bmp      // the window's background bitmap, in the panel folder
//   size_mm=1024,768               // the window's coordinate space, in panel pixels
//   gauge00=tavel!rcomm1, 40, 600, 200, 84   // module!gauge, x, y[, w[, h]]
//
// `//` and `;` start comments; section and key names are case-insensitive. A gauge line without
// a width keeps the gauge's own size; one without a height keeps its proportions.
#pragma once

#include <string>
#include <vector>

struct GaugeHeader;

namespace sim {

class Host;
struct LoadedModule;

struct PanelGauge {
    std::string key;     // gauge00
    std::string module;  // tavel
    std::string gauge;   // rcomm1
    int x = 0, y = 0;
    int width = 0, height = 0;  // 0: the gauge's own size (height 0: keep its proportions)
    int line = 0;
};

struct PanelWindow {
    std::string section;     // Window00
    std::string title;       // from [Window Titles], else the section name
    std::string background;  // file= as written
    int width = 0, height = 0;  // size_mm=
    std::vector<PanelGauge> gauges;
    int line = 0;
};

struct PanelConfig {
    std::string file;
    std::string folder;  // the aircraft's panel folder: where the file lives
    std::vector<PanelWindow> windows;
    // "file:line: warning: ..." for what the file says that the simulator would not show: a
    // second gauge line under one key (ignored, as the simulator reads only the first), a
    // panel without gauges.
    std::vector<std::string> warnings;
};

// Parses a panel configuration; false with "file:line: message" in *error for every line that
// cannot be read (one a line).
bool parse_panel(const std::string& text, const std::string& file, PanelConfig* out,
                 std::string* error);
bool load_panel(const std::string& path, PanelConfig* out, std::string* error);

// Places every gauge of the panel on the host: each module is looked for in the panel folder
// first, then in the gauges folder, as the simulator does. A module or gauge that cannot be
// found is reported as "file:line: ..." in *problems and skipped; the rest are placed. Ids are
// the gauge names, or "<gauge>@<key>" for a second instance of a gauge. Returns how many
// gauges were placed. The gauge lines that could not be placed, one for each problem, go to
// *unplaced when given.
int place_panel(const PanelConfig& panel, Host& host, std::vector<std::string>* problems,
                std::vector<PanelGauge>* unplaced = nullptr);

// Checks, without placing anything, that every gauge of the panel can be placed: its module
// loads (from the panel folder first) and has the gauge. What cannot be placed goes to
// *problems as "file:line: message"; a gauge lying wholly outside its window to *warnings.
void check_panel(const PanelConfig& panel, Host& host, std::vector<std::string>* problems,
                 std::vector<std::string>* warnings);

// A gauge's own size: its root bitmap's (as the picture draws it), 100 by 100 without one.
void gauge_own_size(const LoadedModule& module, const GaugeHeader& header, int* width, int* height);

// The id place_panel gives each gauge line, in the order of the file.
std::vector<std::string> panel_gauge_ids(const PanelConfig& panel);

}  // namespace sim

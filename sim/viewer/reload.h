// A panel builder rebuilds a module while the viewer runs: the viewer sees the module's file
// change and reloads it, its gauges re-placed where they were, the world kept as it is.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/host.h"

namespace sim::viewer {

// Watches the files of the loaded modules. A file counts as changed once it differs from what
// was seen when the module was first watched and has then stayed the same between two looks,
// so that a file still being written is not read half done. A module that went (its reload
// failed) is watched on at the file it came from, so that a good file after a bad one is told.
class ModuleWatch {
  public:
    // The modules whose file changed and has settled since the last look.
    std::vector<std::string> changed(const Host& host);

  private:
    struct Stamp {
        int64_t time = 0;
        uintmax_t size = 0;
        bool operator==(const Stamp& o) const { return time == o.time && size == o.size; }
    };
    struct Seen {
        std::string path;
        bool looked = false;
        Stamp loaded;           // as the module was loaded
        Stamp last;             // at the last look
    };
    std::map<std::string, Seen> seen_;
};

// One gauge of a module as it was placed, to be placed again after a reload.
struct PlacedGauge {
    std::string id, gauge;
    int x, y, width, height, window;
};

// Removes the module's gauges, reloads the module and places them again with the same ids, in
// the same boxes and panel windows (after the other gauges, in their own order). False with the
// reason when the module cannot be loaded again: its gauges are then gone until a later try,
// and *waiting (when given) keeps them for it. A try with *waiting from a failed one places
// those gauges too, loading the module if it went.
bool reload_gauges(Host& host, const std::string& module, std::string* error,
                   std::vector<PlacedGauge>* waiting = nullptr);

}  // namespace sim::viewer

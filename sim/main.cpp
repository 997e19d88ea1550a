// panelsim: the stand-in panel host on the command line.
//
//   panelsim run <scenario> [--gauges <dir>] [--sim-folder <dir>]
//
// Runs a scenario script and prints what the gauges show, the events they send and the sounds
// they play, as JSON lines. Modules are found in --gauges (default: the gauges folder next to
// this program's folder, or $COCKPIT_GAUGES).
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "sim/host.h"
#include "sim/scenario.h"

namespace {

std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

int usage() {
    std::cerr << "usage: panelsim run <scenario> [--gauges <dir>] [--sim-folder <dir>]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], "run") != 0) return usage();
    const std::string scenario = argv[2];
    sim::HostConfig config;
    const char* env = std::getenv("COCKPIT_GAUGES");
    config.gauges_dir = env ? env : folder_of(folder_of(argv[0])) + "/gauges";
    config.sim_folder = folder_of(folder_of(argv[0])) + "/simfolder";
    for (int i = 3; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return usage();
        if (flag == "--gauges") {
            config.gauges_dir = argv[++i];
        } else if (flag == "--sim-folder") {
            config.sim_folder = argv[++i];
        } else {
            return usage();
        }
    }
    sim::Script script;
    std::string error;
    if (!sim::load_script(scenario, &script, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    sim::Host host(config);
    if (!sim::run_script(script, host, std::cout, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    return 0;
}

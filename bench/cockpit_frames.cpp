// Runs the whole cockpit's logic frame a number of times and nothing else, for an instruction
// count: run it under callgrind with N and with 2N frames, and the difference divided by N is
// the cost of one frame without the start-up. Prints the number of gauges.
#include <cstdio>
#include <cstdlib>

#include "bench/whole_cockpit.h"

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    bench::WholeCockpit c;
    if (!c.ok) {
        std::fprintf(stderr, "cockpit_frames: the whole cockpit did not load\n");
        return 1;
    }
    for (long i = 0; i < frames; ++i) c.host.run_frame();
    std::printf("%d\n", c.gauges());
    return 0;
}

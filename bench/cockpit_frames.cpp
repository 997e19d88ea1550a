// Runs the whole cockpit's logic frame a number of times and nothing else, for an instruction
// count: run it under callgrind with N and with 2N frames, and the difference divided by N is
// the cost of one frame without the start-up. Prints the number of gauges.
//
//   cockpit_frames [frames] [climb|still] [copies]
//
// With `climb`, each frame is one of the climb the typical picture shows (the vertical speed
// and the altitude change at every frame), so that the instruments have something to follow.
// `copies` places the cockpit that many times over (default 1), as the cost-scaling benchmark
// does.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/whole_cockpit.h"

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    const bool climb = argc > 2 && std::strcmp(argv[2], "climb") == 0;
    const int copies = argc > 3 ? std::atoi(argv[3]) : 1;
    if (copies < 1 || copies > 64) {
        std::fprintf(stderr, "cockpit_frames: copies must be 1 to 64\n");
        return 1;
    }
    bench::WholeCockpit c(copies);
    if (!c.ok) {
        std::fprintf(stderr, "cockpit_frames: the whole cockpit did not load\n");
        return 1;
    }
    double vertical_speed = 0;
    for (long i = 0; i < frames; ++i) {
        if (climb) bench::climb_step(c.host, &vertical_speed);
        c.host.run_frame();
    }
    std::printf("%d\n", c.gauges());
    return 0;
}

// Gauges of the main module whose instruments are still to be built: each is listed under its
// panel name and width so that panels referring to it load, and it draws nothing.
#include "tavel/gauges.h"

namespace tavel {

GaugeHeader altlt = pending_gauge("altlt", 100);
GaugeHeader altlt2 = pending_gauge("altlt2", 100);
GaugeHeader bowtie = pending_gauge("bowtie", 100);
GaugeHeader bowtie2 = pending_gauge("bowtie2", 100);
GaugeHeader bowtietest = pending_gauge("bowtietest", 100);
GaugeHeader bowtiereset = pending_gauge("bowtiereset", 100);
GaugeHeader bowtiereset2 = pending_gauge("bowtiereset2", 100);

}  // namespace tavel

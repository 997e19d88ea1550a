// Gauges of the main module whose instruments are still to be built: each is listed under its
// panel name and width so that panels referring to it load, and it draws nothing.
#include "tavel/gauges.h"

namespace tavel {

GaugeHeader adf1 = pending_gauge("adf1", 100);
GaugeHeader adf1FS2002 = pending_gauge("adf1FS2002", 100);
GaugeHeader adf2 = pending_gauge("adf2", 100);
GaugeHeader vesk = pending_gauge("vesk", 441);
GaugeHeader vesk2 = pending_gauge("vesk2", 441);
GaugeHeader rmi = pending_gauge("rmi", 100);
GaugeHeader rmi2 = pending_gauge("rmi2", 100);
GaugeHeader altlt = pending_gauge("altlt", 100);
GaugeHeader altlt2 = pending_gauge("altlt2", 100);
GaugeHeader hselnav = pending_gauge("hselnav", 441);
GaugeHeader vobi1nav = pending_gauge("vobi1nav", 441);
GaugeHeader vobi2nav = pending_gauge("vobi2nav", 441);
GaugeHeader omi = pending_gauge("omi", 100);
GaugeHeader omi2 = pending_gauge("omi2", 100);
GaugeHeader omisw = pending_gauge("omisw", 100);
GaugeHeader bowtie = pending_gauge("bowtie", 100);
GaugeHeader bowtie2 = pending_gauge("bowtie2", 100);
GaugeHeader bowtietest = pending_gauge("bowtietest", 100);
GaugeHeader bowtiereset = pending_gauge("bowtiereset", 100);
GaugeHeader bowtiereset2 = pending_gauge("bowtiereset2", 100);

}  // namespace tavel

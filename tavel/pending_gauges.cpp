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
GaugeHeader epr1 = pending_gauge("epr1", 100);
GaugeHeader epr2 = pending_gauge("epr2", 100);
GaugeHeader n21 = pending_gauge("n21", 100);
GaugeHeader n22 = pending_gauge("n22", 100);
GaugeHeader n11 = pending_gauge("n11", 100);
GaugeHeader n12 = pending_gauge("n12", 100);
GaugeHeader oilp1 = pending_gauge("oilp1", 100);
GaugeHeader oilp2 = pending_gauge("oilp2", 100);
GaugeHeader oilq1 = pending_gauge("oilq1", 100);
GaugeHeader oilq2 = pending_gauge("oilq2", 100);
GaugeHeader egt1 = pending_gauge("egt1", 100);
GaugeHeader egt2 = pending_gauge("egt2", 100);
GaugeHeader hselnav = pending_gauge("hselnav", 441);
GaugeHeader vobi1nav = pending_gauge("vobi1nav", 441);
GaugeHeader vobi2nav = pending_gauge("vobi2nav", 441);
GaugeHeader omi = pending_gauge("omi", 100);
GaugeHeader omi2 = pending_gauge("omi2", 100);
GaugeHeader omisw = pending_gauge("omisw", 100);

}  // namespace tavel

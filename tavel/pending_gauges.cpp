// Gauges of the main module whose instruments are still to be built: each is listed under its
// panel name and width so that panels referring to it load, and it draws nothing.
#include "tavel/gauges.h"

namespace tavel {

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

}  // namespace tavel

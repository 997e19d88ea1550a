// The main module's 40 gauge headers, each defined with its instrument.
#pragma once

#include "gauge_model/gauge_model.h"

namespace tavel {

// Declared ahead of their definitions because an instrument's element records point to its header
// while the header points back to those records.
extern GaugeHeader rcomm1, rcomm2;
// adf1 and adf1FS2002 share one selector and one set of digits; adf2 keeps its own.
extern GaugeHeader adf1, adf1FS2002, adf2;
extern GaugeHeader vesk, vesk2;
extern GaugeHeader rmi, rmi2;
extern GaugeHeader altlt, altlt2;
extern GaugeHeader apcontroller;
extern GaugeHeader epr1, epr2;
extern GaugeHeader leftengstarter, rightengstarter;
extern GaugeHeader n21, n22, n11, n12;
extern GaugeHeader oilp1, oilp2, oilq1, oilq2;
extern GaugeHeader egt1, egt2;
extern GaugeHeader fart;
extern GaugeHeader ias, ias2;
extern GaugeHeader hselnav, vobi1nav, vobi2nav;
extern GaugeHeader omi, omi2, omisw;
// Warning state is shared, so either reset button silences both panels.
extern GaugeHeader bowtie, bowtie2, bowtietest, bowtiereset, bowtiereset2;

}  // namespace tavel

// The main module's linkage record: module 19, gauge header version 800, and its 40 gauges in
// the order panels have always found them.
#include "gauge_model/gauge_model.h"
#include "host/host_calls.h"
#include "tavel/adf2/receiver.h"
#include "tavel/gauges.h"

namespace {

GaugeHeader* gauge_list[] = {
    &tavel::rcomm1,       &tavel::rcomm2,       &tavel::adf1,           &tavel::adf1FS2002,
    &tavel::adf2,         &tavel::vesk,         &tavel::vesk2,          &tavel::rmi,
    &tavel::rmi2,         &tavel::altlt,        &tavel::altlt2,         &tavel::apcontroller,
    &tavel::epr1,         &tavel::epr2,         &tavel::leftengstarter, &tavel::rightengstarter,
    &tavel::n21,          &tavel::n22,          &tavel::n11,            &tavel::n12,
    &tavel::oilp1,        &tavel::oilp2,        &tavel::oilq1,          &tavel::oilq2,
    &tavel::egt1,         &tavel::egt2,         &tavel::fart,           &tavel::ias,
    &tavel::ias2,         &tavel::hselnav,      &tavel::vobi1nav,       &tavel::vobi2nav,
    &tavel::omi,          &tavel::omi2,         &tavel::omisw,          &tavel::bowtie,
    &tavel::bowtie2,      &tavel::bowtietest,   &tavel::bowtiereset,    &tavel::bowtiereset2,
    nullptr,
};

// Before the module is unloaded: a second-ADF receiver still held (a panel with the second ADF
// head but no radio indicator, which would have released it) is released, so that no load
// reference outlives the module.
void GAUGE_CALL release_outside_receiver() { adf2::deactivate(); }

constexpr ModuleLinkage tavel_linkage() {
    ModuleLinkage linkage = module_linkage(kLinkageVersion800, gauge_list);
    linkage.deinit = release_outside_receiver;
    return linkage;
}

}  // namespace

extern "C" {

GAUGE_EXPORT ModuleLinkage Linkage = tavel_linkage();

GAUGE_EXPORT ImportTableRecord ImportTable = kUnfilledImportTable;

}  // extern "C"

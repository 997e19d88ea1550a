// The second-ADF receiver's binding: the table, its defaults and the load by name.
#include "tavel/adf2/receiver.h"

#include "host/library.h"

namespace adf2 {
namespace {

host::LibraryHandle library = nullptr;         // the load reference we hold
host::LibraryHandle module_handle = nullptr;   // the same library, looked up by name again
bool present = false;                          // all twelve entry points bound
bool load_tried = false;                       // this activation cycle

void load();
void unload();

// The defaults: each loads the receiver on first use and answers as a receiver that hears no
// station and is never active. Activate passes on to the receiver once it is bound.
void ADF2_CALL default_activate() {
    load();
    if (present) receiver.activate();
}
void ADF2_CALL default_deactivate() { unload(); }
void ADF2_CALL default_set_frequency(int32_t) { load(); }
int32_t ADF2_CALL default_integer() {
    load();
    return 0;
}
double ADF2_CALL default_degrees() {
    load();
    return 0.0;
}
const char* ADF2_CALL default_id() {
    load();
    return "";
}

constexpr ReceiverEntries kDefaults = {
    .activate = default_activate,
    .deactivate = default_deactivate,
    .set_frequency = default_set_frequency,
    .is_active = default_integer,
    .failure = default_integer,
    .frequency = default_integer,
    .signal = default_integer,
    .bearing_mag_relative = default_degrees,
    .bearing_mag = default_degrees,
    .bearing_true = default_degrees,
    .id = default_id,
    .distance = default_degrees,
};

// Looks `name` up; false (and the entry left alone) when the library does not export it.
template <typename Fn>
bool bind(Fn* entry, const char* name) {
    void* found = host::library_entry(module_handle, name);
    if (found == nullptr) return false;
    *entry = reinterpret_cast<Fn>(found);
    return true;
}

// All twelve or none: a receiver that lacks one name is not the receiver we can talk to.
bool bind_all(ReceiverEntries* e) {
    bool all = true;
    all = bind(&e->activate, adf2mod::kActivate) && all;
    all = bind(&e->deactivate, adf2mod::kDeactivate) && all;
    all = bind(&e->set_frequency, adf2mod::kSetFrequency) && all;
    all = bind(&e->is_active, adf2mod::kIsActive) && all;
    all = bind(&e->failure, adf2mod::kFailure) && all;
    all = bind(&e->frequency, adf2mod::kFrequency) && all;
    all = bind(&e->signal, adf2mod::kSignal) && all;
    all = bind(&e->bearing_mag_relative, adf2mod::kBearingMagRelative) && all;
    all = bind(&e->bearing_mag, adf2mod::kBearingMag) && all;
    all = bind(&e->bearing_true, adf2mod::kBearingTrue) && all;
    all = bind(&e->id, adf2mod::kId) && all;
    all = bind(&e->distance, adf2mod::kDistance) && all;
    return all;
}

void load() {
    if (load_tried) return;
    load_tried = true;
    library = host::load_library(adf2mod::kLibrary);
    if (library == nullptr) return;
    module_handle = host::loaded_library(adf2mod::kLibrary);
    if (module_handle == nullptr) return;
    ReceiverEntries bound = kDefaults;
    if (!bind_all(&bound)) return;
    receiver = bound;
    present = true;
}

void unload() {
    receiver = kDefaults;
    host::free_library(library);
    library = nullptr;
    module_handle = nullptr;
    present = false;
    load_tried = false;
}

}  // namespace

ReceiverEntries receiver = kDefaults;

void deactivate() {
    if (present) receiver.deactivate();
    unload();
}

}  // namespace adf2

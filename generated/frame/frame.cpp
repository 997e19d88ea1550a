// The generated modules' frame: exports, entry point (gauge_model/module_entry.cpp), gauge
// callback and the module storage every generated module has.
#include "generated/frame/frame.h"

#include "host/host_calls.h"
#include "host/library.h"

namespace frame {
namespace {

// Module storage: static, one copy per loaded module, shared by every instance of its gauge.
host::LibraryHandle sound_library = nullptr;
gauge_sound::PlaySoundFn GaugePlaySound = nullptr;
gauge_sound::StopSoundFn GaugeStopSound = nullptr;
gauge_sound::TerminateSoundsFn TerminateSounds = nullptr;
int32_t first_draw_done = 0;
// 1 while this module holds a load reference on the sound library. The module releases only a
// reference it took, once, so that a second life of the gauge, or a second instance of it,
// never takes away a reference that belongs to someone else.
int32_t sound_reference_held = 0;

enum SoundEntry { PlaySoundEntry, StopSoundEntry, TerminateSoundsEntry, kSoundEntries };
constexpr const char* kSoundEntryNames[kSoundEntries] = {
    gauge_sound::kPlaySound, gauge_sound::kStopSound, gauge_sound::kTerminateSounds};

// The lookups and their kept answers (host/library.h): the lookups are made at every
// pre-update.
constinit host::LibraryEntriesQuestion sound_lookup =
    host::library_entries_question(gauge_sound::kLibrary, kSoundEntryNames);
host::EntriesMemory entries_lookup{};

void take_sound_reference() {
    sound_library = host::load_library(gauge_sound::kLibrary);
    sound_reference_held = sound_library != nullptr ? 1 : 0;
}

void keep_entry_points(void* const* entries) {
    GaugePlaySound = reinterpret_cast<gauge_sound::PlaySoundFn>(entries[PlaySoundEntry]);
    GaugeStopSound = reinterpret_cast<gauge_sound::StopSoundFn>(entries[StopSoundEntry]);
    TerminateSounds =
        reinterpret_cast<gauge_sound::TerminateSoundsFn>(entries[TerminateSoundsEntry]);
}

void resolve_entry_points() {
    void* entries[kSoundEntries];
    host::library_entries(sound_library, kSoundEntryNames, kSoundEntries, entries,
                          entries_lookup);
    keep_entry_points(entries);
}

// Finds the library among the loaded ones, loading it (one more reference) only when it is not,
// and resolves the entry points again in whichever it is. Made at every pre-update, so it is
// worked out in line there: most frames it is no more than the library layer's check of the
// answers it kept for both lookups together.
[[gnu::always_inline]] inline void find_sound_library() {
    if (host::library_entries_kept(sound_lookup) ||
        host::loaded_library_entries(sound_lookup) != nullptr) {
        sound_library = sound_lookup.library;
        keep_entry_points(sound_lookup.answers);
    } else {
        take_sound_reference();
        resolve_entry_points();
    }
}

[[gnu::noinline]] void pre_initialize() {
    if (sound_reference_held == 0) take_sound_reference();
    resolve_entry_points();
    for (size_t i = 0; i < description.named_count; ++i) {
        NamedBinding& binding = description.named_bindings[i];
        host::bind_named_var(binding.var, binding.name);
    }
}

[[gnu::noinline]] void pre_update() {
    find_sound_library();
    if (description.refresh_tokens != nullptr) description.refresh_tokens();
    if (description.pre_update != nullptr) description.pre_update();
}

// Only the first pre-draw does anything; the others are a look at the flag.
[[gnu::noinline]] void first_pre_draw() {
    first_draw_done = 1;
    if (description.first_draw_reset != nullptr) description.first_draw_reset();
    for (size_t i = 0; i < description.named_count; ++i) {
        write_named(description.named_bindings[i], 0);
    }
}

inline void pre_draw() {
    if (first_draw_done == 0) first_pre_draw();
}

[[gnu::noinline]] void pre_kill() {
    find_sound_library();
    if (TerminateSounds != nullptr) TerminateSounds();
    if (sound_reference_held != 0) {
        host::free_library(sound_library);
        sound_reference_held = 0;
    }
    // Without a reference of its own the module keeps no entry points that could outlive the
    // library; the next pre-update finds them again. The handle itself is kept.
    GaugePlaySound = nullptr;
    GaugeStopSound = nullptr;
    TerminateSounds = nullptr;
}

}  // namespace

void GAUGE_CALL gauge_callback(GaugeHeader*, int32_t service, uint32_t) {
    // The two services of every frame are told apart first.
    if (service == ServicePreUpdate) return pre_update();
    if (service == ServicePreDraw) return pre_draw();
    switch (service) {
        case ServicePreInitialize: pre_initialize(); break;
        case ServicePreKill: pre_kill(); break;
        default: break;
    }
}

void play_sound(const char* file) {
    if (GaugePlaySound != nullptr) GaugePlaySound(file, "", 0);
}

namespace {

GaugeHeader* gauge_list[] = {&gauge, nullptr};

}  // namespace
}  // namespace frame

extern "C" {

GAUGE_EXPORT ModuleLinkage Linkage = module_linkage(kLinkageVersion800, frame::gauge_list);

GAUGE_EXPORT ImportTableRecord ImportTable = kUnfilledImportTable;

}  // extern "C"

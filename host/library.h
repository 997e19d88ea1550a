// Binding outside libraries by name, the way a gauge module finds a library it was not linked
// against. In the Windows build these are the kernel's LoadLibraryA, GetModuleHandleA,
// GetProcAddress and FreeLibrary, passed straight through. Natively they are their dlopen
// equivalents, which look for a library the way the Windows loader looks for "<name>.dll":
// first among the libraries already loaded, then beside the program, then in the current
// folder, then on the system's search path; "GaugeSound" names GaugeSound.so.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

using LibraryHandle = void*;

// LoadLibraryA: the library, with one more load reference taken; null when it cannot be found.
LibraryHandle load_library(const char* name);
// GetModuleHandleA: the library if it is already loaded, taking no reference; else null.
LibraryHandle loaded_library(const char* name);
// GetProcAddress: an exported entry point, or null (also for a null library).
void* library_entry(LibraryHandle library, const char* entry);
// FreeLibrary: drops one load reference; a null library is left alone.
void free_library(LibraryHandle library);

// The same lookups for a call site that asks them again and again with the same literal name
// (a module's lookups at every frame): the site keeps its last answer here, and it is given
// again as long as nothing it depends on can have changed: no library loaded or freed through
// this layer, nothing new learned, and the library's stand-in controls (below) where it has
// them not moved. Anything else is asked as above. In the Windows build these are the kernel's
// calls as above, every time.
struct LookupMemory {
    const void* library;
    const char* name;
    unsigned long long epoch;  // 0: nothing kept
    // The controls' counter the answer was given under; an answer that asked no controls points
    // at a counter that never moves, so that every kept answer is checked the same way.
    const uint32_t* generation;
    uint32_t generation_seen;
    void* answer;
};

// Several entry points of one library asked together at one call site, as a module resolves
// its entry points again at every frame: `answers[i]` is what library_entry(library,
// entries[i]) gives, and the site keeps all of them under one memory, checked once.
struct EntriesMemory {
    static constexpr size_t kMost = 4;  // longer lists are asked one by one every time
    const void* library;
    const char* const* entries;
    size_t count;
    LookupMemory kept;
    void* answers[kMost];
};

// A library looked up among the loaded ones and several of its entry points resolved in it: the
// one question a call site asks again and again, as a module does at every frame, with what
// the last asking found. The question is fixed where it is made, so a kept answer is checked
// once, for both lookups together, and nothing else.
struct LibraryEntriesQuestion {
    const char* name;
    const char* const* entries;
    size_t count;
    // The last answers: the library, null when it was not loaded, and when it was, its entry
    // points as library_entry gives them.
    LibraryHandle library;
    void* answers[EntriesMemory::kMost];
    LookupMemory kept;  // the library's answer and what it holds under, kept for both
};

template <size_t N>
constexpr LibraryEntriesQuestion library_entries_question(const char* name,
                                                          const char* const (&entries)[N]) {
    static_assert(N >= 1 && N <= EntriesMemory::kMost, "a question asks one to four entries");
    return LibraryEntriesQuestion{.name = name, .entries = entries, .count = N, .library = nullptr,
                                  .answers = {}, .kept = {}};
}

#if defined(_WIN32)
// The kernel is asked every time: nothing is kept.
inline bool library_entries_kept(const LibraryEntriesQuestion&) { return false; }
LibraryHandle loaded_library_entries(LibraryEntriesQuestion& question);
LibraryHandle loaded_library(const char* name, LookupMemory& memory);
void* library_entry(LibraryHandle library, const char* entry, LookupMemory& memory);
void library_entries(LibraryHandle library, const char* const* entries, size_t count,
                     void** answers, EntriesMemory& memory);
#else
// The kept answer is checked right at the call site, which most frames is all a lookup costs;
// anything else is asked in library.cpp. The count moves with every change of what this layer
// knows (library.cpp), and a kept answer holds only while it has not moved and the library's
// controls, where it asks them, have not moved either. It starts at 1: an epoch of 0 keeps
// nothing.
// Each module keeps its own, so it is read straight from the module's data.
[[gnu::visibility("hidden")]] extern unsigned long long knowledge_epoch;
inline bool kept_answer_holds(const LookupMemory& memory) {
    return memory.epoch == knowledge_epoch && *memory.generation == memory.generation_seen;
}
LibraryHandle look_up_library(const char* name, LookupMemory& memory);
void* look_up_entry(LibraryHandle library, const char* entry, LookupMemory& memory);
void look_up_entries(LibraryHandle library, const char* const* entries, size_t count,
                     void** answers, EntriesMemory& memory);
LibraryHandle look_up_library_entries(LibraryEntriesQuestion& question);

inline LibraryHandle loaded_library(const char* name, LookupMemory& memory) {
    if (memory.name == name && kept_answer_holds(memory)) return memory.answer;
    return look_up_library(name, memory);
}
inline void* library_entry(LibraryHandle library, const char* entry, LookupMemory& memory) {
    if (memory.name == entry && memory.library == library && kept_answer_holds(memory)) {
        return memory.answer;
    }
    return look_up_entry(library, entry, memory);
}
inline void library_entries(LibraryHandle library, const char* const* entries, size_t count,
                            void** answers, EntriesMemory& memory) {
    if (memory.entries == entries && memory.count == count && memory.library == library &&
        kept_answer_holds(memory.kept)) {
        for (size_t i = 0; i < count; ++i) answers[i] = memory.answers[i];
        return;
    }
    look_up_entries(library, entries, count, answers, memory);
}
// The library, or null when it is not loaded; the question's answers hold its entry points.
// Only a found library is kept, so a kept answer is a library: a site that tells the two cases
// apart can ask library_entries_kept first and take `library` and `answers` as they stand.
inline bool library_entries_kept(const LibraryEntriesQuestion& question) {
    return kept_answer_holds(question.kept);
}
inline LibraryHandle loaded_library_entries(LibraryEntriesQuestion& question) {
    if (library_entries_kept(question)) return question.library;
    return look_up_library_entries(question);
}
#endif

// Our stand-in outside libraries count the load references modules take on them: a library
// that exports this entry point is told of every reference taken (+1) and dropped (-1) through
// this layer. Libraries without it are never told.
inline constexpr char kReferenceCountEntry[] = "standin_reference";
using ReferenceCountFn = void (*)(int delta);

// A stand-in can also play missing (a load finds nothing) or without one entry point (asking
// for it finds nothing), as the host tells it (sim/standins/controls.h). Libraries that export
// neither entry are used as they are.
inline constexpr char kAvailabilityEntry[] = "standin_available";
using AvailabilityFn = int32_t (*)();
inline constexpr char kWithholdsEntry[] = "standin_withholds";
using WithholdsFn = int32_t (*)(const char* entry);
// A stand-in also tells where it keeps a 32-bit counter that moves whenever one of those two
// answers may have changed, so that this layer can keep the answers and ask again only then.
inline constexpr char kControlGenerationEntry[] = "standin_generation";
using ControlGenerationFn = const uint32_t* (*)();

}  // namespace host

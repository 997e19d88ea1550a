#include "host/library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <strings.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#endif

namespace host {

#if !defined(_WIN32)
unsigned long long knowledge_epoch = 1;
#endif

namespace {

#if !defined(_WIN32)

constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL;

// "<name>.so" for a bare name or a Windows "<name>.dll", the name itself when it has another
// extension.
bool file_name_of(const char* name, char* out, size_t size) {
    const char* base = std::strrchr(name, '/');
    base = base ? base + 1 : name;
    const char* dot = std::strrchr(base, '.');
    const bool windows_library = dot != nullptr && strcasecmp(dot, ".dll") == 0;
    const int stem =
        static_cast<int>(windows_library ? dot - name : static_cast<std::ptrdiff_t>(std::strlen(name)));
    const char* suffix = dot != nullptr && !windows_library ? "" : ".so";
    const int written = std::snprintf(out, size, "%.*s%s", stem, name, suffix);
    return written > 0 && static_cast<size_t>(written) < size;
}

// The folder the running program was started from, with a trailing slash; empty if unknown.
bool program_folder(char* out, size_t size) {
    const ssize_t length = readlink("/proc/self/exe", out, size - 1);
    if (length <= 0) return false;
    out[length] = '\0';
    char* slash = std::strrchr(out, '/');
    if (slash == nullptr) return false;
    slash[1] = '\0';
    return true;
}

LibraryHandle open_in(const char* folder, const char* file) {
    char path[4096];
    const int written = std::snprintf(path, sizeof path, "%s%s", folder, file);
    if (written <= 0 || static_cast<size_t>(written) >= sizeof path) return nullptr;
    return dlopen(path, kOpenFlags);
}

// The system's search path as Windows has it for a library: LD_LIBRARY_PATH, then the system's
// library folders. Never the run path of the module asking, which a plain dlopen would search:
// Windows does not look beside the module that loads a library.
LibraryHandle open_on_system_path(const char* file) {
    char folder[4096];
    if (const char* list = std::getenv("LD_LIBRARY_PATH")) {
        for (const char* at = list; *at != '\0';) {
            const char* end = std::strchr(at, ':');
            const size_t length = end ? static_cast<size_t>(end - at) : std::strlen(at);
            if (length > 0 && length + 2 < sizeof folder) {
                std::snprintf(folder, sizeof folder, "%.*s/", static_cast<int>(length), at);
                if (LibraryHandle found = open_in(folder, file)) return found;
            }
            at += length;
            if (*at == ':') ++at;
        }
    }
    static const char* const kSystemFolders[] = {"/usr/local/lib/", "/usr/lib/", "/lib/"};
    for (const char* system : kSystemFolders) {
        if (LibraryHandle found = open_in(system, file)) return found;
    }
    return nullptr;
}

LibraryHandle find_or_open(const char* name) {
    char file[1024];
    if (name == nullptr || !file_name_of(name, file, sizeof file)) return nullptr;
    if (std::strchr(file, '/') != nullptr) return dlopen(file, kOpenFlags);
    // Already loaded: matched by its file name, as Windows matches a loaded module's name.
    if (LibraryHandle loaded = dlopen(file, kOpenFlags | RTLD_NOLOAD)) return loaded;
    char folder[4096];
    if (program_folder(folder, sizeof folder)) {
        if (LibraryHandle beside = open_in(folder, file)) return beside;
    }
    if (LibraryHandle here = open_in("./", file)) return here;
    return open_on_system_path(file);
}

// What this module has learned of the libraries it binds, so that the lookups a module makes
// at every frame are a few comparisons instead of a trip through the loader (which takes a
// lock, searches every loaded library and formats a file name each time).
//
// A library this layer holds a load reference on cannot go away, so everything known of it
// holds until the last reference is dropped. Everything else (which library a name finds when
// we hold none, and that a name finds nothing) holds only while the process's set of loaded
// libraries stays as it is: the loader counts the libraries it has added and removed, and such
// an answer is used only while those counts have not moved.
//
// A stand-in library's controls (sim/standins/controls.h) change its answers without any
// library being loaded; a stand-in exports a generation that moves with every such change, and
// an answer taken from its controls is used only while the generation is the one it was
// given at.
struct LoadCounts {
    unsigned long long adds = 0, subs = 0;
    bool operator!=(const LoadCounts& o) const { return adds != o.adds || subs != o.subs; }
};

constexpr size_t kAnswerName = 64;  // longer names are asked of the loader every time
constexpr int kKnownLibraries = 8;
constexpr int kKnownNames = 8;
constexpr int kKnownEntries = 16;  // per library

// Names are kept as text; the caller's pointer is kept too, as the quick first test (callers
// pass the same literal again and again), and the text still decides, unless the pointer is
// one of this module's own literals, whose text cannot change while the module is loaded.
struct KnownText {
    const char* asked;
    bool asked_is_literal;
    char text[kAnswerName];
};

bool same_text(const KnownText& known, const char* text) {
    return known.text[0] == text[0] && std::strcmp(known.text, text) == 0;
}

// Whether `text` lies in a read-only segment of the module this layer is built into.
bool own_literal(const char* text) {
    struct Search {
        uintptr_t self, text;
        bool literal;
    } search = {reinterpret_cast<uintptr_t>(&own_literal), reinterpret_cast<uintptr_t>(text),
                false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            auto* s = static_cast<Search*>(out);
            bool holds_self = false, holds_text = false;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD) continue;
                const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
                const uintptr_t end = start + segment.p_memsz;
                if (s->self >= start && s->self < end) holds_self = true;
                if (s->text >= start && s->text < end && (segment.p_flags & PF_W) == 0) {
                    holds_text = true;
                }
            }
            if (!holds_self) return 0;
            s->literal = holds_text;
            return 1;
        },
        &search);
    return search.literal;
}

// The place of a text among `count` known ones, or -1, found by comparing texts: first those
// asked by the same pointer, so that a lookup usually compares one text.
template <typename Known>
[[gnu::noinline]] int place_by_text(const Known* known, int count, const char* text) {
    for (int i = 0; i < count; ++i) {
        if (known[i].name.asked == text && same_text(known[i].name, text)) return i;
    }
    for (int i = 0; i < count; ++i) {
        if (known[i].name.asked != text && same_text(known[i].name, text)) return i;
    }
    return -1;
}

// The place of a text among `count` known ones, or -1; one of this module's literals asked
// again is found by its pointer alone.
template <typename Known>
int place_of(const Known* known, int count, const char* text) {
    for (int i = 0; i < count; ++i) {
        if (known[i].name.asked == text && known[i].name.asked_is_literal) return i;
    }
    return place_by_text(known, count, text);
}

void keep_text(KnownText& known, const char* text) {
    known.asked = text;
    known.asked_is_literal = own_literal(text);
    std::strcpy(known.text, text);
}

bool fits(const char* text) { return std::strlen(text) < kAnswerName; }

// An answer taken from a stand-in's controls, and the generation it was given at.
struct ControlAnswer {
    uint32_t generation;
    bool known;
    bool answer;
};

struct KnownEntry {
    KnownText name;
    void* address;
    ControlAnswer withheld;
};

struct KnownLibrary {
    LibraryHandle handle;  // null: a free place
    int held;              // load references this module holds on it through this layer
    // The stand-in's controls, looked up once; all null for a library that has none.
    ReferenceCountFn tell;
    AvailabilityFn available;
    WithholdsFn withholds;
    const uint32_t* generation;
    ControlAnswer availability;
    KnownEntry entries[kKnownEntries];
    int entry_count;
    int next_entry;  // the place the next entry replaces once all are taken
};

// Which library a name found among the loaded ones; null when it found none.
struct KnownName {
    KnownText name;
    KnownLibrary* library;
};

struct LoaderKnowledge {
    LoadCounts counts;
    KnownLibrary libraries[kKnownLibraries];
    KnownName names[kKnownNames];
    int name_count;
    int next_name;
    int next_library;
};

LoaderKnowledge known;

// The knowledge epoch (library.h) moves with every change of what is known, and with every
// load reference taken or dropped.
void knowledge_moved() { ++knowledge_epoch; }

int read_counts(dl_phdr_info* info, size_t, void* out) {
    auto* counts = static_cast<LoadCounts*>(out);
    counts->adds = info->dlpi_adds;
    counts->subs = info->dlpi_subs;
    return 1;  // the counts come with the first library; the rest need not be visited
}

void forget_name(int i) {
    knowledge_moved();
    known.names[i] = known.names[--known.name_count];
    known.next_name = 0;
}

// Forgets what depended on the set of loaded libraries if a library has been added or removed
// since it was learned: every library not held, and every name that did not find a held one.
void keep_knowledge_current() {
    LoadCounts now;
    dl_iterate_phdr(read_counts, &now);
    if (!(now != known.counts)) return;
    known.counts = now;
    knowledge_moved();
    for (int i = known.name_count - 1; i >= 0; --i) {
        const KnownLibrary* library = known.names[i].library;
        if (library == nullptr || library->held == 0) forget_name(i);
    }
    for (KnownLibrary& library : known.libraries) {
        if (library.handle != nullptr && library.held == 0) library = KnownLibrary{};
    }
}

template <typename T>
T symbol(LibraryHandle library, const char* name) {
    return reinterpret_cast<T>(dlsym(library, name));
}

// What is known of a library handle, learning its controls the first time it is seen. When
// every place is taken, one the module does not hold goes first; failing that, any: what was
// known of it is asked again at its next use, and it is found by name through the loader.
[[gnu::noinline]] KnownLibrary* learn_library(LibraryHandle library) {
    KnownLibrary* place = nullptr;
    for (KnownLibrary& k : known.libraries) {
        if (place == nullptr && k.handle == nullptr) place = &k;
    }
    for (KnownLibrary& k : known.libraries) {
        if (place == nullptr && k.held == 0) place = &k;
    }
    if (place == nullptr) {
        place = &known.libraries[known.next_library];
        known.next_library = (known.next_library + 1) % kKnownLibraries;
    }
    for (int i = known.name_count - 1; i >= 0; --i) {
        if (known.names[i].library == place) forget_name(i);
    }
    knowledge_moved();
    *place = KnownLibrary{};
    place->handle = library;
    place->tell = symbol<ReferenceCountFn>(library, kReferenceCountEntry);
    place->available = symbol<AvailabilityFn>(library, kAvailabilityEntry);
    place->withholds = symbol<WithholdsFn>(library, kWithholdsEntry);
    if (auto where = symbol<ControlGenerationFn>(library, kControlGenerationEntry)) {
        place->generation = where();
    }
    return place;
}

KnownLibrary* known_library(LibraryHandle library) {
    for (KnownLibrary& k : known.libraries) {
        if (k.handle == library) return &k;
    }
    return learn_library(library);
}

// Asking a stand-in is rare; kept out of the way of the lookups that find their answer kept.
template <typename Ask>
[[gnu::noinline]] bool ask_now(ControlAnswer& kept, const uint32_t* generation, Ask ask) {
    const bool answer = ask();
    if (generation != nullptr) kept = {*generation, true, answer};
    return answer;
}

// A stand-in's answer, asked again only when its controls have moved since it was given.
template <typename Ask>
bool control_answer(const KnownLibrary& library, ControlAnswer& kept, Ask ask) {
    if (library.generation != nullptr && kept.known && kept.generation == *library.generation) {
        return kept.answer;
    }
    return ask_now(kept, library.generation, ask);
}

KnownName* known_name(const char* name) {
    const int i = place_of(known.names, known.name_count, name);
    return i >= 0 ? &known.names[i] : nullptr;
}

// A place for one more of `count` known things: the next free one, or once all are taken the
// one `next` names, in turn.
template <typename Known, int N>
Known* place_for(Known (&places)[N], int* count, int* next) {
    if (*count < N) return &places[(*count)++];
    Known* place = &places[*next];
    *next = (*next + 1) % N;
    return place;
}

void learn_name(const char* name, KnownLibrary* library) {
    if (!fits(name)) return;
    knowledge_moved();
    KnownName* place = known_name(name);
    if (place == nullptr) place = place_for(known.names, &known.name_count, &known.next_name);
    keep_text(place->name, name);
    place->library = library;
}

[[gnu::noinline]] KnownEntry* learn_entry(KnownLibrary& library, const char* entry) {
    if (!fits(entry)) return nullptr;
    knowledge_moved();
    KnownEntry* place = place_for(library.entries, &library.entry_count, &library.next_entry);
    *place = KnownEntry{};
    keep_text(place->name, entry);
    place->address = dlsym(library.handle, entry);
    return place;
}

KnownEntry* known_entry(KnownLibrary& library, const char* entry) {
    const int i = place_of(library.entries, library.entry_count, entry);
    return i >= 0 ? &library.entries[i] : learn_entry(library, entry);
}

// dlopen(RTLD_NOLOAD) of the library's file name, answered from what is known when it can be.
KnownLibrary* find_loaded(const char* name) {
    KnownName* answer = known_name(name);
    if (answer != nullptr && answer->library != nullptr && answer->library->held > 0) {
        return answer->library;
    }
    keep_knowledge_current();
    answer = known_name(name);
    if (answer != nullptr) return answer->library;
    char file[1024];
    if (!file_name_of(name, file, sizeof file)) return nullptr;
    LibraryHandle library = dlopen(file, kOpenFlags | RTLD_NOLOAD);
    // The lookup took a reference of its own; give it back at once, as GetModuleHandleA
    // takes none. The library stays loaded: whoever loaded it still holds it.
    if (library != nullptr) dlclose(library);
    KnownLibrary* found = library != nullptr ? known_library(library) : nullptr;
    learn_name(name, found);
    return found;
}

#endif

}  // namespace

#if defined(_WIN32)

namespace {

void* raw_entry(LibraryHandle library, const char* entry) {
    if (library == nullptr || entry == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), entry));
}

void tell_reference(LibraryHandle library, int delta) {
    if (auto tell = reinterpret_cast<ReferenceCountFn>(raw_entry(library, kReferenceCountEntry))) {
        tell(delta);
    }
}

// A stand-in the host has set missing is not there, whatever the loader found.
bool available(LibraryHandle library) {
    auto ask = reinterpret_cast<AvailabilityFn>(raw_entry(library, kAvailabilityEntry));
    return ask == nullptr || ask() != 0;
}

bool withheld(LibraryHandle library, const char* entry) {
    auto ask = reinterpret_cast<WithholdsFn>(raw_entry(library, kWithholdsEntry));
    return ask != nullptr && ask(entry) != 0;
}

}  // namespace

LibraryHandle load_library(const char* name) {
    LibraryHandle library = name ? reinterpret_cast<LibraryHandle>(LoadLibraryA(name)) : nullptr;
    if (library != nullptr && !available(library)) {
        FreeLibrary(static_cast<HMODULE>(library));
        return nullptr;
    }
    if (library != nullptr) tell_reference(library, +1);
    return library;
}

LibraryHandle loaded_library(const char* name) {
    LibraryHandle library = name ? reinterpret_cast<LibraryHandle>(GetModuleHandleA(name)) : nullptr;
    return library != nullptr && available(library) ? library : nullptr;
}

void* library_entry(LibraryHandle library, const char* entry) {
    return withheld(library, entry) ? nullptr : raw_entry(library, entry);
}

void free_library(LibraryHandle library) {
    if (library == nullptr) return;
    tell_reference(library, -1);
    FreeLibrary(static_cast<HMODULE>(library));
}

LibraryHandle loaded_library(const char* name, LookupMemory&) { return loaded_library(name); }

void* library_entry(LibraryHandle library, const char* entry, LookupMemory&) {
    return library_entry(library, entry);
}

void library_entries(LibraryHandle library, const char* const* entries, size_t count,
                     void** answers, EntriesMemory&) {
    for (size_t i = 0; i < count; ++i) answers[i] = library_entry(library, entries[i]);
}

LibraryHandle loaded_library_entries(LibraryEntriesQuestion& question) {
    question.library = loaded_library(question.name);
    if (question.library == nullptr) return nullptr;
    for (size_t i = 0; i < question.count; ++i) {
        question.answers[i] = library_entry(question.library, question.entries[i]);
    }
    return question.library;
}

#else

namespace {

void tell_reference(const KnownLibrary& library, int delta) {
    if (library.tell != nullptr) library.tell(delta);
}

// A stand-in the host has set missing is not there, whatever the loader found.
bool available(KnownLibrary& library) {
    if (library.available == nullptr) return true;
    return control_answer(library, library.availability,
                          [&] { return library.available() != 0; });
}

bool withheld(const KnownLibrary& library, KnownEntry& entry) {
    if (library.withholds == nullptr) return false;
    return control_answer(library, entry.withheld,
                          [&] { return library.withholds(entry.name.text) != 0; });
}

// A name too long to keep is asked of the loader each time.
[[gnu::noinline]] void* entry_of_a_long_name(const KnownLibrary& library, const char* entry) {
    if (library.withholds != nullptr && library.withholds(entry) != 0) return nullptr;
    return dlsym(library.handle, entry);
}

}  // namespace

LibraryHandle load_library(const char* name) {
    keep_knowledge_current();
    LibraryHandle library = find_or_open(name);
    if (library == nullptr) return nullptr;
    KnownLibrary* k = known_library(library);
    if (!available(*k)) {
        dlclose(library);
        return nullptr;
    }
    ++k->held;
    knowledge_moved();
    learn_name(name, k);
    tell_reference(*k, +1);
    return library;
}

LibraryHandle loaded_library(const char* name) {
    KnownLibrary* library = name != nullptr ? find_loaded(name) : nullptr;
    return library != nullptr && available(*library) ? library->handle : nullptr;
}

void* library_entry(LibraryHandle library, const char* entry) {
    if (library == nullptr || entry == nullptr) return nullptr;
    KnownLibrary* k = known_library(library);
    KnownEntry* e = known_entry(*k, entry);
    if (e == nullptr) return entry_of_a_long_name(*k, entry);
    return withheld(*k, *e) ? nullptr : e->address;
}

void free_library(LibraryHandle library) {
    if (library == nullptr) return;
    keep_knowledge_current();
    KnownLibrary* k = known_library(library);
    tell_reference(*k, -1);
    if (k->held > 0) --k->held;
    knowledge_moved();
    dlclose(library);
}

namespace {

// Keeps an answer for a call site when it can be kept: asked by one of this module's literals,
// of a library this module holds, whose controls (if it asks them) count their changes.
void remember(LookupMemory& memory, const KnownText& name, const char* asked,
              const KnownLibrary& library, bool asks_controls, const void* key, void* answer) {
    if (name.asked != asked || !name.asked_is_literal || library.held == 0) return;
    if (asks_controls && library.generation == nullptr) return;
    static constexpr uint32_t kControlsNeverMove = 0;
    const uint32_t* generation = asks_controls ? library.generation : &kControlsNeverMove;
    memory = LookupMemory{key, asked, knowledge_epoch, generation, *generation, answer};
}

}  // namespace

// The lookups whose answer a call site does not hold kept (library.h).
LibraryHandle look_up_library(const char* name, LookupMemory& memory) {
    memory.epoch = 0;
    KnownLibrary* library = name != nullptr ? find_loaded(name) : nullptr;
    if (library == nullptr) return nullptr;
    LibraryHandle answer = available(*library) ? library->handle : nullptr;
    if (const KnownName* known_as = known_name(name); known_as && known_as->library == library) {
        remember(memory, known_as->name, name, *library, library->available != nullptr, nullptr,
                 answer);
    }
    return answer;
}

void* look_up_entry(LibraryHandle library, const char* entry, LookupMemory& memory) {
    memory.epoch = 0;
    if (library == nullptr || entry == nullptr) return nullptr;
    KnownLibrary* k = known_library(library);
    KnownEntry* e = known_entry(*k, entry);
    if (e == nullptr) return entry_of_a_long_name(*k, entry);
    void* answer = withheld(*k, *e) ? nullptr : e->address;
    remember(memory, e->name, entry, *k, k->withholds != nullptr, library, answer);
    return answer;
}

// Asks each entry as library_entry would, and keeps the answers together when every one of
// them could be kept under the same knowledge and the same controls.
void look_up_entries(LibraryHandle library, const char* const* entries, size_t count,
                     void** answers, EntriesMemory& memory) {
    memory.kept.epoch = 0;
    LookupMemory first{};
    bool keep = count <= EntriesMemory::kMost;
    for (size_t i = 0; i < count; ++i) {
        LookupMemory one{};
        answers[i] = look_up_entry(library, entries[i], one);
        if (i == 0) first = one;
        keep = keep && one.epoch != 0 && one.epoch == first.epoch &&
               one.generation == first.generation && one.generation_seen == first.generation_seen;
    }
    if (!keep || count == 0 || first.epoch != knowledge_epoch) return;
    memory.library = library;
    memory.entries = entries;
    memory.count = count;
    memory.kept = first;
    for (size_t i = 0; i < count; ++i) memory.answers[i] = answers[i];
}

// Asks both as loaded_library and library_entries would, and keeps the answers together when
// the library was found and everything was given under the same knowledge and controls.
LibraryHandle look_up_library_entries(LibraryEntriesQuestion& question) {
    question.kept.epoch = 0;
    LookupMemory found{};
    question.library = look_up_library(question.name, found);
    if (question.library == nullptr) return nullptr;
    EntriesMemory resolved{};
    look_up_entries(question.library, question.entries, question.count, question.answers,
                    resolved);
    const LookupMemory& entries = resolved.kept;
    if (found.epoch == knowledge_epoch && entries.epoch == found.epoch &&
        entries.generation == found.generation &&
        entries.generation_seen == found.generation_seen) {
        question.kept = found;
    }
    return question.library;
}

#endif

}  // namespace host

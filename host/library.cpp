#include "host/library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <strings.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#endif

namespace host {
namespace {

void* raw_entry(LibraryHandle library, const char* entry);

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

// The answers of the loader, remembered: which library a name finds among the loaded ones, and
// what an entry point of a library is. A module asks the same at every frame, and asking the
// loader takes a lock, a search of every loaded library and a formatted file name each time.
// The answers hold for as long as the process's set of loaded libraries stays as it is: the
// loader counts the libraries it has added and removed, and every lookup by name, load and
// free reads those counts first and forgets everything when either has moved. An entry point
// is asked for in a library handle that one of those calls returned, which read the counts.
struct LoadCounts {
    unsigned long long adds = 0, subs = 0;
    bool operator!=(const LoadCounts& o) const { return adds != o.adds || subs != o.subs; }
};

constexpr size_t kAnswerName = 64;  // longer names are asked of the loader every time
constexpr int kNameAnswers = 8;
constexpr int kEntryAnswers = 48;

// Names are kept as text; the caller's pointer is kept too, as the quick first test (callers
// pass the same literal again and again), and the text still decides.
struct NameAnswer {
    const char* asked;
    char name[kAnswerName];
    LibraryHandle library;
};

struct EntryAnswer {
    LibraryHandle library;
    const char* asked;
    char entry[kAnswerName];
    void* address;
};

struct LoaderAnswers {
    LoadCounts counts;
    NameAnswer names[kNameAnswers];
    int name_count;
    EntryAnswer entries[kEntryAnswers];
    int entry_count;
    int next_name, next_entry;  // the slot the next answer replaces once all are taken
};

LoaderAnswers answers;

int read_counts(dl_phdr_info* info, size_t, void* out) {
    auto* counts = static_cast<LoadCounts*>(out);
    counts->adds = info->dlpi_adds;
    counts->subs = info->dlpi_subs;
    return 1;  // the counts come with the first library; the rest need not be visited
}

// Forgets every answer if a library has been added or removed since they were given.
void keep_answers_current() {
    LoadCounts now;
    dl_iterate_phdr(read_counts, &now);
    if (now != answers.counts) {
        answers.counts = now;
        answers.name_count = 0;
        answers.entry_count = 0;
    }
}

bool fits(const char* text) { return std::strlen(text) < kAnswerName; }

template <typename Answer, int N>
Answer* slot_for(Answer (&slots)[N], int* count, int* next) {
    if (*count < N) return &slots[(*count)++];
    Answer* slot = &slots[*next];
    *next = (*next + 1) % N;
    return slot;
}

const NameAnswer* name_answer(const char* name) {
    for (int i = 0; i < answers.name_count; ++i) {
        const NameAnswer& a = answers.names[i];
        if (a.asked == name && std::strcmp(a.name, name) == 0) return &a;
    }
    for (int i = 0; i < answers.name_count; ++i) {
        if (std::strcmp(answers.names[i].name, name) == 0) return &answers.names[i];
    }
    return nullptr;
}

void remember_name(const char* name, LibraryHandle library) {
    if (!fits(name)) return;
    NameAnswer* a = slot_for(answers.names, &answers.name_count, &answers.next_name);
    a->asked = name;
    std::strcpy(a->name, name);
    a->library = library;
}

const EntryAnswer* entry_answer(LibraryHandle library, const char* entry) {
    for (int i = 0; i < answers.entry_count; ++i) {
        const EntryAnswer& a = answers.entries[i];
        if (a.library == library && a.asked == entry && std::strcmp(a.entry, entry) == 0) return &a;
    }
    for (int i = 0; i < answers.entry_count; ++i) {
        const EntryAnswer& a = answers.entries[i];
        if (a.library == library && std::strcmp(a.entry, entry) == 0) return &a;
    }
    return nullptr;
}

void remember_entry(LibraryHandle library, const char* entry, void* address) {
    if (!fits(entry)) return;
    EntryAnswer* a = slot_for(answers.entries, &answers.entry_count, &answers.next_entry);
    a->library = library;
    a->asked = entry;
    std::strcpy(a->entry, entry);
    a->address = address;
}

// dlopen(RTLD_NOLOAD) of the library's file name, answered from memory when it can be.
LibraryHandle find_loaded(const char* name) {
    keep_answers_current();
    if (const NameAnswer* known = name_answer(name)) return known->library;
    char file[1024];
    if (!file_name_of(name, file, sizeof file)) return nullptr;
    LibraryHandle library = dlopen(file, kOpenFlags | RTLD_NOLOAD);
    // The lookup took a reference of its own; give it back at once, as GetModuleHandleA
    // takes none. The library stays loaded: whoever loaded it still holds it.
    if (library != nullptr) dlclose(library);
    remember_name(name, library);
    return library;
}

#endif

}  // namespace

#if defined(_WIN32)

namespace {
void* raw_entry(LibraryHandle library, const char* entry) {
    if (library == nullptr || entry == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), entry));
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

#else

namespace {
void* raw_entry(LibraryHandle library, const char* entry) {
    if (library == nullptr || entry == nullptr) return nullptr;
    if (const EntryAnswer* known = entry_answer(library, entry)) return known->address;
    void* address = dlsym(library, entry);
    remember_entry(library, entry, address);
    return address;
}
}  // namespace

LibraryHandle load_library(const char* name) {
    keep_answers_current();
    LibraryHandle library = find_or_open(name);
    if (library != nullptr && !available(library)) {
        dlclose(library);
        return nullptr;
    }
    if (library != nullptr) tell_reference(library, +1);
    return library;
}

LibraryHandle loaded_library(const char* name) {
    LibraryHandle library = name != nullptr ? find_loaded(name) : nullptr;
    return library != nullptr && available(library) ? library : nullptr;
}

void* library_entry(LibraryHandle library, const char* entry) {
    return withheld(library, entry) ? nullptr : raw_entry(library, entry);
}

void free_library(LibraryHandle library) {
    if (library == nullptr) return;
    keep_answers_current();
    tell_reference(library, -1);
    dlclose(library);
}

#endif

}  // namespace host

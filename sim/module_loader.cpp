#include "sim/module_loader.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "sim/module_image.h"
#include "sim/paths.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#endif

namespace sim {

// `text` with every `from` in it made `to`.
static std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

#if !defined(_WIN32)

namespace {

bool read_at(std::FILE* f, uint64_t offset, void* out, size_t size) {
    return std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fread(out, 1, size, f) == size;
}

// Whether every segment the file's program headers name lies within the file. The system's
// loader maps the segments straight from the file, and touching a page past its end kills the
// process; a file that is no library of this machine's kind is left for the loader to refuse.
bool check_segments(std::FILE* f, uint64_t file_size, std::string* why) {
    ElfW(Ehdr) header;
    if (file_size < sizeof header || !read_at(f, 0, &header, sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32)) {
        return true;
    }
    const uint64_t table_end = uint64_t{header.e_phoff} + uint64_t{header.e_phnum} * sizeof(ElfW(Phdr));
    if (header.e_phentsize != sizeof(ElfW(Phdr)) || table_end > file_size) {
        *why = "the file is cut short: its program headers lie past its end";
        return false;
    }
    for (uint32_t i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment;
        if (!read_at(f, header.e_phoff + uint64_t{i} * sizeof segment, &segment, sizeof segment)) {
            *why = "the file's program headers cannot be read";
            return false;
        }
        if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC) continue;
        const uint64_t end = uint64_t{segment.p_offset} + segment.p_filesz;
        if (end < segment.p_offset || end > file_size) {
            *why = "the file is cut short: it holds " + std::to_string(file_size) +
                   " bytes, its segments need " + std::to_string(end);
            return false;
        }
    }
    return true;
}

}  // namespace

bool segments_in_file(const std::string& path, std::string* why) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return true;  // the loader says why it cannot open it
    bool fits = true;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        fits = size < 0 || check_segments(f, static_cast<uint64_t>(size), why);
    }
    std::fclose(f);
    return fits;
}

#endif

std::vector<std::string> LoadedModule::gauge_names() const {
    std::vector<std::string> names;
    if (linkage == nullptr || linkage->gauges == nullptr) return names;
    for (GaugeHeader** h = linkage->gauges; *h != nullptr; ++h) {
        if ((*h)->name != nullptr) names.push_back((*h)->name);
    }
    return names;
}

// Gauge names are compared without regard to case, as the simulator on Windows does.
GaugeHeader* LoadedModule::find_gauge(const std::string& gauge) const {
    if (linkage == nullptr || linkage->gauges == nullptr) return nullptr;
    for (GaugeHeader** h = linkage->gauges; *h != nullptr; ++h) {
        if ((*h)->name != nullptr && same_name(gauge, (*h)->name)) return *h;
    }
    return nullptr;
}

std::string no_gauge_message(const LoadedModule& module, const std::string& gauge) {
    std::string text = "module " + module.name + " has no gauge '" + gauge + "' (its gauges: ";
    const std::vector<std::string> names = module.gauge_names();
    for (size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
    return text + (names.empty() ? "none)" : ")");
}

bool plain_module_name(const std::string& module, std::string* error) {
    const bool plain = !module.empty() && module.find_first_of("/\\:", 0) == std::string::npos &&
                       module.find('\0') == std::string::npos &&
                       module.find("..") == std::string::npos;
    if (!plain) *error = "module name '" + module + "' is not a plain file name";
    return plain;
}


namespace {
#if defined(_WIN32)
constexpr const char* kModuleSuffix = ".gau";
#else
constexpr const char* kModuleSuffix = ".so";
#endif
}  // namespace

std::string module_file_name(const std::string& module) { return module + kModuleSuffix; }

std::string module_file(const std::string& dir, const std::string& module) {
    return (dir.empty() ? std::string(".") : dir) + "/" + module_file_name(module);
}

std::string find_module_file(const std::string& dir, const std::string& module) {
    std::filesystem::path found;
    std::error_code ec;
    if (!find_in_folder(dir.empty() ? "." : dir, module_file_name(module), &found) ||
        !std::filesystem::is_regular_file(found, ec)) {
        return "";
    }
    const std::string name = found.filename().string();
    return module_file(dir, name.substr(0, module.size()));
}

#if defined(_WIN32)

// The system's text for the last error, with the file it concerns put where the text leaves a
// place for it ("Bad EXE format for %1.").
static std::string last_error_text(const std::string& file) {
    char buffer[512] = {0};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   GetLastError(), 0, buffer, sizeof buffer - 1, nullptr);
    std::string text = buffer;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return replace_all(text, "%1", file);
}

// The first library the module imports that is neither loaded, nor next to the module, nor
// found on the system's search path.
static std::string missing_library(const std::string& path, const std::string& folder) {
    for (const std::string& name : imported_libraries(path)) {
        if (GetModuleHandleA(name.c_str()) != nullptr) continue;
        if (GetFileAttributesA((folder + "\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES) continue;
        HMODULE probe = LoadLibraryExA(name.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (probe != nullptr) {
            FreeLibrary(probe);
            continue;
        }
        return name;
    }
    return "";
}

bool open_module(const std::string& path, LoadedModule* out, std::string* error) {
    // The module's own folder is searched first for the libraries it imports, so FSSound.dll
    // next to a .gau is found; that search wants a full path with backslashes.
    std::string windows_path = path;
    for (char& c : windows_path) {
        if (c == '/') c = '\\';
    }
    char full[MAX_PATH * 4] = {0};
    const DWORD length = GetFullPathNameA(windows_path.c_str(), sizeof full, full, nullptr);
    if (length > 0 && length < sizeof full) windows_path = full;
    HMODULE handle = LoadLibraryExA(windows_path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (handle == nullptr) {
        const std::string why = last_error_text(path);
        const size_t slash = windows_path.find_last_of('\\');
        const std::string folder = slash == std::string::npos ? "." : windows_path.substr(0, slash);
        const std::string missing = missing_library(windows_path, folder);
        *error = "cannot load " + path + ": " + why;
        if (!missing.empty()) *error += " (the module needs " + missing + ", which was not found)";
        return false;
    }
    out->path = path;
    out->handle = handle;
    out->linkage = reinterpret_cast<ModuleLinkage*>(GetProcAddress(handle, "Linkage"));
    out->imports = reinterpret_cast<ImportTableRecord*>(GetProcAddress(handle, "ImportTable"));
    if (out->linkage == nullptr || out->imports == nullptr) {
        *error = path + " does not export Linkage and ImportTable";
        FreeLibrary(handle);
        out->handle = nullptr;
        return false;
    }
    return true;
}

void close_module(LoadedModule* module) {
    if (module->handle != nullptr) FreeLibrary(static_cast<HMODULE>(module->handle));
    module->handle = nullptr;
}

#else

namespace {

// The system's loader maps a library's pages straight from its file: a file written over in
// place (cp truncates it first) takes the running module's pages with it, and the next touch of
// one ends the process with SIGBUS. So each module is loaded from a copy of its own in a folder
// of this process's, which nothing else writes; the copy goes when the module is closed, the
// folder when the process ends. Each load gets a new name, for the loader hands back a library
// still loaded under the name asked for instead of reading the file again.
//
// The folder lies in the shared temporary folder, where anyone may have made a folder or a link
// under a name this process could guess, and what it holds is loaded and run: so it is made
// anew under a name of its own (mkdtemp: a new folder, only its owner may enter it), never taken
// over. A process that ended without its exit handlers (killed, or aborted) left its folder
// behind: the next process sweeps such folders of the same user away.
struct PrivateFolder {
    std::filesystem::path path;  // empty when no folder could be made
    pid_t owner;
};

constexpr char kFolderPrefix[] = "panelsim-";

// The process a leftover folder named panelsim-<pid>-<six letters> (or panelsim-<pid>, as older
// builds named it) belonged to, or 0 when the name is not one of ours.
pid_t folder_owner(const std::string& name) {
    const size_t prefix = sizeof kFolderPrefix - 1;
    if (name.compare(0, prefix, kFolderPrefix) != 0) return 0;
    size_t at = prefix;
    long long pid = 0;
    while (at < name.size() && name[at] >= '0' && name[at] <= '9' && at - prefix < 10) {
        pid = pid * 10 + (name[at++] - '0');
    }
    if (at == prefix || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return 0;
    if (at != name.size() && (name[at] != '-' || name.size() - at != 7)) return 0;
    return static_cast<pid_t>(pid);
}

}  // namespace

void sweep_leftover_folders(const std::filesystem::path& temp) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
        const pid_t pid = folder_owner(entry.path().filename().string());
        if (pid == 0 || pid == getpid()) continue;
        struct stat st {};
        if (lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) {
            continue;
        }
        if (kill(pid, 0) == 0 || errno != ESRCH) continue;  // still running (or not ours to ask)
        std::error_code e;
        std::filesystem::remove_all(entry.path(), e);
    }
}

namespace {

const PrivateFolder& private_folder() {
    // Never destroyed: the folder is removed at exit, after static objects are gone.
    static const PrivateFolder* folder = [] {
        std::error_code ec;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
        auto* f = new PrivateFolder{{}, getpid()};
        if (ec) return f;
        sweep_leftover_folders(temp);
        std::string name =
            (temp / (kFolderPrefix + std::to_string(getpid()) + "-XXXXXX")).string();
        if (mkdtemp(name.data()) == nullptr) return f;
        f->path = name;
        std::atexit([] {
            // A child forked from this process leaves the folder to its parent.
            if (getpid() != private_folder().owner) return;
            std::error_code e;
            std::filesystem::remove_all(private_folder().path, e);
        });
        return f;
    }();
    return *folder;
}

}  // namespace

std::string private_copy_folder() { return private_folder().path.string(); }

namespace {

// The copy of the file to load, or empty when none can be made (the file itself is loaded).
std::string private_copy(const std::string& path) {
    static std::atomic<unsigned> loads{0};
    const PrivateFolder& folder = private_folder();
    if (folder.path.empty()) return "";
    std::error_code ec;
    const std::filesystem::path copy =
        folder.path /
        (std::to_string(++loads) + "-" + std::filesystem::path(path).filename().string());
    if (ec || !std::filesystem::copy_file(path, copy,
                                          std::filesystem::copy_options::overwrite_existing, ec)) {
        return "";
    }
    return copy.string();
}

void remove_copy(LoadedModule* module) {
    if (module->copy.empty()) return;
    std::error_code ec;
    std::filesystem::remove(module->copy, ec);
    module->copy.clear();
}

// The loader's text names the file it loaded: the copy's name becomes the module's own.
std::string named_as(const std::string& text, const std::string& copy, const std::string& path) {
    return copy.empty() ? text : replace_all(text, copy, path);
}

// The libraries a module imports are looked for beside its file ($ORIGIN) when none of that
// name is loaded yet, and the copy's folder holds none. When the copy cannot be loaded, those
// beside the module's file are opened from there and the copy is tried once more, finding them
// loaded; the handles are let go once the module holds its own.
std::vector<void*> open_neighbours(const std::string& path) {
    std::vector<void*> held;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    for (const std::string& name : imported_libraries(path)) {
        if (void* loaded = dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
            dlclose(loaded);
            continue;
        }
        std::error_code ec;
        const std::filesystem::path beside = folder / name;
        if (!std::filesystem::is_regular_file(beside, ec)) continue;
        if (void* h = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)) held.push_back(h);
    }
    return held;
}

std::string loader_error() {
    const char* why = dlerror();
    return why ? why : "unknown error";
}

void let_go(const std::vector<void*>& held) {
    for (void* h : held) dlclose(h);
}

}  // namespace

bool open_module(const std::string& path, LoadedModule* out, std::string* error) {
    out->copy = private_copy(path);
    const std::string file = out->copy.empty() ? path : out->copy;
    std::string cut;
    if (!segments_in_file(file, &cut)) {
        *error = "cannot load " + path + ": " + cut;
        remove_copy(out);
        return false;
    }
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    std::string loader_text = handle == nullptr ? loader_error() : "";
    if (handle == nullptr && !out->copy.empty()) {
        const std::vector<void*> neighbours = open_neighbours(path);
        if (!neighbours.empty()) {
            handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle == nullptr) loader_text = loader_error();
            let_go(neighbours);
        }
    }
    if (handle == nullptr) {
        std::string text = named_as(loader_text, out->copy, path);
        remove_copy(out);
        // The loader's text starts with the path when the module itself is at fault.
        if (text.compare(0, path.size() + 2, path + ": ") == 0) text.erase(0, path.size() + 2);
        *error = "cannot load " + path + ": " + text;
        // The loader names a library the module needs that it could not find first.
        const size_t mark = text.find(": cannot open shared object file");
        if (mark != std::string::npos && text.compare(0, mark, path) != 0) {
            *error += " (the module needs " + text.substr(0, mark) + ", which was not found)";
        }
        return false;
    }
    out->path = path;
    out->handle = handle;
    out->linkage = static_cast<ModuleLinkage*>(dlsym(handle, "Linkage"));
    out->imports = static_cast<ImportTableRecord*>(dlsym(handle, "ImportTable"));
    if (out->linkage == nullptr || out->imports == nullptr) {
        *error = path + " does not export Linkage and ImportTable";
        dlclose(handle);
        out->handle = nullptr;
        remove_copy(out);
        return false;
    }
    return true;
}

void close_module(LoadedModule* module) {
    if (module->handle != nullptr) dlclose(module->handle);
    module->handle = nullptr;
    remove_copy(module);
}

#endif

}  // namespace sim

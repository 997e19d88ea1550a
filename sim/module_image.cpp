/*
 * Looks at a module both as a file on disk and as an image in memory, and reads its shared values
 * out of that memory. imported_libraries, loaded_section and loaded_extent exist once for Windows
 * and once for ELF systems, chosen at compile time; read_state_sheet serves both and finds the
 * sheet through loaded_section. A section's place joins the two views: its offset comes from a
 * file's section table, the base from the loader. Addresses handed out hold only while the module
 * stays loaded.
 */
#include "sim/module_image.h"

#include <cstdint>
#include <cstring>

#include "gauge_model/state_sheet.h"
#include "sim/bmp.h"
#include "sim/pe_image.h"

#if defined(_WIN32)
#include <windows.h>
#endif

#if !defined(_WIN32)
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#endif

namespace sim {

// Values are copied from the module's live memory, so each call gives a fresh snapshot. A failure
// at an entry leaves the values read before it in *out, so use *out only when true is returned.
bool read_state_sheet(const LoadedModule& module, std::vector<SharedValue>* out,
                      std::string* error) {
    const void* at = nullptr;
    size_t size = 0;
    if (!loaded_section(module, kStateSheetSection, &at, &size)) {
        *error = "module " + module.name + " carries no sheet of shared state";
        return false;
    }
    StateSheet sheet;
    if (size < sizeof sheet) {
        *error = "module " + module.name + ": its state section is too small for a sheet";
        return false;
    }
    std::memcpy(&sheet, at, sizeof sheet);
    // An empty sheet may have a null entries pointer; one that counts entries may not.
    if (sheet.magic != kStateSheetMagic || sheet.version != kStateSheetVersion ||
        (sheet.count > 0 && sheet.entries == nullptr)) {
        *error = "module " + module.name + ": its state sheet is not one this host reads";
        return false;
    }
    out->clear();
    for (uint32_t i = 0; i < sheet.count; ++i) {
        const StateEntry& e = sheet.entries[i];
        SharedValue v;
        v.name = e.name != nullptr ? e.name : "";
        if (e.address == nullptr) {
            *error = "module " + module.name + ": value " + v.name + " has no storage";
            return false;
        }
        switch (e.type) {
            case StateInteger: {
                int32_t word = 0;
                // memcpy asks no alignment of the address. The 32-bit word keeps its sign when
                // widened: -5 stays -5 in whole.
                std::memcpy(&word, e.address, sizeof word);
                v.integer = true;
                v.whole = word;
                break;
            }
            case StateFloat: {
                float real = 0;
                std::memcpy(&real, e.address, sizeof real);
                v.number = real;
                break;
            }
            case StateDouble: std::memcpy(&v.number, e.address, sizeof v.number); break;
            default:
                *error = "module " + module.name + ": value " + v.name + " has an unknown type";
                return false;
        }
        out->push_back(v);
    }
    return true;
}

// A name without a dot comes back whole, since substr takes npos as the rest; "lib/FSSound.so.1"
// gives "FSSound".
std::string library_stem(const std::string& file) {
    const size_t slash = file.find_last_of("/\\");
    const std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    return base.substr(0, base.find('.'));
}

#if defined(_WIN32)

namespace {
bool read_pe(const std::string& path, pe::Image* image) {
    std::vector<uint8_t> bytes;
    std::string why;
    return read_file_bytes(path, &bytes) && pe::read_image(std::move(bytes), image, &why);
}
}  // namespace

std::vector<std::string> imported_libraries(const std::string& path) {
    std::vector<std::string> names;
    pe::Image image;
    if (!read_pe(path, &image)) return names;
    for (const pe::ImportedLibrary& lib : image.imports) names.push_back(lib.dll);
    return names;
}

bool loaded_section(const LoadedModule& module, const char* name, const void** address,
                    size_t* size) {
    pe::Image image;
    if (module.handle == nullptr || !read_pe(module.path, &image)) return false;
    // A Windows module handle is the address the image was loaded at: with base 0x10000000, a
    // section at virtual address 0x5000 lies at 0x10005000.
    for (const pe::Section& s : image.sections) {
        if (s.name != name) continue;
        *address = static_cast<const char*>(module.handle) + s.virtual_address;
        *size = s.virtual_size;
        return true;
    }
    return false;
}

// Works from the headers mapped in memory, without reading the file. *end is one past the image's
// last byte.
bool loaded_extent(const LoadedModule& module, const char** begin, const char** end) {
    if (module.handle == nullptr) return false;
    const auto* base = static_cast<const char*>(module.handle);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return false;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return false;
    *begin = base;
    *end = base + nt->OptionalHeader.SizeOfImage;
    return true;
}

#else

namespace {

// The ELF file's header and section table, checked against the file's size.
struct Elf {
    std::vector<uint8_t> bytes;
    // Both pointers lead into bytes, so they hold only while that buffer stays put and only after
    // read has returned true.
    const Elf64_Ehdr* header = nullptr;
    const Elf64_Shdr* sections = nullptr;

    bool read(const std::string& path) {
        if (!read_file_bytes(path, &bytes) || bytes.size() < sizeof(Elf64_Ehdr)) return false;
        header = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
        // Dividing the room left avoids a product that could overflow: in a 1000-byte file with
        // e_shoff 840, 160 / 64 allows two section headers. The last test also turns away a file
        // with no sections, as 0 >= 0.
        if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
            header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_shentsize != sizeof(Elf64_Shdr) ||
            header->e_shoff > bytes.size() ||
            header->e_shnum > (bytes.size() - header->e_shoff) / sizeof(Elf64_Shdr) ||
            header->e_shstrndx >= header->e_shnum) {
            return false;
        }
        sections = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + header->e_shoff);
        return true;
    }
    // A zero-terminated string inside section `strings`, or nullptr.
    const char* text(size_t strings, size_t offset) const {
        if (strings >= header->e_shnum) return nullptr;
        const Elf64_Shdr& s = sections[strings];
        // The offset is tested before it is subtracted, so the unsigned difference cannot wrap.
        if (s.sh_offset > bytes.size() || offset >= s.sh_size || s.sh_size > bytes.size() - s.sh_offset) {
            return nullptr;
        }
        const char* begin = reinterpret_cast<const char*>(bytes.data() + s.sh_offset);
        // The terminator must lie inside the section, or reading the string would run on past it.
        return std::memchr(begin + offset, '\0', s.sh_size - offset) ? begin + offset : nullptr;
    }
    const char* section_name(const Elf64_Shdr& s) const { return text(header->e_shstrndx, s.sh_name); }
};

}  // namespace

std::vector<std::string> imported_libraries(const std::string& path) {
    std::vector<std::string> names;
    Elf elf;
    if (!elf.read(path)) return names;
    for (size_t i = 0; i < elf.header->e_shnum; ++i) {
        const Elf64_Shdr& s = elf.sections[i];
        if (s.sh_type != SHT_DYNAMIC || s.sh_offset > elf.bytes.size() ||
            s.sh_size > elf.bytes.size() - s.sh_offset) {
            continue;
        }
        const auto* d = reinterpret_cast<const Elf64_Dyn*>(elf.bytes.data() + s.sh_offset);
        // DT_NULL may come before the section's end; the size bounds the walk when there is none.
        for (size_t k = 0; k < s.sh_size / sizeof(Elf64_Dyn) && d[k].d_tag != DT_NULL; ++k) {
            if (d[k].d_tag != DT_NEEDED) continue;
            // A DT_NEEDED value is an offset into the string table that sh_link names; one that
            // leads outside it is skipped.
            if (const char* name = elf.text(s.sh_link, d[k].d_un.d_val)) names.push_back(name);
        }
    }
    return names;
}

bool loaded_section(const LoadedModule& module, const char* name, const void** address,
                    size_t* size) {
    // The sections are read from the file the loader mapped (its private copy), not from the
    // module's file, which a rebuild may have changed since.
    Elf elf;
    // The link map supplies both halves: l_name is the file to read, l_addr what to add to its
    // addresses.
    link_map* map = nullptr;
    if (module.handle == nullptr || dlinfo(module.handle, RTLD_DI_LINKMAP, &map) != 0 ||
        map == nullptr || map->l_name == nullptr || !elf.read(map->l_name)) {
        return false;
    }
    for (size_t i = 0; i < elf.header->e_shnum; ++i) {
        const Elf64_Shdr& s = elf.sections[i];
        const char* section = elf.section_name(s);
        // Address 0 marks a section that is not loaded, such as debug information, so there is no
        // place to hand out.
        if (section == nullptr || std::strcmp(section, name) != 0 || s.sh_addr == 0) continue;
        *address = reinterpret_cast<const void*>(map->l_addr + s.sh_addr);
        *size = s.sh_size;
        return true;
    }
    return false;
}

namespace {
struct Extent {
    ElfW(Addr) base;
    const char* begin = nullptr;
    const char* end = nullptr;
};
}  // namespace

bool loaded_extent(const LoadedModule& module, const char** begin, const char** end) {
    link_map* map = nullptr;
    if (module.handle == nullptr || dlinfo(module.handle, RTLD_DI_LINKMAP, &map) != 0 ||
        map == nullptr) {
        return false;
    }
    Extent extent{map->l_addr};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* e = static_cast<Extent*>(data);
            // Objects are told apart by load address; 0 moves on to the next one, and the 1 below
            // ends the walk.
            if (info->dlpi_addr != e->base) return 0;
            for (size_t i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& p = info->dlpi_phdr[i];
                if (p.p_type != PT_LOAD) continue;
                const char* from = reinterpret_cast<const char*>(info->dlpi_addr + p.p_vaddr);
                if (e->begin == nullptr || from < e->begin) e->begin = from;
                // p_memsz also counts the zero-filled tail that the file does not store. Segments
                // at 0x0 of 0x800 bytes and at 0x2000 of 0x300 give an extent of 0x2300, gap
                // included.
                if (from + p.p_memsz > e->end) e->end = from + p.p_memsz;
            }
            return 1;
        },
        &extent);
    *begin = extent.begin;
    *end = extent.end;
    // begin is still null when no object had that base or it had no PT_LOAD segment.
    return extent.begin != nullptr;
}

#endif

}  // namespace sim

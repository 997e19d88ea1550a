// A small reader of 32-bit Windows images (PE32), enough to hold a built .gau to what the
// panel host expects of it: the headers, the sections, the export and import tables, the base
// relocations and the bitmap resources. Reads the file's bytes only, so it runs natively and
// under Wine alike. Every offset is checked against the file before it is followed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pe {

// One row of the section table, as read_image copies it. The virtual fields describe the section
// in the loaded image and the raw fields its bytes in the file; the two sizes may differ, so
// neither stands in for the other.
struct Section {
    std::string name;
    uint32_t virtual_address = 0;
    uint32_t virtual_size = 0;
    uint32_t raw_offset = 0;
    uint32_t raw_size = 0;
    uint32_t characteristics = 0;
    // These two masks are the write and execute bits of a PE section's flags.
    bool writable() const { return (characteristics & 0x80000000u) != 0; }
    bool executable() const { return (characteristics & 0x20000000u) != 0; }
};

// An export that has a name; those without one are only counted, in Image::unnamed_exports.
struct Export {
    std::string name;
    uint32_t rva = 0;
    bool forwarded = false;  // the address names another library's export
};

// Either `ordinal` or `name` holds the import, as `by_ordinal` tells; the other keeps its default.
struct Import {
    bool by_ordinal = false;
    uint16_t ordinal = 0;
    std::string name;
};

// One library with its functions in the order of its import list.
struct ImportedLibrary {
    std::string dll;
    std::vector<Import> functions;
};

// Where a resource's data lies in the loaded image. Neither number is checked when it is stored,
// so a reader of the data should go through Image::at and handle null.
struct Resource {
    uint32_t rva = 0;
    uint32_t size = 0;
};

// The parsed image, which owns the file's bytes. Pointers given out by at() lead into `bytes` and
// hold only while that vector is left unchanged.
struct Image {
    uint16_t machine = 0;
    uint16_t characteristics = 0;
    uint16_t magic = 0;
    uint16_t major_subsystem_version = 0;
    uint32_t entry_point = 0;
    uint32_t relocation_bytes = 0;  // size of the base relocation directory
    std::vector<Section> sections;
    std::vector<Export> exports;
    uint32_t unnamed_exports = 0;  // exported by number alone
    std::vector<ImportedLibrary> imports;
    std::map<uint32_t, Resource> bitmaps;  // BITMAP resources by integer id
    uint32_t named_bitmaps = 0;            // BITMAP resources under a string name
    std::vector<uint8_t> bytes;

    const Section* section_of(uint32_t rva) const {
        for (const Section& s : sections) {
            // The larger size counts, since zero-filled data makes the virtual size larger and
            // file alignment the raw size. With address 0x1000, virtual size 0x234 and raw size
            // 0x400, 0x13FF is inside and 0x1400 is not.
            const uint32_t span = s.virtual_size > s.raw_size ? s.virtual_size : s.raw_size;
            // Subtracting after the first test cannot wrap, whereas the sum of address and span
            // could pass 32 bits.
            if (rva >= s.virtual_address && rva - s.virtual_address < span) return &s;
        }
        return nullptr;
    }
    // The file bytes at an address of the loaded image, `size` of them; null when the file
    // does not hold them.
    const uint8_t* at(uint32_t rva, uint32_t size) const {
        const Section* s = section_of(rva);
        if (s == nullptr) return nullptr;
        const uint32_t into = rva - s->virtual_address;
        // An address in the zero-filled tail has no file bytes. The room left is compared instead
        // of a sum, which could wrap: with raw size 0x200, four bytes at 0x1FE are refused because
        // two remain.
        if (into > s->raw_size || s->raw_size - into < size) return nullptr;
        const uint64_t offset = uint64_t{s->raw_offset} + into;
        if (offset + size > bytes.size()) return nullptr;
        return bytes.data() + offset;
    }
};

namespace detail {

// Returns false whatever the reason, so a reader can store its message and leave in one statement.
inline bool fail(std::string* error, const std::string& why) {
    *error = why;
    return false;
}

// Built byte by byte, low byte first, so neither the pointer's alignment nor the host's byte order
// matters: 4D 5A gives 0x5A4D.
inline uint16_t u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t u32(const uint8_t* p) {
    // Widened before the shift, because a top byte of 0x80 or more would not fit a signed int once
    // shifted by 24.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// What one file can hold: every table entry and name the reader follows takes bytes of the
// file, so a real file never has the reader take more bytes than it has. Tables that point at
// the same bytes over and over would: they are refused instead of read without end.
struct Budget {
    uint64_t left;
    // Takes nothing when it refuses, and compares first so that `left` cannot wrap below zero.
    bool spend(uint64_t bytes) {
        if (bytes > left) return false;
        left -= bytes;
        return true;
    }
};

// A zero-terminated name at an image address, at most 512 characters.
inline bool read_name(const Image& img, uint32_t rva, std::string* out) {
    out->clear();
    for (uint32_t i = 0; i < 512; ++i) {
        // Looked up one byte at a time, so a short name at the very end of a section still reads
        // although 512 bytes do not follow it.
        const uint8_t* c = img.at(rva + i, 1);
        if (c == nullptr) return false;
        if (*c == 0) return true;
        out->push_back(static_cast<char>(*c));
    }
    // No zero came within 512 bytes; the longest name that passes therefore has 511 characters.
    return false;
}

// Goes over the names first and marks the address slots they claim, then counts the used slots
// left over. No directory counts as success; after a failure the exports already read stay in
// `img`.
inline bool read_exports(Image& img, uint32_t dir_rva, uint32_t dir_size, std::string* error) {
    if (dir_rva == 0) return true;
    const uint8_t* d = img.at(dir_rva, 40);
    if (d == nullptr) return fail(error, "export directory outside the file");
    const uint32_t functions = u32(d + 20), names = u32(d + 24);
    const uint32_t address_table = u32(d + 28), name_table = u32(d + 32),
                   ordinal_table = u32(d + 36);
    // Bounds the loops, the `named` vector and the table offsets computed below before any of them
    // is used.
    if (functions > 65536 || names > functions) return fail(error, "export table too large");
    std::vector<bool> named(functions, false);
    for (uint32_t i = 0; i < names; ++i) {
        const uint8_t* name_rva = img.at(name_table + 4 * i, 4);
        const uint8_t* index = img.at(ordinal_table + 2 * i, 2);
        if (name_rva == nullptr || index == nullptr)
            return fail(error, "export names outside the file");
        // The name and ordinal tables run in parallel, and the ordinal entry is an index into the
        // address table without the ordinal base. An entry of 2 leads to the address at
        // address_table + 8.
        const uint16_t slot = u16(index);
        const uint8_t* address = slot < functions ? img.at(address_table + 4 * slot, 4) : nullptr;
        if (address == nullptr) return fail(error, "export address outside the file");
        Export e;
        if (!read_name(img, u32(name_rva), &e.name)) return fail(error, "export name unreadable");
        e.rva = u32(address);
        // An address inside the export directory itself leads to a forwarder's text and not to
        // code. For a directory at 0x3000 of size 0x100, 0x3050 is forwarded and 0x3100 is not.
        e.forwarded = e.rva >= dir_rva && e.rva - dir_rva < dir_size;
        named[slot] = true;
        img.exports.push_back(e);
    }
    for (uint32_t slot = 0; slot < functions; ++slot) {
        const uint8_t* address = img.at(address_table + 4 * slot, 4);
        // A zero address is a gap in the numbering, not an export.
        if (!named[slot] && address != nullptr && u32(address) != 0) ++img.unnamed_exports;
    }
    return true;
}

inline bool read_imports(Image& img, uint32_t dir_rva, std::string* error) {
    if (dir_rva == 0) return true;
    // Shared by all the libraries, so lists that reuse the same bytes still use it up.
    Budget budget{img.bytes.size()};
    const std::string too_large = "import table larger than the file can hold";
    for (uint32_t entry = 0;; ++entry) {
        // Entries 0 to 256 are read, which leaves room for 256 libraries and the empty entry that
        // ends them.
        if (entry > 256) return fail(error, "import table not terminated");
        const uint8_t* d = img.at(dir_rva + 20 * entry, 20);
        if (d == nullptr) return fail(error, "import directory outside the file");
        if (!budget.spend(20)) return fail(error, too_large);
        const uint32_t lookup = u32(d), name = u32(d + 12), thunks = u32(d + 16);
        if (lookup == 0 && name == 0 && thunks == 0) return true;
        ImportedLibrary lib;
        if (!read_name(img, name, &lib.dll)) return fail(error, "import library name unreadable");
        if (!budget.spend(lib.dll.size() + 1)) return fail(error, too_large);
        // The lookup table is preferred because the thunks of a bound image may already hold
        // addresses; images without a lookup table have only the thunks.
        const uint32_t table = lookup != 0 ? lookup : thunks;
        for (uint32_t i = 0;; ++i) {
            if (i > 65536) return fail(error, "import list of " + lib.dll + " not terminated");
            const uint8_t* t = img.at(table + 4 * i, 4);
            if (t == nullptr) return fail(error, "import list of " + lib.dll + " outside the file");
            if (!budget.spend(4)) return fail(error, too_large);
            const uint32_t v = u32(t);
            if (v == 0) break;
            Import f;
            // The top bit marks an import by number, held in the low 16 bits: 0x80000011 is
            // ordinal 17. Otherwise the value is the address of a two-byte hint with the name
            // behind it, hence the 2 skipped and charged below.
            if (v & 0x80000000u) {
                f.by_ordinal = true;
                f.ordinal = static_cast<uint16_t>(v & 0xFFFF);
            } else if (!read_name(img, v + 2, &f.name)) {
                return fail(error, "import name of " + lib.dll + " unreadable");
            } else if (!budget.spend(2 + f.name.size() + 1)) {
                return fail(error, too_large);
            }
            lib.functions.push_back(f);
        }
        img.imports.push_back(lib);
    }
}

// The resource tree: type, then id or name, then language, then the data entry.
inline bool read_bitmaps(Image& img, uint32_t root, std::string* error) {
    if (root == 0) return true;
    Budget budget{img.bytes.size()};
    // Tells the two ways `directory` can fail apart, so the callers can give the right reason.
    bool over_budget = false;
    // Appends the entries of one directory at an offset from the root. A 16-byte header holds the
    // counts of named and numbered entries, and 8 bytes follow for each: its name or id, then its
    // target.
    const auto directory = [&](uint32_t offset,
                               std::vector<std::pair<uint32_t, uint32_t>>* entries) {
        const uint8_t* d = img.at(root + offset, 16);
        if (d == nullptr) return false;
        const uint32_t count = uint32_t{u16(d + 12)} + u16(d + 14);
        // The whole table is paid for before its entries are read; three entries cost 40 bytes.
        if (!budget.spend(16 + 8ull * count)) {
            over_budget = true;
            return false;
        }
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* e = img.at(root + offset + 16 + 8 * i, 8);
            if (e == nullptr) return false;
            entries->push_back({u32(e), u32(e + 4)});
        }
        return true;
    };
    const std::string too_large = "resource directory larger than the file can hold";
    std::vector<std::pair<uint32_t, uint32_t>> types;
    if (!directory(0, &types)) {
        return fail(error, over_budget ? too_large : "resource directory outside the file");
    }
    for (const auto& [type, type_target] : types) {
        // The target's top bit marks a subdirectory, and the other 31 bits are its offset from the
        // root.
        if (type != 2 || (type_target & 0x80000000u) == 0) continue;  // RT_BITMAP, a directory
        std::vector<std::pair<uint32_t, uint32_t>> ids;
        if (!directory(type_target & 0x7FFFFFFF, &ids)) {
            return fail(error, over_budget ? too_large : "bitmap directory unreadable");
        }
        for (const auto& [id, id_target] : ids) {
            if (id & 0x80000000u) {
                ++img.named_bitmaps;
                continue;
            }
            std::vector<std::pair<uint32_t, uint32_t>> languages;
            // The tests run in order, so languages[0] is touched only once the list is known to
            // have an entry. Only the first language is used, and its target must be a data entry,
            // without the top bit.
            if ((id_target & 0x80000000u) == 0 || !directory(id_target & 0x7FFFFFFF, &languages) ||
                languages.empty() || (languages[0].second & 0x80000000u) != 0) {
                if (over_budget) return fail(error, too_large);
                return fail(error, "bitmap " + std::to_string(id) + " has no data entry");
            }
            const uint8_t* data = img.at(root + languages[0].second, 16);
            if (data == nullptr) return fail(error, "bitmap data entry outside the file");
            // Unlike the offsets within the tree, the data entry's first word is an image address.
            // An id met again replaces the earlier one.
            img.bitmaps[id] = Resource{u32(data), u32(data + 4)};
        }
    }
    return true;
}

}  // namespace detail

// Reads the image in `bytes`; false with the reason when it is not a readable PE32 file.
inline bool read_image(std::vector<uint8_t> bytes, Image* img, std::string* error) {
    using namespace detail;
    // Stored first, because Image::at and the readers work on img->bytes. The lists are appended
    // to and the counters raised, so `img` should come in newly made.
    img->bytes = std::move(bytes);
    const std::vector<uint8_t>& b = img->bytes;
    if (b.size() < 0x40 || b[0] != 'M' || b[1] != 'Z') return fail(error, "no MZ header");
    const uint32_t pe = u32(&b[0x3C]);
    // The signature takes 4 bytes, the COFF header 20 and the fixed part of the optional header
    // 96. Testing `pe` against the size first keeps the subtraction from wrapping.
    if (pe > b.size() || b.size() - pe < 24 + 96 || u32(&b[pe]) != 0x00004550) {
        return fail(error, "no PE signature");
    }
    const uint8_t* coff = &b[pe + 4];
    img->machine = u16(coff);
    const uint16_t section_count = u16(coff + 2);
    const uint16_t optional_size = u16(coff + 16);
    img->characteristics = u16(coff + 18);
    const uint8_t* opt = coff + 20;
    img->magic = u16(opt);
    if (img->magic != 0x10B) return fail(error, "not a PE32 optional header");
    if (optional_size < 96 || b.size() - (pe + 24) < optional_size)
        return fail(error, "optional header cut");
    img->entry_point = u32(opt + 16);
    img->major_subsystem_version = u16(opt + 48);
    const uint32_t directories = u32(opt + 92);
    // Gives zeros for a directory the header does not hold, which the readers take as none. An
    // optional header of 224 bytes has room for 16 of them: 96 + 8 * 16.
    const auto directory = [&](uint32_t i, uint32_t* rva, uint32_t* size) {
        *rva = *size = 0;
        if (i >= directories || 96 + 8 * (i + 1) > optional_size) return;
        *rva = u32(opt + 96 + 8 * i);
        *size = u32(opt + 100 + 8 * i);
    };
    const uint64_t table = uint64_t{pe} + 24 + optional_size;
    if (table + 40ull * section_count > b.size()) return fail(error, "section table cut");
    for (uint16_t i = 0; i < section_count; ++i) {
        const uint8_t* s = &b[table + 40ull * i];
        Section sec;
        // A name of eight characters fills its field with no zero behind it.
        for (int c = 0; c < 8 && s[c] != 0; ++c) sec.name.push_back(static_cast<char>(s[c]));
        sec.virtual_size = u32(s + 8);
        sec.virtual_address = u32(s + 12);
        sec.raw_size = u32(s + 16);
        sec.raw_offset = u32(s + 20);
        sec.characteristics = u32(s + 36);
        img->sections.push_back(sec);
    }
    uint32_t rva, size;
    // The sections must be in place by now, since each reader finds its bytes through them.
    // Directories 0, 1, 2 and 5 are exports, imports, resources and base relocations.
    directory(0, &rva, &size);
    if (!read_exports(*img, rva, size, error)) return false;
    directory(1, &rva, &size);
    if (!read_imports(*img, rva, error)) return false;
    directory(2, &rva, &size);
    if (!read_bitmaps(*img, rva, error)) return false;
    directory(5, &rva, &img->relocation_bytes);
    return true;
}

}  // namespace pe

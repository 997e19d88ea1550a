// A hand-made PE32 image with one section, for tests of the image reader on what a built module
// never holds: the section's bytes start at image address kSectionRva and are laid out by the test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

constexpr uint32_t kSectionRva = 0x1000;

struct PeBuilder {
    std::vector<uint8_t> section;  // at kSectionRva

    void put16(uint32_t rva, uint32_t v) {
        grow(rva + 2);
        section[rva - kSectionRva] = static_cast<uint8_t>(v);
        section[rva - kSectionRva + 1] = static_cast<uint8_t>(v >> 8);
    }
    void put32(uint32_t rva, uint32_t v) {
        put16(rva, v & 0xFFFF);
        put16(rva + 2, v >> 16);
    }
    void put_text(uint32_t rva, const std::string& text) {
        grow(rva + static_cast<uint32_t>(text.size()) + 1);
        for (size_t i = 0; i < text.size(); ++i) section[rva - kSectionRva + i] = static_cast<uint8_t>(text[i]);
    }
    void grow(uint32_t end_rva) {
        if (section.size() < end_rva - kSectionRva) section.resize(end_rva - kSectionRva, 0);
    }

    // The whole file, data directory `directory` (1 imports, 2 resources) pointing at `rva`.
    std::vector<uint8_t> file(int directory, uint32_t rva) const {
        constexpr uint32_t kPe = 0x40, kOptional = kPe + 24, kOptionalSize = 96 + 16 * 8;
        constexpr uint32_t kSectionTable = kOptional + kOptionalSize, kRaw = 0x200;
        std::vector<uint8_t> b(kRaw, 0);
        auto p16 = [&](uint32_t at, uint32_t v) {
            b[at] = static_cast<uint8_t>(v);
            b[at + 1] = static_cast<uint8_t>(v >> 8);
        };
        auto p32 = [&](uint32_t at, uint32_t v) {
            p16(at, v & 0xFFFF);
            p16(at + 2, v >> 16);
        };
        b[0] = 'M';
        b[1] = 'Z';
        p32(0x3C, kPe);
        p32(kPe, 0x00004550);
        p16(kPe + 4, 0x14C);           // i386
        p16(kPe + 6, 1);               // one section
        p16(kPe + 20, kOptionalSize);
        p16(kPe + 22, 0x2102);         // a DLL
        p16(kOptional, 0x10B);         // PE32
        p32(kOptional + 92, 16);       // data directories
        p32(kOptional + 96 + 8 * directory, rva);
        p32(kOptional + 100 + 8 * directory, static_cast<uint32_t>(section.size()));
        const uint32_t size = static_cast<uint32_t>(section.size());
        p32(kSectionTable + 8, size);
        p32(kSectionTable + 12, kSectionRva);
        p32(kSectionTable + 16, size);
        p32(kSectionTable + 20, kRaw);
        p32(kSectionTable + 36, 0xC0000040u);
        b.insert(b.end(), section.begin(), section.end());
        return b;
    }
};

}  // namespace test

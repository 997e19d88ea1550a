// The built .gau files as the simulator's loader and panel host meet them: a relocatable 32-bit
// Windows library with the two records exported by their plain names, importing only what a
// stock Windows has (and the outside libraries a module is meant to use), carrying its bitmaps.
// Natively the suite checks the files of the 32-bit Windows build beside it; under Wine, the
// files it runs against.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "sim/bmp.h"
#include "tests/module_resources.h"
#include "sim/pe_image.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

// Where the .gau files are: under Wine the suite's own gauges folder, natively the folder the
// 32-bit Windows configuration builds into.
std::string gau_dir() {
#if defined(_WIN32)
    return test::gauges_dir();
#else
    const char* env = std::getenv("COCKPIT_WIN32_GAUGES");
    return env ? env : COCKPIT_WIN32_GAUGE_DIR;
#endif
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Libraries every Windows the simulator runs on has; the C runtime is msvcrt.dll, not one that
// would have to be installed beside the simulator.
const std::set<std::string> kSystemLibraries = {"kernel32.dll", "user32.dll", "gdi32.dll",
                                                "advapi32.dll", "msvcrt.dll"};

// The outside libraries a module imports, always by export number.
const std::map<std::string, std::set<std::string>> kOutsideLibraries = {
    {"tavel", {"fssound.dll"}},
};

class ModuleImage : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const std::string dir = gau_dir();
        if (!std::filesystem::is_directory(dir)) {
            GTEST_SKIP() << "no 32-bit Windows build at " << dir
                         << ": configure and build the win32 preset to check the .gau files";
        }
        path = dir + "/" + GetParam() + ".gau";
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(sim::read_file_bytes(path, &bytes)) << "missing " << path;
        std::string error;
        ASSERT_TRUE(pe::read_image(std::move(bytes), &image, &error)) << path << ": " << error;
    }
    std::string path;
    pe::Image image;
};

TEST_P(ModuleImage, IsARelocatable32BitWindowsLibrary) {
    EXPECT_EQ(image.machine, 0x14C) << "not i386";
    EXPECT_EQ(image.magic, 0x10B) << "not PE32";
    EXPECT_TRUE(image.characteristics & 0x2000) << "not a DLL";
    EXPECT_TRUE(image.characteristics & 0x0100) << "not marked 32-bit";
    // Every module has the same preferred address, so all but the first are moved.
    EXPECT_FALSE(image.characteristics & 0x0001) << "relocations stripped";
    EXPECT_GT(image.relocation_bytes, 0u);
    EXPECT_NE(image.entry_point, 0u);
    EXPECT_LE(image.major_subsystem_version, 5) << "needs a newer Windows than the simulator's";
}

TEST_P(ModuleImage, ExportsExactlyTheTwoRecordsByTheirPlainNames) {
    std::set<std::string> names;
    for (const pe::Export& e : image.exports) names.insert(e.name);
    EXPECT_EQ(names, (std::set<std::string>{"ImportTable", "Linkage"}));
    EXPECT_EQ(image.exports.size(), 2u);
    EXPECT_EQ(image.unnamed_exports, 0u);
    for (const pe::Export& e : image.exports) {
        EXPECT_FALSE(e.forwarded) << e.name;
        EXPECT_EQ(e.rva % 4, 0u) << e.name << " not aligned for its 32-bit fields";
        const pe::Section* s = image.section_of(e.rva);
        ASSERT_NE(s, nullptr) << e.name;
        // The host writes into both records: they must be data it may write.
        EXPECT_TRUE(s->writable()) << e.name << " in " << s->name;
        EXPECT_FALSE(s->executable()) << e.name << " in " << s->name;
        const uint32_t size = e.name == "Linkage" ? sizeof(uint32_t) * 7 : sizeof(uint32_t) * 4;
        const uint8_t* record = image.at(e.rva, size);
        ASSERT_NE(record, nullptr) << e.name << " has no initial contents in the file";
        if (e.name == "ImportTable") {
            // {15, service table}, {0, 0}: the address ships as 0 for the host to fill.
            EXPECT_EQ(pe::detail::u32(record), 15u);
            EXPECT_EQ(pe::detail::u32(record + 4), 0u);
            EXPECT_EQ(pe::detail::u32(record + 8), 0u);
            EXPECT_EQ(pe::detail::u32(record + 12), 0u);
        } else {
            EXPECT_EQ(pe::detail::u32(record), kModuleId);
        }
    }
}

TEST_P(ModuleImage, ImportsOnlySystemLibrariesAndItsOwnOutsideOnesByNumber) {
    const auto found = kOutsideLibraries.find(GetParam());
    const std::set<std::string> outside =
        found == kOutsideLibraries.end() ? std::set<std::string>{} : found->second;
    for (const pe::ImportedLibrary& lib : image.imports) {
        const std::string name = lower(lib.dll);
        if (kSystemLibraries.count(name)) continue;
        ASSERT_TRUE(outside.count(name)) << GetParam() << " imports " << lib.dll;
        for (const pe::Import& f : lib.functions) {
            EXPECT_TRUE(f.by_ordinal) << lib.dll << " imported by name: " << f.name;
        }
    }
    // The C and C++ runtimes are linked in, not imported.
    bool kernel = false;
    for (const pe::ImportedLibrary& lib : image.imports) kernel |= lower(lib.dll) == "kernel32.dll";
    EXPECT_TRUE(kernel);
}

TEST_P(ModuleImage, CarriesExactlyItsListedBitmapsAtTheirSizes) {
    const auto entries = test::manifest_of(GetParam());
    std::set<uint32_t> listed, carried;
    for (const resources::ManifestEntry& e : entries) listed.insert(e.id);
    for (const auto& [id, resource] : image.bitmaps) carried.insert(id);
    EXPECT_EQ(carried, listed);
    EXPECT_EQ(image.named_bitmaps, 0u);
    for (const resources::ManifestEntry& e : entries) {
        const auto r = image.bitmaps.find(e.id);
        if (r == image.bitmaps.end()) continue;
        const uint8_t* data = image.at(r->second.rva, r->second.size);
        ASSERT_NE(data, nullptr) << std::hex << "0x" << e.id;
        sim::Bitmap b;
        ASSERT_TRUE(sim::decode_dib(data, r->second.size, &b)) << std::hex << "0x" << e.id;
        EXPECT_EQ(b.width, e.width) << std::hex << "0x" << e.id;
        EXPECT_EQ(b.height, e.height) << std::hex << "0x" << e.id;
        // The very pixels the generator drew, through the resource compiler unchanged.
        std::vector<uint8_t> file;
        sim::Bitmap drawn;
        const std::string drawn_path =
            gau_dir() + "/../resources/" + GetParam() + "/bitmaps/" + sim::bitmap_file_name(e.id);
        ASSERT_TRUE(sim::read_file_bytes(drawn_path, &file)) << drawn_path;
        ASSERT_TRUE(sim::decode_bmp(file.data(), file.size(), &drawn)) << drawn_path;
        EXPECT_EQ(b.pixels, drawn.pixels) << std::hex << "0x" << e.id;
    }
}

// The ids come from the gauges themselves, as the host sees them in the module it loads.
TEST_P(ModuleImage, CarriesEveryBitmapItsGaugesDraw) {
    sim::Host host(sim::HostConfig{test::gauges_dir(), ""});
    std::string error;
    sim::LoadedModule* module = host.load_module(GetParam(), &error);
    ASSERT_NE(module, nullptr) << error;
    const std::set<uint32_t> referenced = test::referenced_bitmaps(*module->linkage);
    EXPECT_FALSE(referenced.empty());
    for (uint32_t id : referenced) {
        EXPECT_TRUE(image.bitmaps.count(id)) << path << " lacks bitmap 0x" << std::hex << id;
    }
}

#if defined(_WIN32)
// The library entry point only reports success. Process attach and detach are the loader's
// own; the thread notifications, and reasons no Windows sends yet, can be tried directly.
TEST_P(ModuleImage, EntryPointReportsSuccessForEveryReason) {
    // Loaded the way the host loads it, beside the outside libraries it imports.
    sim::Host host({test::gauges_dir(), ""});
    std::string error;
    sim::LoadedModule* module = host.load_module(GetParam(), &error);
    ASSERT_NE(module, nullptr) << error;
    auto handle = static_cast<HMODULE>(module->handle);
    using Entry = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);
    auto entry = reinterpret_cast<Entry>(reinterpret_cast<uintptr_t>(handle) + image.entry_point);
    for (DWORD reason : {DWORD{DLL_THREAD_ATTACH}, DWORD{DLL_THREAD_DETACH}, DWORD{7}}) {
        EXPECT_EQ(entry(handle, reason, nullptr), 1) << "reason " << reason;
    }
}
#endif

INSTANTIATE_TEST_SUITE_P(Modules, ModuleImage, ::testing::ValuesIn(test::built_modules()),
                         [](const auto& info) { return info.param; });

// The reader itself, on what a damaged or foreign file looks like.
TEST(ImageReader, RefusesFilesThatAreNotPe32) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> mz(0x40, 0);
    mz[0] = 'M';
    mz[1] = 'Z';
    std::vector<uint8_t> far_pe = mz;
    far_pe[0x3C] = 0xFF;
    far_pe[0x3F] = 0x7F;  // the PE header would lie 2 GB into the file
    std::vector<uint8_t> pe64 = mz;
    pe64[0x3C] = 0x40;
    pe64.resize(0x40 + 24 + 240, 0);
    pe64[0x40] = 'P';
    pe64[0x41] = 'E';
    pe64[0x40 + 24] = 0x0B;
    pe64[0x40 + 25] = 0x02;  // PE32+
    const Case cases[] = {
        {"empty", {}},          {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"MZ without PE", mz},  {"PE offset past the end", far_pe},
        {"64-bit image", pe64},
    };
    for (const Case& c : cases) {
        pe::Image img;
        std::string error;
        EXPECT_FALSE(pe::read_image(c.bytes, &img, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace

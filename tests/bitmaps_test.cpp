// The modules' bitmaps as the host reads them: from the resource folder natively, from the
// .gau's BITMAP resources under Windows; and the BMP decoding behind both.
#include "sim/bitmaps.h"

#include <gtest/gtest.h>

#include <cstring>

#include "sim/bmp.h"
#include "tests/module_resources.h"

namespace {

// Each TEST_P body runs once per module name from test::built_modules(), with a new host and a
// newly loaded module every time, so no state carries over between tests.
class ModuleBitmaps : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        host = std::make_unique<sim::Host>(sim::HostConfig{test::gauges_dir(), ""});
        std::string error;
        module = host->load_module(GetParam(), &error);
        // A fatal failure in SetUp makes googletest skip the test body, which is why the bodies
        // can dereference module without checking it.
        ASSERT_NE(module, nullptr) << error;
    }
    std::unique_ptr<sim::Host> host;
    // Comes from host and is not deleted here; use it only while host is alive.
    sim::LoadedModule* module = nullptr;
};

TEST_P(ModuleBitmaps, EveryListedBitmapLoadsAtItsListedSize) {
    const auto entries = test::manifest_of(GetParam());
    ASSERT_FALSE(entries.empty());
    for (const resources::ManifestEntry& e : entries) {
        sim::Bitmap b;
        // Stops at the first failed load, because the size checks below mean nothing on an
        // unfilled bitmap.
        ASSERT_TRUE(sim::load_bitmap(*module, e.id, &b)) << std::hex << "0x" << e.id;
        EXPECT_EQ(b.width, e.width) << std::hex << "0x" << e.id;
        EXPECT_EQ(b.height, e.height) << std::hex << "0x" << e.id;
        // Pixels are held one per element with no row padding: a 310 by 140 bitmap must have
        // 43400.
        EXPECT_EQ(b.pixels.size(), static_cast<size_t>(e.width) * static_cast<size_t>(e.height));
    }
}

TEST_P(ModuleBitmaps, EveryBitmapTheGaugesDrawIsListed) {
    std::set<uint32_t> listed;
    for (const resources::ManifestEntry& e : test::manifest_of(GetParam())) listed.insert(e.id);
    const std::set<uint32_t> referenced = test::referenced_bitmaps(*module->linkage);
    // An empty set would let the loop below pass without checking anything.
    EXPECT_FALSE(referenced.empty());
    for (uint32_t id : referenced) {
        EXPECT_TRUE(listed.count(id)) << GetParam() << " draws bitmap 0x" << std::hex << id
                                      << " that its manifest does not list";
    }
}

TEST_P(ModuleBitmaps, AnUnlistedIdIsNotFound) {
    std::set<uint32_t> listed;
    for (const resources::ManifestEntry& e : test::manifest_of(GetParam())) listed.insert(e.id);
    ASSERT_FALSE(listed.empty());
    // Counts down from 0x7FFF to the first id the manifest lacks, so the test holds whatever the
    // module lists.
    uint32_t unlisted = 0x7FFF;
    while (listed.count(unlisted)) --unlisted;
    sim::Bitmap b;
    EXPECT_FALSE(sim::load_bitmap(*module, unlisted, &b));
    // The sum has the same low 16 bits as a listed id, for example 0x11061 for 0x1061. A lookup
    // that cut ids to 16 bits would wrongly find it.
    EXPECT_FALSE(sim::load_bitmap(*module, 0x10000 + *listed.begin(), &b));
}

// The module name becomes part of the test name, so it must be unique and hold only characters
// googletest accepts there.
INSTANTIATE_TEST_SUITE_P(Modules, ModuleBitmaps, ::testing::ValuesIn(test::built_modules()),
                         [](const auto& info) { return info.param; });

// A small device-independent bitmap written by hand: info header, optional masks, rows.
struct Dib {
    std::vector<uint8_t> bytes;
    // Appends the low 16 bits, low byte first; higher bits of v are dropped.
    void u16(uint32_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    // Low half first, so 0x00FF0000 is stored as 00 00 FF 00.
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    // Writes only the 40 header bytes (4+4+4+2+2+4 and five zero fields of 4); the caller appends
    // masks and rows. A negative height means the top row is stored first.
    static Dib header(int32_t width, int32_t height, uint32_t bits, uint32_t compression) {
        Dib d;
        d.u32(40);
        d.u32(static_cast<uint32_t>(width));
        d.u32(static_cast<uint32_t>(height));
        d.u16(1);
        d.u16(bits);
        d.u32(compression);
        for (int i = 0; i < 5; ++i) d.u32(0);
        return d;
    }
};

// Two rows of two pixels; row 0 is the top: red, green / blue, white.
constexpr uint32_t kTopLeft = 0xFF0000, kTopRight = 0x00FF00, kBottomLeft = 0x0000FF,
                   kBottomRight = 0xFFFFFF;

void expect_two_by_two(const sim::Bitmap& b) {
    // The size is asserted before any pixel is read, so at() is never asked for a position outside
    // a wrongly sized bitmap.
    ASSERT_EQ(b.width, 2);
    ASSERT_EQ(b.height, 2);
    EXPECT_EQ(b.at(0, 0), kTopLeft);
    EXPECT_EQ(b.at(1, 0), kTopRight);
    EXPECT_EQ(b.at(0, 1), kBottomLeft);
    EXPECT_EQ(b.at(1, 1), kBottomRight);
}

TEST(BitmapDecoding, TwentyFourBitBottomUpWithRowPadding) {
    Dib d = Dib::header(2, 2, 24, 0);
    // Stored bottom row first, blue-green-red, each row padded to four bytes.
    for (uint32_t p : {kBottomLeft, kBottomRight, 0u, kTopLeft, kTopRight}) {
        // Zero marks the end of the first stored row, which works because none of the four colours
        // is zero. Two pixels take 6 bytes, and these two bring the row to 8.
        if (p == 0) {
            d.u16(0);
            continue;
        }
        d.bytes.push_back(static_cast<uint8_t>(p));
        d.bytes.push_back(static_cast<uint8_t>(p >> 8));
        d.bytes.push_back(static_cast<uint8_t>(p >> 16));
    }
    // Padding of the second row, which has no marker in the list.
    d.u16(0);
    sim::Bitmap b;
    ASSERT_TRUE(sim::decode_dib(d.bytes.data(), d.bytes.size(), &b));
    expect_two_by_two(b);
}

TEST(BitmapDecoding, ThirtyTwoBitTopDown) {
    Dib d = Dib::header(2, -2, 32, 0);
    // The top byte is set to 0xFF although the expected colours have it clear, so the decoder must
    // drop it.
    for (uint32_t p : {kTopLeft, kTopRight, kBottomLeft, kBottomRight}) d.u32(0xFF000000 | p);
    sim::Bitmap b;
    ASSERT_TRUE(sim::decode_dib(d.bytes.data(), d.bytes.size(), &b));
    expect_two_by_two(b);
}

TEST(BitmapDecoding, ThirtyTwoBitWithColourMasks) {
    // Masks that store red in the low byte and blue in the third.
    Dib d = Dib::header(2, -2, 32, 3);
    // With compression 3 the red, green and blue masks follow the header in that order, ahead of
    // the pixels.
    d.u32(0x000000FF);
    d.u32(0x0000FF00);
    d.u32(0x00FF0000);
    // Exchanges red and blue: 0xFF0000 becomes 0x0000FF, and green stays. A decoder that ignored
    // the masks would return red as blue.
    const auto swapped = [](uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | (p >> 16); };
    for (uint32_t p : {kTopLeft, kTopRight, kBottomLeft, kBottomRight}) d.u32(swapped(p));
    sim::Bitmap b;
    ASSERT_TRUE(sim::decode_dib(d.bytes.data(), d.bytes.size(), &b));
    expect_two_by_two(b);
}

TEST(BitmapDecoding, FileRoundTripKeepsEveryPixel) {
    sim::Bitmap original;
    original.width = 5;  // 15 bytes a row: padded
    original.height = 3;
    // Values run from 0x010203 to 0x0F1E2D, all different and with unequal channels, so a swapped
    // row, column or channel shows up.
    for (int i = 0; i < 15; ++i)
        original.pixels.push_back(0x010203u * static_cast<uint32_t>(i + 1));
    const std::vector<uint8_t> file = sim::encode_bmp(original);
    sim::Bitmap decoded;
    ASSERT_TRUE(sim::decode_bmp(file.data(), file.size(), &decoded));
    EXPECT_EQ(decoded.width, 5);
    EXPECT_EQ(decoded.height, 3);
    EXPECT_EQ(decoded.pixels, original.pixels);
}

TEST(BitmapDecoding, RejectsWhatItCannotDrawOrWhatIsCutShort) {
    struct Case {
        const char* what;
        Dib dib;
        size_t cut;  // bytes removed from the end
    };
    // Complete pixel data is 16 bytes after the 40-byte header; cutting one byte leaves 55 of 56
    // and must fail.
    Dib rows = Dib::header(2, 2, 32, 0);
    for (int i = 0; i < 4; ++i) rows.u32(0x123456);
    // The magnitude of INT32_MIN does not fit in int32_t, so plain negation cannot turn it into a
    // row count.
    Dib huge = Dib::header(1, INT32_MIN, 24, 0);
    huge.u32(0);
    // Four 8-bit pixels fill the row exactly, so the refusal cannot come from a short row.
    Dib eight_bit = Dib::header(4, 1, 8, 0);
    eight_bit.u32(0);
    Dib compressed = Dib::header(1, 1, 24, 1);
    compressed.u32(0);
    Dib zero_width = Dib::header(0, 1, 24, 0);
    zero_width.u32(0);
    const Case cases[] = {
        {"complete", rows, 0},
        {"last row short", rows, 1},
        {"header only", Dib::header(2, 2, 32, 0), 0},
        {"header cut", Dib::header(2, 2, 32, 0), 1},
        {"most negative height", huge, 0},
        {"8-bit palette", eight_bit, 0},
        {"run-length compressed", compressed, 0},
        {"zero width", zero_width, 0},
    };
    for (const Case& c : cases) {
        sim::Bitmap b;
        const bool ok = sim::decode_dib(c.dib.bytes.data(), c.dib.bytes.size() - c.cut, &b);
        // The label decides the expected result: only the case named "complete" may decode.
        // Renaming it, or adding another valid case, needs a change here.
        EXPECT_EQ(ok, std::strcmp(c.what, "complete") == 0) << c.what;
    }
    sim::Bitmap b;
    EXPECT_FALSE(sim::decode_bmp(nullptr, 0, &b));
    const std::vector<uint8_t> not_bmp = {'P', 'K', 0, 0};
    EXPECT_FALSE(sim::decode_bmp(not_bmp.data(), not_bmp.size(), &b));
}

TEST(BitmapManifest, ReadsIdsSizesAndDescriptions) {
    std::vector<resources::ManifestEntry> entries;
    std::string error;
    // The text mixes comment lines, a trailing comment, a blank line, leading spaces, a tab, an
    // upper-case 0X and a CRLF ending; none of them may reach the parsed fields.
    ASSERT_TRUE(
        resources::parse_manifest("# radio head\n"
                                  "0x1061 310 140 radio head face   # the face\n"
                                  "\n"
                                  "   0X10fa\t14 242 digit strip\r\n"
                                  "0xffff 1 1\n",
                                  &entries, &error))
        << error;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].id, 0x1061u);
    EXPECT_EQ(entries[0].width, 310);
    EXPECT_EQ(entries[0].height, 140);
    EXPECT_EQ(entries[0].description, "radio head face");
    EXPECT_EQ(entries[1].id, 0x10FAu);
    EXPECT_EQ(entries[1].description, "digit strip");
    EXPECT_EQ(entries[2].id, 0xFFFFu);
    // The description is optional and comes back empty.
    EXPECT_EQ(entries[2].description, "");
}

TEST(BitmapManifest, RefusesMalformedLinesNamingTheLine) {
    // The words after the numbers say what is wrong with each line.
    const char* const cases[] = {
        "1061 310 140 decimal-looking id without 0x",
        "0x 310 140 no digits",
        "0x10000 1 1 beyond a 16-bit resource id",
        "0x1061 0 140 zero width",
        "0x1061 310 -1 negative height",
        "0x1061 4097 1 wider than any panel bitmap",
        "0x1061 310 face height missing",
        "0x1061 31O 140 letter in the width",
        "0x1061 99999999999999999999 1 overflowing width",
    };
    for (const char* line : cases) {
        std::vector<resources::ManifestEntry> entries;
        std::string error;
        // The comment line in front puts the bad line second, so the reported number must count
        // comment lines too.
        EXPECT_FALSE(resources::parse_manifest(std::string("# first\n") + line, &entries, &error))
            << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << line << ": " << error;
    }
    std::vector<resources::ManifestEntry> entries;
    std::string error;
    // A repeated id is refused even when its size and description differ.
    EXPECT_FALSE(resources::parse_manifest("0x1061 1 1 a\n0x1061 2 2 b\n", &entries, &error));
    EXPECT_NE(error.find("twice"), std::string::npos) << error;
}

TEST(BitmapFiles, ResourceFolderSitsBesideTheLibrary) {
    EXPECT_EQ(sim::bitmap_folder("gauges/tavel.so"), "gauges/tavel.bitmaps");
    EXPECT_EQ(sim::bitmap_folder("C:\\fs\\gauges\\tavel.gau"), "C:\\fs\\gauges\\tavel.bitmaps");
    // The dot belongs to the directory, not to an extension; cutting at the last dot would give
    // "my.bitmaps".
    EXPECT_EQ(sim::bitmap_folder("my.panel/tavel"), "my.panel/tavel.bitmaps");
    EXPECT_EQ(sim::bitmap_file_name(0x1061), "0x1061.bmp");
}

}  // namespace

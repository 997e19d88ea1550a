// The animated PNG of a run, read back: chunk by chunk, each frame inflated, unfiltered and laid
// over the previous one, the pictures must come out as they went in, with their durations.
// Native only: the Windows build of the host draws nothing.
#if COCKPIT_RENDER

#include <gtest/gtest.h>

#include <cairo.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sim/render/animation.h"
#include "tests/temp_folder.h"

namespace {

// PNG numbers are big-endian. The first byte is widened before its shift because 0x80 << 24 does
// not fit a signed int; the other shifts stay below bit 24.
uint32_t be32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Each picture is the whole canvas after a frame, not just the rectangle that frame carried, so it
// compares directly with a source surface. The two flags start true and one mismatch clears them
// for good.
struct Decoded {
    int width = 0, height = 0;
    uint32_t declared_frames = 0;
    std::vector<std::vector<uint32_t>> pictures;  // composed, 0x00RRGGBB
    std::vector<double> seconds;
    bool crc_ok = true, sequence_ok = true;
};

// A reader of what our writer writes: RGBA, filters none and sub, blend over with clear or
// opaque pixels, dispose none.
Decoded decode(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Decoded out;
    std::vector<uint32_t> canvas;
    uint32_t fx = 0, fy = 0, fw = 0, fh = 0, next_sequence = 0;
    // Skips the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the body and a 4-byte
    // CRC, hence 12 bytes besides the body.
    for (size_t i = 8; i + 12 <= d.size();) {
        const uint32_t length = be32(&d[i]);
        const std::string type(d.begin() + static_cast<long>(i) + 4, d.begin() + static_cast<long>(i) + 8);
        const uint8_t* body = &d[i + 8];
        // The CRC covers the type and the body but not the length field.
        if (crc32(0, &d[i + 4], length + 4) != be32(body + length)) out.crc_ok = false;
        if (type == "IHDR") {
            out.width = static_cast<int>(be32(body));
            out.height = static_cast<int>(be32(body + 4));
            canvas.assign(static_cast<size_t>(out.width) * out.height, 0);
        } else if (type == "acTL") {
            out.declared_frames = be32(body);
        } else if (type == "fcTL" || type == "fdAT") {
            // Both chunk types draw on one counter, while IDAT carries no number: three frames run
            // fcTL 0, IDAT, fcTL 1, fdAT 2, fcTL 3, fdAT 4.
            if (be32(body) != next_sequence++) out.sequence_ok = false;
        }
        // The frame's rectangle is kept for the data chunk that follows, which does not repeat it.
        if (type == "fcTL") {
            fw = be32(body + 4);
            fh = be32(body + 8);
            fx = be32(body + 12);
            fy = be32(body + 16);
            out.seconds.push_back(static_cast<double>((body[20] << 8) | body[21]) / ((body[22] << 8) | body[23]));
        } else if (type == "IDAT" || type == "fdAT") {
            // An fdAT body begins with its 4-byte sequence number, which is not part of the
            // compressed stream.
            const uint8_t* packed = type == "IDAT" ? body : body + 4;
            const size_t stride = static_cast<size_t>(fw) * 4;
            // Every row has a filter byte in front: a full 40 x 30 frame takes (160 + 1) * 30 =
            // 4830 bytes.
            std::vector<uint8_t> raw((stride + 1) * fh);
            uLongf size = static_cast<uLongf>(raw.size());
            uncompress(raw.data(), &size, packed, type == "IDAT" ? length : length - 4);
            for (uint32_t y = 0; y < fh; ++y) {
                uint8_t* row = &raw[y * (stride + 1)];
                // Undoes filter 1 (sub) by adding the byte one pixel to the left. It starts at the
                // second pixel, since the first has no left neighbour, and must run left to right
                // because it adds bytes already restored. With filter 0 the loop does not run.
                for (size_t k = 1 + 4; row[0] == 1 && k <= stride; ++k) row[k] = static_cast<uint8_t>(row[k] + row[k - 4]);
                for (uint32_t x = 0; x < fw; ++x) {
                    const uint8_t* p = row + 1 + x * 4;
                    // A clear pixel means unchanged, so the canvas keeps the previous frame's
                    // colour.
                    if (p[3] == 0) continue;
                    canvas[(fy + y) * out.width + fx + x] = (p[0] << 16) | (p[1] << 8) | p[2];
                }
            }
            // Stores a copy per data chunk, which equals one per frame as long as a frame's data
            // is not split over several chunks.
            out.pictures.push_back(canvas);
        }
        i += 12 + length;
    }
    return out;
}

// Draws a plain ground with diagonal lines and one spot of another colour; the caller owns the
// surface. Cairo requires the flush before its pixels are written directly and the mark_dirty
// afterwards.
cairo_surface_t* picture(uint32_t ground, int spot_x, int spot_y, uint32_t spot) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30);
    cairo_surface_flush(s);
    for (int y = 0; y < 30; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
        for (int x = 0; x < 40; ++x) row[x] = (x + y) % 7 == 0 ? 0x123456 : ground;
        if (y == spot_y) row[spot_x] = spot;
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// The top byte of an RGB24 pixel is undefined in cairo, so it is masked off to match the decoder's
// 0x00RRGGBB.
std::vector<uint32_t> pixels(cairo_surface_t* s) {
    std::vector<uint32_t> p;
    for (int y = 0; y < 30; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
        for (int x = 0; x < 40; ++x) p.push_back(row[x] & 0xFFFFFF);
    }
    return p;
}

TEST(Animation, ReadsBackFrameByFrameWithTheirDurations) {
    cairo_surface_t* a = picture(0x808080, 3, 3, 0xFF0000);
    cairo_surface_t* b = picture(0x808080, 30, 20, 0x00FF00);  // two far pixels change
    cairo_surface_t* c = picture(0x808080, 30, 21, 0x00FF00);
    sim::render::Animation animation;
    animation.add(a);
    animation.add(a);  // unchanged: the first picture lasts two frames
    animation.add(b);
    animation.add(c);
    // Four pictures went in, but the repeated one only lengthens its predecessor.
    EXPECT_EQ(animation.frames(), 3u);
    test::TempFolder folder("animation");
    const std::string path = (folder.path / "run.apng").string();
    std::string error;
    ASSERT_TRUE(animation.write(path, &error)) << error;

    const Decoded got = decode(path);
    EXPECT_TRUE(got.crc_ok);
    EXPECT_TRUE(got.sequence_ok);
    EXPECT_EQ(got.width, 40);
    EXPECT_EQ(got.height, 30);
    EXPECT_EQ(got.declared_frames, 3u);
    ASSERT_EQ(got.pictures.size(), 3u);
    EXPECT_EQ(got.pictures[0], pixels(a));
    EXPECT_EQ(got.pictures[1], pixels(b));
    EXPECT_EQ(got.pictures[2], pixels(c));
    // 18 frames a second; the last picture is held a second longer.
    ASSERT_EQ(got.seconds.size(), 3u);
    EXPECT_DOUBLE_EQ(got.seconds[0], 2.0 / 18);
    EXPECT_DOUBLE_EQ(got.seconds[1], 1.0 / 18);
    // One frame of its own plus the 18 of the extra second.
    EXPECT_DOUBLE_EQ(got.seconds[2], 19.0 / 18);
    for (cairo_surface_t* s : {a, b, c}) cairo_surface_destroy(s);
}

}  // namespace

#endif  // COCKPIT_RENDER

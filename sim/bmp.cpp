/*
 * Converts between Bitmap pixels and BMP bytes, and works out where a module's bitmap files lie.
 * Both public decoders end in decode: decode_bmp passes the pixel position from the file header,
 * while decode_dib passes null and lets decode find it behind the headers. The checks on sizes and
 * format all come before the first write to the output bitmap, so a refused input leaves it as it
 * was.
 */
#include "sim/bmp.h"

#include <cstdio>

#include "sim/files.h"

namespace sim {
namespace {

// Large enough for any panel bitmap, small enough that width * height * 4 cannot overflow.
constexpr int32_t kMaxSide = 16384;

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kRgb = 0;
constexpr uint32_t kBitFields = 3;

// Built byte by byte, low byte first, so neither the alignment of the data nor the byte order of
// the host matters.
uint32_t read_u16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0] | (p[1] << 8));
}
uint32_t read_u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
// Width and height are signed in the header; a negative height marks rows stored top to bottom.
int32_t read_i32(const uint8_t* p) {
    return static_cast<int32_t>(read_u32(p));
}

void put_u16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void put_u32(std::vector<uint8_t>& v, uint32_t x) {
    put_u16(v, x & 0xFFFF);
    put_u16(v, x >> 16);
}

// One colour channel out of a masked pixel word, scaled to eight bits.
uint32_t channel(uint32_t word, uint32_t mask) {
    // A zero mask has no set bit, so the search for the lowest one below would never end properly.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const uint32_t max = mask >> shift;
    const uint32_t value = (word & mask) >> shift;
    // Adding half of max rounds to nearest. Mask 0x7C00 gives shift 10 and max 31, so a value of
    // 16 becomes (4080 + 15) / 31 = 132. The product is 64-bit because a wide mask would overflow
    // 32 bits.
    return max == 0xFF ? value : static_cast<uint32_t>((uint64_t{value} * 255 + max / 2) / max);
}

}  // namespace

std::vector<uint8_t> encode_bmp(const Bitmap& bitmap) {
    const uint32_t w = static_cast<uint32_t>(bitmap.width);
    const uint32_t h = static_cast<uint32_t>(bitmap.height);
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and are stored in 16.
    const uint32_t stride = (w * 3 + 3) & ~3u;
    const uint32_t image_size = stride * h;
    std::vector<uint8_t> v;
    v.reserve(kFileHeaderSize + kInfoHeaderSize + image_size);
    v.push_back('B');
    v.push_back('M');
    put_u32(v, static_cast<uint32_t>(kFileHeaderSize) + kInfoHeaderSize + image_size);
    put_u32(v, 0);
    put_u32(v, static_cast<uint32_t>(kFileHeaderSize) + kInfoHeaderSize);
    put_u32(v, kInfoHeaderSize);
    put_u32(v, w);
    put_u32(v, h);  // positive: bottom row first
    put_u16(v, 1);
    put_u16(v, 24);
    put_u32(v, kRgb);
    put_u32(v, image_size);
    put_u32(v, 2835);  // 72 dots per inch
    put_u32(v, 2835);
    put_u32(v, 0);
    put_u32(v, 0);
    // The test runs before the decrement, so the unsigned counter visits h - 1 down to 0 and a
    // height of 0 writes no rows.
    for (uint32_t row = h; row-- > 0;) {
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t p = bitmap.pixels[static_cast<size_t>(row) * w + x];
            v.push_back(static_cast<uint8_t>(p));        // blue
            v.push_back(static_cast<uint8_t>(p >> 8));   // green
            v.push_back(static_cast<uint8_t>(p >> 16));  // red
        }
        for (uint32_t pad = w * 3; pad < stride; ++pad) v.push_back(0);
    }
    return v;
}

namespace {

// Decodes the info header at `header` and the pixels at `pixels`; `pixels` null means they
// follow the header, its colour masks and its colour table.
bool decode(const uint8_t* header, size_t header_avail, const uint8_t* pixels, size_t pixels_avail,
            Bitmap* out) {
    // Covers the fixed-offset reads below, which stay within the first 40 bytes.
    if (header_avail < kInfoHeaderSize) return false;
    const uint32_t header_size = read_u32(header);
    if (header_size < kInfoHeaderSize || header_size > header_avail) return false;
    const int32_t width = read_i32(header + 4);
    const int32_t raw_height = read_i32(header + 8);
    const uint32_t planes = read_u16(header + 12);
    const uint32_t bits = read_u16(header + 14);
    const uint32_t compression = read_u32(header + 16);
    const uint32_t palette_entries = read_u32(header + 32);
    if (planes != 1 || (bits != 24 && bits != 32)) return false;
    if (width <= 0 || width > kMaxSide) return false;
    // The range is checked before the sign is flipped, since negating the lowest int32_t would
    // overflow.
    if (raw_height == 0 || raw_height < -kMaxSide || raw_height > kMaxSide) return false;
    const bool top_down = raw_height < 0;
    const int32_t height = top_down ? -raw_height : raw_height;

    uint32_t red_mask = 0xFF0000, green_mask = 0xFF00, blue_mask = 0xFF;
    size_t offset = header_size;
    if (compression == kBitFields) {
        if (bits != 32) return false;
        if (header_size == kInfoHeaderSize) offset += 12;  // the masks follow a plain header
        // The masks sit at bytes 40 to 51 either way: behind a 40-byte header, or inside a longer
        // one. Only the first case moves the pixels on by 12.
        if (kInfoHeaderSize + 12 > header_avail || offset > header_avail) return false;
        red_mask = read_u32(header + kInfoHeaderSize);
        green_mask = read_u32(header + kInfoHeaderSize + 4);
        blue_mask = read_u32(header + kInfoHeaderSize + 8);
    } else if (compression != kRgb) {
        return false;
    }
    // 24- and 32-bit pixels use no colour table, but one may still be present.
    if (palette_entries > 256) return false;
    offset += size_t{palette_entries} * 4;
    if (pixels == nullptr) {
        if (offset > header_avail) return false;
        pixels = header + offset;
        pixels_avail = header_avail - offset;
    }

    const size_t bytes_per_pixel = bits / 8;
    const size_t stride = (static_cast<size_t>(width) * bytes_per_pixel + 3) & ~size_t{3};
    // Dividing avoids an overflowing product. Three 24-bit pixels need a stride of 12, so two rows
    // need 24 bytes; with 23 the quotient is 1 and the bitmap is refused.
    if (pixels_avail / stride < static_cast<size_t>(height)) return false;

    out->width = width;
    out->height = height;
    out->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int32_t row = 0; row < height; ++row) {
        // For a bottom-up bitmap of height 3, output row 0 comes from stored row 2.
        const int32_t stored = top_down ? row : height - 1 - row;
        const uint8_t* src = pixels + static_cast<size_t>(stored) * stride;
        uint32_t* dst = &out->pixels[static_cast<size_t>(row) * static_cast<size_t>(width)];
        for (int32_t x = 0; x < width; ++x, src += bytes_per_pixel) {
            if (bits == 24) {
                dst[x] = static_cast<uint32_t>(src[0]) | (static_cast<uint32_t>(src[1]) << 8) |
                         (static_cast<uint32_t>(src[2]) << 16);
            } else {
                // Bits outside the three masks are dropped, so with the default masks the top byte
                // never reaches the pixel.
                const uint32_t word = read_u32(src);
                dst[x] = channel(word, blue_mask) | (channel(word, green_mask) << 8) |
                         (channel(word, red_mask) << 16);
            }
        }
    }
    return true;
}

}  // namespace

bool decode_dib(const uint8_t* data, size_t size, Bitmap* out) {
    if (data == nullptr) return false;
    return decode(data, size, nullptr, 0, out);
}

bool decode_bmp(const uint8_t* data, size_t size, Bitmap* out) {
    if (data == nullptr || size < kFileHeaderSize || data[0] != 'B' || data[1] != 'M') {
        return false;
    }
    // The pixels start where the file header says, which need not be right after the header.
    const uint32_t pixel_offset = read_u32(data + 10);
    // An offset equal to the size passes here but leaves no pixel bytes, which decode then
    // refuses.
    if (pixel_offset < kFileHeaderSize + kInfoHeaderSize || pixel_offset > size) return false;
    return decode(data + kFileHeaderSize, size - kFileHeaderSize, data + pixel_offset,
                  size - pixel_offset, out);
}

std::string bitmap_file_name(uint32_t id) {
    char name[32];
    std::snprintf(name, sizeof name, "0x%04x.bmp", static_cast<unsigned>(id));
    return name;
}

std::string bitmap_folder(const std::string& module_path) {
    const size_t slash = module_path.find_last_of("/\\");
    const size_t dot = module_path.find_last_of('.');
    // A dot counts only after the last slash: "mods.v2/tavel" has no suffix and becomes
    // "mods.v2/tavel.bitmaps".
    const bool has_suffix = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (has_suffix ? module_path.substr(0, dot) : module_path) + ".bitmaps";
}

bool read_file_bytes(const std::string& path, std::vector<uint8_t>* out) {
    // Each kind of problem becomes a plain false, so the caller cannot tell a missing file from an
    // unreadable one.
    return read_regular_file(path, kMaxBinaryFile, out) == FileProblem::None;
}

}  // namespace sim

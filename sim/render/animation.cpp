/*
 * Turns a series of Cairo pictures into an animated PNG. Each added picture is compared with the
 * last one kept, and only the rectangle that differs is filtered, deflated and appended to a
 * scratch file, while an unchanged picture just lengthens the frame before it. Writing then goes
 * through the frames in order, reads their packed rows back and wraps them in PNG chunks. The
 * first picture fixes the size for the whole animation, and at least one must be added before
 * writing.
 */
#include "sim/render/animation.h"

#include <zlib.h>

#include <cstdio>
#include <algorithm>
#include <cstring>

namespace sim::render {

namespace {

constexpr uint32_t kTicksPerSecond = 18;  // panel frames

// PNG stores its integers high byte first, so 0x01020304 goes out as 01 02 03 04.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// Writes one PNG chunk. The length counts the body alone, while the checksum covers the type and
// the body.
void chunk(std::FILE* f, const char type[5], const std::vector<uint8_t>& body) {
    std::vector<uint8_t> head;
    put32(head, static_cast<uint32_t>(body.size()));
    std::fwrite(head.data(), 1, 4, f);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // An empty vector may give a null pointer, for which zlib's crc32 returns its starting value
    // and so would lose the sum over the type.
    if (!body.empty()) crc = crc32(crc, body.data(), static_cast<uInt>(body.size()));
    std::fwrite(type, 1, 4, f);
    if (!body.empty()) std::fwrite(body.data(), 1, body.size(), f);
    std::vector<uint8_t> tail;
    put32(tail, static_cast<uint32_t>(crc));
    std::fwrite(tail.data(), 1, 4, f);
}

constexpr size_t kBytesPerPixel = 4;  // RGBA

// The rectangle's pixels as RGBA rows, each behind filter byte 1 ("sub": each byte less the
// one a pixel before, which turns the panel's smooth paint into runs of small numbers),
// deflated. Pixels equal to the previous frame's stay clear unless the frame is whole. Rows
// are Cairo's RGB24: 0x??RRGGBB words, `stride` bytes apart.
std::vector<uint8_t> pack(const uint8_t* now, const uint8_t* last, int stride, int x0, int y0,
                          int w, int h) {
    const size_t row_bytes = static_cast<size_t>(w) * kBytesPerPixel + 1;
    std::vector<uint8_t> raw(row_bytes * static_cast<size_t>(h));
    uint8_t* out = raw.data();
    for (int y = 0; y < h; ++y) {
        const size_t at = static_cast<size_t>(y0 + y) * stride;
        const auto* n = reinterpret_cast<const uint32_t*>(now + at) + x0;
        const auto* l = last ? reinterpret_cast<const uint32_t*>(last + at) + x0 : nullptr;
        *out++ = 1;
        // Starts at zero on each row, as the filter takes the pixel left of the first one to be
        // zero.
        uint8_t before[4] = {0, 0, 0, 0};
        for (int x = 0; x < w; ++x) {
            const uint32_t p = n[x] & 0xFFFFFF;
            uint8_t px[4] = {0, 0, 0, 0};
            // A pixel that did not change keeps four zero bytes, clear, and so lets the earlier
            // frame show through.
            if (l == nullptr || p != (l[x] & 0xFFFFFF)) {
                px[0] = static_cast<uint8_t>(p >> 16);
                px[1] = static_cast<uint8_t>(p >> 8);
                px[2] = static_cast<uint8_t>(p);
                px[3] = 0xFF;
            }
            // The difference wraps modulo 256, as PNG filters do: 10 after 200 is stored as 66,
            // and the decoder's sum wraps back to 10.
            for (int k = 0; k < 4; ++k) {
                *out++ = static_cast<uint8_t>(px[k] - before[k]);
                before[k] = px[k];
            }
        }
    }
    // Room for the worst case; compress2 then sets `size` to the bytes it really used.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(size);
    packed.shrink_to_fit();
    return packed;
}

}  // namespace

// The system removes a tmpfile once it is closed. Where none can be made, the null pointer has
// keep() leave the frames in memory.
Animation::Animation() : scratch_(std::tmpfile()) {}

Animation::~Animation() {
    if (scratch_ != nullptr) std::fclose(scratch_);
}

// Seeks to the end first, since packed_of moves the same file position. When the write falls
// short, `spilled_at` stays -1 and the frame keeps its rows; stray bytes do no harm to later
// frames, which note their own offsets.
void Animation::keep(Frame frame) {
    if (scratch_ != nullptr && std::fseek(scratch_, 0, SEEK_END) == 0) {
        const long at = std::ftell(scratch_);
        if (at >= 0 && std::fwrite(frame.packed.data(), 1, frame.packed.size(), scratch_) ==
                           frame.packed.size()) {
            frame.spilled_at = at;
            frame.spilled_size = frame.packed.size();
            frame.packed = {};
        }
    }
    frames_.push_back(std::move(frame));
}

bool Animation::packed_of(const Frame& frame, std::vector<uint8_t>* out) const {
    if (frame.spilled_at < 0) {
        *out = frame.packed;
        return true;
    }
    out->resize(frame.spilled_size);
    // The seek is also what C requires between writing a stream and reading from it.
    return std::fseek(scratch_, frame.spilled_at, SEEK_SET) == 0 &&
           std::fread(out->data(), 1, out->size(), scratch_) == out->size();
}

void Animation::add(cairo_surface_t* picture) {
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(picture);
    const int w = cairo_image_surface_get_width(picture);
    const int h = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const uint8_t* now = cairo_image_surface_get_data(picture);
    // A picture of another size is dropped: it neither adds a frame nor lengthens the last one.
    if (!frames_.empty() && (w != width_ || h != height_ || stride != stride_)) return;
    if (frames_.empty()) {
        width_ = w;
        height_ = h;
        stride_ = stride;
        keep({0, 0, w, h, pack(now, nullptr, stride, 0, 0, w, h), 1});
        last_.assign(now, now + static_cast<size_t>(stride) * h);
        return;
    }
    // The rectangle that changed: rows compared whole, columns only in the rows that differ
    // (the unused top byte of each word aside).
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const size_t at = static_cast<size_t>(y) * stride;
        // A quick test on whole words; a row that differs only in the unused bytes gets past it
        // and is dropped at `left == w`.
        if (std::memcmp(now + at, last_.data() + at, static_cast<size_t>(w) * 4) == 0) continue;
        const auto* n = reinterpret_cast<const uint32_t*>(now + at);
        const auto* l = reinterpret_cast<const uint32_t*>(last_.data() + at);
        int left = 0, right = w - 1;
        while (left < w && ((n[left] ^ l[left]) & 0xFFFFFF) == 0) ++left;
        // The scan from the right has no bound of its own and relies on a differing pixel being
        // there.
        if (left == w) continue;
        while (((n[right] ^ l[right]) & 0xFFFFFF) == 0) --right;
        x0 = std::min(x0, left);
        x1 = std::max(x1, right);
        if (y0 == h) y0 = y;
        y1 = y;
    }
    if (x1 < 0) {
        hold();
        return;
    }
    // Both edges are inclusive: columns 3 to 5 make a width of 3.
    const int fw = x1 - x0 + 1, fh = y1 - y0 + 1;
    keep({x0, y0, fw, fh, pack(now, last_.data(), stride, x0, y0, fw, fh), 1});
    // Comes after pack, which still needs the old pixels to tell which ones changed.
    for (int y = y0; y <= y1; ++y) {
        const size_t at = static_cast<size_t>(y) * stride;
        std::memcpy(last_.data() + at, now + at, static_cast<size_t>(w) * 4);
    }
}

void Animation::hold() {
    if (!frames_.empty()) ++frames_.back().ticks;
}

bool Animation::write(const std::string& path, std::string* error) const {
    if (frames_.empty()) {
        *error = path + ": no frames to write";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        *error = path + ": cannot write";
        return false;
    }
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::fwrite(signature, 1, sizeof signature, f);
    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(width_));
    put32(ihdr, static_cast<uint32_t>(height_));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive filters, no interlace
    chunk(f, "IHDR", ihdr);
    std::vector<uint8_t> actl;
    put32(actl, static_cast<uint32_t>(frames_.size()));
    put32(actl, 0);  // play forever
    chunk(f, "acTL", actl);
    // One count runs through the fcTL and fdAT chunks, but IDAT carries no number: the first frame
    // takes 0, the second 1 and 2, the third 3 and 4.
    uint32_t sequence = 0;
    std::vector<uint8_t> packed;
    bool read_back = true;
    for (size_t i = 0; i < frames_.size(); ++i) {
        const Frame& fr = frames_[i];
        std::vector<uint8_t> fctl;
        put32(fctl, sequence++);
        put32(fctl, static_cast<uint32_t>(fr.width));
        put32(fctl, static_cast<uint32_t>(fr.height));
        put32(fctl, static_cast<uint32_t>(fr.x));
        put32(fctl, static_cast<uint32_t>(fr.y));
        // Each frame stays on screen for the panel frames it lasted; the last one a second
        // longer, so the loop pauses on the final picture.
        const uint32_t ticks = fr.ticks + (i + 1 == frames_.size() ? kTicksPerSecond : 0);
        // The delay is a 16-bit fraction over 18, so 27 ticks last 1.5 seconds. Longer holds are
        // capped at 65535 ticks, about an hour, instead of wrapping to a short delay.
        put16(fctl, static_cast<uint16_t>(ticks > 0xFFFF ? 0xFFFF : ticks));
        put16(fctl, static_cast<uint16_t>(kTicksPerSecond));
        fctl.push_back(0);  // dispose: leave the frame in place
        fctl.push_back(1);  // blend: over the previous frame, the clear pixels leaving it be
        chunk(f, "fcTL", fctl);
        // packed_of stands first so that it runs for the later frames even after one has failed.
        read_back = packed_of(fr, &packed) && read_back;
        if (i == 0) {
            chunk(f, "IDAT", packed);
        } else {
            std::vector<uint8_t> fdat;
            put32(fdat, sequence++);
            fdat.insert(fdat.end(), packed.begin(), packed.end());
            chunk(f, "fdAT", fdat);
        }
    }
    chunk(f, "IEND", {});
    // fclose stands first so that the file is closed even when a frame could not be read back.
    const bool ok = std::fclose(f) == 0 && read_back;
    if (!ok) *error = path + ": cannot write";
    return ok;
}

}  // namespace sim::render

#include "sim/render/animation.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace sim::render {

namespace {

constexpr uint32_t kTicksPerSecond = 18;  // panel frames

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

void chunk(std::FILE* f, const char type[5], const std::vector<uint8_t>& body) {
    std::vector<uint8_t> head;
    put32(head, static_cast<uint32_t>(body.size()));
    std::fwrite(head.data(), 1, 4, f);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (!body.empty()) crc = crc32(crc, body.data(), static_cast<uInt>(body.size()));
    std::fwrite(type, 1, 4, f);
    if (!body.empty()) std::fwrite(body.data(), 1, body.size(), f);
    std::vector<uint8_t> tail;
    put32(tail, static_cast<uint32_t>(crc));
    std::fwrite(tail.data(), 1, 4, f);
}

constexpr size_t kBytesPerPixel = 4;  // RGBA

// Image rows, each behind filter byte 1 ("sub": each byte less the one a pixel before, which
// turns the panel's smooth paint into runs of small numbers), deflated.
std::vector<uint8_t> deflate_rows(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> raw;
    const size_t stride = static_cast<size_t>(width) * kBytesPerPixel;
    raw.reserve(static_cast<size_t>(height) * (stride + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(1);
        const uint8_t* row = rgba.data() + static_cast<size_t>(y) * stride;
        for (size_t i = 0; i < stride; ++i) {
            raw.push_back(static_cast<uint8_t>(row[i] - (i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0)));
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(size);
    return packed;
}

}  // namespace

void Animation::add(cairo_surface_t* picture) {
    cairo_surface_flush(picture);
    const int w = cairo_image_surface_get_width(picture);
    const int h = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    std::vector<uint32_t> now(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) now[static_cast<size_t>(y) * w + x] = row[x] & 0xFFFFFF;
    }
    // The rectangle that changed; all of the first frame (or of a panel that changed size).
    int x0 = 0, y0 = 0, x1 = w - 1, y1 = h - 1;
    if (!frames_.empty() && w == width_ && h == height_) {
        x0 = w;
        y0 = h;
        x1 = -1;
        y1 = -1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (now[i] == last_[i]) continue;
                if (x < x0) x0 = x;
                if (x > x1) x1 = x;
                if (y < y0) y0 = y;
                if (y > y1) y1 = y;
            }
        }
        if (x1 < 0) {
            ++frames_.back().ticks;
            return;
        }
    } else if (!frames_.empty()) {
        return;  // the animation keeps the size of its first frame
    }
    width_ = w;
    height_ = h;
    // Pixels of the rectangle that did not change stay clear, so the frame is laid over the
    // previous one and compresses to little more than what changed.
    const bool whole = frames_.empty();
    Frame f{x0, y0, x1 - x0 + 1, y1 - y0 + 1, {}, 1};
    f.rgba.reserve(static_cast<size_t>(f.width) * f.height * kBytesPerPixel);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            const uint32_t p = now[i];
            if (!whole && p == last_[i]) {
                f.rgba.insert(f.rgba.end(), {0, 0, 0, 0});
                continue;
            }
            f.rgba.insert(f.rgba.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                         static_cast<uint8_t>(p), 0xFF});
        }
    }
    frames_.push_back(std::move(f));
    last_ = std::move(now);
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
    uint32_t sequence = 0;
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
        put16(fctl, static_cast<uint16_t>(ticks > 0xFFFF ? 0xFFFF : ticks));
        put16(fctl, static_cast<uint16_t>(kTicksPerSecond));
        fctl.push_back(0);  // dispose: leave the frame in place
        fctl.push_back(1);  // blend: over the previous frame, the clear pixels leaving it be
        chunk(f, "fcTL", fctl);
        const std::vector<uint8_t> packed = deflate_rows(fr.rgba, fr.width, fr.height);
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
    const bool ok = std::fclose(f) == 0;
    if (!ok) *error = path + ": cannot write";
    return ok;
}

}  // namespace sim::render

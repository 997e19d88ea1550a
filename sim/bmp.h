// The BMP format of the modules' bitmaps: 24-bit files written by the bitmap generator and
// read back by the host, and the device-independent bitmaps that Windows keeps as BITMAP
// resources (the same data without the 14-byte file header).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/bitmaps.h"

namespace sim {

// A 24-bit bottom-up BMP file of the bitmap.
std::vector<uint8_t> encode_bmp(const Bitmap& bitmap);

// Decodes a device-independent bitmap (info header, optional colour masks, pixels): 24-bit and
// 32-bit, bottom-up or top-down, uncompressed or with bit-field masks. False on anything else,
// and on data too short for the size it declares.
bool decode_dib(const uint8_t* data, size_t size, Bitmap* out);

// Decodes a whole BMP file: the file header, then a device-independent bitmap.
bool decode_bmp(const uint8_t* data, size_t size, Bitmap* out);

// The file of bitmap `id` in a module's resource folder, for instance "0x1061.bmp".
std::string bitmap_file_name(uint32_t id);

// The resource folder beside a module's library: "gauges/tavel.so" keeps its bitmaps in
// "gauges/tavel.bitmaps".
std::string bitmap_folder(const std::string& module_path);

// Reads a whole regular file (see sim/files.h); false when it cannot.
bool read_file_bytes(const std::string& path, std::vector<uint8_t>* out);

}  // namespace sim

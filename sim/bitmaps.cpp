#include "sim/bitmaps.h"

#include "sim/bmp.h"
#include "sim/module_loader.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace sim {

#if defined(_WIN32)

// A BITMAP resource holds the device-independent bitmap of the file the module was built from.
bool load_bitmap(const LoadedModule& module, uint32_t id, Bitmap* out) {
    if (module.handle == nullptr || id > 0xFFFF) return false;
    HMODULE handle = static_cast<HMODULE>(module.handle);
    HRSRC found = FindResourceA(handle, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    if (found == nullptr) return false;
    HGLOBAL loaded = LoadResource(handle, found);
    if (loaded == nullptr) return false;
    const void* data = LockResource(loaded);
    const DWORD size = SizeofResource(handle, found);
    if (data == nullptr || size == 0) return false;
    return decode_dib(static_cast<const uint8_t*>(data), size, out);
}

#else

// Natively the bitmaps are files in the module's resource folder, one per id.
bool load_bitmap(const LoadedModule& module, uint32_t id, Bitmap* out) {
    if (module.path.empty()) return false;
    std::vector<uint8_t> bytes;
    const std::string file = bitmap_folder(module.path) + "/" + bitmap_file_name(id);
    if (!read_file_bytes(file, &bytes)) return false;
    return decode_bmp(bytes.data(), bytes.size(), out);
}

#endif

}  // namespace sim

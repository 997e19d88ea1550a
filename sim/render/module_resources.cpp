/*
 * Makes loaders that read bitmaps through load_bitmap; each points at its module, which must
 * outlive it.
 */
#include "sim/render/panel_picture.h"

namespace sim::render {

LoaderFactory module_resources() {
    return [](const LoadedModule& module) -> BitmapLoader {
        const LoadedModule* m = &module;
        return [m](uint32_t id, Bitmap* out) { return load_bitmap(*m, id, out); };
    };
}

}  // namespace sim::render

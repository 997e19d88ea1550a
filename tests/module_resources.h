// What the tests know of each module's bitmaps: the modules the build makes, their manifests,
// and the bitmap ids their gauges' elements draw.
#pragma once

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gauge_model/gauge_model.h"
#include "resources/generator/manifest.h"
#include "sim/bmp.h"
#include "sim/evaluation.h"
#include "tests/panel_fixture.h"

namespace test {

// Every module the build makes, as the build lists them.
inline std::vector<std::string> built_modules() {
    std::vector<std::string> names;
    std::istringstream list(COCKPIT_MODULES);
    for (std::string name; std::getline(list, name, ',');) {
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

inline std::string manifest_path(const std::string& module) {
    return source_dir() + "/resources/" + module + "/bitmaps.txt";
}

// The module's manifest; an empty list (and a test failure) when it cannot be read.
inline std::vector<resources::ManifestEntry> manifest_of(const std::string& module) {
    std::vector<uint8_t> bytes;
    std::vector<resources::ManifestEntry> entries;
    std::string error;
    if (!sim::read_file_bytes(manifest_path(module), &bytes)) {
        ADD_FAILURE() << "cannot read " << manifest_path(module);
    } else if (!resources::parse_manifest(std::string(bytes.begin(), bytes.end()), &entries, &error)) {
        ADD_FAILURE() << manifest_path(module) << ": " << error;
    }
    return entries;
}

inline void collect_bitmaps(const Element* e, std::set<uint32_t>* ids, int guard = 0) {
    if (e == nullptr || guard > 1000) return;
    if (e->kind == KindIcon) {
        const auto* icon = reinterpret_cast<const IconElement*>(e);
        const uint32_t version = e->gauge != nullptr ? e->gauge->version : GaugeVersion800;
        for (uint32_t k = 0; k < icon->state_count; ++k) {
            ids->insert(static_cast<uint32_t>(sim::icon_bitmap(e->bitmap_id, static_cast<int>(k), version)));
        }
    } else if (e->kind != KindString && e->bitmap_id >= 0) {
        ids->insert(static_cast<uint32_t>(e->bitmap_id));
    }
    if (e->children == nullptr) return;
    for (Element* const* child = e->children; *child != nullptr; ++child) {
        collect_bitmaps(*child, ids, guard + 1);
    }
}

// Every bitmap id that the elements of the module's gauges draw.
inline std::set<uint32_t> referenced_bitmaps(const ModuleLinkage& linkage) {
    std::set<uint32_t> ids;
    if (linkage.gauges == nullptr) return ids;
    for (GaugeHeader* const* g = linkage.gauges; *g != nullptr; ++g) {
        if ((*g)->root != nullptr) collect_bitmaps(*(*g)->root, &ids);
    }
    return ids;
}

}  // namespace test

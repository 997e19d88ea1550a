#include "gauge_model/gauge_model.h"

Element* find_element(Element* root, int depth) {
    Element* element = root;
    for (int step = 0; element != nullptr && step < depth; ++step) {
        element = element->children != nullptr ? element->children[0] : nullptr;
    }
    return depth < 0 ? nullptr : element;
}

void set_element_flags(Element* root, int depth, uint32_t mask) {
    if (Element* element = find_element(root, depth)) element->image_flags |= mask;
}

void clear_element_flags(Element* root, int depth, uint32_t mask) {
    if (Element* element = find_element(root, depth)) element->image_flags &= ~mask;
}

namespace {

// A walk down one chain to parts listed by increasing depth, each found without starting again
// from the root; a part above the last one found starts the walk again.
struct ChainWalk {
    Element* root;
    Element* element = root;
    int depth = 0;

    // The element at `to`, or null when the chain ends above it (or `to` is below 0).
    Element* down_to(int to) {
        if (to < 0) return nullptr;
        if (to < depth) {
            element = root;
            depth = 0;
        }
        for (; element != nullptr && depth < to; ++depth) {
            element = element->children != nullptr ? element->children[0] : nullptr;
        }
        return element;
    }
};

void show_or_hide(Element* element, bool shown) {
    if (shown) {
        element->image_flags &= ~ImageHidden;
    } else {
        element->image_flags |= ImageHidden;
    }
}

}  // namespace

void show_parts(GaugeHeader& gauge, const ShownPart* parts, size_t count) {
    ChainWalk walk{root_of(gauge)};
    for (size_t i = 0; i < count; ++i) {
        if (Element* element = walk.down_to(parts[i].depth)) show_or_hide(element, parts[i].shown);
    }
}

void show_kept_parts(GaugeHeader& gauge, KeptParts& parts, const bool* shown) {
    Element* const root = root_of(gauge);
    const size_t count = parts.count < KeptParts::kMost ? parts.count : KeptParts::kMost;
    if (parts.root != root) {
        ChainWalk walk{root};
        for (size_t i = 0; i < count; ++i) parts.at[i] = walk.down_to(parts.depth[i]);
        parts.root = root;
    }
    for (size_t i = 0; i < count; ++i) {
        if (parts.at[i] != nullptr) show_or_hide(parts.at[i], shown[i]);
    }
}

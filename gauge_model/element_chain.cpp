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

void find_kept_parts(KeptParts& parts, Element* root) {
    const size_t count = parts.count < KeptParts::kMost ? parts.count : KeptParts::kMost;
    ChainWalk walk{root};
    for (size_t i = 0; i < count; ++i) parts.at[i] = walk.down_to(parts.depth[i]);
    parts.root = root;
}

void show_first_kept_parts(KeptParts& parts, const bool* shown, size_t count) {
    for (size_t i = 0; i < count; ++i) show_kept_part(parts.at[i], shown[i]);
}

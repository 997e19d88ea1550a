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

void show_parts(GaugeHeader& gauge, const ShownPart* parts, size_t count) {
    Element* const root = root_of(gauge);
    Element* element = root;
    int depth = 0;
    for (size_t i = 0; i < count; ++i) {
        const ShownPart& part = parts[i];
        if (part.depth < 0) continue;
        if (part.depth < depth) {
            element = root;
            depth = 0;
        }
        for (; element != nullptr && depth < part.depth; ++depth) {
            element = element->children != nullptr ? element->children[0] : nullptr;
        }
        if (element == nullptr) continue;  // the chain ends above this depth
        if (part.shown) {
            element->image_flags &= ~ImageHidden;
        } else {
            element->image_flags |= ImageHidden;
        }
    }
}

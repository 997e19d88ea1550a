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

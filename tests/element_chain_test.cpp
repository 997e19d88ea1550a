/*
 * Checks how the gauge model reaches an element by its depth, where 0 is the root and each further
 * depth lies one children list below. Every test builds its own three-element chain, so flag
 * changes do not carry over. Lookup comes first, then setting and clearing flags at a depth, and
 * last the single walk of show_parts, held against show_depth and hide_depth called one at a time.
 * A depth without an element gives null or changes nothing.
 */
#include <gtest/gtest.h>

#include "gauge_model/gauge_model.h"

namespace {

// A three-element chain: depth 0 -> 1 -> 2.
struct Chain {
    StaticImageElement e0{}, e1{}, e2{};
    // The headers keep pointers to these lists, so they live in the Chain beside the elements. A
    // copied Chain would still point into the first one.
    Element* list0[2] = {&e1.header, nullptr};
    Element* list1[2] = {&e2.header, nullptr};
    Chain() {
        e0.header.children = list0;
        e1.header.children = list1;
        // Three different values, none with ImageHidden set, so that a write at the wrong depth or
        // a lost bit shows.
        e0.header.image_flags = 0x1;
        e1.header.image_flags = 0x4003;
        e2.header.image_flags = 0x2;
    }
    Element* root() { return &e0.header; }
};

TEST(ElementChain, FindsEachDepthAndNothingPastTheEnd) {
    Chain c;
    EXPECT_EQ(find_element(c.root(), 0), &c.e0.header);
    EXPECT_EQ(find_element(c.root(), 1), &c.e1.header);
    EXPECT_EQ(find_element(c.root(), 2), &c.e2.header);
    EXPECT_EQ(find_element(c.root(), 3), nullptr);
    EXPECT_EQ(find_element(c.root(), 40), nullptr);
    EXPECT_EQ(find_element(nullptr, 0), nullptr);
}

TEST(ElementChain, AnEmptyChildListEndsTheChain) {
    Chain c;
    // Here the list exists but starts with its terminator, whereas e2 has no list at all; both
    // must end the chain.
    Element* empty[1] = {nullptr};
    c.e1.header.children = empty;
    EXPECT_EQ(find_element(c.root(), 2), nullptr);
}

// Setting twice tells a set from a toggle, which would clear the flag again the second time.
TEST(ElementChain, FlagOperationsTouchOnlyTheElementAtThatDepth) {
    Chain c;
    set_element_flags(c.root(), 2, ImageHidden);
    EXPECT_EQ(c.e0.header.image_flags, 0x1u);
    EXPECT_EQ(c.e1.header.image_flags, 0x4003u);
    EXPECT_EQ(c.e2.header.image_flags, 0x2u | ImageHidden);

    set_element_flags(c.root(), 2, ImageHidden);  // already set: no change
    EXPECT_EQ(c.e2.header.image_flags, 0x2u | ImageHidden);

    clear_element_flags(c.root(), 1, ImageHidden);  // already clear: no change
    EXPECT_EQ(c.e1.header.image_flags, 0x4003u);

    clear_element_flags(c.root(), 2, ImageHidden);
    EXPECT_EQ(c.e2.header.image_flags, 0x2u);
}

TEST(ElementChain, FlagOperationsPastTheEndChangeNothing) {
    Chain c;
    set_element_flags(c.root(), 3, ImageHidden);
    // With every bit in the mask, an element touched by mistake would drop to 0.
    clear_element_flags(c.root(), 5, 0xFFFFFFFFu);
    set_element_flags(nullptr, 0, ImageHidden);
    EXPECT_EQ(c.e0.header.image_flags, 0x1u);
    EXPECT_EQ(c.e1.header.image_flags, 0x4003u);
    EXPECT_EQ(c.e2.header.image_flags, 0x2u);
}

// Several parts shown and hidden in one walk do what one show_depth or hide_depth each would,
// in whatever order they are listed, past the end of the chain and below depth 0 included.
TEST(ElementChain, ShowingPartsInOneWalkIsShowingEachByItsDepth) {
    // Every list hides depths 0 and 2, which the fixed values at the end rely on. The last one
    // names depth 2 twice and leaves out depth 1.
    const ShownPart lists[][4] = {
        {{2, false}, {0, false}, {1, true}, {3, false}},
        {{-1, false}, {1, true}, {2, false}, {0, false}},
        {{5, true}, {2, false}, {2, false}, {0, false}},
    };
    for (const auto& parts : lists) {
        Chain walked, one_by_one;
        GaugeHeader walked_gauge{}, single_gauge{};
        // The gauge's root is a pointer to an element pointer, so it needs a variable that
        // outlives the calls.
        Element* walked_root = walked.root();
        Element* single_root = one_by_one.root();
        walked_gauge.root = &walked_root;
        single_gauge.root = &single_root;
        // Depth 1 starts hidden, giving {1, true} something to clear; the third list must leave it
        // hidden.
        walked.e1.header.image_flags |= ImageHidden;
        one_by_one.e1.header.image_flags |= ImageHidden;
        show_parts(walked_gauge, parts, 4);
        for (const ShownPart& p : parts) {
            if (p.shown) {
                show_depth(single_gauge, p.depth);
            } else {
                hide_depth(single_gauge, p.depth);
            }
        }
        EXPECT_EQ(walked.e0.header.image_flags, one_by_one.e0.header.image_flags);
        EXPECT_EQ(walked.e1.header.image_flags, one_by_one.e1.header.image_flags);
        EXPECT_EQ(walked.e2.header.image_flags, one_by_one.e2.header.image_flags);
        // Comparing the two chains alone would also pass if neither way did anything.
        EXPECT_EQ(walked.e0.header.image_flags, 0x1u | ImageHidden);
        EXPECT_EQ(walked.e2.header.image_flags, 0x2u | ImageHidden);
    }
}

}  // namespace

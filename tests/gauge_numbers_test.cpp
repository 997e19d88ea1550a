// Float-to-integer conversion as the gauges do it: toward zero, with NaN and values past either
// end of the 32-bit range kept defined.
#include "gauge_model/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(GaugeNumbers, TruncatesTowardZeroAndStopsAtTheRangeEnds) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int32_t expected;
    } cases[] = {
        {1.9, 1},
        {-1.9, -1},
        {-0.5, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {2147483646.9, 2147483646},
        {2147483647.5, INT32_MAX},
        {1e300, INT32_MAX},
        {kInf, INT32_MAX},
        {-2147483647.9, -2147483647},
        {-2147483648.5, INT32_MIN},
        {-1e300, INT32_MIN},
        {-kInf, INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(truncate_to_int32(c.value), c.expected) << c.value;
}

TEST(GaugeNumbers, NarrowsToFloatWithinItsRange) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr float kMax = std::numeric_limits<float>::max();
    EXPECT_EQ(narrow_to_float(1.5), 1.5f);
    EXPECT_EQ(narrow_to_float(1e300), kMax);
    EXPECT_EQ(narrow_to_float(kInf), kMax);
    EXPECT_EQ(narrow_to_float(-1e300), -kMax);
    EXPECT_TRUE(std::isnan(narrow_to_float(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace

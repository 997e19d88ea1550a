// Float-to-integer conversion as the gauges do it: toward zero, with NaN and values past either
// end of the 32-bit range kept defined.
#include "gauge_model/numbers.h"

#include <gtest/gtest.h>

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

TEST(GaugeNumbers, FloatsStopAtTheirRangeEnds) {
    constexpr float kMax = std::numeric_limits<float>::max();
    struct Case {
        double value;
        float expected;
    } cases[] = {
        {123.25, 123.25f}, {-0.5, -0.5f}, {3.5e38, kMax}, {1e300, kMax},
        {std::numeric_limits<double>::infinity(), kMax}, {-1e300, -kMax},
    };
    for (const Case& c : cases) EXPECT_EQ(saturate_to_float(c.value), c.expected) << c.value;
    EXPECT_TRUE(std::isnan(saturate_to_float(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace

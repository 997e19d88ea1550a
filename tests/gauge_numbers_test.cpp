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

// Outside values kept in a 32-bit float: rounded to the nearest float, a value past the float
// range stopping at its end, NaN reading as 0.
TEST(GaugeNumbers, NarrowsToFloatAndStopsAtTheRangeEnds) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr float kMax = std::numeric_limits<float>::max();
    struct Case {
        double value;
        float expected;
    } cases[] = {
        {1.5, 1.5f},
        {0.1, 0.1f},
        {1651300836.0, 1651300864.0f},  // to the nearest float, 128 apart there
        {-2.5e-310, -0.0f},              // below the smallest float: zero, sign kept
        {std::numeric_limits<double>::quiet_NaN(), 0.0f},
        {3.4028235e38, kMax},
        {3.5e38, kMax},
        {1e300, kMax},
        {kInf, kMax},
        {-3.5e38, -kMax},
        {-kInf, -kMax},
    };
    for (const Case& c : cases) {
        const float got = narrow_to_float(c.value);
        EXPECT_EQ(got, c.expected) << c.value;
        EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << c.value;
    }
}

}  // namespace

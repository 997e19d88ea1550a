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

namespace {

// A product truncates as its double does, in both builds: 20 x -0.3 is -6, not an extended
// -5.99999... truncated to -5.
TEST(GaugeNumbers, TruncatesTheDoubleAProductRoundsTo) {
    volatile double deviation = -0.3, handle = 0.501, height = 30.4;
    EXPECT_EQ(truncate_to_int32(20 * deviation), -6);
    EXPECT_EQ(truncate_to_int32(handle * 1000), 501);
    EXPECT_EQ(truncate_to_int32(-handle * 1000), -501);
    EXPECT_EQ(truncate_to_int32(height / 0.304), static_cast<int32_t>(30.4 / 0.304));
    EXPECT_EQ(narrow_to_float(deviation * 10), static_cast<float>(-3.0));
}

}  // namespace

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

}  // namespace

namespace {

// A product truncates as its double does in both builds: the 32-bit one must not truncate the
// x87 unit's 80-bit -5.99999... of 20 x -0.3.
TEST(GaugeNumbers, TruncatesTheDoubleAProductRoundsTo) {
    volatile double deviation = -0.3, handle = 0.501, height = 30.4;
    EXPECT_EQ(truncate_to_int32(20 * deviation), -6);
    EXPECT_EQ(truncate_to_int32(handle * 1000), 501);
    EXPECT_EQ(truncate_to_int32(-handle * 1000), -501);
    EXPECT_EQ(truncate_to_int32(height / 0.304), static_cast<int32_t>(30.4 / 0.304));
    EXPECT_EQ(narrow_to_float(deviation * 10), static_cast<float>(-3.0));
}

}  // namespace

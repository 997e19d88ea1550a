// Float-to-integer conversion as the gauges do it: toward zero, with NaN and values past either
// end of the 32-bit range kept defined.
#include "gauge_model/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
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
        {-std::numeric_limits<double>::quiet_NaN(), 0},
        {2147483646.9, 2147483646},
        {2147483648.0, INT32_MAX},
        {2147483647.5, INT32_MAX},
        {1e300, INT32_MAX},
        {kInf, INT32_MAX},
        {-2147483647.9, -2147483647},
        {-2147483648.0, INT32_MIN},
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

namespace {

bool same_bits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The drum digit worked out in integers is fmod's, to the bit (a zero digit of a negative value
// is -0, which a window shows differently): at the edges of whole units, where the quotient
// rounds up to the next whole number, for negative values, and over a sweep of readings.
TEST(GaugeNumbers, DrumDigitIsTheDigitFmodGivesToTheBit) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double units[] = {1, 10, 100, 1000, 0.5, 2.5, 1e7};
    const double edges[] = {
        0.0, -0.0, 5, -5, 10, -10, 100, -100, 999, 1000, -1000, 29999.999999999996,
        std::nextafter(100.0, 0.0), std::nextafter(1000.0, 0.0), -std::nextafter(1000.0, 0.0),
        std::nextafter(10.0, 20.0), 0.1 * 3 * 1000, 1e-300, -1e-300, 4503599627370495.5,
        4503599627370496.0, -4503599627370497.0, 1e300, kInf, -kInf,
        std::numeric_limits<double>::quiet_NaN(),
    };
    for (double unit : units) {
        for (double value : edges) {
            const double got = drum_digit(value, unit);
            const double want = drum_digit_by_fmod(value, unit);
            EXPECT_TRUE(same_bits(got, want) || (std::isnan(got) && std::isnan(want)))
                << value << " at " << unit << ": " << got << " for " << want;
        }
        uint64_t seed = 0x9E3779B97F4A7C15u;
        for (int i = 0; i < 20000; ++i) {
            seed = seed * 6364136223846793005u + 1442695040888963407u;
            const double spread = (i % 3 == 0) ? 100.0 : (i % 3 == 1) ? 1e5 : 1e12;
            const double value =
                (static_cast<double>(seed >> 11) / 9007199254740992.0 - 0.5) * 2 * spread;
            ASSERT_TRUE(same_bits(drum_digit(value, unit), drum_digit_by_fmod(value, unit)))
                << value << " at " << unit;
        }
    }
}

// A value kept as a whole number gets its digit in integers: fmod's too, to the bit, at the
// ends of the 32-bit range and at whole units of either sign, and for the units no drum has.
TEST(GaugeNumbers, DrumDigitOfAWholeNumberIsTheDigitFmodGivesToTheBit) {
    const int32_t units[] = {1, 10, 100, 1000, 7, 1000000, 0, -10};
    const int32_t values[] = {0,     5,     -5,    9,          10,        -10,       99,
                              100,   -100,  999,   1000,       -1000,     1234,      -1234,
                              30000, 29999, -1001, INT32_MAX,  INT32_MIN, INT32_MIN + 1};
    for (int32_t unit : units) {
        for (int32_t value : values) {
            const double want = drum_digit_by_fmod(value, unit);
            const double got = drum_digit(value, unit);
            EXPECT_TRUE(same_bits(got, want) || (std::isnan(got) && std::isnan(want)))
                << value << " at " << unit << ": " << got << " for " << want;
        }
    }
}

}  // namespace

// The world's own elementary functions: close to the C library's over the arguments the world
// gives them, the C library's answers at the special values, and the same bits in both builds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

#include "sim/world/world_math.h"

namespace sim {
namespace {

using Function = double (*)(double, double);

double sin_of(double x, double) { return world_sin(x); }
double cos_of(double x, double) { return world_cos(x); }
double tan_of(double x, double) { return world_tan(x); }
double exp_of(double x, double) { return world_exp(x); }
double log_of(double x, double) { return world_log(x); }
double c_sin(double x, double) { return std::sin(x); }
double c_cos(double x, double) { return std::cos(x); }
double c_tan(double x, double) { return std::tan(x); }
double c_exp(double x, double) { return std::exp(x); }
double c_log(double x, double) { return std::log(x); }
double c_atan2(double y, double x) { return std::atan2(y, x); }
double c_pow(double x, double y) { return std::pow(x, y); }
double c_hypot(double x, double y) { return std::hypot(x, y); }

uint64_t bits(double x) {
    uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// How many doubles lie between a and b (of the same sign).
double ulps_apart(double a, double b) {
    if (a == b) return 0;
    if (std::signbit(a) != std::signbit(b)) return std::numeric_limits<double>::infinity();
    const uint64_t x = bits(a), y = bits(b);
    return static_cast<double>(x > y ? x - y : y - x);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = std::numbers::pi;

// Results computed once; both builds must reproduce them to the bit.
struct Pinned {
    const char* name;
    Function f;
    double x, y;
    uint64_t expected;
};

const Pinned kPinned[] = {
    {"sin", sin_of, 0.7, 0, 0x3fe49d6e694619b8ull},
    {"sin", sin_of, 4.2, 0, 0xbfebe3f2dfd012d8ull},
    {"sin", sin_of, -123.456, 0, 0x3fe9b9dadc41aeb6ull},
    {"sin", sin_of, 3e28, 0, 0xbfb256b54b2fa4d9ull},
    {"cos", cos_of, 0.7, 0, 0x3fe87996529f9d93ull},
    {"cos", cos_of, 4.2, 0, 0xbfdf606eec8ac71dull},
    {"cos", cos_of, -123.456, 0, 0xbfe307e5980a1558ull},
    {"cos", cos_of, 3e28, 0, 0xbfefeaf42668e980ull},
    {"tan", tan_of, 0.3, 0, 0x3fd3cc2a44e29998ull},
    {"tan", tan_of, -1.2, 0, 0xc00493c43acb164dull},
    {"tan", tan_of, 1.5, 0, 0x402c33ed50b88777ull},
    {"tan", tan_of, 100.0, 0, 0xbfe2ca74d62b5d38ull},
    {"exp", exp_of, 0.5, 0, 0x3ffa61298e1e069cull},
    {"exp", exp_of, -0.7, 0, 0x3fdfc80db9dd5542ull},
    {"exp", exp_of, 12.3, 0, 0x410ad17fe8ccf016ull},
    {"exp", exp_of, -700.0, 0, 0x00d14f2b0fb9307full},
    {"log", log_of, 0.75, 0, 0xbfd269621134db92ull},
    {"log", log_of, 3.0, 0, 0x3ff193ea7aad030bull},
    {"log", log_of, 1e-300, 0, 0xc085963447f87fb5ull},
    {"atan2", world_atan2, 150.0, 120.0, 0x3fecac7c57846f9eull},
    {"atan2", world_atan2, -3.0, -40.0, 0xc00888ab359690ddull},
    {"atan2", world_atan2, 2.5, 0.0003, 0x3ff9217d800301e6ull},
    {"pow", world_pow, 0.7, 5.2558797, 0x3fc3a2f12202ce6full},
    {"pow", world_pow, 1.3, 3.5, 0x40040a2b4de82a3aull},
    {"pow", world_pow, 1.8, 2.0 / 7, 0x3ff2ed0355fab52aull},
    {"pow", world_pow, -2.0, 3.0, 0xc020000000000000ull},
    {"hypot", world_hypot, 3.0, 4.0, 0x4014000000000000ull},
    {"hypot", world_hypot, 12.345, -678.9, 0x408538190c3fbb39ull},
    {"hypot", world_hypot, 1e200, 3e200, 0x69908669e596b4f8ull},
};

TEST(WorldMath, GivesTheSameBitsInBothBuilds) {
    for (const Pinned& c : kPinned) {
        EXPECT_EQ(bits(c.f(c.x, c.y)), c.expected) << c.name << "(" << c.x << ", " << c.y << ")";
    }
}

// Each function beside the C library's over a sweep of the arguments the world gives it:
// angles of a few turns, pressure ratios and Mach terms, distances from a fraction of a mile
// to across the world.
struct Sweep {
    const char* name;
    Function ours, c;
    double x0, x1, y0, y1;  // a grid from (x0, y0) to (x1, y1)
};

const Sweep kSweeps[] = {
    {"sin", sin_of, c_sin, -20.0, 20.0, 0, 0},
    {"sin", sin_of, c_sin, -1e-3, 1e-3, 0, 0},
    {"cos", cos_of, c_cos, -20.0, 20.0, 0, 0},
    {"tan", tan_of, c_tan, -1.5, 1.5, 0, 0},
    {"tan", tan_of, c_tan, -20.0, 20.0, 0, 0},
    {"exp", exp_of, c_exp, -700.0, 700.0, 0, 0},
    {"exp", exp_of, c_exp, -2.0, 2.0, 0, 0},
    {"log", log_of, c_log, 1e-3, 4.0, 0, 0},
    {"atan2", world_atan2, c_atan2, -500.0, 500.0, -600.0, 600.0},
    {"atan2", world_atan2, c_atan2, -1e-4, 1e-4, -3.0, 3.0},
    {"pow", world_pow, c_pow, 0.2, 1.0, 5.2558797, 5.2558797},  // pressure below the tropopause
    {"pow", world_pow, c_pow, 1.0, 2.0, 3.5, 3.5},              // impact pressure
    {"pow", world_pow, c_pow, 0.5, 2.0, 2.0 / 7, 2.0 / 7},      // back to Mach
    {"pow", world_pow, c_pow, 0.01, 30.0, -12.0, 12.0},
    {"hypot", world_hypot, c_hypot, -3e4, 3e4, -1e-2, 1e-2},
    {"hypot", world_hypot, c_hypot, -1e300, 1e300, -1e300, 1e300},
};

TEST(WorldMath, StaysWithinAUnitOrTwoOfTheCLibrary) {
    constexpr int kSteps = 20011;  // prime, so the grid does not land on round values only
    for (const Sweep& s : kSweeps) {
        double worst = 0, worst_x = 0, worst_y = 0;
        for (int i = 0; i <= kSteps; ++i) {
            const double x = s.x0 + (s.x1 - s.x0) * i / kSteps;
            const double y = s.y0 + (s.y1 - s.y0) * ((i * 7919) % kSteps) / kSteps;
            const double apart = ulps_apart(s.ours(x, y), s.c(x, y));
            if (apart > worst) {
                worst = apart;
                worst_x = x;
                worst_y = y;
            }
        }
        // Ours is within about one unit of the truth, and so is each C library.
        EXPECT_LE(worst, 2) << s.name << " over " << s.x0 << ".." << s.x1 << ", worst at (" << worst_x
                            << ", " << worst_y << ")";
    }
}

// Special values: what C99 gives, the sign of a zero included; NaN wherever the C library's is.
struct Special {
    const char* name;
    Function f;
    double x, y, expected;
};

const Special kSpecials[] = {
    {"sin", sin_of, 0.0, 0, 0.0},      {"sin", sin_of, -0.0, 0, -0.0},
    {"sin", sin_of, 1e-300, 0, 1e-300}, {"sin", sin_of, kInf, 0, kNaN},
    {"sin", sin_of, kNaN, 0, kNaN},    {"cos", cos_of, 0.0, 0, 1.0},
    {"cos", cos_of, -0.0, 0, 1.0},     {"cos", cos_of, -kInf, 0, kNaN},
    {"tan", tan_of, 0.0, 0, 0.0},      {"tan", tan_of, -0.0, 0, -0.0},
    {"tan", tan_of, kInf, 0, kNaN},    {"exp", exp_of, 0.0, 0, 1.0},
    {"exp", exp_of, -0.0, 0, 1.0},     {"exp", exp_of, kInf, 0, kInf},
    {"exp", exp_of, -kInf, 0, 0.0},    {"exp", exp_of, 710.0, 0, kInf},
    {"exp", exp_of, -746.0, 0, 0.0},   {"exp", exp_of, kNaN, 0, kNaN},
    {"log", log_of, 1.0, 0, 0.0},      {"log", log_of, 0.0, 0, -kInf},
    {"log", log_of, -1.0, 0, kNaN},    {"log", log_of, kInf, 0, kInf},
    {"atan2", world_atan2, 0.0, 1.0, 0.0},     {"atan2", world_atan2, -0.0, 1.0, -0.0},
    {"atan2", world_atan2, 0.0, -1.0, kPi},   {"atan2", world_atan2, -0.0, -1.0, -kPi},
    {"atan2", world_atan2, 0.0, -0.0, kPi},   {"atan2", world_atan2, 1.0, 0.0, kPi / 2},
    {"atan2", world_atan2, -1.0, 0.0, -kPi / 2}, {"atan2", world_atan2, kInf, kInf, kPi / 4},
    {"atan2", world_atan2, -kInf, -kInf, -3 * kPi / 4}, {"atan2", world_atan2, 1.0, -kInf, kPi},
    {"atan2", world_atan2, -1.0, kInf, -0.0},  {"atan2", world_atan2, kNaN, 1.0, kNaN},
    {"atan2", world_atan2, 1e300, 1e-300, kPi / 2}, {"atan2", world_atan2, 1e-300, -1e300, kPi},
    {"pow", world_pow, kNaN, 0.0, 1.0},        {"pow", world_pow, 1.0, kNaN, 1.0},
    {"pow", world_pow, 2.0, kNaN, kNaN},       {"pow", world_pow, -8.0, 1.0 / 3, kNaN},
    {"pow", world_pow, -2.0, 3.0, -8.0},       {"pow", world_pow, -2.0, -2.0, 0.25},
    {"pow", world_pow, 0.0, 3.0, 0.0},         {"pow", world_pow, -0.0, 3.0, -0.0},
    {"pow", world_pow, -0.0, 2.5, 0.0},        {"pow", world_pow, 0.0, -3.0, kInf},
    {"pow", world_pow, -0.0, -3.0, -kInf},     {"pow", world_pow, -0.0, -kInf, kInf},
    {"pow", world_pow, -1.0, kInf, 1.0},       {"pow", world_pow, 0.5, kInf, 0.0},
    {"pow", world_pow, 0.5, -kInf, kInf},      {"pow", world_pow, 2.0, kInf, kInf},
    {"pow", world_pow, -kInf, 3.0, -kInf},     {"pow", world_pow, -kInf, -3.0, -0.0},
    {"pow", world_pow, kInf, -0.5, 0.0},       {"pow", world_pow, 10.0, 400.0, kInf},
    {"pow", world_pow, 10.0, -400.0, 0.0},     {"pow", world_pow, -10.0, 401.0, -kInf},
    {"pow", world_pow, 4.0, 0.5, 2.0},         {"pow", world_pow, 2.0, -3.0, 0.125},
    {"hypot", world_hypot, 3.0, 4.0, 5.0},     {"hypot", world_hypot, -0.0, 0.0, 0.0},
    {"hypot", world_hypot, kInf, kNaN, kInf},  {"hypot", world_hypot, kNaN, -kInf, kInf},
    {"hypot", world_hypot, kNaN, 1.0, kNaN},   {"hypot", world_hypot, 1e308, 1e308, 1.4142135623730951e308},
    {"hypot", world_hypot, 3e-320, 4e-320, 5e-320},
};

TEST(WorldMath, AnswersTheSpecialValuesAsTheCLibraryDoes) {
    for (const Special& c : kSpecials) {
        const double got = c.f(c.x, c.y);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(got)) << c.name << "(" << c.x << ", " << c.y << ") = " << got;
        } else {
            EXPECT_EQ(bits(got), bits(c.expected)) << c.name << "(" << c.x << ", " << c.y << ") = " << got;
        }
    }
}

// Past a few hundred thousand radians the phase is that of the argument modulo the double
// nearest a full turn: not the true sine, but a sine, the same in both builds.
TEST(WorldMath, KeepsTheSineOfAHugeAngleASine) {
    for (double x : {1e6, -3.7e9, 1e15, 3e28, -1.7e308}) {
        for (Function f : {sin_of, cos_of}) {
            const double v = f(x, 0);
            EXPECT_TRUE(v >= -1 && v <= 1) << x << " -> " << v;
        }
        EXPECT_FALSE(std::isnan(world_tan(x))) << x;
    }
}

}  // namespace
}  // namespace sim

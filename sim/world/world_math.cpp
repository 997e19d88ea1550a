// The world's elementary functions (see world_math.h). The polynomials are the classic minimax
// fits of the freely distributable fdlibm library, whose notice goes with them:
//   Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//   Developed at SunPro, a Sun Microsystems, Inc. business.
//   Permission to use, copy, modify, and distribute this software is freely granted,
//   provided that this notice is preserved.
// The reductions split pi/2 and ln 2 into
// pieces whose products with the quotient are exact, so nothing depends on how a library
// rounds. The file is built without contraction of a * b + c into a fused multiply-add, which
// would round once where the code means twice.
#include "sim/world/world_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace sim {
namespace {

uint64_t bits(double x) {
    uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

double from_bits(uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// The high word without the sign: the exponent and the top 20 bits of the fraction.
uint32_t high_magnitude(double x) { return static_cast<uint32_t>(bits(x) >> 32) & 0x7fffffffu; }

bool negative(double x) { return (bits(x) >> 63) != 0; }

double with_low_word_cleared(double x) { return from_bits(bits(x) & 0xffffffff00000000ull); }

// 2^k as a double, for k within the normal exponents.
double power_of_two(int k) { return from_bits(static_cast<uint64_t>(k + 1023) << 52); }

// y x 2^k for y in [0.5, 2] and k from about -1100 to 1024: two exact or singly rounded steps.
double scale(double y, int k) {
    if (k > 1000) return y * power_of_two(1000) * power_of_two(k - 1000);
    if (k < -1000) return y * power_of_two(-1000) * power_of_two(k + 1000);
    return y * power_of_two(k);
}

// Sums and products carried to twice the precision (Knuth, Dekker), without fused operations.
struct Wide {
    double hi, lo;
};

Wide two_sum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

Wide split(double a) {
    const double t = 134217729.0 * a;  // 2^27 + 1
    const double hi = t - (t - a);
    return {hi, a - hi};
}

Wide two_product(double a, double b) {
    const double p = a * b;
    const Wide x = split(a), y = split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

// ---- Sine, cosine and tangent ------------------------------------------------------------

constexpr double kInvPio2 = 6.36619772367581382433e-01;
constexpr double kPio2_1 = 1.57079632673412561417e+00;  // the first 33 bits of pi/2
constexpr double kPio2_1t = 6.07710050650619224932e-11;  // pi/2 - kPio2_1
constexpr double kPio2_2 = 6.07710050630396597660e-11;  // the next 33 bits
constexpr double kPio2_2t = 2.02226624879595063154e-21;
constexpr double kPio2_3 = 2.02226624871116645580e-21;  // and the next 33
constexpr double kPio2_3t = 8.47842766036889956997e-32;
constexpr double kTurn = 6.28318530717958647693;         // the double nearest 2 pi
constexpr uint32_t kPio4High = 0x3fe921fb;               // |x| <= pi/4 needs no reduction
constexpr uint32_t kMediumHigh = 0x413921fb;             // |x| < 2^19 pi/2: the quotient fits

struct Reduced {
    int quadrant;  // x = quadrant * pi/2 + (hi + lo), taken modulo 4
    double hi, lo;
};

// Cody and Waite: each product of the quotient with a piece of pi/2 is exact. When the first
// step cancels many leading bits, the next piece is taken too (and a third after that), each
// step keeping the rounding error of the subtraction before it.
int exponent_of(double x) { return static_cast<int>(high_magnitude(x) >> 20); }

Reduced reduce_quarter_turns(double x) {
    if (high_magnitude(x) >= kMediumHigh) x = std::fmod(x, kTurn);
    const double t = std::fabs(x);
    const int n = static_cast<int>(t * kInvPio2 + 0.5);
    const double fn = n;
    double r = t - fn * kPio2_1;
    double w = fn * kPio2_1t;
    double hi = r - w;
    const int j = exponent_of(t);
    if (j - exponent_of(hi) > 16) {
        double u = r;
        w = fn * kPio2_2;
        r = u - w;
        w = fn * kPio2_2t - ((u - r) - w);
        hi = r - w;
        if (j - exponent_of(hi) > 49) {
            u = r;
            w = fn * kPio2_3;
            r = u - w;
            w = fn * kPio2_3t - ((u - r) - w);
            hi = r - w;
        }
    }
    const double lo = (r - hi) - w;
    if (negative(x)) return {(-n) & 3, -hi, -lo};
    return {n & 3, hi, lo};
}

constexpr double kS1 = -1.66666666666666324348e-01;
constexpr double kS2 = 8.33333333332248946124e-03;
constexpr double kS3 = -1.98412698298579493134e-04;
constexpr double kS4 = 2.75573137070700676789e-06;
constexpr double kS5 = -2.50507602534068634195e-08;
constexpr double kS6 = 1.58969099521155010221e-10;

// sin(x + y) for |x + y| <= pi/4, y the small tail of the reduced argument.
double sine_near_zero(double x, double y) {
    if (high_magnitude(x) < 0x3e400000) return x;  // |x| < 2^-27
    const double z = x * x;
    const double v = z * x;
    const double r = kS2 + z * (kS3 + z * (kS4 + z * (kS5 + z * kS6)));
    return x - ((z * (0.5 * y - v * r) - y) - v * kS1);
}

constexpr double kC1 = 4.16666666666666019037e-02;
constexpr double kC2 = -1.38888888888741095749e-03;
constexpr double kC3 = 2.48015872894767294178e-05;
constexpr double kC4 = -2.75573143513906633035e-07;
constexpr double kC5 = 2.08757232129817482790e-09;
constexpr double kC6 = -1.13596475577881948265e-11;

double cosine_near_zero(double x, double y) {
    if (high_magnitude(x) < 0x3e400000) return 1.0;
    const double z = x * x;
    const double w = z * z;
    const double r = z * (kC1 + z * (kC2 + z * kC3)) + w * w * (kC4 + z * (kC5 + z * kC6));
    const double hz = 0.5 * z;
    const double one_less = 1.0 - hz;
    return one_less + (((1.0 - one_less) - hz) + (z * r - x * y));
}

constexpr double kT[] = {
    3.33333333333334091986e-01,  1.33333333333201242699e-01,  5.39682539762260521377e-02,
    2.18694882948595424599e-02,  8.86323982359930005737e-03,  3.59207910759131235356e-03,
    1.45620945432529025516e-03,  5.88041240820264096874e-04,  2.46463134818469906812e-04,
    7.81794442939557092300e-05,  7.14072491382608190305e-05,  -1.85586374855275456654e-05,
    2.59073051863633712884e-05,
};
constexpr double kPio4 = 7.85398163397448278999e-01;
constexpr double kPio4Lo = 3.06161699786838301793e-17;

// tan(x + y) for |x + y| <= pi/4 when odd is false, -1/tan(x + y) when it is true.
double tangent_near_zero(double x, double y, bool odd) {
    const uint32_t ix = high_magnitude(x);
    if (ix < 0x3e300000) {  // |x| < 2^-28
        if (!odd) return x;
        return -1.0 / x;
    }
    const bool folded = ix >= 0x3fe59428;  // |x| >= 0.6744: tan(pi/4 - x) converges faster
    const bool below = negative(x);
    if (folded) {
        if (below) {
            x = -x;
            y = -y;
        }
        x = (kPio4 - x) + (kPio4Lo - y);
        y = 0.0;
    }
    double z = x * x;
    double w = z * z;
    double r = kT[1] + w * (kT[3] + w * (kT[5] + w * (kT[7] + w * (kT[9] + w * kT[11]))));
    double v = z * (kT[2] + w * (kT[4] + w * (kT[6] + w * (kT[8] + w * (kT[10] + w * kT[12])))));
    double s = z * x;
    r = y + z * (s * (r + v) + y);
    r += kT[0] * s;
    w = x + r;
    if (folded) {
        v = odd ? -1.0 : 1.0;
        const double t = v - 2.0 * (x - (w * w / (w + v) - r));
        return below ? -t : t;
    }
    if (!odd) return w;
    // -1 / (x + r), with the division's error taken back from the halves of both.
    z = with_low_word_cleared(w);
    v = r - (z - x);
    const double a = -1.0 / w;
    const double t = with_low_word_cleared(a);
    s = 1.0 + t * z;
    return t + a * (s + t * v);
}

// ---- Arc tangent -------------------------------------------------------------------------

constexpr double kAtanHi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                              9.82793723247329054082e-01, 1.57079632679489655800e+00};
constexpr double kAtanLo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                              1.39033110312309984516e-17, 6.12323399573676603587e-17};
constexpr double kAt[] = {
    3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
    -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
    6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
    -3.65315727442169155270e-02, 1.62858201153657823623e-02,
};

// atan(x) + tail for x >= 0 (not NaN), the tail a small correction for x's own rounding:
// reduced about 0, 0.5, 1, 1.5 or infinity.
double arc_tangent(double x, double tail) {
    const uint32_t ix = high_magnitude(x);
    if (ix >= 0x44100000) return kAtanHi[3] + kAtanLo[3];  // |x| >= 2^66
    int id;
    if (ix < 0x3fdc0000) {                  // below 7/16
        if (ix < 0x3e200000) return x;      // below 2^-29
        id = -1;
    } else if (ix < 0x3ff30000) {           // below 19/16
        if (ix < 0x3fe60000) {              // 7/16 to 11/16
            id = 0;
            x = (2.0 * x - 1.0) / (2.0 + x);
        } else {                            // 11/16 to 19/16
            id = 1;
            x = (x - 1.0) / (x + 1.0);
        }
    } else if (ix < 0x40038000) {           // 19/16 to 39/16
        id = 2;
        x = (x - 1.5) / (1.0 + 1.5 * x);
    } else {                                // 39/16 to 2^66
        id = 3;
        x = -1.0 / x;
    }
    const double z = x * x;
    const double w = z * z;
    const double s1 = z * (kAt[0] + w * (kAt[2] + w * (kAt[4] + w * (kAt[6] + w * (kAt[8] + w * kAt[10])))));
    const double s2 = w * (kAt[1] + w * (kAt[3] + w * (kAt[5] + w * (kAt[7] + w * kAt[9]))));
    if (id < 0) return x - (x * (s1 + s2) - tail);
    return kAtanHi[id] - (((x * (s1 + s2) - kAtanLo[id]) - tail) - x);
}

constexpr double kPi = 3.1415926535897931160e+00;
constexpr double kPiLo = 1.2246467991473531772e-16;

// ---- Exponential and logarithm -----------------------------------------------------------

constexpr double kLn2Hi = 6.93147180369123816490e-01;  // ln 2 to 32 bits: k * kLn2Hi is exact
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kP1 = 1.66666666666666019037e-01;
constexpr double kP2 = -2.77777777770155933842e-03;
constexpr double kP3 = 6.61375632143793436117e-05;
constexpr double kP4 = -1.65339022054652515390e-06;
constexpr double kP5 = 4.13813679705723846039e-08;
constexpr double kOverflow = 7.09782712893383973096e+02;
constexpr double kUnderflow = -7.45133219101941108420e+02;

// ln x = k ln 2 + ln m with m in [sqrt(1/2), sqrt(2)), ln m = 2 atanh(s), s = (m - 1)/(m + 1),
// carried to about 2^-60 in two parts: pow multiplies it by its exponent.
Wide wide_log(double x) {
    int k = 0;
    uint64_t b = bits(x);
    if (b < (1ull << 52)) {  // subnormal: make it normal first
        b = bits(x * 18014398509481984.0);  // 2^54
        k = -54;
    }
    k += static_cast<int>(b >> 52) - 1023;
    b &= (1ull << 52) - 1;
    double m = from_bits(b | (1023ull << 52));  // in [1, 2)
    if (m >= 1.41421356237309504880) {
        m *= 0.5;
        ++k;
    }
    const double f = m - 1.0;  // exact: m and 1 are within a factor of two
    const Wide den = two_sum(2.0, f);
    const double s = f / den.hi;
    const Wide back = two_product(s, den.hi);
    const double s_lo = ((f - back.hi) - back.lo - s * den.lo) / den.hi;
    const double z = s * s;
    const double series =
        z * (1.0 / 3 + z * (1.0 / 5 + z * (1.0 / 7 + z * (1.0 / 9 + z * (1.0 / 11 + z * (1.0 / 13 +
        z * (1.0 / 15 + z * (1.0 / 17 + z * (1.0 / 19 + z * (1.0 / 21 + z * (1.0 / 23 +
        z * (1.0 / 25 + z * (1.0 / 27 + z * (1.0 / 29))))))))))))));
    const double fk = k;
    const Wide head = two_sum(fk * kLn2Hi, 2.0 * s);
    const double tail = head.lo + (fk * kLn2Lo + (2.0 * s_lo + 2.0 * s * series));
    return two_sum(head.hi, tail);
}

// e^(x + tail), tail much smaller than x, rounded once at the end: x = k ln 2 + r with
// |r| <= ln 2 / 2, e^r from a rational fit, then the exponent added.
double exp_of_sum(double x, double tail) {
    if (std::isnan(x)) return x + x;
    if (x > kOverflow) return HUGE_VAL;
    if (x < kUnderflow) return 0.0;
    const double ax = std::fabs(x);
    if (ax < 3.7252902984e-09) return 1.0 + (x + tail);  // 2^-28: 1 + x is e^x rounded
    int k = 0;
    double hi = x, lo = -tail;
    if (ax > 0.5 * 6.93147180559945309417e-01) {
        k = static_cast<int>(kInvLn2 * x + (x < 0 ? -0.5 : 0.5));
        const double fk = k;
        hi = x - fk * kLn2Hi;
        lo = fk * kLn2Lo - tail;
    }
    const double r = hi - lo;
    const double t = r * r;
    const double c = r - t * (kP1 + t * (kP2 + t * (kP3 + t * (kP4 + t * kP5))));
    const double y = 1.0 - ((lo - (r * c) / (2.0 - c)) - hi);
    return scale(y, k);
}

bool is_integer(double y) { return std::floor(y) == y; }

bool is_odd_integer(double y) {
    return std::fabs(y) < 9007199254740992.0 && std::fabs(std::fmod(y, 2.0)) == 1.0;
}

}  // namespace

namespace {

// The sine of an angle of `quarters` quarter turns and hi + lo radians (|hi + lo| <= pi/4):
// the cosine is the sine a quarter turn on.
double sine_after_quarters(int quarters, double hi, double lo) {
    switch (quarters & 3) {
        case 0: return sine_near_zero(hi, lo);
        case 1: return cosine_near_zero(hi, lo);
        case 2: return -sine_near_zero(hi, lo);
        default: return -cosine_near_zero(hi, lo);
    }
}

double sine_or_cosine(double x, int quarters) {
    if (high_magnitude(x) <= kPio4High) return sine_after_quarters(quarters, x, 0.0);
    if (high_magnitude(x) >= 0x7ff00000) return x - x;  // NaN from infinity or NaN
    const Reduced r = reduce_quarter_turns(x);
    return sine_after_quarters(r.quadrant + quarters, r.hi, r.lo);
}

}  // namespace

double world_sin(double x) { return sine_or_cosine(x, 0); }

double world_cos(double x) { return sine_or_cosine(x, 1); }

double world_tan(double x) {
    if (high_magnitude(x) <= kPio4High) return tangent_near_zero(x, 0.0, false);
    if (high_magnitude(x) >= 0x7ff00000) return x - x;
    const Reduced r = reduce_quarter_turns(x);
    return tangent_near_zero(r.hi, r.lo, (r.quadrant & 1) != 0);
}

double world_atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    // Which half-plane and which side of the x axis: 0 right above, 1 right below, 2 left
    // above, 3 left below (the signs of zeros count).
    const int m = (negative(y) ? 1 : 0) | (negative(x) ? 2 : 0);
    const double above = negative(y) ? -1.0 : 1.0;
    if (y == 0) {
        if (m < 2) return y;
        return above * kPi;
    }
    if (x == 0) return above * (kAtanHi[3] + kAtanLo[3]);
    if (std::isinf(x)) {
        if (std::isinf(y)) return above * (m < 2 ? kPio4 : 3 * kPio4);
        return m < 2 ? above * 0.0 : above * kPi;
    }
    if (std::isinf(y)) return above * (kAtanHi[3] + kAtanLo[3]);
    const int k = static_cast<int>(high_magnitude(y) >> 20) - static_cast<int>(high_magnitude(x) >> 20);
    double z;
    if (k > 60) {
        z = kAtanHi[3] + 0.5 * kPiLo;  // |y/x| > 2^60
    } else if (negative(x) && k < -60) {
        z = 0.0;  // |y/x| < 2^-60 to the left
    } else {
        // |y/x| and the rounding error of the division, which moves the angle by
        // error / (1 + q^2); computed while the products cannot overflow.
        const double ay = std::fabs(y), ax = std::fabs(x);
        const double q = ay / ax;
        double tail = 0.0;
        if (ay < 1e290 && ax < 1e290 && ay > 1e-290 && ax > 1e-290 && q > 1e-290 && q < 1e290) {
            const Wide back = two_product(q, ax);
            tail = ((ay - back.hi) - back.lo) / ax / (1.0 + q * q);
        }
        z = arc_tangent(q, tail);
    }
    switch (m) {
        case 0: return z;
        case 1: return -z;
        case 2: return kPi - (z - kPiLo);
        default: return (z - kPiLo) - kPi;
    }
}

double world_exp(double x) { return exp_of_sum(x, 0.0); }

double world_log(double x) {
    if (std::isnan(x)) return x + x;
    if (x < 0) return (x - x) / 0.0;  // NaN
    if (x == 0) return -HUGE_VAL;
    if (std::isinf(x)) return x;
    const Wide l = wide_log(x);
    return l.hi + l.lo;
}

double world_pow(double x, double y) {
    if (y == 0 || x == 1) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool odd = is_odd_integer(y);
    if (std::isinf(y)) {
        const double ax = std::fabs(x);
        if (ax == 1) return 1.0;
        return (ax > 1) == (y > 0) ? HUGE_VAL : 0.0;
    }
    if (x == 0 || std::isinf(x)) {
        // 0^y and inf^y: a zero or an infinity, negative only for an odd integer exponent.
        const bool large = (x == 0) == (y < 0);
        const double r = large ? HUGE_VAL : 0.0;
        return negative(x) && odd ? -r : r;
    }
    double sign = 1.0;
    if (x < 0) {
        if (!is_integer(y)) return (x - x) / (x - x);  // NaN
        if (odd) sign = -1.0;
        x = -x;
    }
    const Wide l = wide_log(x);
    const double p = y * l.hi;
    if (!(std::fabs(p) < 1000.0)) return sign * world_exp(p);  // surely past the range
    // y ln x to about 2^-60 in two parts, and e to their sum
    const Wide yl = two_product(y, l.hi);
    const Wide e = two_sum(yl.hi, yl.lo + y * l.lo);
    return sign * exp_of_sum(e.hi, e.lo);
}

double world_hypot(double x, double y) {
    double a = std::fabs(x), b = std::fabs(y);
    if (std::isinf(a) || std::isinf(b)) return HUGE_VAL;
    if (std::isnan(a) || std::isnan(b)) return a + b;
    if (a < b) {
        const double t = a;
        a = b;
        b = t;
    }
    if (b == 0 || b < a * 5.5511151231257827e-17) return a + b;  // 2^-54: b^2 is lost in a^2
    double factor = 1.0;
    if (a > power_of_two(500)) {
        a *= power_of_two(-600);
        b *= power_of_two(-600);
        factor = power_of_two(600);
    } else if (a < power_of_two(-500)) {
        a *= power_of_two(600);
        b *= power_of_two(600);
        factor = power_of_two(-600);
    }
    // a^2 + b^2 to twice the precision, its square root, then one Newton step on the remainder.
    const Wide aa = two_product(a, a), bb = two_product(b, b);
    const Wide sum = two_sum(aa.hi, bb.hi);
    const double s_lo = sum.lo + aa.lo + bb.lo;
    const double s = sum.hi + s_lo;
    const double h = std::sqrt(s);
    const Wide hh = two_product(h, h);
    const double h2 = h + (((sum.hi - hh.hi) - hh.lo) + s_lo) / (2.0 * h);
    return h2 * factor;
}

}  // namespace sim

// The world's own elementary functions. The native host and the Windows host link different C
// libraries, whose sine, arc tangent, power and exponential differ in the last bit for many
// arguments; a world that runs on those drifts apart between the two builds over a long flight.
// These are written with only the operations IEEE 754 rounds exactly (+ - * / sqrt, fmod,
// floor and exponent arithmetic on the bits), so both builds get the same bits from them. Each
// is within about one unit in the last place of the true result over the ranges the world uses.
//
// Special values follow the C library: a NaN in gives a NaN out, infinities and zeros as C99
// has them. Sine, cosine and tangent of arguments past about 8e5 radians are reduced by the
// double nearest a full turn first: deterministic and within [-1, 1], not the true phase.
#pragma once

namespace sim {

double world_sin(double x);
double world_cos(double x);
double world_tan(double x);
double world_atan2(double y, double x);
double world_exp(double x);
double world_log(double x);
double world_pow(double x, double y);
double world_hypot(double x, double y);

}  // namespace sim

// The airspeed indicator's dial as its needles read it: where on the panel the airspeed needle
// and the speed reference marker point for each speed, seen from the pivot at 154,153 of the
// gauge. The gauge hands these points to the host as its needles' tables and the artwork draws
// the dial's marks and numerals along the very same points, so a needle lies on its mark.
#pragma once

#include <cstdint>

namespace airspeed_dial {

struct DialPoint {
    double knots;
    int32_t x, y;
};

inline constexpr int32_t kPivotX = 154;
inline constexpr int32_t kPivotY = 153;

inline constexpr double kSlowest = 60;   // the needle rests here below it
inline constexpr double kFastest = 400;  // and here above it

// The airspeed needle: the scale opens out between 60 and 140 kt and closes up past 250.
inline constexpr DialPoint kNeedle[] = {
    {60, 197, 39},   {80, 222, 55},   {100, 248, 79},  {120, 271, 122}, {140, 273, 171},
    {160, 253, 221}, {180, 210, 260}, {200, 156, 276}, {210, 130, 275}, {220, 104, 271},
    {230, 82, 260},  {240, 64, 248},  {250, 48, 234},  {260, 68, 196},  {270, 63, 186},
    {280, 58, 176},  {290, 55, 164},  {300, 54, 152},  {350, 74, 93},   {400, 124, 64},
};

// The speed reference marker on the rim: every 10 kt from 60 to 400, with 205 between.
inline constexpr DialPoint kMarker[] = {
    {60, 194, 36},   {70, 208, 42},   {80, 220, 51},   {90, 233, 62},   {100, 246, 75},
    {110, 260, 96},  {120, 268, 120}, {130, 273, 143}, {140, 271, 168}, {150, 264, 194},
    {160, 250, 219}, {170, 232, 240}, {180, 208, 258}, {190, 181, 270}, {200, 154, 272},
    {205, 141, 272}, {210, 129, 272}, {220, 101, 268}, {230, 80, 259},  {240, 60, 246},
    {250, 46, 230},  {260, 61, 198},  {270, 55, 188},  {280, 51, 177},  {290, 46, 165},
    {300, 44, 151},  {310, 46, 135},  {320, 47, 126},  {330, 55, 112},  {340, 56, 101},
    {350, 64, 87},   {360, 76, 77},   {370, 86, 70},   {380, 96, 65},   {390, 107, 59},
    {400, 121, 54},
};

// The Mach disc turns with the Mach number and against the airspeed above 250 kt, so that the
// Mach number flown stands under the needle: a full turn per Mach 1, less 113 degrees over the
// 150 kt from 250 to 400.
inline constexpr double kDiscFromKnots = 250;
inline constexpr double kDiscFromMach = 0.4;
inline constexpr double kDiscDegreesPerMach = 360;
inline constexpr double kDiscKnotsSpan = 150;
inline constexpr double kDiscDegreesOverSpan = 113;

}  // namespace airspeed_dial

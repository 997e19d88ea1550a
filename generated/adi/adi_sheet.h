// The attitude director indicator's data sheet: where its moving parts sit and how far they
// move per unit of what they show. The module's records and the artwork's scales, marks and
// pointers are drawn from these same numbers.
#pragma once

namespace adi {

struct Point {
    int x, y;
};

inline constexpr int kWidth = 500, kHeight = 524;

// The attitude sphere turns about its texture centre and moves along its own vertical axis.
inline constexpr Point kSphereCentre = {250, 232};
inline constexpr double kSpherePixelsPerDegree = 3.50555555555556;
inline constexpr int kPitchLineEvery = 5;   // degrees; lines of 10 to 50 carry numerals
inline constexpr int kHighestPitchLine = 50;
// The bank pointer turns about its own centre; the bezel's bank scale is drawn about it.
inline constexpr Point kBankPointerCentre = {245, 237};
inline constexpr int kBankMarks[] = {-60, -45, -30, -20, -10, 0, 10, 20, 30, 45, 60};
inline constexpr double kWindowRadius = 148;  // the bezel's round window about the sphere

// Pixels per unit of each slider's value.
inline constexpr double kRollBarPixelsPerDegree = 3.9;
inline constexpr double kPitchBarPixelsPerDegree = -3.6;
inline constexpr double kRadioAltitudePixelsPerFoot = 0.488;
inline constexpr double kBallPixelsPerUnit = 0.433070866141732;  // 127 units to the tube's end
inline constexpr double kGlideslopePixelsPerDot = 66.5;          // deviation 1 is full scale
inline constexpr double kLocalizerPixelsPerUnit = 10.9;          // 10 units a full deviation
inline constexpr double kTurnPixelsPerUnit = 0.295;
inline constexpr double kSpeedPixelsPerKnot = -2.6;

// Where each slider sits (its bitmap's top left) and its bitmap's size.
struct Slider {
    Point at;
    int width, height;
    constexpr double centre_x() const { return at.x + width / 2.0; }
    constexpr double centre_y() const { return at.y + height / 2.0; }
};
inline constexpr Slider kRollBar = {{195, 76}, 58, 223};
inline constexpr Slider kPitchBar = {{180, 232}, 262, 11};
inline constexpr Slider kRadioAltitudeLine = {{82, 253}, 206, 6};
inline constexpr Slider kBall = {{236, 433}, 21, 21};
inline constexpr Slider kGlideslopePointer = {{415, 228}, 27, 24};
inline constexpr Slider kLocalizerPointer = {{232, 361}, 24, 20};
inline constexpr Slider kTurnPointer = {{240, 471}, 14, 16};
inline constexpr Slider kFastSlowPointer = {{53, 225}, 24, 24};

// The scales' marks, in units of what the pointer shows.
inline constexpr double kGlideslopeDots[] = {-1, -0.5, 0.5, 1};
inline constexpr double kLocalizerDots[] = {-6, -3, 3, 6};
inline constexpr double kTurnMarks[] = {-35, 35};  // standard rate each way
inline constexpr double kSpeedMarks[] = {-20, -10, 10, 20};
inline constexpr double kTurnLimit = 105;
inline constexpr double kSpeedLimit = 25;

inline constexpr Point kGaLamp = {59, 17}, kDhLamp = {352, 14}, kAttFlag = {370, 83};
inline constexpr Point kKnobPivot = {432, 450};
inline constexpr Point kKnobFace = {35, 421};

}  // namespace adi

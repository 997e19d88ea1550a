// The engine pressure ratio as the EPR gauges work it out: the simulator gives no pressure
// ratio, so each gauge makes one from the engine's N1 and the air temperature with two straight
// segments. Warmer air moves both segments to higher N1. The upper segment holds from a ratio
// of 1.5 up, the lower one below; each gauge keeps its own copies of the terms as 32-bit floats
// and compares the stored upper value, so the segments are given here as doubles and the
// gauges round them where they store them.
#pragma once

namespace pressure_ratio {

// The upper segment: 1.5 at N1 = (T + 40) x 0.15 + 71.7 (79.95 at 15 degrees), rising 0.0359 a
// percent of N1.
inline double upper_segment(double n1, double temperature) {
    return (n1 - ((temperature + 40) * 0.15 + 71.7)) * 0.0359 + 1.5;
}

// The lower segment: 1.0 at N1 = (T + 40) x 0.1125 + 37.5 (43.6875 at 15 degrees), rising
// 0.01385 a percent of N1.
inline double lower_segment(double n1, double temperature) {
    return (n1 - ((temperature + 40) * 0.1125 + 37.5)) * 0.01385 + 1.0;
}

// The upper segment is read once its stored value is above 1.49. The comparison is made in
// double precision: a stored 1.4900000095 (the float nearest 1.49) is above it.
inline bool on_upper_segment(float stored_upper) { return static_cast<double>(stored_upper) > 1.49; }

// Where a needle stops: the value held within its dial's end marks.
inline double within(double value, double lowest, double highest) {
    if (value < lowest) return lowest;
    if (value > highest) return highest;
    return value;
}

}  // namespace pressure_ratio

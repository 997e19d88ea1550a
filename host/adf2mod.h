// The outside second-ADF receiver adf2mod.dll, which the main module loads by name at first
// use and calls through the entry points it looks up by name. Frequencies are in tenths of a
// kilohertz (3450 is 345.0 kHz); bearings in degrees.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define ADF2_CALL __cdecl
#else
#define ADF2_CALL
#endif

namespace adf2mod {

inline constexpr const char* kLibrary = "adf2mod.dll";

using ActionFn = void(ADF2_CALL*)();
using SetFrequencyFn = void(ADF2_CALL*)(int32_t tenths_khz);
using IntegerFn = int32_t(ADF2_CALL*)();
using DegreesFn = double(ADF2_CALL*)();
using IdentFn = const char*(ADF2_CALL*)();

// The twelve exports, in the order of the binding's table.
inline constexpr const char* kActivate = "Adf2Activate";
inline constexpr const char* kDeactivate = "Adf2Deactivate";
inline constexpr const char* kSetFrequency = "Adf2SetFrequency";
inline constexpr const char* kIsActive = "Adf2IsActive";
inline constexpr const char* kFailure = "Adf2Failure";
inline constexpr const char* kFrequency = "Adf2Frequency";
inline constexpr const char* kSignal = "Adf2Signal";
inline constexpr const char* kBearingMagRelative = "Adf2BearingMagRelative";
inline constexpr const char* kBearingMag = "Adf2BearingMag";
inline constexpr const char* kBearingTrue = "Adf2BearingTrue";
inline constexpr const char* kId = "Adf2Id";
inline constexpr const char* kDistance = "Adf2Distance";

}  // namespace adf2mod

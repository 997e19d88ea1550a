// A module's sheet of its shared state, for readers outside the panel: every cell and shared
// value by name, with its type and where it lives. The sheet record sits alone in a data
// section of its own (kStateSheetSection), so that a host finds it in the loaded image by the
// section table, and the module exports nothing more than its linkage and import table. The
// magic word and the version tell a reader that what it found is a sheet it can read.
#pragma once

#include <cstdint>

inline constexpr uint32_t kStateSheetMagic = 0x54504B43;  // "CKPT"
inline constexpr uint32_t kStateSheetVersion = 1;
inline constexpr char kStateSheetSection[] = ".cockpit";  // at most 8 characters in a PE image

enum StateValueType : uint32_t {
    StateInteger = 1,  // 32-bit signed
    StateFloat = 2,    // 32-bit float
    StateDouble = 3,
};

struct StateEntry {
    const char* name;
    const void* address;
    uint32_t type;  // StateValueType
};

struct StateSheet {
    uint32_t magic;
    uint32_t version;
    uint32_t count;
    const StateEntry* entries;
};

#if defined(__GNUC__)
#define STATE_SHEET_SECTION __attribute__((section(".cockpit"), used))
#else
#define STATE_SHEET_SECTION
#endif

// The panel host's side of the contract: the import table a module exports, the table of host
// services whose address the host writes into it, and the binding record of one simulation
// variable. The 32-bit Windows build lays these out exactly as the panel host reads them; the
// native build keeps the same field and slot order with pointer-sized pointers.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define GAUGE_CALL __stdcall
#define GAUGE_LAYOUT_32 1
#else
#define GAUGE_CALL
#define GAUGE_LAYOUT_32 0
#endif

#if defined(_WIN32)
#define GAUGE_EXPORT __declspec(dllexport)
#else
#define GAUGE_EXPORT __attribute__((visibility("default")))
#endif

// The host's records have no padding between 32-bit fields: on the 32-bit target a double
// follows a 32-bit field directly, where the compiler would otherwise align it to 8 bytes.
#if GAUGE_LAYOUT_32
#pragma pack(push, 4)
#endif

struct Element;
struct GaugeHeader;
struct MouseRect;

// The 8-byte value slot of a variable binding. Packed-decimal and flag tokens are read as a
// 32-bit integer from the first four bytes; everything else as a double.
union VarValue {
    double number;
    int32_t integer;
    uint32_t word;
    unsigned char bytes[8];
};

// One binding to a simulation variable (by token) or to a published named variable.
struct ModuleVar {
    uint32_t token;       // the simulator's variable number; set by the module
    void* value_address;  // host-set
    uint32_t value_type;  // host-set
    VarValue current;     // up to date after refresh_var
    VarValue previous;    // the value before the last refresh
};

// A refreshed variable read as a number, and whether it reads exactly that number (on/off
// states compare for equality).
inline double value_of(const ModuleVar& var) { return var.current.number; }
inline bool reads(const ModuleVar& var, double value) { return var.current.number == value; }

// Value-type codes that register_named_var accepts; both publish one 32-bit word.
enum NamedVarType : uint32_t {
    NamedVarInteger = 17,
    NamedVarWord = 19,
};

using QueryElementsFn = uint32_t(GAUGE_CALL*)(Element* first);
using ElementsFn = void(GAUGE_CALL*)(Element* first);
using ElementsWithValueFn = void(GAUGE_CALL*)(Element* first, uint32_t host_value);
using InstallMouseRectsFn = void(GAUGE_CALL*)(MouseRect* table, GaugeHeader* gauge,
                                              void** root_image_data);
using MouseRectsFn = void(GAUGE_CALL*)(MouseRect* table, GaugeHeader* gauge);
using SendEventFn = void(GAUGE_CALL*)(uint32_t event_id, uint32_t parameter);
using RegisterNamedVarFn = void(GAUGE_CALL*)(void* storage, uint32_t value_type, const char* name);
using VarFn = void(GAUGE_CALL*)(ModuleVar* var);
using BindNamedVarFn = void(GAUGE_CALL*)(ModuleVar* var, const char* name);
using UnregisterNamedVarFn = void(GAUGE_CALL*)(const char* name);

// The host's service table. Slot n sits at byte offset 4n in the 32-bit layout; the slots this
// system never calls are kept as reserved words so that every named service lands on its offset.
struct HostServices {
    void* reserved_00_5c[24];
    QueryElementsFn query_elements;              // 0x60
    ElementsWithValueFn install_elements;        // 0x64
    ElementsFn initialize_elements;              // 0x68
    ElementsFn update_elements;                  // 0x6C
    ElementsWithValueFn generate_elements;       // 0x70
    ElementsFn draw_elements;                    // 0x74
    void* reserved_78;                           // 0x78
    ElementsFn kill_elements;                    // 0x7C
    InstallMouseRectsFn install_mouse_rects;     // 0x80
    MouseRectsFn register_mouse_rects;           // 0x84
    MouseRectsFn unregister_mouse_rects;         // 0x88
    void* reserved_8c;                           // 0x8C
    SendEventFn send_event;                      // 0x90
    RegisterNamedVarFn register_named_var;       // 0x94
    VarFn init_var;                              // 0x98
    BindNamedVarFn bind_named_var;               // 0x9C
    VarFn refresh_var;                           // 0xA0
    UnregisterNamedVarFn unregister_named_var;   // 0xA4
};

// The import table id under which the host writes its service table.
inline constexpr uint32_t kHostServicesImportId = 15;

struct ImportEntry {
    uint32_t id;
    HostServices* services;
};

// Exported by every module as "ImportTable": {15, service table}, then {0, 0}.
struct ImportTableRecord {
    ImportEntry host;
    ImportEntry end;
};

#if GAUGE_LAYOUT_32
#pragma pack(pop)
#endif

// Slot order is the same in both builds; in the 32-bit build the byte offsets are the host's.
constexpr std::size_t host_slot(std::size_t offset_32) { return offset_32 / 4 * sizeof(void*); }
static_assert(offsetof(HostServices, query_elements) == host_slot(0x60));
static_assert(offsetof(HostServices, install_elements) == host_slot(0x64));
static_assert(offsetof(HostServices, initialize_elements) == host_slot(0x68));
static_assert(offsetof(HostServices, update_elements) == host_slot(0x6C));
static_assert(offsetof(HostServices, generate_elements) == host_slot(0x70));
static_assert(offsetof(HostServices, draw_elements) == host_slot(0x74));
static_assert(offsetof(HostServices, kill_elements) == host_slot(0x7C));
static_assert(offsetof(HostServices, install_mouse_rects) == host_slot(0x80));
static_assert(offsetof(HostServices, register_mouse_rects) == host_slot(0x84));
static_assert(offsetof(HostServices, unregister_mouse_rects) == host_slot(0x88));
static_assert(offsetof(HostServices, send_event) == host_slot(0x90));
static_assert(offsetof(HostServices, register_named_var) == host_slot(0x94));
static_assert(offsetof(HostServices, init_var) == host_slot(0x98));
static_assert(offsetof(HostServices, bind_named_var) == host_slot(0x9C));
static_assert(offsetof(HostServices, refresh_var) == host_slot(0xA0));
static_assert(offsetof(HostServices, unregister_named_var) == host_slot(0xA4));

#if GAUGE_LAYOUT_32
static_assert(sizeof(HostServices) == 0xA8);
static_assert(sizeof(VarValue) == 8);
static_assert(offsetof(ModuleVar, token) == 0);
static_assert(offsetof(ModuleVar, value_address) == 4);
static_assert(offsetof(ModuleVar, value_type) == 8);
static_assert(offsetof(ModuleVar, current) == 12);
static_assert(offsetof(ModuleVar, previous) == 20);
static_assert(sizeof(ModuleVar) == 28);
static_assert(sizeof(ImportEntry) == 8);
static_assert(sizeof(ImportTableRecord) == 16);
#endif

// The gauge definition model: the static records a module hands the panel host. Field order
// and widths are the host's published format for gauge headers 800 and 610; fields the host
// owns are zero in the definitions and filled by the host at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "host/panel_host.h"

#if GAUGE_LAYOUT_32
#pragma pack(push, 4)
#endif

enum ElementKind : uint32_t {
    KindStaticImage = 0,
    KindNeedle = 1,
    KindString = 2,
    KindSlider = 3,
    KindIcon = 4,
    KindMovingImage = 5,
    KindSprite = 6,
};

// Image-flag bits. The gauges touch only ImageHidden; the others are the host's to read.
enum ImageFlag : uint32_t {
    ImageTransparent = 0x1,     // pure black is transparent
    ImageEraseFirst = 0x2,      // erase the element's box before redrawing it
    ImageLit = 0x4,             // drawn as lit by the panel lights; set by some callbacks
    ImageHidden = 0x40000000,
};

// The moments of a version-800 gauge's life at which the host calls its gauge callback.
enum GaugeService : int32_t {
    ServicePreInstall = 2,
    ServicePreInitialize = 4,
    ServicePreUpdate = 6,
    ServicePreDraw = 10,
    ServicePreKill = 12,
    ServicePostKill = 13,
    ServiceAttach = 14,
    ServiceDetach = 15,
};

enum GaugeVersion : uint32_t {
    GaugeVersion610 = 610,
    GaugeVersion800 = 800,
};

enum MouseFlag : uint32_t {
    MouseLeft = 0x20000000,
    MouseRight = 0x80000000,
    MouseLeftOrRight = 0xA0000000,
    MouseRepeat = 0x00200000,  // call again while the button is held
    // The rest of the mouse actions the host can report: the middle button, double clicks,
    // drags, moves over the area and releases.
    MouseMiddle = 0x40000000,
    MouseRightDouble = 0x10000000,
    MouseMiddleDouble = 0x08000000,
    MouseLeftDouble = 0x04000000,
    MouseRightDrag = 0x02000000,
    MouseMiddleDrag = 0x01000000,
    MouseLeftDrag = 0x00800000,
    MouseMove = 0x00400000,
    MouseRightRelease = 0x00080000,
    MouseMiddleRelease = 0x00040000,
    MouseLeftRelease = 0x00020000,
};

enum MouseRectKind : uint32_t {
    MouseTableStart = 1,  // covers the whole gauge
    MouseArea = 2,
    MouseTableEnd = 3,
};

enum MouseCursor : int32_t {
    CursorNone = -1,
    CursorIncrease = 1,
    CursorDecrease = 2,
    CursorPush = 5,
};

struct PixPoint {
    int32_t x;
    int32_t y;
};

struct PixSize {
    int32_t width;
    int32_t height;
};

// While the simulator has `system` failed, the host applies `action` to the element.
// A list ends with system 0.
struct FailureRecord {
    uint32_t system;
    uint32_t action;
};

// Where on the background a needle points at `value`; the host fills `host_angle`.
struct NonlinearityPoint {
    int32_t x;
    int32_t y;
    double value;
    double host_angle;
};

using ElementCallbackFn = double(GAUGE_CALL*)(Element* element);
using VarCallbackFn = double(GAUGE_CALL*)(ModuleVar* source);

// Version-800 gauges' callbacks receive the element; version-610 gauges' callbacks receive the
// element's source variable, just refreshed by the host.
union ElementCallback {
    ElementCallbackFn of_element;
    VarCallbackFn of_var;
};

// Fields common to every element kind; each kind's record begins with these.
struct Element {
    ElementKind kind;
    int32_t bitmap_id;    // -1 for strings
    PixPoint position;    // needles and sprites: the pivot on the background
    PixPoint reference;   // needles: pivot in the needle bitmap; sprites: texture centre
    GaugeHeader* gauge;   // owning gauge
    Element** children;   // null-terminated list, or none
    const FailureRecord* failures;  // ends with system 0, or none
    uint32_t image_flags;
    void* host_image;     // host-owned image data
};

struct StaticImageElement {
    Element header;
};

struct NeedleElement {
    Element header;
    ModuleVar source;  // token 1 where the callback computes the value
    ElementCallback callback;
    uint32_t point_count;
    NonlinearityPoint* points;
    double max_degrees_per_frame;
};

struct StringElement {
    Element header;
    PixSize size;
    uint32_t foreground;  // 0x00BBGGRR
    uint32_t background;
    uint32_t highlight;
    char font[32];
    uint32_t font_weight;
    uint32_t charset;
    uint32_t draw_flags;  // DrawText flag bits
    uint16_t max_chars;
    ElementCallback callback;
    char* text;  // host-owned buffer of max_chars + 1 bytes
};

struct SliderAxis {
    ModuleVar source;
    ElementCallback callback;
    double scale;
};

struct SliderElement {
    Element header;
    SliderAxis x;
    SliderAxis y;
};

struct IconElement {
    Element header;
    ModuleVar source;  // token 1 where the callback computes the state
    ElementCallback callback;
    uint32_t reserved;        // always 0
    uint32_t selection_mode;  // 0 in the main module, 3 in the generated modules
    uint32_t state_count;     // state k draws bitmap id + k
};

struct MovingAxis {
    ModuleVar source;
    ElementCallback callback;
    double min;
    double max;
};

struct MovingImageElement {
    Element header;
    MovingAxis x;
    MovingAxis y;
};

struct SpriteChannel {
    ModuleVar source;
    ElementCallback callback;
    double scale;
};

struct SpriteElement {
    Element header;
    float texture_scale_x;
    float texture_scale_y;
    SpriteChannel offset_x;
    SpriteChannel offset_y;
    SpriteChannel rotation;
};

using MouseFunctionFn = int32_t(GAUGE_CALL*)(void* host_arg, uint32_t mouse_flags);

struct MouseRect {
    uint32_t kind;  // MouseRectKind
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t cursor;
    uint32_t help_id;
    uint32_t mouse_flags;
    uint32_t event_id;  // sent by the host itself when there is no function
    MouseFunctionFn function;
    uint32_t data;
};

using GaugeCallbackFn = void(GAUGE_CALL*)(GaugeHeader* gauge, int32_t service, uint32_t value);
using GaugeRoutineFn = uint32_t(GAUGE_CALL*)(uint32_t host_value);

// The seven routines of a version-610 gauge, in the host's order.
struct GaugeRoutines {
    GaugeRoutineFn query;
    GaugeRoutineFn install;
    GaugeRoutineFn initialize;
    GaugeRoutineFn update;
    GaugeRoutineFn generate;
    GaugeRoutineFn draw;
    GaugeRoutineFn kill;
};

struct GaugeHeader {
    uint32_t version;  // GaugeVersion
    const char* name;
    Element** root;    // the word that holds the root element
    GaugeRoutines routines;  // version 610 only
    uint32_t width_mm;
    MouseRect* mouse_rects;     // version 800 only
    GaugeCallbackFn callback;   // version 800 only
    uint32_t user_data;
    void* host_data;  // host-owned
};

using ModuleRoutineFn = void(GAUGE_CALL*)();

// Exported by every module as "Linkage".
struct ModuleLinkage {
    uint32_t module_id;
    ModuleRoutineFn init;
    ModuleRoutineFn deinit;
    uint32_t flags;
    uint32_t status;
    uint32_t version;      // 0x800, or 0 in modules of version-610 gauges
    GaugeHeader** gauges;  // null-terminated
};

#if GAUGE_LAYOUT_32
#pragma pack(pop)
#endif

inline constexpr uint32_t kModuleId = 19;
inline constexpr uint32_t kLinkageVersion800 = 0x800;
inline constexpr uint32_t kLinkageVersion610 = 0;  // modules whose gauges are version 610

// Element-chain operations. Every gauge's elements form one chain from the root down; depth n
// is the element reached by n steps to the first child.
Element* find_element(Element* root, int depth);
void set_element_flags(Element* root, int depth, uint32_t mask);
void clear_element_flags(Element* root, int depth, uint32_t mask);

// Hiding and showing by depth, as the gauge logic does it.
inline Element* root_of(GaugeHeader& gauge) { return gauge.root ? *gauge.root : nullptr; }
inline void hide_depth(GaugeHeader& gauge, int depth) {
    set_element_flags(root_of(gauge), depth, ImageHidden);
}
inline void show_depth(GaugeHeader& gauge, int depth) {
    clear_element_flags(root_of(gauge), depth, ImageHidden);
}

// One of the parts of an instrument that come and go: its depth and whether it shows now.
struct ShownPart {
    int depth;
    bool shown;
};

// Hides and shows `count` parts in one walk down the chain, as many show_depth and hide_depth
// calls would; parts listed by increasing depth are found without starting again from the root.
void show_parts(GaugeHeader& gauge, const ShownPart* parts, size_t count);

// Parts that a gauge shows and hides every frame, by depth, with their elements found once and
// kept. A gauge's chain is its module's own static records, which nothing rewrites, so the
// element at a depth stays the same for as long as the gauge's root does; the walk is made
// again only for another root.
struct KeptParts {
    static constexpr size_t kMost = 8;
    size_t count;
    int depth[kMost];     // by increasing depth, for one walk
    const Element* root;  // the chain the elements were found in; null: not found yet
    Element* at[kMost];   // null where the chain ends above the part's depth
};

// Finds the parts' elements in the chain under `root`, in one walk, and keeps them.
void find_kept_parts(KeptParts& parts, Element* root);
// Shows or hides the first `count` kept parts, for parts that keep fewer than a caller shows.
void show_first_kept_parts(KeptParts& parts, const bool* shown, size_t count);

inline void show_kept_part(Element* element, bool shown) {
    if (element == nullptr) return;
    // Without a branch: the hidden bit is the part's state, the other flags stay as they are.
    const uint32_t hidden = static_cast<uint32_t>(!shown) * ImageHidden;
    element->image_flags = (element->image_flags & ~ImageHidden) | hidden;
}

template <size_t... I>
[[gnu::always_inline]] inline void show_each_kept_part(KeptParts& parts, const bool* shown,
                                                       std::index_sequence<I...>) {
    (show_kept_part(parts.at[I], shown[I]), ...);
}

// Shows part i where shown[i] holds and hides it where it does not, as show_parts would. Made at
// every frame, so it is worked out in line, part by part, with the parts' states where the
// caller has them.
template <size_t N>
[[gnu::always_inline]] inline void show_kept_parts(GaugeHeader& gauge, KeptParts& parts,
                                                   const bool (&shown)[N]) {
    static_assert(N <= KeptParts::kMost, "no more parts than are kept");
    Element* const root = root_of(gauge);
    if (parts.root != root) find_kept_parts(parts, root);
    if (parts.count < N) {
        show_first_kept_parts(parts, shown, parts.count);
        return;
    }
    show_each_kept_part(parts, shown, std::make_index_sequence<N>{});
}

#include "gauge_model/builders.h"
#include "gauge_model/layout_checks.h"

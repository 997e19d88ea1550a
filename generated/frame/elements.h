// Builders for the element chains of the generated gauges, so that a module's table reads like
// its data sheet: kind, bitmap, position, flags, value. Every element belongs to the module's
// one gauge, has an empty failure list, and has the next element of the chain as its only
// child (null for the last).
#pragma once

#include "generated/frame/frame.h"

namespace frame {

inline constexpr FailureRecord kNoFailures[] = {{0, 0}};

// The icon selection mode every generated icon carries; the host alone reads it.
inline constexpr uint32_t kIconSelectionMode = 3;

// A source variable the element does not read: the element's value comes from its callback.
inline constexpr ModuleVar kNoSource = ModuleVar{};

constexpr Element element(ElementKind kind, int32_t bitmap, PixPoint at, uint32_t flags,
                          Element** children, PixPoint reference = {0, 0}) {
    return Element{.kind = kind,
                   .bitmap_id = bitmap,
                   .position = at,
                   .reference = reference,
                   .gauge = &gauge,
                   .children = children,
                   .failures = kNoFailures,
                   .image_flags = flags};
}

constexpr StaticImageElement static_image(int32_t bitmap, PixPoint at, uint32_t flags,
                                          Element** children) {
    return StaticImageElement{element(KindStaticImage, bitmap, at, flags, children)};
}

// A two-state icon: state 0 draws `bitmap`, state 1 `bitmap` + 1.
constexpr IconElement icon(int32_t bitmap, PixPoint at, uint32_t flags, Element** children,
                           ModuleVar source, ElementCallbackFn callback = nullptr) {
    return IconElement{.header = element(KindIcon, bitmap, at, flags, children),
                       .source = source,
                       .callback = on_element(callback),
                       .selection_mode = kIconSelectionMode,
                       .state_count = 2};
}

constexpr NeedleElement needle(int32_t bitmap, PixPoint pivot, PixPoint reference,
                               uint32_t flags, Element** children, ElementCallbackFn callback,
                               NonlinearityPoint* points, uint32_t point_count,
                               double max_degrees_per_frame = 0) {
    return NeedleElement{.header = element(KindNeedle, bitmap, pivot, flags, children, reference),
                         .source = kNoSource,
                         .callback = on_element(callback),
                         .point_count = point_count,
                         .points = points,
                         .max_degrees_per_frame = max_degrees_per_frame};
}

// A needle on a simulator token of its own: the host refreshes the source, and `callback` (if
// any) hands back what the needle shows.
constexpr NeedleElement needle_on(uint32_t token, int32_t bitmap, PixPoint pivot,
                                  PixPoint reference, uint32_t flags, Element** children,
                                  ElementCallbackFn callback, NonlinearityPoint* points,
                                  uint32_t point_count) {
    NeedleElement n = needle(bitmap, pivot, reference, flags, children, callback, points,
                             point_count);
    n.source = token_source(token);
    return n;
}

// The value of an element's own source variable, as its callback returns it.
inline double own_source(const ModuleVar& source) { return source.current.number; }

struct AxisLimits {
    double min;
    double max;
};

// A moving image that moves vertically by its callback's value between two limits.
constexpr MovingImageElement vertical_moving_image(int32_t bitmap, PixPoint at, uint32_t flags,
                                                   Element** children, ElementCallbackFn callback,
                                                   AxisLimits limits) {
    return MovingImageElement{
        .header = element(KindMovingImage, bitmap, at, flags, children),
        .x = {.source = kNoSource, .min = 0, .max = 0},
        .y = {.source = kNoSource, .callback = on_element(callback), .min = limits.min,
              .max = limits.max},
    };
}

// One moving channel of a slider or sprite: its source variable, its callback (null: the
// source's value) and the scale the host multiplies the value by. The default moves nothing.
struct Channel {
    ModuleVar source = kNoSource;
    ElementCallbackFn callback = nullptr;
    double scale = 0;
};

constexpr SliderAxis slider_axis(Channel c) {
    return SliderAxis{.source = c.source, .callback = on_element(c.callback), .scale = c.scale};
}

constexpr SliderElement slider(int32_t bitmap, PixPoint at, uint32_t flags, Element** children,
                               Channel x, Channel y) {
    return SliderElement{.header = element(KindSlider, bitmap, at, flags, children),
                         .x = slider_axis(x),
                         .y = slider_axis(y)};
}

constexpr SpriteChannel sprite_channel(Channel c) {
    return SpriteChannel{.source = c.source, .callback = on_element(c.callback), .scale = c.scale};
}

// A picture turned and moved about its texture centre, seen through the window from `at` to
// as far beyond the centre.
constexpr SpriteElement sprite(int32_t bitmap, PixPoint at, PixPoint texture_centre,
                               uint32_t flags, Element** children, Channel x, Channel y,
                               Channel rotation) {
    return SpriteElement{
        .header = element(KindSprite, bitmap, at, flags, children, texture_centre),
        .texture_scale_x = 1.0f,
        .texture_scale_y = 1.0f,
        .offset_x = sprite_channel(x),
        .offset_y = sprite_channel(y),
        .rotation = sprite_channel(rotation),
    };
}

// A moving image whose horizontal axis has a callback too (that returns its own source, 0),
// held between limits 0 and 0: only the vertical axis moves it.
constexpr MovingImageElement digit_window(int32_t bitmap, PixPoint at, uint32_t flags,
                                          Element** children, ElementCallbackFn digit,
                                          ElementCallbackFn horizontal, AxisLimits limits) {
    MovingImageElement m = vertical_moving_image(bitmap, at, flags, children, digit, limits);
    m.x.callback = on_element(horizontal);
    return m;
}

}  // namespace frame

namespace frame {

// The horizontal callback of a strip that moves only up and down: the element's own
// horizontal source value, which nothing sets, so it stays 0.
inline double GAUGE_CALL own_horizontal_source(Element* element) {
    return reinterpret_cast<MovingImageElement*>(element)->x.source.current.number;
}

// A digit window: a strip of the digits 9 (top) to 0 moved by the digit its callback returns,
// seen through the strip's companion bitmap (id + 1), its horizontal axis on its own source.
constexpr MovingImageElement digit_window(int32_t strip, PixPoint at, uint32_t flags,
                                          Element** children, ElementCallbackFn digit) {
    MovingImageElement window = vertical_moving_image(strip, at, flags, children, digit, {9, 0});
    window.x.callback = on_element(own_horizontal_source);
    return window;
}

}  // namespace frame

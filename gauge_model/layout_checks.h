// The 32-bit build proves every record against the host's byte layout: a field moved or widened
// stops the build here.
#pragma once

#include <cstddef>

#include "gauge_model/gauge_model.h"

#if GAUGE_LAYOUT_32
static_assert(sizeof(PixPoint) == 8);
static_assert(sizeof(FailureRecord) == 8);
static_assert(offsetof(NonlinearityPoint, value) == 8);
static_assert(offsetof(NonlinearityPoint, host_angle) == 16);
static_assert(sizeof(NonlinearityPoint) == 24);
static_assert(sizeof(ElementCallback) == 4);

static_assert(offsetof(Element, kind) == 0);
static_assert(offsetof(Element, bitmap_id) == 4);
static_assert(offsetof(Element, position) == 8);
static_assert(offsetof(Element, reference) == 16);
static_assert(offsetof(Element, gauge) == 24);
static_assert(offsetof(Element, children) == 28);
static_assert(offsetof(Element, failures) == 32);
static_assert(offsetof(Element, image_flags) == 36);
static_assert(offsetof(Element, host_image) == 40);
static_assert(sizeof(Element) == 44);

static_assert(sizeof(StaticImageElement) == 44);

static_assert(offsetof(NeedleElement, source) == 44);
static_assert(offsetof(NeedleElement, callback) == 72);
static_assert(offsetof(NeedleElement, point_count) == 76);
static_assert(offsetof(NeedleElement, points) == 80);
static_assert(offsetof(NeedleElement, max_degrees_per_frame) == 84);
static_assert(sizeof(NeedleElement) == 92);

static_assert(offsetof(StringElement, size) == 44);
static_assert(offsetof(StringElement, foreground) == 52);
static_assert(offsetof(StringElement, background) == 56);
static_assert(offsetof(StringElement, highlight) == 60);
static_assert(offsetof(StringElement, font) == 64);
static_assert(offsetof(StringElement, font_weight) == 96);
static_assert(offsetof(StringElement, charset) == 100);
static_assert(offsetof(StringElement, draw_flags) == 104);
static_assert(offsetof(StringElement, max_chars) == 108);
static_assert(offsetof(StringElement, callback) == 112);
static_assert(offsetof(StringElement, text) == 116);
static_assert(sizeof(StringElement) == 120);

static_assert(sizeof(SliderAxis) == 40);
static_assert(offsetof(SliderElement, x) == 44);
static_assert(offsetof(SliderElement, y) == 84);
static_assert(sizeof(SliderElement) == 124);

static_assert(offsetof(IconElement, source) == 44);
static_assert(offsetof(IconElement, callback) == 72);
static_assert(offsetof(IconElement, reserved) == 76);
static_assert(offsetof(IconElement, selection_mode) == 80);
static_assert(offsetof(IconElement, state_count) == 84);
static_assert(sizeof(IconElement) == 88);

static_assert(offsetof(MovingAxis, min) == 32);
static_assert(offsetof(MovingAxis, max) == 40);
static_assert(sizeof(MovingAxis) == 48);
static_assert(offsetof(MovingImageElement, x) == 44);
static_assert(offsetof(MovingImageElement, y) == 92);
static_assert(sizeof(MovingImageElement) == 140);

static_assert(offsetof(SpriteElement, texture_scale_x) == 44);
static_assert(offsetof(SpriteElement, texture_scale_y) == 48);
static_assert(offsetof(SpriteElement, offset_x) == 52);
static_assert(offsetof(SpriteElement, offset_y) == 92);
static_assert(offsetof(SpriteElement, rotation) == 132);
static_assert(sizeof(SpriteElement) == 172);

static_assert(offsetof(MouseRect, kind) == 0);
static_assert(offsetof(MouseRect, x) == 4);
static_assert(offsetof(MouseRect, width) == 12);
static_assert(offsetof(MouseRect, cursor) == 20);
static_assert(offsetof(MouseRect, help_id) == 24);
static_assert(offsetof(MouseRect, mouse_flags) == 28);
static_assert(offsetof(MouseRect, event_id) == 32);
static_assert(offsetof(MouseRect, function) == 36);
static_assert(offsetof(MouseRect, data) == 40);
static_assert(sizeof(MouseRect) == 44);

static_assert(offsetof(GaugeHeader, version) == 0);
static_assert(offsetof(GaugeHeader, name) == 4);
static_assert(offsetof(GaugeHeader, root) == 8);
static_assert(offsetof(GaugeHeader, routines) == 12);
static_assert(sizeof(GaugeRoutines) == 28);
static_assert(offsetof(GaugeHeader, width_mm) == 40);
static_assert(offsetof(GaugeHeader, mouse_rects) == 44);
static_assert(offsetof(GaugeHeader, callback) == 48);
static_assert(offsetof(GaugeHeader, user_data) == 52);
static_assert(offsetof(GaugeHeader, host_data) == 56);
static_assert(sizeof(GaugeHeader) == 60);

static_assert(offsetof(ModuleLinkage, module_id) == 0);
static_assert(offsetof(ModuleLinkage, init) == 4);
static_assert(offsetof(ModuleLinkage, deinit) == 8);
static_assert(offsetof(ModuleLinkage, flags) == 12);
static_assert(offsetof(ModuleLinkage, status) == 16);
static_assert(offsetof(ModuleLinkage, version) == 20);
static_assert(offsetof(ModuleLinkage, gauges) == 24);
static_assert(sizeof(ModuleLinkage) == 28);
#endif

// The 32-bit build proves every record against the host's byte layout: a field moved, widened
// or narrowed stops the build here. LAYOUT_FIELD pins a field's offset and its width, and each
// record's size pins its end, so every byte of every record is accounted for.
#pragma once

#include <cstddef>

#include "gauge_model/gauge_model.h"

#if GAUGE_LAYOUT_32
// Proves at compile time that the gauge records have the offsets and widths the host expects, and
// generates no code. Each use of the macro becomes two assertions whose messages join the record
// and field names: a four-byte field put into Element after gauge would push children from 28 to
// 32 and report "Element::children moved". Records held inside others have their size checked
// again as a field width, so one change to Element or ModuleVar trips several groups. The macro
// leaves off its last semicolon for the use to supply, and is undefined at the end so that its
// name does not leak.
#define LAYOUT_FIELD(record, field, offset, width)                                    \
    static_assert(offsetof(record, field) == (offset), #record "::" #field " moved"); \
    static_assert(sizeof(record::field) == (width), #record "::" #field " resized")

LAYOUT_FIELD(PixPoint, x, 0, 4);
LAYOUT_FIELD(PixPoint, y, 4, 4);
static_assert(sizeof(PixPoint) == 8);
LAYOUT_FIELD(PixSize, width, 0, 4);
LAYOUT_FIELD(PixSize, height, 4, 4);
static_assert(sizeof(PixSize) == 8);
LAYOUT_FIELD(FailureRecord, system, 0, 4);
LAYOUT_FIELD(FailureRecord, action, 4, 4);
static_assert(sizeof(FailureRecord) == 8);
LAYOUT_FIELD(NonlinearityPoint, x, 0, 4);
LAYOUT_FIELD(NonlinearityPoint, y, 4, 4);
// The two four-byte coordinates fill bytes 0 to 8, so both eight-byte fields follow without
// padding. The total of 24 is also the stride of a point array: the second entry of a scale is
// read at byte 24.
LAYOUT_FIELD(NonlinearityPoint, value, 8, 8);
LAYOUT_FIELD(NonlinearityPoint, host_angle, 16, 8);
static_assert(sizeof(NonlinearityPoint) == 24);
// A callback is a plain four-byte pointer here; the callback fields checked at width 4 in the
// records below depend on it.
static_assert(sizeof(ElementCallback) == 4);

LAYOUT_FIELD(Element, kind, 0, 4);
LAYOUT_FIELD(Element, bitmap_id, 4, 4);
LAYOUT_FIELD(Element, position, 8, 8);
LAYOUT_FIELD(Element, reference, 16, 8);
LAYOUT_FIELD(Element, gauge, 24, 4);
LAYOUT_FIELD(Element, children, 28, 4);
LAYOUT_FIELD(Element, failures, 32, 4);
LAYOUT_FIELD(Element, image_flags, 36, 4);
LAYOUT_FIELD(Element, host_image, 40, 4);
// Five four-byte fields from 24 end at 44. A field added after host_image would move no offset, so
// only this total would catch it.
static_assert(sizeof(Element) == 44);

// The header must stay at 0 in the element records: the address of a header is then the address of
// its whole record, which lets a callback cast its Element pointer back to the full type.
LAYOUT_FIELD(StaticImageElement, header, 0, 44);
static_assert(sizeof(StaticImageElement) == 44);

LAYOUT_FIELD(NeedleElement, header, 0, 44);
LAYOUT_FIELD(NeedleElement, source, 44, 28);
LAYOUT_FIELD(NeedleElement, callback, 72, 4);
LAYOUT_FIELD(NeedleElement, point_count, 76, 4);
LAYOUT_FIELD(NeedleElement, points, 80, 4);
LAYOUT_FIELD(NeedleElement, max_degrees_per_frame, 84, 8);
static_assert(sizeof(NeedleElement) == 92);

LAYOUT_FIELD(StringElement, header, 0, 44);
LAYOUT_FIELD(StringElement, size, 44, 8);
LAYOUT_FIELD(StringElement, foreground, 52, 4);
LAYOUT_FIELD(StringElement, background, 56, 4);
LAYOUT_FIELD(StringElement, highlight, 60, 4);
LAYOUT_FIELD(StringElement, font, 64, 32);
LAYOUT_FIELD(StringElement, font_weight, 96, 4);
LAYOUT_FIELD(StringElement, charset, 100, 4);
LAYOUT_FIELD(StringElement, draw_flags, 104, 4);
LAYOUT_FIELD(StringElement, max_chars, 108, 2);  // 16-bit, then two bytes of alignment
LAYOUT_FIELD(StringElement, callback, 112, 4);
LAYOUT_FIELD(StringElement, text, 116, 4);
static_assert(sizeof(StringElement) == 120);

LAYOUT_FIELD(SliderAxis, source, 0, 28);
LAYOUT_FIELD(SliderAxis, callback, 28, 4);
LAYOUT_FIELD(SliderAxis, scale, 32, 8);
static_assert(sizeof(SliderAxis) == 40);
LAYOUT_FIELD(SliderElement, header, 0, 44);
// Both axes are the same 40-byte record held by value: x runs from 44 to 84, y from 84 to 124.
LAYOUT_FIELD(SliderElement, x, 44, 40);
LAYOUT_FIELD(SliderElement, y, 84, 40);
static_assert(sizeof(SliderElement) == 124);

LAYOUT_FIELD(IconElement, header, 0, 44);
LAYOUT_FIELD(IconElement, source, 44, 28);
LAYOUT_FIELD(IconElement, callback, 72, 4);
LAYOUT_FIELD(IconElement, reserved, 76, 4);
LAYOUT_FIELD(IconElement, selection_mode, 80, 4);
LAYOUT_FIELD(IconElement, state_count, 84, 4);
static_assert(sizeof(IconElement) == 88);

LAYOUT_FIELD(MovingAxis, source, 0, 28);
LAYOUT_FIELD(MovingAxis, callback, 28, 4);
LAYOUT_FIELD(MovingAxis, min, 32, 8);
LAYOUT_FIELD(MovingAxis, max, 40, 8);
static_assert(sizeof(MovingAxis) == 48);
LAYOUT_FIELD(MovingImageElement, header, 0, 44);
LAYOUT_FIELD(MovingImageElement, x, 44, 48);
LAYOUT_FIELD(MovingImageElement, y, 92, 48);
static_assert(sizeof(MovingImageElement) == 140);

LAYOUT_FIELD(SpriteChannel, source, 0, 28);
LAYOUT_FIELD(SpriteChannel, callback, 28, 4);
LAYOUT_FIELD(SpriteChannel, scale, 32, 8);
static_assert(sizeof(SpriteChannel) == 40);
LAYOUT_FIELD(SpriteElement, header, 0, 44);
LAYOUT_FIELD(SpriteElement, texture_scale_x, 44, 4);
LAYOUT_FIELD(SpriteElement, texture_scale_y, 48, 4);
LAYOUT_FIELD(SpriteElement, offset_x, 52, 40);
LAYOUT_FIELD(SpriteElement, offset_y, 92, 40);
LAYOUT_FIELD(SpriteElement, rotation, 132, 40);
static_assert(sizeof(SpriteElement) == 172);

// Mouse areas are laid out as a table, so the size is also the stride: entries start at 0, 44, 88
// and so on, and a wider record would misplace every entry after the first.
LAYOUT_FIELD(MouseRect, kind, 0, 4);
LAYOUT_FIELD(MouseRect, x, 4, 4);
LAYOUT_FIELD(MouseRect, y, 8, 4);
LAYOUT_FIELD(MouseRect, width, 12, 4);
LAYOUT_FIELD(MouseRect, height, 16, 4);
LAYOUT_FIELD(MouseRect, cursor, 20, 4);
LAYOUT_FIELD(MouseRect, help_id, 24, 4);
LAYOUT_FIELD(MouseRect, mouse_flags, 28, 4);
LAYOUT_FIELD(MouseRect, event_id, 32, 4);
LAYOUT_FIELD(MouseRect, function, 36, 4);
LAYOUT_FIELD(MouseRect, data, 40, 4);
static_assert(sizeof(MouseRect) == 44);

// The seven pointers have equal widths, so swapping two of them leaves the total at 28; only the
// offsets tell them apart.
LAYOUT_FIELD(GaugeRoutines, query, 0, 4);
LAYOUT_FIELD(GaugeRoutines, install, 4, 4);
LAYOUT_FIELD(GaugeRoutines, initialize, 8, 4);
LAYOUT_FIELD(GaugeRoutines, update, 12, 4);
LAYOUT_FIELD(GaugeRoutines, generate, 16, 4);
LAYOUT_FIELD(GaugeRoutines, draw, 20, 4);
LAYOUT_FIELD(GaugeRoutines, kill, 24, 4);
static_assert(sizeof(GaugeRoutines) == 28);

LAYOUT_FIELD(GaugeHeader, version, 0, 4);
LAYOUT_FIELD(GaugeHeader, name, 4, 4);
LAYOUT_FIELD(GaugeHeader, root, 8, 4);
// The routines are held by value, not through a pointer, so they take 28 bytes and width_mm
// follows at 12 + 28 = 40.
LAYOUT_FIELD(GaugeHeader, routines, 12, 28);
LAYOUT_FIELD(GaugeHeader, width_mm, 40, 4);
LAYOUT_FIELD(GaugeHeader, mouse_rects, 44, 4);
LAYOUT_FIELD(GaugeHeader, callback, 48, 4);
LAYOUT_FIELD(GaugeHeader, user_data, 52, 4);
LAYOUT_FIELD(GaugeHeader, host_data, 56, 4);
static_assert(sizeof(GaugeHeader) == 60);

LAYOUT_FIELD(ModuleLinkage, module_id, 0, 4);
LAYOUT_FIELD(ModuleLinkage, init, 4, 4);
LAYOUT_FIELD(ModuleLinkage, deinit, 8, 4);
LAYOUT_FIELD(ModuleLinkage, flags, 12, 4);
LAYOUT_FIELD(ModuleLinkage, status, 16, 4);
LAYOUT_FIELD(ModuleLinkage, version, 20, 4);
LAYOUT_FIELD(ModuleLinkage, gauges, 24, 4);
static_assert(sizeof(ModuleLinkage) == 28);

LAYOUT_FIELD(ModuleVar, token, 0, 4);
LAYOUT_FIELD(ModuleVar, value_address, 4, 4);
LAYOUT_FIELD(ModuleVar, value_type, 8, 4);
// An eight-byte field at 12 is possible only where such fields are aligned to four bytes or less.
// With eight-byte alignment current would start at 16 and the record would grow to 32, moving what
// follows a source in the element records.
LAYOUT_FIELD(ModuleVar, current, 12, 8);
LAYOUT_FIELD(ModuleVar, previous, 20, 8);
static_assert(sizeof(ModuleVar) == 28);
LAYOUT_FIELD(ImportEntry, id, 0, 4);
LAYOUT_FIELD(ImportEntry, services, 4, 4);
LAYOUT_FIELD(ImportTableRecord, host, 0, 8);
LAYOUT_FIELD(ImportTableRecord, end, 8, 8);
static_assert(sizeof(ImportTableRecord) == 16);

#undef LAYOUT_FIELD
#endif

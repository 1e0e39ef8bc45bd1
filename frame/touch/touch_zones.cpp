/*
 * Turns a layout into the rectangles of the buttons and stick zones, and turns touches on the edit
 * panel into changes of that layout. Nothing is cached: a rectangle is worked out anew on each
 * call, so one obtained earlier is stale once the layout changes. On the panel, panelArrowAt names
 * the arrow and applyPanelArrow takes its result.
 */
#include "frame/touch/touch_zones.hpp"

#include "engine/core/real.hpp"

namespace korvanith {
namespace {

TouchRect buttonAt(double x, double y, double scale) {
  return {x, y, kTouchButtonW * scale, kTouchButtonH * scale};
}

struct StickMeasures {
  double px, py, base, depth, margin;
};
StickMeasures measures(const TouchLayout& l) {
  return {l.analog_posx, l.analog_posy, kTouchBaseSize * l.analog_scale, kTouchArrowDepth * l.analog_scale,
          kTouchArrowMargin * l.analog_scale};
}

// Both ends of these spans count as hits, unlike TouchRect::contains, which leaves out the far
// edge. A touch between two rows, say at y = 100, hits nothing.
constexpr double kMinusLeft = 459.5, kMinusRight = 469.5;
constexpr double kPlusLeft = 531.5, kPlusRight = 541.5;
struct PanelRow {
  PanelSetting setting;
  double top, bottom;
};
constexpr PanelRow kRows[] = {
    {PanelSetting::ButtonScale, 75, 93},
    {PanelSetting::AnalogScale, 121, 139},
    {PanelSetting::JoystickType, 167, 185},
    {PanelSetting::Opacity, 213, 231},
};

}  // namespace

TouchRect zButtonRect(const TouchLayout& l) { return buttonAt(l.zx, l.zy, l.button_scale); }
TouchRect xButtonRect(const TouchLayout& l) { return buttonAt(l.xx, l.xy, l.button_scale); }
TouchRect cButtonRect(const TouchLayout& l) { return buttonAt(l.cx, l.cy, l.button_scale); }

TouchRect stickBaseRect(const TouchLayout& l) {
  const StickMeasures m = measures(l);
  return {m.px, m.py, m.base, m.base};
}

// The corner is fixed and only the size follows button_scale: at 2.5 it is 47.5 by 62.5.
TouchRect settingsRect(const TouchLayout& l) {
  return {kTouchSettingsX, kTouchSettingsY, kTouchSettingsW * l.button_scale, kTouchSettingsH * l.button_scale};
}

// With the default layout this runs from y = 232.5 - 148.5 = 84 to 297.4275, and the down zone
// starts at 362.2725. The gap between them is the middle that presses neither.
TouchRect stickUpRect(const TouchLayout& l) {
  const StickMeasures m = measures(l);
  return {m.px - m.margin, m.py - m.margin, m.base + 2 * m.margin, m.depth + m.margin};
}
TouchRect stickDownRect(const TouchLayout& l) {
  const StickMeasures m = measures(l);
  return {m.px - m.margin, m.py + m.base - m.depth, m.base + 2 * m.margin, m.depth + m.margin};
}
TouchRect stickLeftRect(const TouchLayout& l) {
  const StickMeasures m = measures(l);
  return {m.px - m.margin, m.py - m.margin, m.depth + m.margin, m.base + 2 * m.margin};
}
TouchRect stickRightRect(const TouchLayout& l) {
  const StickMeasures m = measures(l);
  return {m.px + m.base - m.depth, m.py - m.margin, m.depth + m.margin, m.base + 2 * m.margin};
}
TouchRect stickWholeRect(const TouchLayout& l) {
  const StickMeasures m = measures(l);
  return {m.px - m.margin, m.py - m.margin, m.base + 2 * m.margin, m.base + 2 * m.margin};
}

PanelHit panelArrowAt(double x, double y) {
  int direction = 0;
  if (x >= kMinusLeft && x <= kMinusRight) direction = -1;
  else if (x >= kPlusLeft && x <= kPlusRight) direction = 1;
  if (direction == 0) return {};
  for (const PanelRow& row : kRows)
    if (y >= row.top && y <= row.bottom) return {row.setting, direction};
  return {};
}

void applyPanelArrow(TouchLayout& l, PanelHit hit) {
  using engine::rgt;
  using engine::rlt;
  // A direction of 0 would count as minus, but panelArrowAt returns 0 only together with None,
  // which changes nothing.
  const bool up = hit.direction > 0;
  switch (hit.setting) {
    case PanelSetting::ButtonScale:
      // The limit is tested before the step, so a value standing at its limit stays there.
      if (up && rlt(l.button_scale, kButtonScaleMax)) l.button_scale += 0.1;
      if (!up && rgt(l.button_scale, kButtonScaleMin)) l.button_scale -= 0.1;
      break;
    case PanelSetting::AnalogScale:
      if (up && rlt(l.analog_scale, kAnalogScaleMax)) l.analog_scale += 0.1;
      if (!up && rgt(l.analog_scale, kAnalogScaleMin)) l.analog_scale -= 0.1;
      break;
    case PanelSetting::JoystickType:
      if (up && l.joystick_type == 0) l.joystick_type = 1;
      if (!up && l.joystick_type == 1) l.joystick_type = 0;
      break;
    case PanelSetting::Opacity:
      if (up && rlt(l.controls_opacity, kOpacityMax)) l.controls_opacity += 0.05;
      if (!up && rgt(l.controls_opacity, kOpacityMin)) l.controls_opacity -= 0.05;
      break;
    case PanelSetting::None:
      break;
  }
}

}  // namespace korvanith

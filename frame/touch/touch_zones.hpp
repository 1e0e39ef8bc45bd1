#pragma once
// Where the touch controls lie on the picture and which keys they press:
// plain geometry over a layout, shared by the registration and the drawing.
#include "frame/touch/touch_layout.hpp"

namespace korvanith {

struct TouchRect {
  double x = 0, y = 0, w = 0, h = 0;
  bool contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  bool operator==(const TouchRect&) const = default;
};

// Key codes the controls press. The game keys are the ordinary bindings of
// confirm, cancel, menu and the arrows; the rest are keys no binding uses.
namespace touch_key {
inline constexpr int kZ = 90, kX = 88, kC = 67;
inline constexpr int kUp = 38, kRight = 39, kLeft = 37, kDown = 40;
inline constexpr int kStick = 126;
inline constexpr int kDragZ = 125, kDragX = 124, kDragC = 94, kDragStick = 93;
inline constexpr int kSettings = 92;
}  // namespace touch_key

// Unscaled sizes of the pictures.
inline constexpr double kTouchButtonW = 27, kTouchButtonH = 29;
inline constexpr double kTouchSettingsW = 19, kTouchSettingsH = 25;
inline constexpr double kTouchBaseSize = 59, kTouchKnobSize = 41;
inline constexpr double kTouchArrowDepth = 19.675, kTouchArrowMargin = 45;
inline constexpr double kTouchSettingsX = 5, kTouchSettingsY = 5;

TouchRect zButtonRect(const TouchLayout& l);
TouchRect xButtonRect(const TouchLayout& l);
TouchRect cButtonRect(const TouchLayout& l);
TouchRect stickBaseRect(const TouchLayout& l);
TouchRect settingsRect(const TouchLayout& l);
// The stick's zones: each reaches past the base by the outer margin, so a
// touch near a corner presses two arrows and one in the middle none.
TouchRect stickUpRect(const TouchLayout& l);
TouchRect stickDownRect(const TouchLayout& l);
TouchRect stickLeftRect(const TouchLayout& l);
TouchRect stickRightRect(const TouchLayout& l);
TouchRect stickWholeRect(const TouchLayout& l);

// The arrows of the edit panel: which setting a touch at (x, y) changes, and
// in which direction (-1 minus, +1 plus, 0 none).
enum class PanelSetting { None, ButtonScale, AnalogScale, JoystickType, Opacity };
struct PanelHit {
  PanelSetting setting = PanelSetting::None;
  int direction = 0;
};
PanelHit panelArrowAt(double x, double y);
// The change one arrow makes, within the editor's ranges.
void applyPanelArrow(TouchLayout& layout, PanelHit hit);

}  // namespace korvanith

#pragma once
// The layout of the on-screen touch controls and its file "touchconfig.ini".
// The file is read and written directly by name in the save area (not
// through the file layer): it belongs to the device, not to a save slot.
#include <string>

namespace engine {
class SaveArea;
}

namespace korvanith {

inline constexpr const char* kTouchConfigFile = "touchconfig.ini";
inline constexpr const char* kTouchConfigSection = "CONFIG";

// The ranges the layout editor allows. A drag puts a control's corner at the
// touch minus its grip (a touch lies on the picture), so a corner can go a
// grip's length past the top-left edge and up to the far edge of the picture.
inline constexpr double kButtonScaleMin = 1, kButtonScaleMax = 3;
inline constexpr double kAnalogScaleMin = 1, kAnalogScaleMax = 4;
inline constexpr double kOpacityMin = 0.1, kOpacityMax = 1;
inline constexpr double kButtonGripX = 19.5, kButtonGripY = 18;
inline constexpr double kAnalogGrip = 29.5;
inline constexpr double kTouchPictureWidth = 640, kTouchPictureHeight = 480;

struct TouchLayout {
  double zx = 510, zy = 340;
  double xx = 560, xy = 280;
  double cx = 610, cy = 220;
  double analog_posx = -42, analog_posy = 232.5;
  double button_scale = 2.5;
  double analog_scale = 3.3;
  double joystick_type = 0;  // 0 "BIG", 1 "DOT"
  double controls_opacity = 0.5;
};

// One setting of the file: its key, the field it fills and the range a
// value read back is held to.
struct TouchSetting {
  const char* key;
  double TouchLayout::*field;
  double min;
  double max;
};
// The twelve settings in the order of the file.
const TouchSetting* touchSettings();
inline constexpr int kTouchSettingCount = 12;

// The layout of "touchconfig.ini" when it exists; the defaults otherwise.
// A value that is not a number, or lies outside what the editor allows, is
// logged once and replaced by its default or held to the nearest edge.
TouchLayout loadTouchLayout(const engine::SaveArea& files);
// Writes all twelve keys; false (with a log line) when the file cannot be written.
bool saveTouchLayout(engine::SaveArea& files, const TouchLayout& layout);
// Holds every value of `layout` to its range (the stick's look to 0 or 1).
TouchLayout clampTouchLayout(const TouchLayout& layout);

}  // namespace korvanith

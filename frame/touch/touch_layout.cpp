/*
 * Reads, writes and bounds the touch layout through one table, kSettings, whose rows tie a file
 * key to a field and its range. Loading starts from the defaults and replaces one field per row,
 * so a missing or unreadable file still yields a usable layout. Saving writes the fields as they
 * stand; the ranges are applied by held() when a layout is loaded or clamped.
 */
#include "frame/touch/touch_layout.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/core/value.hpp"
#include "engine/files/ini.hpp"
#include "engine/files/save_area.hpp"

namespace korvanith {
namespace {

// The low edge takes the largest scale and the high edge the smallest, so the range covers a drag
// at each scale in between. For a button's x this gives -19.5 * 3 = -58.5 up to 640 - 19.5 * 1 =
// 620.5.
constexpr double kButtonXMin = -kButtonGripX * kButtonScaleMax;
constexpr double kButtonXMax = kTouchPictureWidth - kButtonGripX * kButtonScaleMin;
constexpr double kButtonYMin = -kButtonGripY * kButtonScaleMax;
constexpr double kButtonYMax = kTouchPictureHeight - kButtonGripY * kButtonScaleMin;
constexpr double kAnalogXMin = -kAnalogGrip * kAnalogScaleMax;
constexpr double kAnalogXMax = kTouchPictureWidth - kAnalogGrip * kAnalogScaleMin;
constexpr double kAnalogYMin = -kAnalogGrip * kAnalogScaleMax;
constexpr double kAnalogYMax = kTouchPictureHeight - kAnalogGrip * kAnalogScaleMin;

// The row count must agree with kTouchSettingCount: a larger count would leave zeroed rows with a
// null key, which the loops below would still visit.
const TouchSetting kSettings[kTouchSettingCount] = {
    {"zx", &TouchLayout::zx, kButtonXMin, kButtonXMax},
    {"zy", &TouchLayout::zy, kButtonYMin, kButtonYMax},
    {"xx", &TouchLayout::xx, kButtonXMin, kButtonXMax},
    {"xy", &TouchLayout::xy, kButtonYMin, kButtonYMax},
    {"cx", &TouchLayout::cx, kButtonXMin, kButtonXMax},
    {"cy", &TouchLayout::cy, kButtonYMin, kButtonYMax},
    {"analog_posx", &TouchLayout::analog_posx, kAnalogXMin, kAnalogXMax},
    {"analog_posy", &TouchLayout::analog_posy, kAnalogYMin, kAnalogYMax},
    {"button_scale", &TouchLayout::button_scale, kButtonScaleMin, kButtonScaleMax},
    {"analog_scale", &TouchLayout::analog_scale, kAnalogScaleMin, kAnalogScaleMax},
    {"joystick_type", &TouchLayout::joystick_type, 0, 1},
    {"controls_opacity", &TouchLayout::controls_opacity, kOpacityMin, kOpacityMax},
};

// The stick's look has two values; anything between is the nearer one.
double held(const TouchSetting& s, double v) {
  // Both callers sort out NaN and infinities first, so v is finite here.
  const double c = engine::clamp(v, s.min, s.max);
  return s.field == &TouchLayout::joystick_type ? (c >= 0.5 ? 1.0 : 0.0) : c;
}

}  // namespace

const TouchSetting* touchSettings() { return kSettings; }

TouchLayout clampTouchLayout(const TouchLayout& layout) {
  TouchLayout out = layout;
  const TouchLayout defaults;
  for (const TouchSetting& s : kSettings) {
    const double v = layout.*s.field;
    // An infinity goes back to the default like a NaN; it is not held to the nearest edge.
    out.*s.field = std::isfinite(v) ? held(s, v) : defaults.*s.field;
  }
  return out;
}

TouchLayout loadTouchLayout(const engine::SaveArea& files) {
  TouchLayout layout;
  if (!files.exists(kTouchConfigFile)) return layout;
  std::string text;
  if (files.readFile(kTouchConfigFile, text, engine::IniFile::kMaxBytes) != engine::ReadStatus::Ok) {
    engine::logLine(std::string("touch controls: cannot read ") + kTouchConfigFile + "; using the default layout");
    return layout;
  }
  engine::IniFile ini;
  ini.openFromString(text);
  for (const TouchSetting& s : kSettings) {
    // This field has not been replaced yet, so it still holds its default.
    const double fallback = layout.*s.field;
    double v = ini.readReal(kTouchConfigSection, s.key, fallback);  // logs a value that is no number
    if (!std::isfinite(v)) v = fallback;
    const double h = held(s, v);
    // button_scale=5 is logged and becomes 3; joystick_type=0.7 lies inside its range but is
    // logged too, since it becomes 1.
    if (h != v) {
      engine::logLine(std::string("touch controls: ") + kTouchConfigFile + " [" + kTouchConfigSection + "] " +
                      s.key + "=" + engine::asString(engine::Value(v)) + " is outside what the editor allows; using " +
                      engine::asString(engine::Value(h)));
    }
    layout.*s.field = h;
  }
  ini.close();
  return layout;
}

bool saveTouchLayout(engine::SaveArea& files, const TouchLayout& layout) {
  engine::IniFile ini;
  if (!ini.open(files, kTouchConfigFile)) {
    engine::logLine(std::string("touch controls: cannot open ") + kTouchConfigFile + "; the layout is not stored");
    return false;
  }
  for (const TouchSetting& s : kSettings) ini.writeReal(kTouchConfigSection, s.key, layout.*s.field);
  ini.close();
  // Asked only after close(), which does the writing. A layout equal to the stored one changes
  // nothing and counts as success.
  if (ini.changed() && !ini.lastCloseWritten()) {
    engine::logLine(std::string("touch controls: could not write ") + kTouchConfigFile);
    return false;
  }
  return true;
}

}  // namespace korvanith

#pragma once
// The on-screen touch controls: the Z, X and C buttons, a stick whose edges
// press the arrow keys, and a settings button. They press virtual keyboard
// keys, so the rest of the game reads them through the ordinary input latch.
// A long press on the settings button opens the layout editor; leaving it
// stores the layout in "touchconfig.ini".
//
// One instance lives through the whole run. It is made on every platform and
// wakes on Android, or on any system the first time a touch arrives, so that
// a desktop without a touch screen never shows it.
#include <array>

#include "engine/object/instance.hpp"
#include "frame/touch/touch_layout.hpp"
#include "frame/touch/touch_zones.hpp"

namespace korvanith {

class obj_mobilecontrols : public engine::Instance, public TouchLayout {
  ENGINE_OBJECT(obj_mobilecontrols, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  ~obj_mobilecontrols() override;
  void onCreate() override;
  void onRoomStart() override;
  void onStep() override;
  void onDraw() override {}
  void onDrawGui() override;

  double settingsx = kTouchSettingsX, settingsy = kTouchSettingsY;
  double analog_center_x = 0, analog_center_y = 0;
  double show = 1;
  double edit = 0;  // 0 playing, 1 editing, 2 only while the layout is being stored
  double timer = 0;
  double opacity = 1, black_fade = 0, text_black_fade = 0;

  // Whether the controls have woken (Android, or a touch was seen).
  bool awake() const { return awake_; }
  // Removes the key areas and makes them anew for the current states.
  void scr_add_keys();

 private:
  void wakeOnTouch();
  void followKnob();
  void answerSettingsButton();
  void fade();
  void editLayout();
  void restKnob();
  void removeKeys();
  int addKey(const TouchRect& r, int keyCode);
  void drawPanel();
  void drawControls();

  bool awake_ = false;
  std::array<int, 12> keys_{};
  int keyCount_ = 0;
  int settingsKey_ = -1;
  TouchRect settingsArea_;
};

}  // namespace korvanith

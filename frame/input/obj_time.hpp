#pragma once
// The per-frame service of the whole run: play time, the console pause, the
// held-Escape quit, the fullscreen toggle and window size, and the latch of
// the ten logical buttons, so that every step of a frame sees one input.
// It also answers the save container's replies once the start-up is gone.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_time : public engine::Instance {
  ENGINE_OBJECT(obj_time, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onBeginStep() override;
  void onEndStep() override;
  void onDraw() override {}
  void onDrawGui() override;
  void onAsync(const engine::AsyncEvent& event) override;
  void onAlarm(int index) override;

  double quit_timer = 0;
  double axis_value = 0.4;
  double fullscreen_toggle = 0;  // 1 asks for a toggle at the next begin step
  double window_center_toggle = 0;
  double window_size_multiplier = 1;
  double isfullscreen = 0;
  bool border_fade_out = false, border_fade_in = false;
  double border_alpha = 1;
  double border_fade_value = 0.025;
  bool loaded = false;
  bool paused = false, pausing = false;
  double screenshot = -1;

 private:
  void quitOnHeldEscape();
  void toggleFullscreen();
  void centreWindow();
  void latchButtons();
  void fadeBorder();
  void debugKeys();
  void followConsolePause();
  void drawQuitMessage();
  void recordFullscreenChange();
};

// The largest whole factor m of 2..11 at which a 640 m x 480 m window fits
// the usable area, else 1.
double windowSizeMultiplier(double usableWidth, double usableHeight);

}  // namespace korvanith

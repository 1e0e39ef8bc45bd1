#pragma once
// The load curtain of the file-select room. It waits, clear, until the menu
// sets `loaded`; then it fades to black over 13 frames, runs the load
// routine at full black (which resets the state, reads the slot and changes
// to the saved room), and, living on across that room change, fades back to
// clear over the loaded room and removes itself.
#include <functional>

#include "engine/object/instance.hpp"

namespace korvanith {

// Covers the window whatever the view, from (-20, -20).
class obj_loadscreen : public engine::Instance {
  ENGINE_OBJECT(obj_loadscreen, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}
  void onDrawGui() override;
  void onRoomStart() override { fitToWindow(); }

  bool loaded = false;      // set by the file-select menu
  double save_ready = 0;    // 0 waiting, 1 fading out, 2 loaded, 3 fading back
  bool alpha_set = false;   // the fade has begun
  bool save_loaded = false;  // set by the load routine
  double fadespeed = 0;
  double length = 0, height = 0;  // the window's size, as scale factors

 private:
  void fitToWindow();
};

// The save system's load routine (`scr_load`), which the curtain runs at
// full black. Without one the curtain logs once and fades back over the room
// it is in. An empty function takes it away again.
void setLoadRoutine(std::function<void()> routine);

}  // namespace korvanith

#pragma once
// The run-long services that the start-up creates. The trophy manager and
// the touch controls are filled in by their own parts of the frame; here
// they exist with the fields and calls the start-up and `obj_time` use, live
// across rooms, and keep a single copy. The gamepad manager has its own
// files; it is included here for the start-up that creates it.
#include "engine/object/instance.hpp"
#include "frame/obj_gamecontroller.hpp"

namespace korvanith {

// The trophy manager.
class obj_event_manager : public engine::Instance {
  ENGINE_OBJECT(obj_event_manager, engine::Instance)
 public:
  void onCreate() override;
  void init() {}
  void enable_trophies() {}
  // Sets the trophies up for a pad the gamepad manager has taken.
  void load_trophies(double /*pad*/) {}
  // Reports an event of the chapter (2: the activity start).
  void trigger_event(double /*event*/, double /*value*/) {}
};

// The on-screen touch controls of the Android build.
class obj_mobilecontrols : public engine::Instance {
  ENGINE_OBJECT(obj_mobilecontrols, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override {}
};

// Does nothing; kept so that debug code has somewhere to live.
class obj_debugcontroller : public engine::Instance {
  ENGINE_OBJECT(obj_debugcontroller, engine::Instance)
 public:
  void onDraw() override {}
  bool debug = false;
  bool god = false;
};

// Created by nothing; its events do nothing.
class obj_debug_gui : public engine::Instance {
  ENGINE_OBJECT(obj_debug_gui, engine::Instance)
 public:
  void onDraw() override {}
};

}  // namespace korvanith

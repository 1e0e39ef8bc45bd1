#pragma once
// The run-long services that the start-up creates. The trophy manager, the
// gamepad manager and the touch controls have their own files; they are
// included here for the start-up that creates them.
#include "engine/object/instance.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "frame/input/obj_gamecontroller.hpp"
#include "frame/touch/obj_mobilecontrols.hpp"

namespace korvanith {

// Does nothing; kept so that debug code has somewhere to live.
class obj_debugcontroller : public engine::Instance {
  ENGINE_OBJECT(obj_debugcontroller, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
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

#pragma once
// On the Switch: pauses all sound on system events that take the player away
// (a pad lost or found, focus lost) and resumes it after each frame's drawing
// while `docheck` is on. Scenes that hold their music paused switch it off.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_switchAsyncHelper : public engine::Instance {
  ENGINE_OBJECT(obj_switchAsyncHelper, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onAsync(const engine::AsyncEvent& event) override;
  void onDraw() override {}
  void onDrawGui() override;
  bool docheck = true;
};

}  // namespace korvanith

#pragma once
// Dava wakes alone where the fall into the dark world ended (room_dark1).
// He lies still, twitches twice, shakes twice and gets up; each beat comes
// at a fixed count of `waketimer`, which the direction keys hurry only
// between the beats, so every beat still happens in exactly one frame.
// Waking raises `plot` to 11 and takes the temporary save.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_darkwakeevent : public scene::SceneObject {
  ENGINE_OBJECT(obj_darkwakeevent, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  // `con`: 0 idle, 1 waking, 2 done
  double waketimer = 0;
  double canclick = 0;  // 1 in a frame in which the direction keys hurry the wake-up
  engine::InstanceId k = engine::kNoone;
  double homex = 0, homey = 0;  // where the marker lies when still

 private:
  static const scene::Scene& waking();
  void tick();
  void twitch();
  void home();
  void jitter();
  void wake();
};

}  // namespace korvanith

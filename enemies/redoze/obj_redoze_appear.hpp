#pragma once
// The redoze that lies hidden in a field room. When the player passes
// within 60 pixels of it (across; whatever the player is doing) it wakes,
// jumps out, lands and chases the player straight on, standing still while
// the player is held. Its touch starts a battle of two or three redozes and
// makes every other ambusher of the room vanish as the battle begins. Each
// ambush that reaches the player counts in flag[502] and slows the next
// chase. From `plot` 150 it stays a still picture.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_redoze_appear : public engine::Instance {
  ENGINE_OBJECT(obj_redoze_appear, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onDraw() override;
  void onCollision(engine::Instance& other) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double con = 0;  // 99: inert
  double eye_angle = 0, eye_radius = 0, eye_factor = 0, draw_eye = 0;
  double eyex = 0, eyey = 0;
  double maxy = 0;      // the landing height
  double maxspeed = 0;  // this frame's chase limit
  double stopped = 0, remspeed = 0;
  double myencounter = 0;
  double fadecon = 0;  // 1: it goes once a battle controller exists

 private:
  void chase();
  void springTheBattle();
};

}  // namespace korvanith

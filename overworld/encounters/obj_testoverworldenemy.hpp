#pragma once
// The touched copy of a chase enemy: it plays the touched moment (its pose
// and the touch sound twice, 20 frames in all), then frames the room with
// the battle background, starts the battle entry, slides to the first enemy
// place with a copy of itself for every further enemy of the encounter, and
// goes once the battle controller exists. A copy that stands in a room by
// itself bobs up and down until it is touched.
#include <array>

#include "overworld/encounters/obj_chaseenemy.hpp"

namespace korvanith {

class obj_testoverworldenemy : public engine::Instance, public FreezeState {
  ENGINE_OBJECT(obj_testoverworldenemy, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onUser(int index) override;  // 0: touched, when the player is free
  void onCollision(engine::Instance& other) override;

  double con = 0;
  engine::SpriteIndex touchsprite = engine::kNoSprite, slidesprite = engine::kNoSprite;
  double eraser = 0;
  double fliptimer = 15;
  std::array<engine::InstanceId, 2> copy{engine::kNoone, engine::kNoone};
  double copyhave = 0;

 private:
  void bob();
  void startEntry();
  void makeSlideCopies();
  void waitForController();
};

}  // namespace korvanith

#pragma once
// The regular enemies as they walk the dark world's field rooms. Each paces
// in a fixed pattern, notices the player within its alert distance (tested
// every sixth step), stands under a "!" balloon for 20 frames and then
// chases until it touches the player or the player leaves the room. Its
// room decides how it looks, paces and chases (data/chase_enemies.txt). A
// touch replaces it with the touched copy, which leads into its battle. It
// stands frozen while the player is held, or while it is far off view.
#include "engine/object/instance.hpp"

namespace korvanith {

// The freeze that chase enemies and their touched copies share: the speed
// is kept while frozen and given back after.
struct FreezeState {
  double frozen = 0, hadfrozen = 0, remspeed = 0;

  // Sets `frozen` for this step; on its first frozen step the instance
  // stops and keeps its speed, and on the first step after a freeze it
  // takes the speed back if it is still standing. True while frozen.
  bool update(engine::Instance& self, bool freeze);
};

class obj_chaseenemy : public engine::Instance, public FreezeState {
  ENGINE_OBJECT(obj_chaseenemy, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onEndStep() override;
  void onAlarm(int index) override;
  void onDraw() override;
  void onUser(int index) override;  // 0: the touch, which starts its battle
  void onCollision(engine::Instance& other) override;

  double myencounter = 4;
  engine::SpriteIndex touchsprite = engine::kNoSprite;
  double pacetype = 1, pacecon = 0, pacecon2 = 0, pacetimer = 0, pacespeed = 1, moveradius = 160;
  double alertcon = 0, alerttimer = 0, radius = 200;
  double chasetype = 0;
  double targetx = 0, targety = 0;
  double offscreen_frozen = 1;
  double ignoresolid = 0;
  double touchflag = 0;
  double eraser = 0;
  double facing = 0, facetimer = 0;
  double walk_index = 0, cancelwalk = 0;

 private:
  void takeRoomSetUp();
  void pace();
  void testAlert();
  void chase();
  void lunge(bool aheadOfKeys);
  void runAtRisingSpeed(double floor, double top);
  void turn();
};

}  // namespace korvanith

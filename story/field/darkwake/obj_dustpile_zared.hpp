#pragma once
// The dust pile of room_dark7 that Zared climbs out of. While it stands
// whole she twice walks by along the lower path; breaking it open (confirm
// in front of it) frees her: she talks, joins for a short walk behind Dava,
// and runs off at the first exit he takes. `flag[202]` keeps which way he
// left and how soon, `plot` becomes 14.
#include "overworld/player/interaction.hpp"
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_dustpile_zared : public obj_interactablesolid, public SceneCounter {
  ENGINE_OBJECT(obj_dustpile_zared, obj_interactablesolid)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onUser(int index) override;  // 0: broken open
  void onDraw() override;

  double bust = 0;  // 0 whole, 1 broken
  double siner = 0;
  engine::InstanceId partysus = engine::kNoone;  // Zared's follower, hidden until she walks behind Dava
  engine::InstanceId darksus = engine::kNoone, darksus2 = engine::kNoone;  // the two glimpses
  engine::InstanceId s = engine::kNoone;                                   // Zared climbing out
  engine::InstanceId news = engine::kNoone;                                // Zared running off
  double speedtimer = 0;

 private:
  static const scene::Scene& freed();
  static bool firstGlimpseDue(scene::Context& c);
  static bool secondGlimpseDue(scene::Context& c);
  static bool leftBehind(scene::Context& c);
  static bool wentOn(scene::Context& c);
  static bool quickly(scene::Context& c);
  void glimpse(engine::InstanceId& marker, double fromX, double fromY, double toX, double toY);
  void fadePile();
  void countFreeWalk();
  void joinBehind();
  void stepAside();
  void runOff(bool back);
  void part();
  scene::Runner runner_;
};

}  // namespace korvanith

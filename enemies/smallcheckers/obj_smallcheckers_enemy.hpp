#pragma once
// The small checkers (enemy type 9): a weak enemy that never attacks and
// never calls up the soul. Its two acts with a partner end the battle in a
// scene: after the act with Zared her scripted hit strikes it down; after
// the act with Ziriru she misses and it slides away spared, its gold
// unpaid. flag[211] keeps how the fight ended for later talks (1 Zared
// struck it, 2 it left spared, 3 Dava's or Ziriru's own hit struck it).
// While it is in the battle its fate is held as a scripted fight, so its
// leaving counts no kill, spare or pacify, unless the battle system marks
// its own case (the pacify spell, the automatic Zared's kill).
#include "enemies/regular/obj_regularenemy.hpp"

namespace korvanith {

class obj_smallcheckers_enemy : public obj_regularenemy {
  ENGINE_OBJECT(obj_smallcheckers_enemy, obj_regularenemy)
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double checkhp1 = 0, checkhp2 = 0;  // heroes 1 and 2's HP when it was created
  double firstturn = 0;               // 1 after the end of its first bullet phase

 protected:
  void openTalk() override;
  void talkEnded() override {}
  void beforeAttack() override;
  void attack() override;
  void endOfBulletPhase() override;
  bool performAct(int actingValue) override;
  void stepAct() override;
  double framesPerLook() const override { return 3; }
  void defeatReaction() override;

 private:
  void scriptedHit();
  void endOfTheScene();
};

}  // namespace korvanith

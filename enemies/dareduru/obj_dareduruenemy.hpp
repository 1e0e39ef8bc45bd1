#pragma once
// The dareduru (enemy type 15), a puzzle-piece foe of the field. Every
// dareduru of a battle shares one attack, the puzzle-piece pairs, made by
// the first of them to attack in a turn. Stretch fills the mercy of them
// all; the act with Ziriru makes the automatic Zared miss every enemy. One
// hit on any dareduru takes the mercy of all of them: the struck one and the
// witnesses say so at the next talk, and all look hurt until the next
// attack. The switch that tells that one was struck is the writer's mood
// flag, flag[20], so no dareduru line may carry a mood code. Leaving a
// battle of the field rooms it marks it as the diamond enemy does.
#include "enemies/regular/obj_regularenemy.hpp"

namespace korvanith {

class obj_dareduruenemy : public obj_regularenemy {
  ENGINE_OBJECT(obj_dareduruenemy, obj_regularenemy)
 public:
  void onCreate() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double traitorp = 0;  // 1 this one was hurt since its last talk; 2 another one was
  double tellme = 0;    // 1: the shared attack of this turn existed already

  // The hurt look while any dareduru is struck, until their next attack.
  engine::SpriteIndex idleLook() const override;

 protected:
  bool performAct(int actingValue) override;
  void stepAct() override;
  void chooseTalk() override;
  void attack() override;
  void afterDefeat() override;
  bool tiredByHp() const override;
};

}  // namespace korvanith

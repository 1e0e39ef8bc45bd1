#pragma once
// The battle system's own test enemies, which no story battle needs: the
// placeholder follows the whole enemy contract with six test acts and two
// attack patterns (encounter 1 makes two); `obj_monster1`, the earliest test
// enemy, talks through a plain writer, has two acts and never attacks.
#include "battle/enemy_contract.hpp"

namespace korvanith {

class obj_placeholderenemy : public obj_monsterparent {
  ENGINE_OBJECT(obj_placeholderenemy, obj_monsterparent)
 public:
  void onCreate() override;
  void onUser(int index) override;
  void onAlarm(int index) override;
  void onStep() override;
  void onDraw() override;

  double siner = 0;         // its idle animation's clock
  double firstcomment = 0;  // 1 once act 1 has given its comment

 private:
  void performAct();
};

class obj_monster1 : public obj_monsterparent {
  ENGINE_OBJECT(obj_monster1, obj_monsterparent)
 public:
  void onCreate() override;
  void onUser(int index) override;
  void onStep() override;
  void onDraw() override;

  double acttimer = 0;  // frames into its act 1

 private:
  void performAct();
};

}  // namespace korvanith

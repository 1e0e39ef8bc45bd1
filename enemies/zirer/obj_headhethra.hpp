#pragma once
// The head zirer of the card castle (enemy type 23). A bow makes it
// spareable at once. Zared's scolding always fills its own mercy, and
// counts across the whole game (flag[504]): the first two times the
// exchange with Zared escalates until the head zirer walks off, out of the
// battle without an outcome; the third time and later it makes every enemy
// spareable. Head zirers together run one ring spawner a turn.
#include "enemies/zirer/obj_zirerparent.hpp"

namespace korvanith {

class obj_headhethra : public obj_zirerparent {
  ENGINE_OBJECT(obj_headhethra, obj_zirerparent)
 public:
  void walkFields(engine::GlobalsVisitor& v) override;

  double delete_n = 0;    // 1: it leaves the battle once its act text is done
  double pausetimer = 0;  // frames of the silence in the first exchange

 protected:
  const char* talkPicture(int which) const override;
  bool performAct(int actingValue) override;
  void stepAct() override;
  void attack() override;

 private:
  void departure();
};

}  // namespace korvanith

#pragma once
// The Razara ranger (enemy type 22), a sword-bearing foe of the card castle.
// While it attacks it hides and a sword thrower stands in its place. Its
// acts: Pose tires it and adds half a spare; the pose with Zared, a
// compliment, fills its mercy once its text is gone. The first compliment
// in the whole game is a long exchange (remembered in flag[503]); a second
// one on the same ranger is a short repeat. It tires at half its HP.
#include "enemies/regular/obj_regularenemy.hpp"

namespace korvanith {

class obj_razararanger : public obj_regularenemy {
  ENGINE_OBJECT(obj_razararanger, obj_regularenemy)
 public:
  void walkFields(engine::GlobalsVisitor& v) override;

  double complimented = 0;  // 1 after its first compliment of the battle, 2 from the second on

 protected:
  bool performAct(int actingValue) override;
  void stepAct() override;
  void chooseTalk() override;
  void attack() override;
  bool tiredByHp() const override;

 private:
  void compliment();
};

}  // namespace korvanith

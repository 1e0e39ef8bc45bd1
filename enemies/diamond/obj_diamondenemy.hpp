#pragma once
// The diamond enemy (enemy type 5), the plainest regular enemy: everything
// but its acts and its field marks is its profile. Its acts: Compliment
// fills its mercy; Polish tires every enemy and adds half a spare; the act
// with Ziriru makes the automatic Zared miss every enemy. Leaving a battle
// of the first field room it counts there; the last one to leave a battle of
// the second field room records how that battle ended.
#include "enemies/regular/obj_regularenemy.hpp"

namespace korvanith {

class obj_diamondenemy : public obj_regularenemy {
  ENGINE_OBJECT(obj_diamondenemy, obj_regularenemy)
 protected:
  bool performAct(int actingValue) override;
  void afterDefeat() override;
};

}  // namespace korvanith

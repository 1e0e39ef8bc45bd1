#pragma once
// The heart enemy of the field (enemy type 6). Flatter makes it spareable
// at once; Ziriru's cheer makes every enemy spareable; the act with
// Ziriru's dance makes the automatic Zared miss every enemy, and from the
// card castle on the same act slot is Zared's teasing, which makes every
// enemy spareable. Its kills count in their own counters.
#include "enemies/zirer/obj_zirerparent.hpp"

namespace korvanith {

class obj_heartenemy : public obj_zirerparent {
  ENGINE_OBJECT(obj_heartenemy, obj_zirerparent)
 protected:
  bool performAct(int actingValue) override;
  void attack() override;
};

}  // namespace korvanith

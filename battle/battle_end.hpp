#pragma once
// What frames a battle on its field room and what gives the room back: the
// scrolling background that a starter creates before the battle, and the
// end of the battle, which removes the battle's objects, flies the party's
// marker copies back to the leader and the followers, frees the player and
// brings the field song back, as `specialbattle` says.
#include <array>

#include "engine/object/instance.hpp"

namespace korvanith {

// Run as the controller once the victory text has closed and the panel has
// slid away.
void scr_endcombat();

class obj_battleback : public engine::Instance {
  ENGINE_OBJECT(obj_battleback, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override;

  double phase1 = 0, phase2 = 0;  // the two layers' scroll, each wrapping at 100
  double alpha = 0;
  double destroy_ = 0;  // 1: fading out (`destroy` in the game's scripts)
};

class obj_endbattle : public engine::Instance {
  ENGINE_OBJECT(obj_endbattle, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onDraw() override {}

  double count = 0;  // followers that get a marker
  std::array<engine::InstanceId, 3> c{engine::kNoone, engine::kNoone, engine::kNoone};

 private:
  std::array<double, 3> dx_{}, dy_{};
  std::array<engine::InstanceId, 3> goal_{engine::kNoone, engine::kNoone, engine::kNoone};
  double flightFrames_ = 0;
};

}  // namespace korvanith

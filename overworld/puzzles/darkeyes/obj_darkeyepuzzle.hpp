#pragma once
// The dark-eye puzzle of the cliffs: three eyes over three switches. The
// switch left of x 600 toggles the outer eyes, the one from 600 to 699 the
// first two, the one from 700 to 799 the last. With all three open the
// wall of the way on shatters; flag 201 keeps it open for good.
#include <array>

#include "engine/object/instance.hpp"
#include "overworld/player/interaction.hpp"

namespace korvanith {

namespace darkeyes {
inline constexpr double kSolvedStep = 44;  // `con` on a visit after the solve
// The eyes a switch at x toggles (none past x 800).
std::array<bool, 3> toggledBy(double switchX);
}  // namespace darkeyes

class obj_darkeyepuzzle : public engine::Instance {
  ENGINE_OBJECT(obj_darkeyepuzzle, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onDraw() override;

  std::array<double, 3> eye{};  // 0 closed, 1 open
  double con = 0;               // 0 waiting, 2 to 6 the opening, 44 open before
  std::array<engine::InstanceId, 3> sparkle{engine::kNoone, engine::kNoone, engine::kNoone};
  engine::InstanceId wall = engine::kNoone;

 private:
  void makeGlass();
  void removeSwitches();
};

class obj_darkeyepuzzle_switch : public obj_interactablesolid {
  ENGINE_OBJECT(obj_darkeyepuzzle_switch, obj_interactablesolid)
 public:
  void onCreate() override;
  void onUser(int index) override;
};

}  // namespace korvanith

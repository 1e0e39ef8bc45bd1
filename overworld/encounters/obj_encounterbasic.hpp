#pragma once
// The battle entry from the field. Its starter fills the battle start
// contract first (`encounterno`, `specialbattle`, `flag[9]` with
// `batmusic[0]`, and `interact` held at 1); the entry then sets up the
// encounter over the view, hides the party behind marker copies that slide
// to the heroes' battle places over 10 steps, strikes the heroes' battle
// poses on step 10, and creates the battle controller on step 24.
#include <array>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_encounterbasic : public engine::Instance {
  ENGINE_OBJECT(obj_encounterbasic, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}

  std::array<engine::InstanceId, 3> c{engine::kNoone, engine::kNoone, engine::kNoone};  // by party slot
  double count = 0;                                                                     // followers present
  double fightcon = 0;                                                                  // 1 sliding, 2 posed, 3 done
  double counttimer = 0;                                                                // steps since it was made

 private:
  void makeMarker(std::size_t slot, double fromX, double fromY, engine::SpriteIndex sprite);
  void strikePoses();
  void startBattle();
};

}  // namespace korvanith

#pragma once
// Dadodi in the field maze (room_field_maze). When the player comes near he
// talks, runs off, and three zirers ambush the party (encounter 9). He stays
// in the room through the battle and speaks inside it: after a first turn in
// which the party took no harm he slides into the battle to comment, and at
// the victory his words replace the usual victory text; then he is left in
// the room as a character to talk to. `plot` becomes 36 as the battle starts.
// The same object waits for Ziriru to put on the armour of the room's chest
// (`equipcon`, armed by the chest) and lets him remark on it, on any visit.
#include <array>

#include "story/scene/scene.hpp"

namespace korvanith {

class obj_hethrafightevent : public scene::SceneObject {
  ENGINE_OBJECT(obj_hethrafightevent, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  // `con`: 1 waiting for the player, 3 to 36 the ambush and the battle, -1 after plot 36
  double equipcon = 0;  // the armour remark: 0 idle, 1 armed by the chest, 2 open, -1 done
  std::array<engine::InstanceId, 3> h{engine::kNoone, engine::kNoone, engine::kNoone};  // the zirers sliding in
  engine::InstanceId npc = engine::kNoone;  // Dadodi to talk to after the victory

 private:
  static const scene::Scene& ambush();
  static const scene::Scene& armourRemark();
  static bool playerNear(scene::Context& c);
  static bool wearingTheArmour(scene::Context& c);
  static bool zaredAlong(scene::Context& c);
  void zirersSlideIn();
  void zirersGone();
  void intoTheBattleView();
  void victoryText();
  void standInTheRoom();
  scene::Runner remark_;
};

}  // namespace korvanith

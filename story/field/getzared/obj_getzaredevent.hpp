#pragma once
// Zared in room_field_getzared, where she comes back to the party: she turns
// as the player comes near, talks with Ziriru, walks over to the party, and
// a fanfare marks her joining; then she wanders off to the left and the
// party is Dava, Ziriru and Zared, with `plot` 37. The same object keeps the
// room's north door: walled shut until the second tile puzzle has raised
// `plot` to 38, after which Ziriru remarks on it once (`plot` 39) and the
// small checkers waits by the door until it has been met.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_getzaredevent : public scene::SceneObject {
  ENGINE_OBJECT(obj_getzaredevent, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  // `con`: 1 waiting for the player, 2 to 13 the return, 14 over, -1 from plot 37
  double rcon = 0;     // Ziriru's remark on the open door: 0 off, 1 armed, 2 open, 3 done
  double walkcon = 0;  // 1 once Zared walks: her depth follows her height
  engine::InstanceId doormarker = engine::kNoone;
  engine::InstanceId block = engine::kNoone;
  engine::InstanceId door = engine::kNoone;
  engine::InstanceId zirer = engine::kNoone;

 private:
  static const scene::Scene& comeBack();
  static const scene::Scene& doorRemark();
  static bool playerNear(scene::Context& c);
  static bool besideTheParty(scene::Context& c);
  void ziriruLooksUp();
  void ziriruLooksLeft();
  void rejoin();
  scene::Runner remark_;
};

}  // namespace korvanith

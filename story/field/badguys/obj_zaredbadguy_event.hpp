#pragma once
// The forest path where the party catches up with Zared and Dadodi: the two
// pose as a pair of bad guys in a white flash, squabble, and run off down
// the path. It plays once, when the player walks up to it, and raises
// `plot` to 70; a later visit finds only the tree stump. The object is
// Dadodi himself; Zared is a marker.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_zaredbadguy_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_zaredbadguy_event, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  engine::InstanceId treestump = engine::kNoone;
  engine::InstanceId s = engine::kNoone;  // Zared's marker
  engine::InstanceId exc = engine::kNoone;
  engine::InstanceId whitefade = engine::kNoone;
  double wtimer = 0;

 private:
  static const scene::Scene& table();
  void spotted();
  void flash();
  void strikeThePose();
  void dropThePose();
  void handBack();
};

}  // namespace korvanith

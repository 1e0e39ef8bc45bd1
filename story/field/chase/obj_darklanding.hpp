#pragma once
// The landing at the foot of the great slide (room_castle_outskirts): Dava
// lies where he landed for 45 frames, gets up and has the menu back;
// `plot` becomes 16 and the temporary save is taken. On later visits with
// Ziriru in the party the spot can be read. The backdrop of the landing is
// drawn on every visit.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_darklanding : public scene::SceneObject {
  ENGINE_OBJECT(obj_darklanding, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  // `con`: 1 lying, 3 done, 99 a later visit
  engine::InstanceId rd = engine::kNoone;  // the readable spot of later visits

 private:
  static const scene::Scene& landing();
  void getUp();
};

}  // namespace korvanith

#pragma once
// The way back from the dark world: the party lands in the school's unused
// classroom in total darkness. A line in the dark, a run of noises, a second
// line, more noises; then the lights come on, Zared talks and leaves through
// the door, and the evening of the light world begins (plot 250). From then
// on the room is an ordinary lit room.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_unusedclassevent : public scene::SceneObject {
  ENGINE_OBJECT(obj_unusedclassevent, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  // `con`: 0 to 37 the return, 38 once over; 99 when gone at once.
  double lightsoff = 0;                   // 1: the room lies under black (the screen border reads it too)
  engine::InstanceId s = engine::kNoone;  // Zared

 private:
  static const scene::Scene& comingBack();
};

// Dava's reflection in a wall mirror: it copies the player's picture and
// frame, mirrored about the line y 96, with down and up swapped, and shows
// only what falls inside the mirror's glass.
class obj_hallway_mirror : public engine::Instance {
  ENGINE_OBJECT(obj_hallway_mirror, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onEndStep() override;
  void onDraw() override;

  engine::InstanceId shadow = engine::kNoone;
};

}  // namespace korvanith

#pragma once
// The great door out of the castle town (room_castle_darkdoor), drawn
// shut (frame 0) until the party passes. Two machines of their own: the
// talk (`hcon`), Ziriru's words at the door (message 140) once the player
// crosses x 220, raising `plot` to 32; and the passage (`con`): walking up
// to y 200 takes Dava, then Ziriru, through the door into the field, with
// `plot` 33. Walking up first skips the talk.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_darkdoorevent : public scene::SceneObject {
  ENGINE_OBJECT(obj_darkdoorevent, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  // `con` (the passage) and `hcon` (the talk): 1 watching, 400 off
  double hcon = 1;
  engine::InstanceId r = engine::kNoone;  // Ziriru walking through

  static constexpr double kOff = 400;

 private:
  static const scene::Scene& talk();
  static const scene::Scene& passage();
  static bool crossed(scene::Context& c);
  static bool atTheDoor(scene::Context& c);
  static bool followed(scene::Context& c);
  void ziriruWalksIn();
  void fadeDava();
  void intoTheField();
  scene::Runner talker_;
};

}  // namespace korvanith

#pragma once
// Durer's last trap (room_cc_6f): as the player walks past the scene, the
// room darkens, Durer appears in his beam of light, talks, steps aside and
// summons the Checkers the same way; after an impact the party fights them
// (encounter 27), whatever the outcome Durer walks back in, talks at length
// to his waltz played slower and softer, and dashes off. `plot` becomes
// 175; from then on the small checkers piece stands here instead.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_durer_checker_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_durer_checker_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  engine::InstanceId checkernpc = engine::kNoone;
  engine::InstanceId darkfade = engine::kNoone;
  double fade = 0;
  engine::InstanceId appear = engine::kNoone, durer = engine::kNoone;
  engine::InstanceId checkerappear = engine::kNoone, checker = engine::kNoone;

 private:
  static const scene::Scene& scene();
  static bool playerPassed(scene::Context& c);
  void stopParty();
  void darken();
  void durerAppears();
  void checkersAppear();
  void checkersShown();
  void startBattle();
  void durerReturns();
  static bool durerBack(scene::Context& c);
  void end();
};

}  // namespace korvanith

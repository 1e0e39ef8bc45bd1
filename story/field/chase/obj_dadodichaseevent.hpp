#pragma once
// The chase room (room_dark_chase1): Dava catches up with Zared, Dadodi
// shows up on the ledge above and throws two spades at her, she flees to
// the right and Dava is set running with the chase song while spades fall.
// The menu stays shut (`flag[7]`) until the landing at the foot of the slide.
#include <array>

#include "story/scene/scene.hpp"

namespace korvanith {

class obj_dadodichaseevent : public scene::SceneObject {
  ENGINE_OBJECT(obj_dadodichaseevent, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  double aftercon = 0;  // 1 while the thrown spades leave after-images
  engine::InstanceId zared = engine::kNoone, dadodi = engine::kNoone;
  std::array<engine::InstanceId, 2> b{engine::kNoone, engine::kNoone};  // the thrown spades
  std::array<double, 2> bdir{0, 0};

 private:
  static const scene::Scene& chase();
  static bool caughtUp(scene::Context& c);
  void throwSpades();
  void fadeSpadesIn();
  void launchSpades();
  void holdViewInRoom();
  void setOff();
  void trailSpades();
};

}  // namespace korvanith

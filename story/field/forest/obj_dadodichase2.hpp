#pragma once
// The chase rooms after Dadodi's departure. In room_forest_chase1 Zared and
// Ziriru run off to the right, a line of card soldiers drops in from above,
// a short narration plays and the spade maker starts; the line sways from
// then on. In room_forest_chase2, climbed from the bottom, rows of soldiers
// slide in from both sides as the player passes them. The soldiers only
// stand and sway: the danger is the spade maker's. From the castle on the
// rooms are empty.
#include <array>

#include "story/scene/scene.hpp"

namespace korvanith {

class obj_dadodichase2 : public scene::SceneObject {
  ENGINE_OBJECT(obj_dadodichase2, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  static constexpr int kDropped = 20, kRows = 19;

  void onCreate() override;
  void onStep() override;

  double dmax = kDropped;
  double siner = 0;
  engine::InstanceId s = engine::kNoone, r = engine::kNoone;  // Zared and Ziriru running ahead
  std::array<engine::InstanceId, kDropped> d{};
  double dtimer = 0;
  std::array<engine::InstanceId, kRows> dleft{}, dright{};
  std::array<double, kRows> dactive{}, dsiner{};

 private:
  static const scene::Scene& scene();
  void runOff();
  void dropIn();
  void sway();
  void makeRows();
  void slideRows();
};

}  // namespace korvanith

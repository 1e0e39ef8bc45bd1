#pragma once
// Before the card castle (room_forest_castlefront), Dava arrives alone
// behind Zared and Ziriru: Dadodi slips in through the gate, which slams
// shut, card guards close in from three sides, a ring of 36 guards fades
// in around Dava and falls on him, and the screen goes black into the
// prison (room_cc_prison_cells), whose scene takes the player over. It
// plays while `plot` is below 165 and sets no `plot` of its own; the gate's
// door is removed while it can play.
#include <array>

#include "story/scene/scene.hpp"

namespace korvanith {

class obj_castlefront_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_castlefront_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  static constexpr int kRingSize = 36;

  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  double black = 0;                                                               // 1: the screen is painted black
  engine::InstanceId s = engine::kNoone, r = engine::kNoone, l = engine::kNoone;  // Zared, Ziriru, Dadodi
  engine::InstanceId door = engine::kNoone;                                       // the shut gate
  engine::InstanceId exc = engine::kNoone;                                        // the "!" over Dava
  std::array<engine::InstanceId, 4> spademanl{}, spademanr{};
  std::array<engine::InstanceId, 2> spademand{};
  std::array<engine::InstanceId, kRingSize> db{};
  double dcount = 0, maxd = kRingSize, so = 0, ftimer = 0;
  double radius = 0, angle = 0, xpoint = 0, ypoint = 0;

 private:
  static const scene::Scene& scene();
  void placeParty();
  void runAfterDadodi();
  void gateSlams();
  void guardsCloseIn();
  void everyoneStops();
  void resetRing();
  void growRing();
  static bool ringDone(scene::Context& c);
  void ringFalls();
  static bool ringReachedDava(scene::Context& c);
  void toThePrison();
};

}  // namespace korvanith

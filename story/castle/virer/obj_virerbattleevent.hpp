#pragma once
// The optional boss behind the prison's locked door (room_cc_virer). The
// scene object stands as the Virer himself: the heroes walk in to their
// battle places, he laughs, two spinning blades fall beside Zared, the
// heroes jump back and take their stances, and the battle is fought
// (encounter 25) over his triangles. After it he talks (killed or not),
// vanishes, and leaves key item 13 and weapon 7 (killed) or armour 7; what
// does not fit waits in the chest of room_cc_prison_previrer, where the
// party is then sent. A second visit in the same run, after a lost fight,
// walks in faster and starts the battle without the talk.
#include <array>

#include "party/party_caller.hpp"
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_virerbattleevent : public scene::SceneObject, public PartyCaller {
  ENGINE_OBJECT(obj_virerbattleevent, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  double quick = 0;
  double bulcon = 0;
  std::array<engine::InstanceId, 3> c{};  // Dava, Zared, Ziriru
  engine::InstanceId k = engine::kNoone, s = engine::kNoone, r = engine::kNoone;
  double smax = 2;
  std::array<engine::InstanceId, 2> sbul{};
  double below = 0;
  double jlaugh = 0;
  double bultimer = 0;

 private:
  static const scene::Scene& scene();
  static bool isQuick(scene::Context& c);
  static bool killed(scene::Context& c);
  void walkIn();
  void jumpBack();
  void stances();
  void holdStances();
  void startBattle();
  static bool battleBegun(scene::Context& c);
  void triangles();
  void puppet(double condition);
  void keyItem();
  void reward();
  void sideEffects();
};

}  // namespace korvanith

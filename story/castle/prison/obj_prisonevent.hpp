#pragma once
// The prison cells (room_cc_prison_cells), three stories on one table.
// The arrival (1 to 10): the cell door slams, a guard talks and leaves, Dava
// and Ziriru come to, and Ziriru stays behind as a character to talk to.
// The escape (15 to 231): three readings in the cell, then a talk with
// Ziriru, start it; Zared is found in the next cell, Dava tells her which
// suits to press until the lock opens her door, and she goes on alone
// (`plot` 152). The reunion (300 to 318): back from her part alone (`plot`
// 154), Zared opens the cell and the party of three walks out (`plot` 156).
// Later visits find only the lock, solved.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_prisonevent : public scene::SceneObject {
  ENGINE_OBJECT(obj_prisonevent, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  engine::InstanceId puzz1 = engine::kNoone;      // the suit lock of Zared's cell
  double pcon = 0;                                // reactions to a cleared row spoken so far (0 to 4)
  double scon = 0;                                // 1 once the swap on an empty row has drawn its reaction
  double wcon = 0;                                // reactions to the forest's answer spoken so far (0 to 2)
  engine::InstanceId doorblock = engine::kNoone;  // the wall across the cell door
  engine::InstanceId k = engine::kNoone, r = engine::kNoone, s = engine::kNoone;  // Dava, Ziriru, Zared
  engine::InstanceId irondoor = engine::kNoone;                                   // the party's cell door
  engine::InstanceId irondoor2 = engine::kNoone;                                  // Zared's cell door
  engine::InstanceId diamond = engine::kNoone;                                    // the guard
  engine::InstanceId rnpc = engine::kNoone;                                       // Ziriru to talk to in the cell
  double kx = 0, ky = 0, rx = 0, ry = 0;  // where Dava and Ziriru rest while they shake
  double moveamt = 0;                     // how far they shake, growing
  double remfacing = 0;                   // the player's facing, held through the escape talk

 private:
  static const scene::Scene& scene();
  static std::vector<scene::Step> arrival();
  static std::vector<scene::Step> escape();
  static std::vector<scene::Step> reunion();
  // the arrival
  void lockedIn();
  void shakeFrame();
  void awake();
  void ziriruStays();
  // the escape
  void ziriruStandsIn();
  void zaredReacts();
  void zaredsDoorOpens();
  void split();
  // the reunion
  void cellSeen();
  void partyOfThree();
};

}  // namespace korvanith

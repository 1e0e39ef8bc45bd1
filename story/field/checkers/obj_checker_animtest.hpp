#pragma once
// The checker that wears the crown, around its two fights.
//
// `type` 0 is the field scene of room_field_checkersboss: Dadodi stops the
// party, a small checker is crowned and grows into the boss, and the fight
// begins; the same object then turns into `type` 2, the aftermath, in which
// Zared leaves with Dadodi, Ziriru stays, and the party of Dava and Ziriru
// walks on into the next room.
//
// `type` 1 is the crown fall that the boss makes when its crown reaches 100,
// in either fight: the crown is blown off, the checker shrinks back, hops and
// rolls out of the battle, and the battle is won. In the castle
// (`secondtime` 1) it all goes faster and the crown is left lying there to be
// read.
#include <array>
#include <string>

#include "overworld/followers/caterpillar_markers.hpp"
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_checker_animtest : public scene::SceneObject, public CaterpillarMarkers {
  ENGINE_OBJECT(obj_checker_animtest, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  static constexpr double kFieldScene = 0, kCrownFall = 1, kAftermath = 2;

  double type = kFieldScene;
  double secondtime = 0;  // 1 in the castle's fight: the faster fall
  // `s` (Zared) and `r` (Ziriru) come from CaterpillarMarkers.
  engine::InstanceId k = engine::kNoone;  // Dava's marker
  engine::InstanceId l = engine::kNoone;  // Dadodi's marker
  std::string name;                       // the key of the pair's name line, by flag[214]
  double warnpitch = 0;                   // Dadodi's approaches so far
  double ltimer = 0;                      // frames of Dadodi's withdrawal upward
  std::array<engine::InstanceId, 3> tile{engine::kNoone, engine::kNoone, engine::kNoone};
  double ttimer = 0;  // frames of the tiles' flash
  engine::InstanceId crown = engine::kNoone;
  engine::InstanceId interactcrown = engine::kNoone;  // the readable crown of the castle
  double maxy = 0;                                    // the checker's floor while it hops
  double windsound = 0;
  double victimer = 0;  // frames since the aftermath began

  // A time or speed of the crown fall, with its value in the castle.
  double inCastle(double field, double castle) const { return secondtime == 1 ? castle : field; }

 private:
  static const scene::Scene& fieldScene();
  static const scene::Scene& aftermath();
  static const scene::Scene& crownFall();
  void walkIn();
  void approach();
  void withdrawStep();
  void setUp();
  void stepForward();
  void flashTiles();
  void crownDrops();
  void crowned();
  void growsIntoTheBoss();
  void toTheBattlePlace();
  void becomeTheAftermath();
  void partyAsMarkers();
  void handBack();
  void endTheBattle();
};

}  // namespace korvanith

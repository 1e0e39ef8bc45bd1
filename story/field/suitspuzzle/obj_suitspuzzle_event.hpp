#pragma once
// The forest room of the suit-code lock (room_forest_puzzle1): Zared and
// Dadodi wait beside the lock, spikes and a wall bar the way east. Once the
// code (spade, diamond, spade, then the swap: club, heart, club) is in, the
// spikes drop and the pair run off, come back for one last line and leave
// with their easel. `plot` is 71 from the first visit and 72 once the scene
// is over; the object is Dadodi himself once the lock is open.
#include <array>

#include "story/scene/scene.hpp"

namespace korvanith {

class obj_suitspuzzle_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_suitspuzzle_event, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  engine::InstanceId puzzle = engine::kNoone;
  engine::InstanceId easel = engine::kNoone;
  std::array<engine::InstanceId, 3> spike{engine::kNoone, engine::kNoone, engine::kNoone};
  engine::InstanceId block = engine::kNoone;
  engine::InstanceId s = engine::kNoone;                            // Zared's marker
  engine::InstanceId lnpc = engine::kNoone, snpc = engine::kNoone;  // the talking doubles of Dadodi and Zared

 private:
  static const scene::Scene& table();
  void standInDoubles();
  void opened();
  void setUpSolved();
  void runBackIn();
};

}  // namespace korvanith

#pragma once
// The robot scene of the forest clearing (room_forest_zuvivomaker), played
// once: Dava and Ziriru meet Dadodi in a mustache, an easel drops from
// above, the robot builder runs, and Zared bursts out of the bush to judge
// the robot by its strongest stat before she leaves with Dadodi. The object
// is Dadodi himself. The robot stays in `flag` 220 to 225; flag 226 marks
// the scene done, and `plot` is not changed.
#include "overworld/followers/caterpillar_markers.hpp"
#include "story/field/robot/robot_record.hpp"
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_zuvivomaker_event : public scene::SceneObject, public CaterpillarMarkers {
  ENGINE_OBJECT(obj_zuvivomaker_event, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  robot::Stars stat{};  // written by the builder when the build is confirmed
  engine::InstanceId bush = engine::kNoone;
  engine::InstanceId k = engine::kNoone;    // Dava's marker
  engine::InstanceId zir = engine::kNoone;  // Ziriru's marker
  // `s` (Zared's marker) and `r` (Ziriru's, at the end) come from CaterpillarMarkers.
  engine::InstanceId easel = engine::kNoone;
  double bush_debris = 0;
  engine::InstanceId bush_debris_obj = engine::kNoone;
  double type = robot::kNoStats, topstat = 0, topstatlevel = 0;
  double move_finished = 0;

 private:
  static const scene::Scene& table();
  void walkIn();
  void burstOut();
  void debrisRides();
  void judge();
  void handBack();
};

}  // namespace korvanith

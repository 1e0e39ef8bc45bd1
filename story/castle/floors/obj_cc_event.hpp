#pragma once
// The card castle's floor controller, placed in the castle's rooms. It has
// no scene: as its room begins it fits the room to the story (the wall
// before the elevator on the first floor until the fifth has been reached,
// the spike gates of the second and fourth floors that Durer's two trap
// rooms open, the painting chest of the fourth floor) and starts the
// castle's song, or the basement's in the rooms before the first floor,
// when none plays. On the fourth floor it watches the paintings: three
// marked in one visit bring out the chest for good.
#include <array>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_cc_event : public engine::Instance {
  ENGINE_OBJECT(obj_cc_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  engine::InstanceId elevatorblocker = engine::kNoone;
  std::array<engine::InstanceId, 2> spike{engine::kNoone, engine::kNoone};
  engine::InstanceId darksolid = engine::kNoone;
  engine::InstanceId chest = engine::kNoone;
  double bluhtotal = 0;

 private:
  void spikeGate(double x, double y, std::size_t solvedFlag);
  void makeChest();
  void startSong();
};

}  // namespace korvanith

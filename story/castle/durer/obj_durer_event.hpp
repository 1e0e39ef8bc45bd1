#pragma once
// Durer's two trap rooms (room_cc_durer1 and room_cc_durer2). Once the whole
// party has walked in, spikes rise at both exits and walls close them;
// Durer appears in a beam of light and talks (in the first room after the
// room has darkened and his voice and Ziriru's have been heard), a white
// flash sets out a block and its tile, and the party is free to push. The
// block on its tile lowers the spikes; Durer says goodbye and leaves, and
// the room's flag (217, 218) opens a spike gate of the castle's floors.
// Reading his read zone while the puzzle is open puts the block back where
// it started. A solved room shows a card guard in his place.
#include <array>
#include <vector>

#include "story/scene/scene.hpp"

namespace korvanith::scene {
struct Lines;
}  // namespace korvanith::scene

namespace korvanith {

class obj_durer_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_durer_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  std::array<engine::InstanceId, 4> spike{};
  engine::InstanceId floorwall = engine::kNoone;
  engine::InstanceId flashobj = engine::kNoone;
  double cinstancecheck = 0;
  engine::InstanceId spikewall1 = engine::kNoone, spikewall2 = engine::kNoone;
  engine::InstanceId darkfade = engine::kNoone;
  double fade = 0;
  engine::InstanceId appear = engine::kNoone;
  engine::InstanceId block = engine::kNoone;
  engine::InstanceId tile = engine::kNoone;
  engine::InstanceId interactable = engine::kNoone;
  double readseen = 0;  // the read zone's readings already answered by a reset

  // Where the block starts and where its tile lies, by room.
  struct Puzzle {
    double blockX, tileX, y;
  };
  static Puzzle puzzleOf(bool firstRoom);

 private:
  bool firstRoom() const;
  static std::vector<scene::Step> sharedSteps();
  static const scene::Scene& first();
  static const scene::Scene& second();
  static bool partyInside(scene::Context& c);
  void springTrap();
  void makeOverlay(uint32_t colour, double depth);
  void darken();
  void followersLookUp();
  void followersFree();
  void arrive();
  void brighten();
  static bool flashed(scene::Context& c);
  void setOutPuzzle();
  static bool flashGone(scene::Context& c);
  // Each frame the flash fades; once it is gone, `said` is said.
  static scene::Action fadeFlashThenSay(const scene::Lines& said);
  void openPuzzle();
  void watchReadZone();
  static bool solved(scene::Context& c);
  void lowerSpikes();
  void finish(std::size_t solvedFlag);
};

}  // namespace korvanith

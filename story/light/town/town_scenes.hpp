#pragma once
// The town's small scenes in the evening. None of them reads `plot`: their
// flags keep each to once a story where it should be.
//
//  - obj_town_shelter_event: the shelter's sound, mixed by how far down the
//    room Dava stands (the area song fades out, a deep hum fades in).
//  - obj_town_event, one controller in four rooms: the ice mascot who takes
//    off the costume, and the townsperson who calls after Dava (the middle
//    street); the police window (the south street); the graveyard's
//    overlay; the flush counter of Dorodo's bathroom. Others start its
//    scenes by writing `con` (20, 50, 60, 70).
//  - obj_rezorealley_event: Rezore notices Dava in the alley and talks, once.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_town_shelter_event : public engine::Instance {
  ENGINE_OBJECT(obj_town_shelter_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onRoomEnd() override;

  double dk = 0;             // the deep hum's playing instance
  double vol = 1, vol2 = 0;  // this frame's gains of the song and of the hum, each 0 to 1
};

// The gains of the shelter at the player's y: the song fades out from y 620
// to y 1020, the hum in from y 1100 to y 1400, each held within 0 to 1.
struct ShelterMix {
  double song = 1, hum = 0;
};
ShelterMix shelterMix(double y);

class obj_town_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_town_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}

  engine::InstanceId bnpc = engine::kNoone;          // the mascot, then Zovevidiroz
  engine::InstanceId banim = engine::kNoone;         // the mascot taking the costume off
  engine::InstanceId policewindow = engine::kNoone;  // the south street's window
  engine::InstanceId overlay = engine::kNoone;       // the graveyard's overlay
  double flush = 0;                                  // flushes in this visit
  double specflush = 0;                              // Dorodo's answer to this flush: 0 none, 1 to 3

 private:
  static const scene::Scene& town();
  void callAfterDava();
  void flushOnce();
};

class obj_rezorealley_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_rezorealley_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}

  engine::InstanceId exc = engine::kNoone;

 private:
  static const scene::Scene& alley();
};

}  // namespace korvanith

#pragma once
// The morning drive to school. Placed in the yard in front of Dava's house:
// at plot 0 or 1 Dorodo and Dava get into the car, it leaves the yard under
// a typed narration, and the controller, persistent, carries the ride on
// through the north street, the south street and the school's front, where
// the two get out and walk in; the lobby takes over from there. The ride
// changes no story state. Later the yard is ordinary and the car is a sign.
#include <array>

#include "story/scene/scene.hpp"

namespace korvanith {

class obj_carcutscene : public scene::SceneObject {
  ENGINE_OBJECT(obj_carcutscene, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onEndStep() override;
  void onAlarm(int index) override;
  void onDraw() override;

  double carcon = 0;                        // the waving check: 0 none, 1 the north street, 2 the south street
  engine::InstanceId k = engine::kNoone;    // Dava's marker at the school
  engine::InstanceId t = engine::kNoone;    // Dorodo
  engine::InstanceId c = engine::kNoone;    // the car in the yard
  engine::InstanceId car = engine::kNoone;  // the car of the town room
  double ckx = 0, cky = 0, ctx = 0, cty = 0;
  engine::InstanceId zovov = engine::kNoone, mewladad = engine::kNoone, dovide = engine::kNoone,
                     vavuvov = engine::kNoone;
  engine::InstanceId qc = engine::kNoone, reduve = engine::kNoone, bear = engine::kNoone;
  engine::InstanceId myd = engine::kNoone;
  double dhaver = 0;
  // The narration's layout, newest first: mark, left, top, longest line,
  // letter advance, line breaks, line height.
  std::array<double, 7> prevalpha{}, prevwx{}, prevwy{}, prevstringmax{}, prevhspace{}, prevlinecount{}, prevvspace{};

 private:
  static const scene::Scene& ride();
  void getIn();
  void startNarration();
  void buildNorth();
  void buildSouth();
  void arriveAtSchool();
  void getOut();
  void waves();
  void drawBackdrop();
};

}  // namespace korvanith

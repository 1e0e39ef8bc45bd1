#pragma once
// The battle display's objects that the turn creates.
//
// Stand-in: the tension bar's picture, the bouncing numbers and their
// fonts come with the battle display's own work; these keep what the turn
// relies on: the bar leaves at victory and is gone 15 frames later, and a
// number shows for a while and goes.
#include <string>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_tensionbar : public engine::Instance {
  ENGINE_OBJECT(obj_tensionbar, engine::Instance)
 public:
  void onStep() override;
  void onAlarm(int index) override;
  void onDraw() override {}

  // Slides out to the left, 10 px a frame and 0.4 faster each frame, and is
  // destroyed 15 frames later (alarm 5).
  void leave();

  double leaving = 0, leavespeed = 0;
};

// A number over an enemy or a hero; `type` 3 a green heal number, 4 the
// down word, -1 a hero's white damage; `delay` frames before it shows;
// `word` replaces the number when set; `killactive` 1 makes it leave now.
class obj_dmgwriter : public engine::Instance {
  ENGINE_OBJECT(obj_dmgwriter, engine::Instance)
 public:
  void onStep() override;
  void onDraw() override {}

  double damage = 0, type = 0, delay = 0, spec = 0, killactive = 0;
  std::string word;
  double life = 0;
};

}  // namespace korvanith

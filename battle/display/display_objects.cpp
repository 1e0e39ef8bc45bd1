/*
 * Times how the tension bar and the damage numbers go away; each destroys itself, so their creator
 * need not clean up.
 */
#include "battle/display/display_objects.hpp"

#include "engine/core/real.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_tensionbar);
ENGINE_REGISTER_OBJECT(obj_dmgwriter);

namespace {
constexpr int kAlarmGone = 5;
constexpr double kFramesToGo = 15;
constexpr double kNumberFrames = 60;
}  // namespace

void obj_tensionbar::leave() {
  leaving = 1;
  leavespeed = 10;
  alarm[kAlarmGone] = kFramesToGo;
}

void obj_tensionbar::onStep() {
  if (leaving < 0.5) return;
  // The speed grows after the move: the first step is 10 pixels, the next 10.4, and fifteen steps
  // cover 192.
  x -= leavespeed;
  leavespeed += 0.4;
}

void obj_tensionbar::onAlarm(int index) {
  if (index == kAlarmGone) destroy();
}

void obj_dmgwriter::onStep() {
  life += 1;
  // The delay extends the lifetime, so a number with a delay of 10 goes on its 70th step.
  if (life >= delay + kNumberFrames || engine::req(killactive, 1)) destroy();
}

}  // namespace korvanith

#pragma once
// One-shot effects that scenes, puzzles and battles create: a frame
// animation played on another instance, a sideways shake of an instance, and
// a sprite that plays once and goes.
#include "engine/object/instance.hpp"

namespace korvanith {

// Plays its own sprite on `target` at `framespeed` frames per step; the target
// keeps the last frame. Its creator sets `target`, the sprite and `framespeed`
// and then fires user event 0 in the same step; one that was not started dies
// on its first step, and it stops at once when the target is gone.
class obj_anim : public engine::Instance {
  ENGINE_OBJECT(obj_anim, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onUser(int index) override;  // 0: start

  engine::InstanceId target = engine::kNoone;
  double framespeed = 0;
  double frame = 0;
  double maxframe = 0;
  double done = 0;
  double active = 0;  // 0 idle, 1 starting, 2 running
};

// Shakes `target` sideways about its x at the start: the amount loses
// `shakereduct` a step and swings to the other side, first to the left, until
// it is 0, which leaves the target where it began. Started by user event 0.
class obj_shakeobj : public engine::Instance {
  ENGINE_OBJECT(obj_shakeobj, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onUser(int index) override;  // 0: start

  engine::InstanceId target = engine::kNoone;
  double shakeamt = 10;
  double shakereduct = 2;
  double nowx = 0, nowy = 0;
  double on = 1;  // the sign of the next swing, flipped before each
  double active = 0;
};

// A sprite set by its creator (explosions, hit sparks, dust orbs, a shining
// soul) that removes itself when its animation ends.
class obj_animation : public engine::Instance {
  ENGINE_OBJECT(obj_animation, engine::Instance)
 public:
  void onAnimationEnd() override;
};

}  // namespace korvanith

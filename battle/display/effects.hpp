#pragma once
// The small self-removing effects that battles and scenes use everywhere:
// fading after-images, growing after-images, the soul's outline burst and
// heal sparkles. Each is made where it shows and goes by itself.
#include "engine/object/instance.hpp"

namespace korvanith {

// A copy that loses 0.04 opacity a frame and goes below 0 (26 frames from
// full). Its creator sets sprite, frame, angle, scales, depth and motion.
class obj_afterimage : public engine::Instance {
  ENGINE_OBJECT(obj_afterimage, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
};

// A copy that grows by `xrate` and `yrate` and loses `fade` opacity a frame.
class obj_afterimage_grow : public engine::Instance {
  ENGINE_OBJECT(obj_afterimage_grow, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;

  double xrate = 0.2, yrate = 0.2, fade = 0.1;
};

// Three white heart outlines bursting from its point; gone after 10 frames.
class obj_heartburst : public engine::Instance {
  ENGINE_OBJECT(obj_heartburst, engine::Instance)
 public:
  void onDraw() override;

  double b = 0;
};

// Three heal sparkles near its point, one a frame after its creation and
// then every 3 frames; it goes after the third.
class obj_healeffect : public engine::Instance {
  ENGINE_OBJECT(obj_healeffect, engine::Instance)
 public:
  void onCreate() override;
  void onAlarm(int index) override;

  double made = 0;
};

class obj_healsparkle : public engine::Instance {
  ENGINE_OBJECT(obj_healsparkle, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
};

// An after-image of `of` as it is drawn now (sprite, frame, blend, depth,
// scales and angle), not animating; gives it.
obj_afterimage* makeAfterimage(const engine::Instance& of);

}  // namespace korvanith

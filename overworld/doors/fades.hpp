#pragma once
// The fade overlays: a sheet of colour over the whole room whose opacity
// changes by `fadespeed` each drawn frame. Doors, scenes, shops and the title
// menu fade the screen out with `obj_fadeout` (which stays, however black,
// until its room ends or its creator removes it, so a scene can hold the
// screen dark), and in with `obj_fadein` or, across a room change, with
// `obj_persistentfadein`. A creator may set `fadespeed`, `depth` and
// `image_blend` (white, 16777215) right after creating one.
#include "engine/object/instance.hpp"
#include "engine/platform/platform_kind.hpp"

namespace korvanith {

// Fades are drawn over the field and its effects, under the dialogue box.
inline constexpr double kFadeDepth = -100000;
inline constexpr double kFadeSpeed = 0.08;
// macOS presents frames more slowly, so its fade-outs run faster.
inline constexpr double kFadeSpeedMac = 0.14;
// The fade-out's step on a system.
double fadeoutSpeed(engine::OsType os);

class FadeOverlay : public engine::Instance {
 public:
  void onCreate() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;
  // Covers the room with 20 pixels to spare on each side.
  void fitToRoom();

  double fadespeed = 0;
  double length = 0;  // horizontal scale of the 4-pixel square
  double height = 0;  // vertical scale

 protected:
  // True when the overlay has faded away and removes itself.
  virtual bool goneWhenClear() const { return false; }
};

class obj_fadeout : public FadeOverlay {
  ENGINE_OBJECT(obj_fadeout, engine::Instance)
 public:
  void onCreate() override;
};

class obj_fadein : public FadeOverlay {
  ENGINE_OBJECT(obj_fadein, engine::Instance)
 public:
  void onCreate() override;

 protected:
  bool goneWhenClear() const override { return true; }
};

class obj_persistentfadein : public FadeOverlay {
  ENGINE_OBJECT(obj_persistentfadein, engine::Instance)
 public:
  void onCreate() override;
  void onRoomStart() override { fitToRoom(); }

 protected:
  bool goneWhenClear() const override { return true; }
};

}  // namespace korvanith

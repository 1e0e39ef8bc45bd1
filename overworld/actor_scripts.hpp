#pragma once
// The small scripts that actors and scenes use everywhere: depth by height,
// stand-in markers, halting, the debug switch and the facing sprites of
// four-direction characters; and the plain actor that scenes move.
#include "engine/object/instance.hpp"

namespace korvanith {

// The plain actor that scenes move, animate and destroy in place of a
// character. It has no behaviour of its own.
class obj_marker : public engine::Instance {
  ENGINE_OBJECT(obj_marker, engine::Instance)
};

// What a four-direction character shows for each facing.
struct FacingSprites {
  virtual ~FacingSprites() = default;
  engine::SpriteIndex dtsprite = engine::kNoSprite;
  engine::SpriteIndex rtsprite = engine::kNoSprite;
  engine::SpriteIndex utsprite = engine::kNoSprite;
  engine::SpriteIndex ltsprite = engine::kNoSprite;
};

// Depth 100000 - (10 y + 10 sprite height): what stands lower draws in front.
void scr_depth(engine::Instance& self);
// A marker at (x, y) showing `sprite`, not animating.
obj_marker* scr_marker(double x, double y, engine::SpriteIndex sprite);
// The same at dark-world size (scale 2).
obj_marker* scr_dark_marker(double x, double y, engine::SpriteIndex sprite);
// Stops an actor: frame 0, no animation, no speed.
void scr_halt(engine::Instance& self);
// The debug switch (the global `debug`).
bool scr_debug();
// The caller's sprite from its own `facing` (0 down, 1 right, 2 up, 3 left).
// The caller must be an interactable with FacingSprites; others are logged once.
void scr_npcdir(engine::Instance& self);

}  // namespace korvanith

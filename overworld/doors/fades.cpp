/*
 * Draws the sheets that hide the room while it changes. The base class does the creation, sizing
 * and drawing; the three kinds set their own starting opacity and step, and say whether they
 * remove themselves once clear. The opacity advances in the draw event, so an overlay fades only
 * while it is being drawn.
 */
#include "overworld/doors/fades.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/platform/platform.hpp"

namespace korvanith {

// The overlay is a 4-pixel square stretched over the room, drawn as a filled
// rectangle so that it is solid colour with or without sprite art.
constexpr double kSquare = 4;
constexpr double kMargin = 20;

double fadeoutSpeed(engine::OsType os) { return os == engine::OsType::MacOs ? kFadeSpeedMac : kFadeSpeed; }

void FadeOverlay::onCreate() {
  x = -kMargin;
  y = -kMargin;
  depth = kFadeDepth;
  image_blend = 0;
  image_speed = 0;
  fitToRoom();
}

void FadeOverlay::fitToRoom() {
  // A room 640 wide gives 170, drawn as 680 pixels from x = -20, which leaves 20 over on the right
  // too.
  length = 10 + game().room().width / 4;
  height = 10 + game().room().height / 4;
}

void FadeOverlay::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, fadespeed);
  ENGINE_FIELD(v, length);
  ENGINE_FIELD(v, height);
}

void FadeOverlay::onDraw() {
  // The stored opacity may run past 1 in a long fade-out; only the drawn value is clamped.
  image_alpha += fadespeed;
  if (engine::Graphics* g = game().graphics()) {
    const uint32_t oldColour = g->colour();
    const double oldAlpha = g->alpha();
    g->setColour(image_blend);
    g->setAlpha(engine::clamp(image_alpha, 0, 1));
    g->drawRectangle(x, y, x + kSquare * length - 1, y + kSquare * height - 1, false);
    g->setColour(oldColour);
    g->setAlpha(oldAlpha);
  }
  // From 1 in steps of 0.08, the 13th draw passes 0 and ends the overlay.
  if (goneWhenClear() && engine::rle(image_alpha, 0)) destroy();
}

void obj_fadeout::onCreate() {
  FadeOverlay::onCreate();
  image_alpha = 0;
  const engine::Platform* p = game().platform();
  fadespeed = p ? fadeoutSpeed(p->osType()) : kFadeSpeed;
}

void obj_fadein::onCreate() {
  FadeOverlay::onCreate();
  image_alpha = 1;
  fadespeed = -kFadeSpeed;
}

void obj_persistentfadein::onCreate() {
  FadeOverlay::onCreate();
  image_alpha = 1;
  fadespeed = -kFadeSpeed;
  // Without this the overlay would end with the old room and the new one would appear at once.
  persistent = true;
}

ENGINE_REGISTER_OBJECT(obj_fadeout);
ENGINE_REGISTER_OBJECT(obj_fadein);
ENGINE_REGISTER_OBJECT(obj_persistentfadein);

}  // namespace korvanith

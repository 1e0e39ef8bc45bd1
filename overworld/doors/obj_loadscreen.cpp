/*
 * Runs the load curtain as a small state machine held in `save_ready`. The step event moves the
 * state on and sets the sign of `fadespeed`; the GUI draw event applies that to the opacity, which
 * the next step tests. The load routine is one variable shared by every curtain, so it has to be
 * set before a curtain reaches full black.
 */
#include "overworld/doors/obj_loadscreen.hpp"

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/doors/fades.hpp"

namespace korvanith {
namespace {

// The static is built on first use, so a routine can be set even during program start-up.
std::function<void()>& loadRoutine() {
  static std::function<void()> routine;
  return routine;
}

}  // namespace

void setLoadRoutine(std::function<void()> routine) { loadRoutine() = std::move(routine); }

void obj_loadscreen::onCreate() {
  persistent = true;
  image_blend = 0;
  image_alpha = 0;
  image_speed = 0;
  depth = kFadeDepth;
  fitToWindow();
}

void obj_loadscreen::fitToWindow() {
  const engine::WindowSize s = game().display().size();
  // The whole size is kept and multiplied by 4 when drawn, so the sheet reaches far past the
  // window's edge.
  length = s.w;
  height = s.h;
}

void obj_loadscreen::onStep() {
  if (!loaded) return;
  // The clamp in the draw event makes full black exactly 1: twelve steps of 0.08 give 0.96 and the
  // 13th stops at 1.
  if (engine::req(save_ready, 1) && engine::req(image_alpha, 1)) {
    if (loadRoutine()) {
      loadRoutine()();
    } else {
      engine::logOnce("obj_loadscreen:noload", "obj_loadscreen: no load routine; fading back over " + game().roomName());
    }
    // Set with or without a routine, so the check below turns the fade round in this same step.
    save_ready = 2;
  }
  if (!alpha_set) {
    fadespeed = kFadeSpeed;
    alpha_set = true;
    if (engine::req(save_ready, 0)) save_ready = 1;
  }
  if (engine::req(save_ready, 2)) {
    fadespeed = -kFadeSpeed;
    save_ready = 3;
  }
}

void obj_loadscreen::onDrawGui() {
  image_alpha = engine::clamp(image_alpha + fadespeed, 0, 1);
  if (engine::Graphics* g = game().graphics(); g && engine::rgt(image_alpha, 0)) {
    const uint32_t oldColour = g->colour();
    const double oldAlpha = g->alpha();
    g->setColour(image_blend);
    g->setAlpha(image_alpha);
    // A 4-pixel square stretched by the window's size, as the fades are.
    g->drawRectangle(-20, -20, -20 + 4 * length - 1, -20 + 4 * height - 1, false);
    g->setColour(oldColour);
    g->setAlpha(oldAlpha);
  }
  // The state is tested too, because the curtain is just as clear while it still waits for the
  // menu.
  if (engine::req(image_alpha, 0) && engine::req(save_ready, 3)) destroy();
}

void obj_loadscreen::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, loaded);
  ENGINE_FIELD(v, save_ready);
  ENGINE_FIELD(v, alpha_set);
  ENGINE_FIELD(v, save_loaded);
  ENGINE_FIELD(v, fadespeed);
  ENGINE_FIELD(v, length);
  ENGINE_FIELD(v, height);
}

ENGINE_REGISTER_OBJECT(obj_loadscreen);

}  // namespace korvanith

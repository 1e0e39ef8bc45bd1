#include "battle/soul/darkener.hpp"

#include <algorithm>

#include "battle/heroes/obj_heroparent.hpp"
#include "battle/soul/bullet_box.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_darkener);
ENGINE_REGISTER_OBJECT(obj_whiteedge);

namespace {

constexpr double kDarkest = 15;
constexpr double kOverlayShare = 20;    // the overlay's alpha is darkamt / 20, at most 0.75
constexpr double kDarkenerDepth = 300;  // behind the heroes, who dim themselves

void fadeEdges(engine::World& world, double alpha) {
  world.with<obj_whiteedge>([alpha](obj_whiteedge& edge) { edge.image_alpha = alpha; });
}

}  // namespace

void obj_darkener::onCreate() {
  depth = kDarkenerDepth;
  if (game().world().count<obj_darkener>() > 1) destroy();
}

// The darkening runs as the darkener draws, so it follows the frame's
// picture: the box set shrinking here shrinks from the next step.
void obj_darkener::onDraw() {
  engine::World& world = game().world();
  if (engine::req(darken, 1)) {
    world.with<obj_heroparent>([](obj_heroparent& hero) { hero.darkify = 1; });
    darkamt = std::min(darkamt + 1, kDarkest);
    fadeEdges(world, darkamt / kDarkest);
  } else if (engine::req(darken, 0)) {
    world.with<obj_growtangle>([](obj_growtangle& box) { box.growcon = growcon::kShrinking; });
    world.with<obj_heroparent>([](obj_heroparent& hero) { hero.darkify = 0; });
    darkamt -= 1;
    fadeEdges(world, darkamt / kDarkest);
  }
  if (engine::Graphics* gfx = game().graphics()) {
    const double vx = game().room().view.x, vy = game().room().view.y;
    gfx->setColour(0);
    gfx->setAlpha(std::clamp(darkamt / kOverlayShare, 0.0, 1.0));
    gfx->drawRectangle(vx - 40, vy - 40, vx + 680, vy + 520, false);
    gfx->setAlpha(1);
  }
  if (engine::req(darken, 0) && darkamt <= 0) destroy();
}

void obj_darkener::onDestroy() { fadeEdges(game().world(), 0); }

void obj_darkener::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, darken);
  ENGINE_FIELD(v, darkamt);
}

}  // namespace korvanith

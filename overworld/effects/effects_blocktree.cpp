/*
 * Animates a tree of blocks and the pieces that fall from it. Creation picks the kind from the
 * room and the height; after that the step event runs a 48-step cycle in which one piece appears,
 * fades and is removed, while the draw event sways the parts. The shade comes from outside through
 * `darken`, and a new piece takes the tree's colour of that moment. The switch tree takes no part
 * in the cycle.
 */
#include "overworld/effects/effects_blocktree.hpp"

#include <cmath>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

namespace {
// Values of `blocktimer`. A piece gains 0.2 opacity a step from 20 on, so it is solid at 24; it
// loses 0.1 a step from 38 on, so it is clear at about 47, just before its removal at 48.
constexpr double kPieceBorn = 20, kPieceShown = 30, kPieceFades = 38, kPieceGone = 48;
constexpr double kUnseenShade = 0.8;

// White mixed towards black by o.
uint32_t shadeColour(double o) {
  // A shade of 0.8 gives 51; the same value in all three channels makes a neutral grey.
  const auto c = static_cast<uint32_t>(std::lround(255 * (1 - engine::clamp(o, 0, 1))));
  return c | (c << 8) | (c << 16);
}
}  // namespace

double blockTreeShade(double spec, double d) {
  double o = 0;
  // Kind 1 stays at 0 up to d of about 0.53 and reaches 0.7 at d = 1. Kind 2 stays at 1 up to d =
  // 0.75 and falls to 0 at d = 1.
  if (engine::req(spec, 1)) o = 1.5 * d - 0.8;
  else if (engine::req(spec, 2)) o = 4 - 4 * d;
  return engine::clamp(o, 0, 1);
}

void obj_blocktree_bg::onCreate() {
  engine::Game& g = game();
  sprite_index = g.sprites().get("spr_blocktree_parts");
  image_xscale = kDarkWorldScale;
  image_yscale = kDarkWorldScale;
  image_speed = 0;
  scr_depth(*this);
  // A random starting phase keeps neighbouring trees from swaying in step.
  siner = g.random().random(600);
  blocktimer = 0;
  if (g.roomName() == "room_forest_area5") spec = y <= 70 ? 2 : 1;
  else spec = 0;
}

void obj_blocktree_bg::darken(double d) {
  shade = blockTreeShade(spec, d);
  image_blend = shadeColour(shade);
}

void obj_blocktree_bg::onStep() {
  if (engine::req(spec, 2)) return;
  engine::Game& g = game();
  engine::World& world = g.world();
  blocktimer += 1;
  if (engine::req(blocktimer, kPieceBorn)) {
    engine::Random& r = g.random();
    const double w = spriteWidth(), h = spriteHeight();
    // The piece starts in the middle half of the width and the second quarter of the height,
    // inside the crown rather than at its edge.
    auto* p = scr_marker(x + w / 4 + r.random(w / 2), y + h / 4 + r.random(h / 4),
                         g.sprites().get("spr_blockpiece"));
    p->image_xscale = kDarkWorldScale;
    p->image_yscale = kDarkWorldScale;
    p->setHspeed(0.4 + r.random(1));
    p->setVspeed(0.7 + r.random(1.5));
    p->gravity = 0.1;
    p->gravity_direction = 0;
    p->friction = -0.1;  // it speeds up as it falls
    p->image_alpha = 0;
    p->depth = depth - 1;
    p->image_blend = image_blend;
    piece = p->id;
    // A piece of a tree this dark would never be seen.
    if (shade >= kUnseenShade) {
      p->destroy();
      piece = engine::kNoone;
    }
  }
  // The piece is found by id each time, so one that has already gone is simply passed over.
  if (engine::Instance* p = world.find(piece)) {
    if (blocktimer >= kPieceBorn && blocktimer <= kPieceShown) p->image_alpha = std::fmin(1.0, p->image_alpha + 0.2);
    if (blocktimer >= kPieceFades) p->image_alpha -= 0.1;
  }
  if (engine::rge(blocktimer, kPieceGone)) {
    if (engine::Instance* p = world.find(piece)) p->destroy();
    piece = engine::kNoone;
    blocktimer = 0;
  }
}

void obj_blocktree_bg::onDraw() {
  siner += 1;
  engine::Game& g = game();
  if (engine::req(spec, 2)) {
    g.drawSpriteExt(g.sprites().get("spr_blocktree_switch"), siner / 6, x, y, 2, 2, 0, image_blend, image_alpha);
    return;
  }
  const auto part = [&](double frame, double px, double py) {
    g.drawSpriteExt(sprite_index, frame, px, py, 2, 2, 0, image_blend, image_alpha);
  };
  // Frame 0 stands still while frame 1 moves up to 2 pixels and frame 2 up to 1. Their different
  // divisors keep the parts from moving as one; `siner / 12` repeats about every 75 draws.
  part(0, x, y);
  part(1, x + 2 * std::sin(siner / 12), y + 2 * std::cos(siner / 20));
  part(2, x + std::sin(siner / 14), y + std::cos(siner / 24));
}

void obj_blocktree_bg::onDestroy() {
  // The piece is an instance of its own, and the fading and removal above are done by the tree, so
  // it must not outlive the tree.
  if (engine::Instance* p = game().world().find(piece)) p->destroy();
}

void obj_blocktree_bg::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, spec);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, blocktimer);
  ENGINE_FIELD(v, shade);
  ENGINE_FIELD(v, piece);
}

ENGINE_REGISTER_OBJECT(obj_blocktree_bg);

}  // namespace korvanith

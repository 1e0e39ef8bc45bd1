/*
 * Keeps a walking robot on screen in step with the stored record. Creation and each step copy the
 * parts and colours out of the flags, so a change made there shows without a call to this object.
 * Drawing then advances the walk phase, has poseOf turn parts and phase into offsets, and paints
 * the pieces from back to front around (xx, yy). That point is taken from x and y once, at
 * creation; a later move has to change xx and yy.
 */
#include "story/field/robot/obj_zuvivomachine.hpp"

#include <cmath>
#include <string>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_zuvivomachine);

namespace {

using robot::kBodySlot;
using robot::kFeetSlot;
using robot::kWeaponSlot;

// Phase added per drawn frame. The feet swing on phase / 6, so a full cycle takes 2 pi x 6 / 0.8,
// about 47 frames; body and weapon bob on phase / 3, twice as fast.
constexpr double kWalkStep = 0.8;
constexpr double kDuck = 3, kFeetWithoutBackFoot = 2, kSpringFeet = 3;

const char* const kWeapons[robot::kOptions] = {"spr_zuvivoweapon_laser", "spr_zuvivoweapon_sword",
                                               "spr_zuvivoweapon_flame", "spr_zuvivoweapon_duck"};
// One entry shorter than kWeapons: the duck, option 3, has no entry here, so onDraw must rule it
// out before indexing.
const char* const kBadWeapons[robot::kOptions - 1] = {"spr_zuvivoweapon_laser_b", "spr_zuvivoweapon_sword_b",
                                                      "spr_zuvivoweapon_flame_b"};

}  // namespace

void obj_zuvivomachine::onCreate() {
  xx = x;
  yy = y;
  readRecord();
}

void obj_zuvivomachine::readRecord() {
  for (int row = 0; row < robot::kRows; ++row) {
    // The record runs weapon, body, feet but the arrays run body, weapon, feet, so row 0 fills
    // slot 1 and row 1 fills slot 0.
    const auto slot = static_cast<std::size_t>(robot::slotOfRow(row));
    part[slot] = robot::partOfRow(row);
    dcolor[slot] = robot::colourOfIndex(robot::colourOfRow(row), value);
  }
  const int grey = static_cast<int>(std::lround(255 * std::fmin(1.0, std::fmax(0.0, value))));
  basecolor = engine::colourOf(grey, grey, grey);
}

void obj_zuvivomachine::onStep() { readRecord(); }

obj_zuvivomachine::Pose obj_zuvivomachine::poseOf(const std::array<double, robot::kRows>& part, double wsiner) {
  Pose p;
  const double walkc = std::cos(wsiner / 3);
  // Negating both terms puts the back foot half a cycle from the front one. With feet 0 at phase
  // 0, the back foot is at y 19 - 1 = 18 and the front at 20 + 1 = 21.
  const double backA = -std::sin(wsiner / 6), backB = -std::cos(wsiner / 6);
  const double frontA = std::sin(wsiner / 6), frontB = std::cos(wsiner / 6);
  const double feet = part[kFeetSlot];
  if (engine::req(feet, 0)) p.backFoot = {true, 0, -11 + 2 * backA, 19 + backB};
  if (engine::req(feet, 1)) p.backFoot = {true, 1, -6 + 2 * backA, 17 + backB};
  if (engine::req(feet, kSpringFeet)) p.backFoot = {true, 4, -8 + 2 * backA, 21 + backB};
  if (part[kBodySlot] >= 0 && part[kBodySlot] < robot::kOptions) p.body = {true, part[kBodySlot], 0, walkc};
  constexpr double kWeaponX[robot::kOptions] = {-8, -10, -4, -8};
  constexpr double kWeaponY[robot::kOptions] = {6, 6, 5, 3};
  const double weapon = part[kWeaponSlot];
  if (weapon >= 0 && weapon < robot::kOptions) {
    const auto w = static_cast<std::size_t>(weapon);
    p.weapon = {true, 0, kWeaponX[w], kWeaponY[w] + 2 * walkc};
  }
  if (engine::req(feet, 0)) p.frontFoot = {true, 0, -5 + 2 * frontA, 20 + frontB};
  if (engine::req(feet, 1)) p.frontFoot = {true, 1, 2 * frontA, 18 + frontB};
  if (engine::req(feet, kFeetWithoutBackFoot)) p.frontFoot = {true, 2, -15, 18};
  if (engine::req(feet, kSpringFeet)) p.frontFoot = {true, 3, 2 * frontA, 22 + frontB};
  return p;
}

void obj_zuvivomachine::onDraw() {
  if (part[kFeetSlot] >= 0) wsiner += kWalkStep;
  // The reset follows the advance, so a robot that is not animated is posed at exactly phase 0.
  if (engine::req(animate, 0)) wsiner = 0;
  engine::Game& g = game();
  engine::Graphics* gfx = g.graphics();
  if (!gfx) return;
  const bool alternate = engine::req(bad, 1);
  const Pose pose = poseOf(part, wsiner);
  auto sprite = [&](const std::string& normal, const std::string& other) {
    return alternate ? scr_zq_get_sprite(other) : g.sprites().get(normal);
  };
  // Each piece once in the base colour, then its tint added over it.
  auto draw = [&](const Piece& piece, engine::SpriteIndex art, double scale, uint32_t tint) {
    if (!piece.drawn) return;
    for (bool add : {false, true}) {
      gfx->setBlendAdditive(add);
      g.drawSpriteExt(art, piece.frame, xx + s * piece.x, yy + s * piece.y, scale, scale, 0, add ? tint : basecolor, a);
    }
  };
  // The alternate art is drawn at half scale, while offsets still multiply by the full `s`: with s
  // at 4 the scale is 2 and the pieces keep their places.
  const double scale = alternate ? s / 2 : s;
  const engine::SpriteIndex foot = sprite("spr_zuvivofoot", "spr_zuvivofoot_b");
  draw(pose.backFoot, foot, scale, dcolor[kFeetSlot]);
  draw(pose.body, sprite("spr_zuvivobody", "spr_zuvivobody_b"), scale, dcolor[kBodySlot]);
  const double weapon = part[kWeaponSlot];
  if (weapon >= 0 && weapon < robot::kOptions) {
    const auto w = static_cast<std::size_t>(weapon);
    const bool duck = engine::req(weapon, kDuck);
    const engine::SpriteIndex art = alternate && !duck ? g.sprites().get(kBadWeapons[w]) : g.sprites().get(kWeapons[w]);
    draw(pose.weapon, art, alternate && !duck ? s / 2 : s, dcolor[kWeaponSlot]);
  }
  const bool springFront = engine::req(part[kFeetSlot], kSpringFeet);
  draw(pose.frontFoot, alternate && springFront ? g.sprites().get("spr_zuvivofoot") : foot,
       alternate && !springFront ? s / 2 : s, dcolor[kFeetSlot]);
  // The last pass leaves additive blending on, which would otherwise carry over to whatever is
  // drawn next.
  gfx->setBlendAdditive(false);
}

void obj_zuvivomachine::walkFields(engine::GlobalsVisitor& v) {
  // The tints and the base colour are left out because readRecord derives them again from the
  // flags and `value` on each step.
  ENGINE_FIELD(v, part);
  ENGINE_FIELD(v, value);
  ENGINE_FIELD(v, a);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, xx);
  ENGINE_FIELD(v, yy);
  ENGINE_FIELD(v, wsiner);
  ENGINE_FIELD(v, animate);
  ENGINE_FIELD(v, bad);
}

}  // namespace korvanith

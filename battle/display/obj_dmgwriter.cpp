/*
 * Runs one number or word from a hidden wait through a leap, two bounces and a rest to a fading
 * rise. onStep moves it and counts its time, while onDraw stretches it into shape and picks digits
 * or a word through wordFrame and colour. The numbers in a world share their leaving time: one
 * that is created or still waiting sets the `killtimer` of the others back through
 * resetNumberCounts.
 */
#include "battle/display/obj_dmgwriter.hpp"

#include <cmath>
#include <string>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_dmgwriter);

namespace {

constexpr double kLeapUp = 5, kLeapUpRandom = 2, kLeapRight = 10;
constexpr double kGrowth = 0.4, kStretchTop = 1.2;
constexpr double kShowFrames = 35, kLeaveStep = 0.08, kLeaveRise = 4;
constexpr double kBounces = 2;
constexpr double kNumberRight = 30;
constexpr double kWordMiss = 0, kWordDown = 1, kWordFull = 2, kWordUp = 3;
// Colours, 24-bit with blue in the high byte.
constexpr double kWhite = 16777215, kLightCyan = 0xFFFF80, kLightPurple = 0xFF8CE6, kLightGreen = 0x80FF80;
constexpr double kGreen = 65280, kRed = 255;

}  // namespace

void resetNumberCounts(bool keepHeals) {
  engine::Game::current().world().with<obj_dmgwriter>([keepHeals](obj_dmgwriter& n) {
    // A number already on its way out is not called back, since its `kill` stays set whatever its
    // count.
    if (keepHeals && engine::req(n.type, numbertype::kHeal)) return;
    n.killtimer = 0;
  });
}

void obj_dmgwriter::onCreate() {
  liney_ = y;
  resetNumberCounts(true);
}

void obj_dmgwriter::leap() {
  // The bounce line is taken again here because the creator may have moved the number since
  // onCreate.
  liney_ = y;
  firstleap_ = kLeapUp + game().random().random(kLeapUpRandom);
  vsp_ = -firstleap_;
  hsp_ = kLeapRight;
}

void obj_dmgwriter::onStep() {
  if (!shown()) {
    delaytimer += 1;
    // A waiting number holds back the others on every frame of its wait, heal numbers included, so
    // a staggered row leaves together.
    resetNumberCounts(false);
    if (shown()) leap();
    return;
  }
  // The speed drops by 1 after each move, so the leap carries it 10 + 9 + ... + 1 = 55 pixels to
  // the right.
  x += hsp_;
  hsp_ = std::max(0.0, hsp_ - 1);
  if (bounces < kBounces) {
    vsp_ += 1;
    y += vsp_;
    // With a leap of 5 it rises 10 pixels, passes its line on the 10th frame and starts again at
    // half speed, then lands for good 5 frames later. Once it is leaving, the line no longer holds
    // it.
    if (y > liney_ && engine::req(kill, 0)) {
      y = liney_;
      bounces += 1;
      vsp_ = bounces < kBounces ? -firstleap_ / 2 : 0;
    }
  }
  killtimer += 1;
  if (killtimer > kShowFrames || engine::truthy(killactive)) kill = 1;
  if (engine::truthy(kill)) {
    // 12 steps give 0.96 and the 13th gives 1.04, so it is destroyed on the 13th frame of leaving,
    // 52 pixels of rise later.
    leave += kLeaveStep;
    y -= kLeaveRise;
    image_alpha = 1 - leave;
    if (leave > 1) destroy();
  }
}

double obj_dmgwriter::wordFrame() const {
  // The order decides: a fallen hero reads as down whatever the damage, and a damage of 0 reads as
  // a miss even with a special message set.
  if (engine::req(type, numbertype::kDown)) return kWordDown;
  if (engine::req(damage, 0)) return kWordMiss;
  if (engine::req(specialmessage, numberword::kFull)) return kWordFull;
  if (engine::req(specialmessage, numberword::kUp)) return kWordUp;
  return -1;
}

double obj_dmgwriter::colour() const {
  // Words with their own colour come first. A miss has none and falls through to the type, so a
  // miss by hero 2 is light purple.
  const double word = wordFrame();
  if (engine::req(word, kWordDown)) return kRed;
  if (engine::req(word, kWordFull) || engine::req(word, kWordUp)) return kGreen;
  if (engine::req(type, numbertype::kByHero1)) return kLightCyan;
  if (engine::req(type, numbertype::kByHero1 + 1)) return kLightPurple;
  if (engine::req(type, numbertype::kByHero1 + 2)) return kLightGreen;
  if (engine::req(type, numbertype::kHeal)) return kGreen;
  if (engine::req(type, numbertype::kDown)) return kRed;
  return kWhite;
}

void obj_dmgwriter::onDraw() {
  if (!shown()) return;
  // The stretch is kept before it grows, so the draws use 0.2, 0.6 and 1; the next value, 1.4,
  // passes the top and is replaced by 1 before it shows. This advances per draw, not per step.
  const double s = stretch;
  if (!stretched_) {
    stretch += kGrowth;
    if (engine::rge(stretch, kStretchTop)) {
      stretch = 1;
      stretched_ = true;
    }
  }
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  // Width and height work against each other: at 0.2 it is 1.8 wide and 0.2 high. Leaving then
  // adds to the height alone.
  const double xs = 2 - s, ys = s + leave;
  const double angle = engine::truthy(spec) ? 90 : 0;
  const auto c = static_cast<uint32_t>(colour());
  const double alpha = engine::clamp(1 - leave, 0, 1);
  const double word = wordFrame();
  if (word >= 0) {
    const engine::SpriteIndex sprite = game().sprites().get("spr_battlemsg");
    const double w = game().sprites().info(sprite).width;
    // Taking off the scaled width keeps the right end at the same place as the right-aligned
    // digits while the word narrows.
    gfx->drawSpriteExt(sprite, word, x + kNumberRight - w * xs, y, xs, ys, angle, c, alpha);
    return;
  }
  const int oldFont = gfx->font();
  const int oldAlign = gfx->halign();
  gfx->setFont(static_cast<int>(global().damagefont));
  gfx->setHalign(2);
  gfx->setColour(c);
  gfx->setAlpha(alpha);
  gfx->drawTextTransformed(x + kNumberRight, y, std::to_string(static_cast<long long>(std::round(damage))), xs, ys,
                           angle);
  gfx->setAlpha(1);
  gfx->setHalign(oldAlign);
  gfx->setFont(oldFont);
}

void obj_dmgwriter::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, damage);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, delay);
  ENGINE_FIELD(v, specialmessage);
  ENGINE_FIELD(v, killtimer);
  ENGINE_FIELD(v, bounces);
}

}  // namespace korvanith

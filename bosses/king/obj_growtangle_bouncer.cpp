/*
 * Moves a spiked frame about inside four walls and puts the bullet box on it every frame.
 * onEndStep() takes it through wait, speed-up, hold and slow-down, each timed by the row that
 * bounceOf() gives for `type`, and only then carries the box and turns the frame at the walls.
 * Grazing shortens the hold. When the speed has run down, the finish event closes the box, cuts
 * the turn timer short and destroys the frame.
 */
#include <algorithm>
#include <cmath>

#include "battle/battle_state.hpp"
#include "battle/soul/bullet_box.hpp"
#include "bosses/king/king_bosses.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "overworld/camera/obj_shake.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_growtangle_bouncer);

namespace {

constexpr double kScale = 1.96;
constexpr double kDrift = 0.1;
constexpr double kSpeedUp = 0.2;
constexpr double kWallLeft = 140, kWallRight = 480, kWallBottom = 320;
constexpr double kGrazeBonus = 2, kGrazeAgainAfter = 15;
constexpr int kFinish = 2;
constexpr double kPhaseEnd = 3;
constexpr double kSpikeStep = 11, kFadeInDrawings = 10;

struct Bounce {
  double turn;  // the random turn of its first frame, either way
  double wallsIn, wait, top, hold, slowDown;
  bool diagonal;       // kept near the diagonals
  bool harmlessAtEnd;  // harmless once it finishes
};
// Type 1 alone is steered back to the diagonals and type 4 alone has a harmless finish; a type
// outside 1 to 5 takes the last row. Type 1 needs 26 steps of 0.2 to climb from 0.1 to its top
// speed of 5.2, and 13 steps of 0.4 to come down again.
Bounce bounceOf(double type) {
  if (engine::req(type, 1)) return {20, 0, 0, 5.2, 90, 0.4, true, false};
  if (engine::req(type, 2)) return {20, 50, 0, 5.2, 70, 0.5, false, false};
  if (engine::req(type, 3)) return {20, 50, 14, 4.4, 170, 0.5, false, false};
  if (engine::req(type, 4)) return {10, 50, 0, 7, 90, 0.5, false, true};
  if (engine::req(type, 5)) return {0, 30, 14, 4, 170, 0.2, false, false};
  return {0, 30, 14, 4.6, 170, 0.2, false, false};
}

// A component this fast gives 0.1 to the other, which keeps the box near
// the diagonals; a still component counts as one going up or left.
constexpr double kOffTheDiagonal = 4.2, kTowardsTheDiagonal = 0.1;
double awayFromZero(double v) { return v > 0 ? v + kTowardsTheDiagonal : v - kTowardsTheDiagonal; }
double towardsZero(double v) { return v > 0 ? v - kTowardsTheDiagonal : v + kTowardsTheDiagonal; }

}  // namespace

void obj_growtangle_bouncer::onCreate() {
  setKingBulletDefaults(*this);
  active = 1;
  sprite_index = game().sprites().find("spr_growtangle_bouncer");
  image_xscale = image_yscale = kScale;
  image_speed = 0;
  setDirection(game().random().choose({45.0, 135.0, 225.0, 315.0}));
  setSpeed(kDrift);
  if (auto* box = game().world().first<obj_growtangle>()) {
    x = box->x;
    y = box->y;
    box->megakeep = 1;
  }
  // The walls are worked out once, so they stay where they are in the room when the view shakes
  // later.
  const engine::ViewSpec& view = game().room().view;
  wallleft = view.x + kWallLeft;
  wallright = view.x + kWallRight;
  walltop = view.y;
  wallbottom = view.y + kWallBottom;
}

// Touching it hurts, and it stays.
void obj_growtangle_bouncer::onUser(int index) {
  if (index == kTouchedTheSoul) {
    hurtTheParty();
  } else if (index == kFinish) {
    // There is no thrower here to close the box or free the preview, so the frame does both before
    // it goes.
    if (bounceOf(type).harmlessAtEnd) active = 0;
    game().world().with<obj_king_body>([](obj_king_body& body) { body.active = 1; });
    game().world().with<obj_growtangle>([](obj_growtangle& box) { box.growcon = growcon::kShrinking; });
    battle().turntimer = kPhaseEnd;
    if (engine::Trace* t = engine::activeTrace()) t->emit("king_bouncer_end", {{"type", type}, {"hold", hold}});
    destroy();
  }
}

void obj_growtangle_bouncer::onEndStep() {
  const Bounce b = bounceOf(type);
  // `type` can only be set once onCreate has run, so whatever depends on it waits for this first
  // frame.
  if (engine::req(stage, 0)) {
    // The difference of two draws favours small turns: with 20, a start at 45 ends between 25 and
    // 65, mostly near 45. A turn of 0 draws nothing from the random stream.
    if (b.turn > 0) setDirection(direction() + game().random().random(b.turn) - game().random().random(b.turn));
    // With 50 the walls shrink to 190 and 430 across and 50 and 270 down, counted from the view's
    // corner.
    wallleft += b.wallsIn;
    wallright -= b.wallsIn;
    walltop += b.wallsIn;
    wallbottom -= b.wallsIn;
    stage = b.wait > 0 ? 1 : 2;
    timer = 0;
  } else if (engine::req(stage, 1)) {
    timer += 1;
    if (timer >= b.wait) stage = 2;
  } else if (engine::req(stage, 2)) {
    // The top speed is a ceiling: the last step of the speed-up stops on it.
    if (speed() < b.top)
      setSpeed(std::min(speed() + kSpeedUp, b.top));
    else
      stage = 3;
  } else if (engine::req(stage, 3)) {
    hold += 1;
    // A graze is worth two extra frames of hold, so the attack ends sooner. While `grazedat` runs
    // no further graze counts, which allows one every 15 steps at most.
    if (engine::req(grazed, 1) && grazedat < 0) {
      hold += kGrazeBonus;
      grazedat = 0;
    }
    if (hold >= b.hold) stage = 4;
  } else if (engine::req(stage, 4)) {
    setSpeed(speed() - b.slowDown);
    if (speed() <= kDrift) {
      // The event destroys the frame, so the rest of the step must not run.
      eventUser(kFinish);
      return;
    }
  }
  // The count also runs outside the hold, so a graze just before the hold starts earns nothing and
  // still delays the next one.
  if (grazedat >= 0) {
    grazedat += 1;
    if (grazedat >= kGrazeAgainAfter) {
      grazed = 0;
      grazedat = -1;
    }
  } else if (engine::req(grazed, 1) && !engine::req(stage, 3)) {
    grazedat = 0;  // a graze outside the hold only re-arms
  }
  if (b.diagonal) keepNearTheDiagonals();
  bounceOffTheWalls();
}

void obj_growtangle_bouncer::keepNearTheDiagonals() {
  double h = hspeed(), v = vspeed();
  if (std::abs(h) >= kOffTheDiagonal) {
    h = towardsZero(h);
    v = awayFromZero(v);
  }
  if (std::abs(v) >= kOffTheDiagonal) {
    v = towardsZero(v);
    h = awayFromZero(h);
  }
  setHspeed(h);
  setVspeed(v);
}

void obj_growtangle_bouncer::bounceOffTheWalls() {
  auto* box = game().world().first<obj_growtangle>();
  if (!box) return;
  box->x = x;
  box->y = y;
  const double halfW = spriteWidth() / 2, halfH = spriteHeight() / 2;
  bool bumped = false;
  // The test of the direction matters: a frame still past the wall but already heading back is not
  // turned again, which would leave it trembling there. Both axes can turn in one frame, as in a
  // corner, with one set of sounds.
  if ((x - halfW < wallleft && hspeed() < 0) || (x + halfW > wallright && hspeed() > 0)) {
    setHspeed(-hspeed());
    bumped = true;
  }
  if ((y - halfH < walltop && vspeed() < 0) || (y + halfH > wallbottom && vspeed() > 0)) {
    setVspeed(-vspeed());
    bumped = true;
  }
  if (!bumped) return;
  snd_play("snd_bounce_bump");
  snd_play("snd_bounce_bump_low");
  // A shake still running is left to finish rather than joined by a second.
  if (!game().world().exists<obj_shake>()) game().world().create<obj_shake>(0, 0);
}

void obj_growtangle_bouncer::onDraw() {
  drawSelf();
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  // Counts drawings, not steps, so the walls and spikes fade in over the first ten times they are
  // really drawn.
  drawings += 1;
  const double fade = std::min(1.0, drawings / kFadeInDrawings);
  gfx->setColour(engine::kWhite);
  gfx->setAlpha(fade);
  gfx->drawRectangle(wallleft, walltop, wallright, wallbottom, true);
  // A second outline one pixel further in makes the wall line two pixels thick.
  gfx->drawRectangle(wallleft + 1, walltop + 1, wallright - 1, wallbottom - 1, true);
  gfx->setAlpha(1);
  const engine::SpriteIndex spike = game().sprites().find("spr_bouncebox_spike");
  const double w = spriteWidth(), h = spriteHeight();
  // Each pass sets one spike on each of the four sides. The count comes from the width alone,
  // which suits a frame with equal sides: 150 wide gives 13 a side.
  const int count = static_cast<int>(std::floor(w / kSpikeStep));
  for (int i = 0; i < count; ++i) {
    const double step = kSpikeStep * i;
    gfx->drawSpriteExt(spike, 0, x - w / 2 + 3, y - h / 2 + step, 1, 1, 0, engine::kWhite, fade);
    gfx->drawSpriteExt(spike, 0, x + w / 2 - step, y - h / 2 + 3, 1, 1, 270, engine::kWhite, fade);
    gfx->drawSpriteExt(spike, 0, x - w / 2 + step, y + h / 2 - 2, 1, 1, 90, engine::kWhite, fade);
    gfx->drawSpriteExt(spike, 0, x + w / 2 - 2, y - h / 2 + step, -1, 1, 0, engine::kWhite, fade);
  }
}

void obj_growtangle_bouncer::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, stage);
  ENGINE_FIELD(v, hold);
}

}  // namespace korvanith

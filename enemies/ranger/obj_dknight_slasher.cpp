/*
 * Takes a figure through waiting, ready and throwing by the value of con, while bob moves it
 * independently. The tests in onStep are separate ifs in a fixed order, so con can pass through
 * more than one stage in a frame, and reordering them would change the throw rhythm. The time left
 * in the bullet phase limits both new throws and the bobbing.
 */
#include "enemies/ranger/obj_dknight_slasher.hpp"

#include <cmath>

#include "battle/battle_state.hpp"
#include "battle/soul/obj_heart.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_dknight_slasher);

namespace {

constexpr double kReady = 10, kThrowing = 11, kWaiting = 12;
constexpr double kBobbing = 4;
constexpr double kBobHeight = 40, kBobPeriod = 16, kEase = 0.1, kEaseFrames = 30;
constexpr double kNoThrowBelow = 15;  // frames of the bullet phase left in which no throw starts
constexpr double kFrameStep = 0.334, kReleaseFrame = 4, kLastFrame = 6;
constexpr double kWaitPerThrower = 3;
constexpr double kSwordX = 6, kSwordY = 34, kSoulCentre = 8;
constexpr double kSwordSpeed = 9, kSwordSwing = 4, kSwordPeriod = 10, kSwordSpread = 5;

}  // namespace

void obj_dknight_slasher::onCreate() {
  sprite_index = game().sprites().find("spr_dknight_slasher");
  image_xscale = image_yscale = kDarkWorldScale;
  image_index = 0;
  image_speed = 0;
  active = 0;
  starty_ = y;
}

void obj_dknight_slasher::walkFields(engine::GlobalsVisitor& v) {
  obj_bulletparent::walkFields(v);
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, movecon);
  ENGINE_FIELD(v, movesiner);
  ENGINE_FIELD(v, movefactor);
  ENGINE_FIELD(v, timer);
  ENGINE_FIELD(v, thrown);
  ENGINE_FIELD(v, throwernumber);
}

void obj_dknight_slasher::onStep() {
  // Set-up waits for the first step, when throwers made together all exist; counted in onCreate,
  // the first of three could not see the other two.
  if (!started_) {
    started_ = true;
    starty_ = y;
    throwernumber = game().world().count<obj_dknight_slasher>();
    con = kWaiting;
    movecon = kBobbing;
    timer = 0;
    thrown = 0;
    image_index = 0;
  }
  if (engine::req(movecon, kBobbing)) bob();
  // The ready step and the first throwing frame fall in one frame, and the
  // waiting starts in the last throwing frame: a throw every 20, 23 or 26
  // frames for one, two or three throwers.
  if (engine::req(con, kWaiting)) {
    timer += 1;
    if (timer >= throwernumber * kWaitPerThrower) con = kReady;
  }
  if (engine::req(con, kReady)) {
    timer = 0;
    thrown = 0;
    image_index = 0;
    // With 15 frames or fewer left it stays ready and repeats this test.
    if (battle().turntimer > kNoThrowBelow) con = kThrowing;
  }
  if (engine::req(con, kThrowing)) {
    image_index += kFrameStep;
    // At 0.334 a step the frame passes 4 on the twelfth step and 6 on the eighteenth; thrown keeps
    // the steps between from releasing more swords.
    if (engine::rge(image_index, kReleaseFrame) && engine::req(thrown, 0)) throwSword();
    if (engine::rge(image_index, kLastFrame)) {
      con = kWaiting;
      timer = 0;
    }
  }
}

void obj_dknight_slasher::bob() {
  movesiner += 1;
  const double left = battle().turntimer;
  // The swing grows to full size in ten steps and shrinks away in about ten once 30 frames are
  // left, so y leaves and rejoins starty_ without a jump.
  if (left >= kEaseFrames) movefactor = std::min(1.0, movefactor + kEase);
  y = starty_ + std::sin(movesiner / kBobPeriod) * kBobHeight * movefactor;
  if (left <= kEaseFrames) movefactor = std::max(0.0, movefactor - kEase);
}

void obj_dknight_slasher::throwSword() {
  // Set before the checks, so a throw that finds no soul uses up its cycle instead of trying again
  // each step.
  thrown = 1;
  const obj_heart* soul = game().world().first<obj_heart>();
  if (!soul) return;
  auto* sword = game().world().create<obj_regularbullet>(x + kSwordX, y + kSwordY);
  if (!sword->alive()) return;
  scr_bullet_inherit(*this, sword);
  // Comes after the inherit call, so the thrower's own inactive state cannot stay on the sword.
  sword->active = 1;
  sword->sprite_index = game().sprites().find("spr_dknight_sword");
  sword->image_xscale = sword->image_yscale = kDarkWorldScale;
  // Swings between 5 and 13; two throwers bring that to 4.25 to 11.05, three to 3.5 to 9.1.
  double speed = kSwordSpeed + kSwordSwing * std::sin(movesiner / kSwordPeriod);
  if (engine::req(throwernumber, 2)) speed *= 0.85;
  if (engine::req(throwernumber, 3)) speed *= 0.7;
  const double aim = engine::pointDirection(sword->x, sword->y, soul->x + kSoulCentre, soul->y + kSoulCentre);
  sword->motionSet(aim + game().random().randomRange(-kSwordSpread, kSwordSpread), speed);
  sword->image_angle = sword->direction();
  sword->depth = depth + 1;
}

void obj_dknight_slasher::onDestroy() {
  // The ranger may be gone by now, so the lookup is tested before use.
  if (engine::Instance* ranger = game().world().find(creator)) ranger->visible = true;
}

}  // namespace korvanith

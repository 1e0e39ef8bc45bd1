/*
 * Runs a puzzle of three eyes that switches open and close, and clears the way once all three are
 * open. A switch flips `eye` entries of the puzzle directly; `onStep` notices the full set and
 * moves `con` forward, with `onAlarm` adding 1 after each wait. Odd values 1 and 3 are those
 * waits, 2 removes the wall and 4 records the result. From 1 to 4 the global `interact` stays at
 * 1, so the alarm has to fire for the player to be released.
 */
#include "overworld/puzzles/darkeyes/obj_darkeyepuzzle.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/puzzles/puzzle_common.hpp"
#include "overworld/walls.hpp"

namespace korvanith {
namespace {

constexpr int kStepAlarm = 4;
// This wait is used twice, once before the wall goes and once before control returns.
constexpr double kStepFrames = 30;
constexpr double kEyeSpacing = 110;
constexpr double kWallX = 960, kWallY = 320, kWallYscale = 2;
constexpr double kGlassSize = 40, kGlassDepth = 950000, kSparkleDepth = 800000;
constexpr double kSparkleSpeed = 0.1;
constexpr double kPressLockout = 3;

}  // namespace

// The switch's x position decides which eyes it flips, so moving a switch in the room can change
// the puzzle. From all closed, the switch at x 650 gives 1, 1, 0 and the one at x 750 then gives
// 1, 1, 1. The same switch pressed twice in a row changes nothing.
std::array<bool, 3> darkeyes::toggledBy(double switchX) {
  if (switchX < 600) return {true, false, true};
  if (switchX < 700) return {true, true, false};
  if (switchX < 800) return {false, false, true};
  return {false, false, false};
}

void obj_darkeyepuzzle::onCreate() {
  engine::Game& g = game();
  sprite_index = g.sprites().get("spr_darkeye");
  image_speed = 0;
  // A solved puzzle returns before the sparkles and the wall are made, and only the glass is laid.
  if (engine::truthy(global().flag[flags::kDarkEyesOpen])) {
    con = darkeyes::kSolvedStep;
    eye = {1, 1, 1};
    makeGlass();
    // The switches stand after the puzzle in the room; they go at the room's start.
    return;
  }
  con = 0;
  eye = {0, 0, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    // The sparkles stand 110 px apart, at x + 30, x + 140 and x + 250, and their ids are kept for
    // removal when the puzzle opens.
    obj_marker* s = scr_dark_marker(x + 30 + kEyeSpacing * static_cast<double>(i), y + 110,
                                    g.sprites().get("spr_eyepuzzle_sparkle"));
    s->image_speed = kSparkleSpeed;
    s->depth = kSparkleDepth;
    sparkle[i] = s->id;
  }
  auto* w = g.world().create<obj_soliddark>(kWallX, kWallY);
  w->image_yscale = kWallYscale;
  wall = w->id;
}

// Lays six panes in two rows of three, at x 960, 1000 and 1040 and y 320 and 360, starting from
// the wall's own position.
void obj_darkeyepuzzle::makeGlass() {
  const engine::SpriteIndex glass = game().sprites().get("spr_eyepuzzle_glass");
  for (double row : {kWallY, kWallY + kGlassSize})
    for (int i = 0; i < 3; ++i) scr_dark_marker(kWallX + kGlassSize * i, row, glass)->depth = kGlassDepth;
}

void obj_darkeyepuzzle::removeSwitches() {
  game().world().with<obj_darkeyepuzzle_switch>([](obj_darkeyepuzzle_switch& s) { s.destroy(); });
}

void obj_darkeyepuzzle::onStep() {
  GameState& g = global();
  if (engine::req(con, darkeyes::kSolvedStep)) {
    removeSwitches();
    return;
  }
  // The eyes are compared only while `con` is 0, so the opening starts once and a later flip
  // cannot call it back.
  if (engine::req(con, 0) && engine::req(g.interact, 0) && engine::req(eye[0], 1) && engine::req(eye[1], 1) &&
      engine::req(eye[2], 1)) {
    g.interact = 1;
    con = 1;
    alarm[kStepAlarm] = kStepFrames;
  }
  if (engine::req(con, 2)) {
    makeGlass();
    // The wall is looked up by id and may already be gone, hence the null check; the sparkles
    // below are handled the same way.
    if (engine::Instance* w = game().world().find(wall)) w->destroy();
    wall = engine::kNoone;
    snd_play(kPuzzleCrashSound);
    puzzleShake();
    g.facing = kFacingRight;
    for (engine::InstanceId s : sparkle)
      if (engine::Instance* m = game().world().find(s)) m->destroy();
    removeSwitches();
    con = 3;
    alarm[kStepAlarm] = kStepFrames;
  }
  if (engine::req(con, 4)) {
    // The flag is written at the very end, so a puzzle created anew before this point starts from
    // closed eyes.
    g.flag[flags::kDarkEyesOpen] = 1;
    g.interact = 0;
    con = 5;
  }
}

void obj_darkeyepuzzle::onAlarm(int index) {
  // Any firing of this alarm moves `con` on, so it should be set only together with a waiting
  // value: 1 becomes 2, and 3 becomes 4.
  if (index == kStepAlarm) con += 1;
}

void obj_darkeyepuzzle::onDraw() {
  engine::Game& g = game();
  const engine::SpriteIndex marking = g.sprites().get("spr_eyepuzzle_marking");
  for (int i = 0; i < 3; ++i) {
    const double ex = x + kEyeSpacing * i;
    // The loop index also picks the marking's frame, so each eye has its own mark, 16 px right of
    // the eye and 60 px below its top.
    g.drawSpriteExt(marking, i, ex + 16, y + 60, 2, 2, 0, image_blend, image_alpha);
    g.drawSpriteExt(sprite_index, engine::req(eye[static_cast<std::size_t>(i)], 1) ? 1 : 0, ex, y, 2, 2, 0, image_blend,
                    image_alpha);
  }
}

void obj_darkeyepuzzle::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, eye);
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, sparkle);
  ENGINE_FIELD(v, wall);
}

void obj_darkeyepuzzle_switch::onCreate() {
  obj_interactablesolid::onCreate();
  sprite_index = game().sprites().get("spr_eyepuzzle_switch");
  image_xscale = kDarkWorldScale;
  image_yscale = kDarkWorldScale;
}

void obj_darkeyepuzzle_switch::onUser(int index) {
  if (index != 0) return;
  myinteract = 0;
  const std::array<bool, 3> toggles = darkeyes::toggledBy(x);
  // The flips go straight into the puzzle's `eye`, and its own step finds out whether all are
  // open. A switch at x 800 or beyond flips nothing but still clicks.
  game().world().with<obj_darkeyepuzzle>([&](obj_darkeyepuzzle& p) {
    for (std::size_t i = 0; i < 3; ++i)
      if (toggles[i]) p.eye[i] = engine::req(p.eye[i], 1) ? 0 : 1;
  });
  puzzleClick();
  lockPlayerConfirm(kPressLockout);
}

ENGINE_REGISTER_OBJECT(obj_darkeyepuzzle);
ENGINE_REGISTER_OBJECT(obj_darkeyepuzzle_switch);

}  // namespace korvanith

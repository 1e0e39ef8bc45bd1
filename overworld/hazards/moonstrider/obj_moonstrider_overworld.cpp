/*
 * Runs the moonstrider from noticing the player to its exit, with three states side by side:
 * `introcon` for the approach, `attackcon` for the attack cycle and `beatcon` for the defeat.
 * While it is active and there is a player, a step records the player's x, moves by it, picks the
 * side to face, advances the attack and then updates the shadow, so later parts use values of the
 * same step. Once beat() has moved `beatcon` off 0, onStep() only runs leave(), which holds
 * `interact` until the defeat has walked out of view.
 */
#include <cmath>

#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/field_kinds.hpp"
#include "overworld/hazards/field_bodies.hpp"
#include "overworld/hazards/moonstrider/moonstrider.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {
namespace {

constexpr double kDepth = 600000;
constexpr double kShadowBelow = 160, kShadowSquash = 0.25;
constexpr double kGladeX = 2200, kGladeSwitchX = 240;
// Noticing and rising.
constexpr double kNoticeReach = 200;
// Both rises come to 40 px: 2 x 20 outside the maze, 8 x 5 in it.
constexpr double kFreeRise = 2, kFreeRiseFrames = 20, kMazeRise = 8, kMazeRiseFrames = 5;
constexpr double kMazeFirstTimer = 36;
// Keeping its distance.
constexpr double kFreeFriction = 0.5, kMazeFriction = 0.7;
constexpr double kNear = 150, kFar = 250, kPush = 1;
constexpr double kMazeSlack = 20, kMazePush = 1.5;
// The attack cycle.
constexpr double kFlapEvery = 17, kWindUpAt = 42, kShootAt = 60, kEndAt = 80, kMazeRestart = 38;
constexpr double kShake = 6;
constexpr double kMuzzleSide = 17, kMuzzleBelow = 42;
constexpr double kLeadFrames = 10;
constexpr double kStarSpread = 17, kStarSpeed = 10, kStarFriction = -0.2, kStarDepth = 1000;
constexpr double kStarDamage = 15, kWholeParty = 3;
constexpr double kFacingSlack = 30;
// The defeat appears this far up and left of the moonstrider.
constexpr double kDefeatLeft = 92, kDefeatUp = 74;

enum Intro { kWaiting = 0, kNoticed = 1, kRising = 2, kEngaged = 3 };
enum Attack { kResting = -1, kFlapping = 0, kWindingUp = 1, kShooting = 2 };
enum Beat { kActive = 0, kBeaten = 1, kLeaving = 2, kDone = 3 };

void traceMoonstrider(const engine::Instance& self, const char* what, double timer) {
  if (engine::Trace* t = engine::activeTrace())
    t->emit("moonstrider",
            {{"id", static_cast<double>(self.id)}, {"what", what}, {"timer", timer}, {"x", self.x}, {"y", self.y}});
}

}  // namespace

// Averages how far the newest x lies from each of the three before it, so a steady 4 px a frame
// gives (4 + 8 + 12) / 3 = 8, twice the speed. A lead of 2 or more towards the moonstrider is
// dropped, so the volley goes straight at a player who runs at it; smaller leads and leads away
// from it are kept.
double obj_moonstrider_overworld::leadOf(const std::array<double, 6>& xs, double selfX) {
  const double l = ((xs[0] - xs[1]) + (xs[0] - xs[2]) + (xs[0] - xs[3])) / 3;
  if (engine::rge(l, 2) && selfX >= xs[0]) return 0;
  if (engine::rle(l, -2) && selfX <= xs[0]) return 0;
  return l;
}

void obj_moonstrider_overworld::onCreate() {
  engine::Game& g = game();
  setFieldBodies();
  depth = kDepth;
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  sprite_index = g.sprites().get("spr_moonstrider_attack");
  obj_marker* s = scr_marker(x, y + kShadowBelow, g.sprites().get("spr_moonstrider_wings"));
  s->image_xscale = kDarkWorldScale;
  // Squashed to a quarter of the usual height to lie flat. updateShadow() moves only its x, so it
  // stays on the ground while the moonstrider rises.
  s->image_yscale = 2 * kShadowSquash;
  s->image_blend = engine::kBlack;
  s->depth = kDepth;
  s->visible = false;
  shadow = static_cast<double>(s->id);
}

// Acts on the first step only, since `placed` is set even when no player is found. In the glade, a
// player in the right half has the moonstrider put at x 2200 and the bell at 240.
void obj_moonstrider_overworld::placeByPlayer() {
  placed = 1;
  engine::Game& g = game();
  const obj_mainchara* p = fieldPlayer();
  if (p) char_xcheck.fill(p->x);  // no lead before the player has moved
  if (g.roomName() != "room_forest_moonstrider" || !p || p->x < g.room().width / 2) return;
  x = kGladeX;
  g.world().with<obj_moonstrider_offswitch>([](obj_moonstrider_offswitch& bell) { bell.x = kGladeSwitchX; });
}

void obj_moonstrider_overworld::followPlayer(double tx, double ty) {
  obj_mainchara* p = fieldPlayer();
  const bool maze = engine::truthy(mazemode);
  if (engine::req(introcon, kWaiting)) {
    const bool noticed = maze ? ty <= y : std::fabs(tx - x) <= kNoticeReach;
    if (!noticed) return;
    introcon = kNoticed;
    attackcon = kFlapping;
    if (p) p->battlemode = 1;
    traceMoonstrider(*this, "noticed", attacktimer);
  }
  // A moonstrider that has just noticed the player falls through to here, so the rise begins in
  // the same step. `attacktimer` is held at 0 until it engages.
  if (engine::req(introcon, kNoticed) || engine::req(introcon, kRising)) {
    introcon = kRising;
    y -= maze ? kMazeRise : kFreeRise;
    attacktimer = 0;
    risetimer += 1;
    if (engine::rge(risetimer, maze ? kMazeRiseFrames : kFreeRiseFrames)) {
      introcon = kEngaged;
      friction = maze ? kMazeFriction : kFreeFriction;
      if (maze) attacktimer = kMazeFirstTimer;
      traceMoonstrider(*this, "engaged", attacktimer);
    }
    return;
  }
  if (maze) {
    if (ty < y - kMazeSlack) setVspeed(vspeed() - kMazePush);
    if (ty > y + kMazeSlack) setVspeed(vspeed() + kMazePush);
    return;
  }
  // Keeps 150 to 250 px away on the side it is already on: with the player's middle at 1000, one
  // on the right is pushed away up to 1150 and back from 1250 on. Between the two nothing pushes,
  // and friction lets the drift die.
  if (tx < x) {
    if (x <= tx + kNear) setHspeed(hspeed() + kPush);
    if (x >= tx + kFar) setHspeed(hspeed() - kPush);
  } else {
    if (x >= tx - kNear) setHspeed(hspeed() - kPush);
    if (x <= tx - kFar) setHspeed(hspeed() + kPush);
  }
}

void obj_moonstrider_overworld::removeStars() {
  for (double& star : starbullet) {
    if (engine::Instance* s = game().world().find(static_cast<engine::InstanceId>(star))) s->destroy();
    star = engine::kNoone;
  }
  shot = 0;
}

void obj_moonstrider_overworld::fireVolley(double tx, double ty) {
  const double mx = x + kMuzzleSide * xmake, my = y + kMuzzleBelow;
  // Aims ten leads ahead of the player's middle: a lead of 8 moves the target by 80 px.
  const double aim = engine::pointDirection(mx, my, tx + kLeadFrames * lead, ty);
  const double turns[] = {-kStarSpread, 0, kStarSpread};
  for (std::size_t i = 0; i < starbullet.size(); ++i) {
    auto* s = game().world().create<obj_overworldbulletparent>(mx, my, kStarDepth);
    s->sprite_index = game().sprites().get("spr_starbullet_test");
    s->image_xscale = s->image_yscale = kDarkWorldScale;
    s->damage = kStarDamage;
    s->active = 1;
    s->target = kWholeParty;
    s->motionSet(aim + turns[i], kStarSpeed);
    // Negative friction speeds the star up: from 10 it gets to 14 after 20 frames.
    s->friction = kStarFriction;
    starbullet[i] = static_cast<double>(s->id);
  }
  shot = 1;
  snd_play("snd_shot");
  if (engine::Trace* t = engine::activeTrace())
    t->emit("moonstrider_volley", {{"id", static_cast<double>(id)}, {"aim", aim}, {"lead", lead}});
}

void obj_moonstrider_overworld::attackCycle(double tx, double ty, bool engaged) {
  // The timer stands still outside battle mode, which freezes a wind-up or a shot where it is.
  if (engine::rge(attackcon, 0) && inBattleMode() && engaged) attacktimer += 1;
  if (engine::req(attackcon, kFlapping)) {
    wingtimer += 1;
    if (engine::rge(wingtimer, kFlapEvery)) {
      snd_play("snd_wing");
      wingtimer = 0;
    }
  }
  if (engine::req(attackcon, kFlapping) && engine::rge(attacktimer, kWindUpAt)) {
    attackcon = kWindingUp;
    shakefactor = kShake;
    // The last volley goes as the next is wound up, so a star lives at most 62 counted steps
    // outside the maze (60 to 80, then 0 to 42) and 24 in it (60 to 80, then 38 to 42).
    removeStars();
  }
  if (engine::req(attackcon, kWindingUp) && engine::rge(attacktimer, kShootAt)) {
    attackcon = kShooting;
    fireVolley(tx, ty);
  }
  if (engine::req(attackcon, kShooting) && engine::rge(attacktimer, kEndAt)) {
    attackcon = kFlapping;
    attacktimer = engine::truthy(mazemode) ? kMazeRestart : 0;
    siner = 0;
    wing_index = 0;
  }
}

void obj_moonstrider_overworld::updateShadow() {
  engine::Instance* s = game().world().find(static_cast<engine::InstanceId>(shadow));
  if (!s) return;
  s->visible = !engine::req(attackcon, kResting) && !engine::truthy(mazemode);
  s->x = x;
  engine::Sprites& sprites = game().sprites();
  if (engine::req(attackcon, kWindingUp) || engine::req(attackcon, kShooting)) {
    s->sprite_index = sprites.get("spr_moonstrider_attack");
    s->image_index = engine::req(attackcon, kShooting) ? 1 : 0;
    s->image_xscale = xmake;
  } else {
    s->sprite_index = sprites.get("spr_moonstrider_wings");
    s->image_index = wing_index;
    s->image_xscale = kDarkWorldScale;
  }
}

void obj_moonstrider_overworld::onStep() {
  if (!engine::truthy(placed)) placeByPlayer();
  // Comes before the player is looked up, so a beaten moonstrider can finish leaving even when
  // there is no player.
  if (!engine::req(beatcon, kActive)) {
    leave();
    return;
  }
  const obj_mainchara* p = fieldPlayer();
  if (!p) return;
  for (std::size_t i = char_xcheck.size() - 1; i > 0; --i) char_xcheck[i] = char_xcheck[i - 1];
  char_xcheck[0] = p->x;
  lead = leadOf(char_xcheck, x);
  const double tx = p->x + p->spriteWidth() / 2, ty = p->y + p->spriteHeight() / 2;
  // The attack timer starts counting on the frame after the rise.
  const bool engaged = engine::req(introcon, kEngaged);
  followPlayer(tx, ty);
  facing = tx <= x - kFacingSlack ? 0 : (tx >= x + kFacingSlack ? 2 : 1);
  // The side is held while shooting, and also while the player is within 30 px, so the picture
  // does not flip in mid-shot or flicker as the player passes beneath.
  if (!engine::req(attackcon, kShooting)) {
    if (engine::req(facing, 0)) xmake = -kDarkWorldScale;
    if (engine::req(facing, 2)) xmake = kDarkWorldScale;
  }
  attackCycle(tx, ty, engaged);
  if (engine::req(attackcon, kFlapping)) siner += 1;
  wing_index += 0.2 + std::fabs(std::sin(siner / 5)) / 8;
  // Set at the wind-up but spent only while shooting: the first shooting frame is drawn with 5,
  // and the shake is over after six steps.
  if (engine::rgt(shakefactor, 0) && engine::req(attackcon, kShooting)) shakefactor -= 1;
  updateShadow();
}

void obj_moonstrider_overworld::onDraw() {
  engine::Game& g = game();
  engine::Sprites& sprites = g.sprites();
  const double b = std::sin(siner / 5);
  const engine::SpriteIndex attack = sprites.get("spr_moonstrider_attack");
  if (engine::req(attackcon, kFlapping)) {
    g.drawSpriteExt(sprites.get("spr_moonstrider_wings"), wing_index, x, y + 4 * b, 2, 2, 0, image_blend, 1);
    g.drawSpriteExt(sprites.get("spr_moonstrider_body"), facing, x, y + 2 * b, 2, 2, 0, image_blend, 1);
  } else if (engine::req(attackcon, kShooting)) {
    engine::Random& r = g.random();
    g.drawSpriteExt(attack, 1, x + r.random(shakefactor), y + r.random(shakefactor), xmake, kDarkWorldScale, 0,
                    image_blend, 1);
  } else {
    g.drawSpriteExt(attack, 0, x, y + 4 * b, xmake, kDarkWorldScale, 0, image_blend, 1);
  }
}

void obj_moonstrider_overworld::beat() {
  if (!engine::req(beatcon, kActive)) return;
  visible = false;
  beatcon = kBeaten;
  setBattleMode(false);
  // These offsets equal those of the wings in the defeat (92, 74), so the wings appear exactly at
  // the moonstrider's origin and the body 22 px up and left of it.
  auto* d = game().world().create<obj_moonstrider_battle>(x - kDefeatLeft, y - kDefeatUp);
  // 1 is the defeat's start state, and the two files must agree on it; without it the defeat would
  // stay idle where it was made and leave() would go on waiting for it.
  d->walkcon = 1;
  dead = static_cast<double>(d->id);
  if (engine::Instance* s = game().world().find(static_cast<engine::InstanceId>(shadow))) s->destroy();
  shadow = engine::kNoone;
  removeStars();
  traceMoonstrider(*this, "beaten", attacktimer);
}

void obj_moonstrider_overworld::leave() {
  GameState& g = global();
  if (engine::req(beatcon, kBeaten)) {
    setBattleMode(false);
    // `interact` is taken only from 0, so whatever else holds it is not cut short; until then the
    // beaten moonstrider waits here.
    if (engine::req(g.interact, 0)) {
      g.interact = 1;
      beatcon = kLeaving;
    }
    return;
  }
  if (!engine::req(beatcon, kLeaving)) return;
  engine::Instance* d = game().world().find(static_cast<engine::InstanceId>(dead));
  const engine::ViewSpec& view = game().room().view;
  // A defeat that no longer exists counts as out of view, so its absence does not keep `interact`
  // held.
  if (d && d->x < view.x + view.w) return;
  if (engine::req(g.interact, 0)) return;
  if (d) d->destroy();
  g.interact = 0;
  beatcon = kDone;
  traceMoonstrider(*this, "gone", attacktimer);
  destroy();
}

void obj_moonstrider_overworld::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, mazemode);
  ENGINE_FIELD(v, introcon);
  ENGINE_FIELD(v, attackcon);
  ENGINE_FIELD(v, attacktimer);
  ENGINE_FIELD(v, wingtimer);
  ENGINE_FIELD(v, risetimer);
  ENGINE_FIELD(v, shot);
  ENGINE_FIELD(v, starbullet);
  ENGINE_FIELD(v, xmake);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, wing_index);
  ENGINE_FIELD(v, shakefactor);
  ENGINE_FIELD(v, facing);
  ENGINE_FIELD(v, beatcon);
  ENGINE_FIELD(v, dead);
  ENGINE_FIELD(v, shadow);
  ENGINE_FIELD(v, char_xcheck);
  ENGINE_FIELD(v, lead);
  ENGINE_FIELD(v, placed);
}

ENGINE_REGISTER_OBJECT(obj_moonstrider_overworld);

}  // namespace korvanith

/*
 * Fires spades and diamonds around the player on a repeating alarm while it darkens the room.
 * Creation picks a pattern by room name, switches battle mode on and arms the alarm; each alarm
 * fires the pattern once, asks periodOf() for the wait until the next and flips `side`. Drawing
 * raises the darkness to its cap and, in the rooms with a hidden layer, fades that layer in. Hero
 * 1's health eases some patterns through their period, speed or damage.
 */
#include "overworld/hazards/spademaker/obj_overworld_spademaker.hpp"

#include <algorithm>
#include <string>

#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/hazards/field_bodies.hpp"
#include "overworld/hazards/field_darkness.hpp"
#include "overworld/hazards/spades/obj_overworld_spade.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {
namespace {

constexpr int kFireAlarm = 0;
constexpr double kFirstFiring = 5;
constexpr double kHiddenLayer = 99999;
constexpr double kDarkCap = 0.6;
constexpr std::size_t kHero = 1;  // the patterns ease off as hero 1 is hurt
enum Pattern { kFalling = 0, kHomingRing = 1, kSideSpades = 2, kCrossfire = 3, kRisingRows = 4 };

// Falling spades: over a 1000 px band from 300 px behind the player, well
// above the view, drifting sideways as they fall.
constexpr double kFallBehind = 300, kFallBand = 1000, kFallAbove = 500;
constexpr double kFallGravity = 0.08, kFallSpeed = 6, kFallDrift = 0.8, kFallDamage = 18;
// The homing ring round the player's middle.
constexpr double kRingRadius = 200, kRingWidth = 40, kRingX = 10, kRingY = 40;
// Side spades: they wait at either edge and are launched two firings later.
constexpr double kSideLeftX = 80, kSideRightX = 560, kSideTop = 30, kSideBand = 420, kSideLaunch = 11;
constexpr double kSideDamage = 17, kSideSoftDamage = 13, kSideLowHp = 40;
// The diamonds of the forest chases.
constexpr double kDiamondDamage = 14, kDiamondScale = 1.5;
constexpr double kCrossAhead = 100, kCrossBand = 900, kCrossFacingLeft = 500;
constexpr double kCrossBelow = 550, kCrossAbove = 100, kCrossSpeed = 5, kCrossFriction = -0.1;
constexpr int kRowLength = 6;
constexpr double kRowX = 220, kRowGap = 20, kRowSide = 120, kRowBelow = 500, kRowsFromY = 400;
constexpr double kRowSpeed = -10, kRowFriction = -0.5;

double leaderDefence() { return global().battledf[0]; }

obj_overworld_spade* makeSpade(double x, double y, double damage) {
  auto* s = engine::Game::current().world().create<obj_overworld_spade>(x, y);
  s->damage = damage;
  return s;
}

// The diamonds of the forest chases: the defence the damage routine takes
// off again is added twice, so a hit costs 14 less that defence.
obj_overworld_spade* makeDiamond(double x, double y) {
  obj_overworld_spade* d = makeSpade(x, y, kDiamondDamage + 2 * leaderDefence());
  d->sprite_index = d->game().sprites().get("spr_diamondbullet");
  d->image_xscale = d->image_yscale = kDiamondScale;
  return d;
}

}  // namespace

double obj_overworld_spademaker::patternOf(const std::string& room) {
  if (room == "room_dark_chase2") return kSideSpades;
  if (room == "room_forest_chase1") return kCrossfire;
  if (room == "room_forest_chase2") return kRisingRows;
  return kFalling;
}

// Frames until the next firing. Side spades quicken with `intensity`, which grows by one a firing:
// 10 at 0, 8 at 40, and 5 from 100 on. Rising rows slow down as the hero is hurt: 20 at full
// health, 27.5 at half, 35 at none; a `maxhp` of 0 counts as full health, which avoids the
// division.
double obj_overworld_spademaker::periodOf(double pattern, double intensity, double hp, double maxhp) {
  switch (static_cast<int>(engine::round(pattern))) {
    case kHomingRing:
      return 10;
    case kSideSpades:
      return std::max(5.0, 10 - intensity / 20);
    case kCrossfire:
      return 7;
    case kRisingRows:
      return 20 + 15 * (engine::rgt(maxhp, 0) ? 1 - hp / maxhp : 0);
    default:
      return 5;
  }
}

void obj_overworld_spademaker::onCreate() {
  engine::Game& g = game();
  depth = kDarknessDepth;
  darkamt = 0;
  setBattleMode(true);
  alarm[kFireAlarm] = kFirstFiring;
  side = 0;
  intensity = 0;
  setFieldBodies();
  const std::string& room = g.roomName();
  homing = patternOf(room);
  if (room == "room_forest_chase1" || room == "room_forest_chase2" || room == "room_dark_chase1") {
    tiledepth = kHiddenLayer;
    setTileLayerAlpha(tiledepth, 0);
  }
}

void obj_overworld_spademaker::falling() {
  const obj_mainchara* p = fieldPlayer();
  if (!p) return;
  engine::Random& r = game().random();
  // From -300 to 700 px off the player, mirrored when facing left, so that the wide part of the
  // band stays ahead.
  double dx = -kFallBehind + r.random(kFallBand);
  if (engine::req(global().facing, kFacingLeft)) dx = -dx;
  obj_overworld_spade* s = makeSpade(p->x + dx, game().room().view.y - kFallAbove, kFallDamage);
  s->image_angle = 270;
  s->gravity = kFallGravity;
  s->setVspeed(kFallSpeed);
  s->setHspeed(-kFallDrift + r.random(2 * kFallDrift));
}

void obj_overworld_spademaker::homingRing() {
  const obj_mainchara* p = fieldPlayer();
  if (!p) return;
  engine::Random& r = game().random();
  const double radius = kRingRadius + r.random(kRingWidth), dir = r.random(360);
  game().world().create<obj_overworld_spade_homing>(p->x + kRingX + engine::lengthdirX(radius, dir),
                                                    p->y + kRingY + engine::lengthdirY(radius, dir));
}

void obj_overworld_spademaker::sideSpades() {
  const auto s = static_cast<std::size_t>(engine::truthy(side) ? 1 : 0);
  // `side` flips after each firing, so this slot holds the spade made the last time this side had
  // its turn. It may be gone by now, hence the lookup; a speed alone is enough to launch it, as
  // its direction was set when it was made.
  if (engine::Instance* waiting = game().world().find(static_cast<engine::InstanceId>(sidespade[s])))
    waiting->setSpeed(kSideLaunch);
  const double dir = s == 0 ? 0 : 180;
  const double damage = engine::rle(global().hp[kHero], kSideLowHp) ? kSideSoftDamage : kSideDamage;
  obj_overworld_spade* next = makeSpade(s == 0 ? kSideLeftX : kSideRightX,
                                        game().room().view.y + kSideTop + game().random().random(kSideBand), damage);
  next->setDirection(dir);
  next->image_angle = dir;
  sidespade[s] = static_cast<double>(next->id);
  intensity += 1;
}

void obj_overworld_spademaker::diamondCrossfire() {
  const obj_mainchara* p = fieldPlayer();
  if (!p) return;
  engine::Random& r = game().random();
  double dx = kCrossAhead + r.random(kCrossBand);
  // The start lies 100 to 1000 px to the player's right, or -400 to 500 when facing left; the
  // diamonds fly left in both cases.
  if (engine::req(global().facing, kFacingLeft)) dx -= kCrossFacingLeft;
  const double vy = game().room().view.y;
  const double y0 = r.choose({vy + kCrossBelow, vy - kCrossAbove});
  obj_overworld_spade* d = makeDiamond(p->x + dx, y0);
  d->friction = kCrossFriction;
  // From the lower half up and left, from the upper half down and left.
  const bool low = y0 >= game().room().height / 2;
  // The split is the middle of the room, not of the view: in a room 480 px high with the view at
  // 0, a start at 550 goes up and one at -100 goes down.
  d->image_angle = low ? 135 : 225;
  d->setVspeed(low ? -kCrossSpeed : kCrossSpeed);
  d->setHspeed(-kCrossSpeed);
}

void obj_overworld_spademaker::risingRows() {
  const GameState& g = global();
  const double s = engine::rgt(g.maxhp[kHero], 0) ? 1 - g.hp[kHero] / g.maxhp[kHero] : 0;
  // Rolled anew at each firing, so the flip in onAlarm() has no effect on the rows. The six
  // diamonds start at x 220 to 320 or at 340 to 440.
  side = game().random().choose({0.0, 1.0});
  const obj_mainchara* p = fieldPlayer();
  // With the player above y 400 no row is made, but the alarm keeps running, so the rows begin at
  // the first firing that finds the player low enough.
  if (!p || p->y < kRowsFromY) return;
  // The more hero 1 is hurt (s from 0 to 1), the slower the rows rise.
  for (int i = 0; i < kRowLength; ++i) {
    obj_overworld_spade* d = makeDiamond(kRowX + kRowGap * i + kRowSide * side, game().room().view.y + kRowBelow);
    // At full health a row starts at -10 and gains 0.5 a frame; at no health it starts at -7 and
    // gains 0.3.
    d->setVspeed(kRowSpeed + 3 * s);
    d->friction = kRowFriction + 0.2 * s;
    d->image_angle = 90;
  }
}

void obj_overworld_spademaker::fire() {
  switch (static_cast<int>(engine::round(homing))) {
    case kHomingRing:
      homingRing();
      break;
    case kSideSpades:
      sideSpades();
      break;
    case kCrossfire:
      diamondCrossfire();
      break;
    case kRisingRows:
      risingRows();
      break;
    default:
      falling();
      break;
  }
}

void obj_overworld_spademaker::onAlarm(int index) {
  if (index != kFireAlarm) return;
  fire();
  const GameState& g = global();
  // Worked out after fire(), so a side spade just made already counts in `intensity`: the first
  // wait is 10 - 1 / 20 = 9.95.
  alarm[kFireAlarm] = periodOf(homing, intensity, g.hp[kHero], g.maxhp[kHero]);
  if (engine::Trace* t = engine::activeTrace())
    t->emit("spademaker_fire", {{"pattern", homing}, {"side", side}, {"next", alarm[kFireAlarm]}});
  side = engine::truthy(side) ? 0 : 1;
}

void obj_overworld_spademaker::onDraw() {
  const double was = darkamt;
  // Climbs whether or not battle mode is on, and is not lowered again here.
  if (engine::rlt(darkamt, kDarkCap)) darkamt += kDarknessStep;
  // The layer is written only while the darkness still changes. It reaches full alpha once the
  // darkness passes 0.5, before the cap of 0.6.
  if (engine::rne(was, darkamt) && engine::rne(tiledepth, 0)) setTileLayerAlpha(tiledepth, 2 * darkamt);
  drawDarkRectangle(darkamt, 10, 650, 650);
}

void obj_overworld_spademaker::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, homing);
  ENGINE_FIELD(v, side);
  ENGINE_FIELD(v, sidespade);
  ENGINE_FIELD(v, intensity);
  ENGINE_FIELD(v, darkamt);
  ENGINE_FIELD(v, tiledepth);
}

ENGINE_REGISTER_OBJECT(obj_overworld_spademaker);

}  // namespace korvanith

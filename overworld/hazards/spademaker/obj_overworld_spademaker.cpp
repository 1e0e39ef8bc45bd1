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
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {
namespace {

constexpr int kFireAlarm = 0;
constexpr double kFirstFiring = 5;
constexpr double kHiddenLayer = 99999;
constexpr double kDarkCap = 0.6;
constexpr double kFacingLeft = 3;
constexpr std::size_t kHero = 1;  // the patterns ease off as hero 1 is hurt
enum Pattern { kFalling = 0, kHomingRing = 1, kSideSpades = 2, kCrossfire = 3, kRisingRows = 4 };

double leaderDefence() { return global().battledf[0]; }

obj_overworld_spade* makeSpade(double x, double y, double damage) {
  auto* s = engine::Game::current().world().create<obj_overworld_spade>(x, y);
  s->damage = damage;
  return s;
}

// The diamonds of the forest chases: the defence the damage routine takes
// off again is added twice, so a hit costs 14 less that defence.
obj_overworld_spade* makeDiamond(double x, double y) {
  obj_overworld_spade* d = makeSpade(x, y, 14 + 2 * leaderDefence());
  d->sprite_index = d->game().sprites().get("spr_diamondbullet");
  d->image_xscale = d->image_yscale = 1.5;
  return d;
}

}  // namespace

double obj_overworld_spademaker::patternOf(const std::string& room) {
  if (room == "room_dark_chase2") return kSideSpades;
  if (room == "room_forest_chase1") return kCrossfire;
  if (room == "room_forest_chase2") return kRisingRows;
  return kFalling;
}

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
  double dx = -300 + r.random(1000);
  if (engine::req(global().facing, kFacingLeft)) dx = -dx;
  obj_overworld_spade* s = makeSpade(p->x + dx, game().room().view.y - 500, 18);
  s->image_angle = 270;
  s->gravity = 0.08;
  s->setVspeed(6);
  s->setHspeed(-0.8 + r.random(1.6));
}

void obj_overworld_spademaker::homingRing() {
  const obj_mainchara* p = fieldPlayer();
  if (!p) return;
  engine::Random& r = game().random();
  const double radius = 200 + r.random(40), dir = r.random(360);
  game().world().create<obj_overworld_spade_homing>(p->x + 10 + engine::lengthdirX(radius, dir),
                                                    p->y + 40 + engine::lengthdirY(radius, dir));
}

void obj_overworld_spademaker::sideSpades() {
  const auto s = static_cast<std::size_t>(engine::truthy(side) ? 1 : 0);
  if (engine::Instance* waiting = game().world().find(static_cast<engine::InstanceId>(sidespade[s])))
    waiting->setSpeed(11);
  const double dir = s == 0 ? 0 : 180;
  const double damage = engine::rle(global().hp[kHero], 40) ? 13 : 17;
  obj_overworld_spade* next =
      makeSpade(s == 0 ? 80 : 560, game().room().view.y + 30 + game().random().random(420), damage);
  next->setDirection(dir);
  next->image_angle = dir;
  sidespade[s] = static_cast<double>(next->id);
  intensity += 1;
}

void obj_overworld_spademaker::diamondCrossfire() {
  const obj_mainchara* p = fieldPlayer();
  if (!p) return;
  engine::Random& r = game().random();
  double dx = 100 + r.random(900);
  if (engine::req(global().facing, kFacingLeft)) dx -= 500;
  const double vy = game().room().view.y;
  const double y0 = r.choose({vy + 550, vy - 100});
  obj_overworld_spade* d = makeDiamond(p->x + dx, y0);
  d->friction = -0.1;
  const bool low = y0 >= game().room().height / 2;
  d->image_angle = low ? 135 : 225;
  d->setVspeed(low ? -5 : 5);
  d->setHspeed(-5);
}

void obj_overworld_spademaker::risingRows() {
  const GameState& g = global();
  const double s = engine::rgt(g.maxhp[kHero], 0) ? 1 - g.hp[kHero] / g.maxhp[kHero] : 0;
  side = game().random().choose({0.0, 1.0});
  const obj_mainchara* p = fieldPlayer();
  if (!p || p->y < 400) return;
  for (int i = 0; i < 6; ++i) {
    obj_overworld_spade* d = makeDiamond(220 + 20 * i + 120 * side, game().room().view.y + 500);
    d->setVspeed(-10 + 3 * s);
    d->friction = -0.5 + 0.2 * s;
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
  alarm[kFireAlarm] = periodOf(homing, intensity, g.hp[kHero], g.maxhp[kHero]);
  if (engine::Trace* t = engine::activeTrace())
    t->emit("spademaker_fire", {{"pattern", homing}, {"side", side}, {"next", alarm[kFireAlarm]}});
  side = engine::truthy(side) ? 0 : 1;
}

void obj_overworld_spademaker::onDraw() {
  const double was = darkamt;
  if (engine::rlt(darkamt, kDarkCap)) darkamt += kDarknessStep;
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

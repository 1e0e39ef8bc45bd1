// The optional boss's last attack (pattern 77). A black cover falls over the
// screen while the box fades and goes and the soul drops into the whole
// view; laser scythes rain down the lanes, faster and faster, some at the
// soul's own lane; when the throws reach 29 less the grazes' share the boss
// enters through a portal, a last volley falls, then a giant scythe over a
// rumble, the screen whites out and fades back, and the turn ends 11 frames
// later.
#include <cmath>

#include "battle/battle_state.hpp"
#include "battle/patterns/pattern_objects.hpp"
#include "battle/patterns/pattern_tools.hpp"
#include "battle/patterns/patterns.hpp"
#include "battle/soul/obj_heart.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "overworld/actor_scripts.hpp"

namespace korvanith::patterns {
namespace {

namespace stage {
inline constexpr double kOpening = 0;
inline constexpr double kRain = 1;     // the cover, the box's removal, the lanes
inline constexpr double kClosing = 2;  // the last volley and the white-out
inline constexpr double kFadeBack = 3;
inline constexpr double kIdle = 4;
}  // namespace stage

constexpr double kFinaleSpeed = 10;
constexpr double kScytheY = -60;
constexpr double kLaneWidth = 90, kLanes = 5;
constexpr double kThrows = 30, kLastThrowForTheEntrance = 29;
constexpr double kFastestRank = 7;
constexpr double kNoTelling = 66;  // the portal's `type` that fires nothing
constexpr double kTurnAfterTheFinale = 11;

// The closing volley: at each listed frame, scythes at these x from the view's left.
struct Volley {
  double frame;
  std::initializer_list<double> xs;
};
const Volley kClosingVolley[] = {
    {40, {40, 580}},  {46, {130, 490}}, {52, {220, 400}},     {66, {310}},
    {80, {220, 400}}, {86, {130, 490}}, {98, {40, 580, 310}},
};

engine::Game& game() { return engine::Game::current(); }

engine::Instance* scythe(double x, double y = kScytheY) { return make(objects::kLaserScythe, x, y); }

engine::Instance* cover(double y, engine::SpriteIndex sprite, uint32_t colour, double alpha, double xscale,
                        double depth) {
  obj_marker* m = scr_dark_marker(viewX() + 320, y, sprite);
  m->image_blend = colour;
  m->image_alpha = alpha;
  m->image_xscale = xscale;
  m->image_yscale = 2;
  m->depth = depth;
  return m;
}

void open(obj_dbulletcontroller& self) {
  snd_play("snd_finale");
  self.rank = 16;
  self.throws = 0;
  self.made = 0;
  self.blackcover = cover(viewY() - 10, game().sprites().find("spr_tallpx"), 0, 0, 200, 2)->id;
  self.special = stage::kRain;
}

// One lane throw: a random lane (drawn again once when it repeats the last),
// but the 4th throw and every third after it take the soul's lane.
void throwScythe(obj_dbulletcontroller& self) {
  if (self.rank > kFastestRank) self.rank -= 1;
  self.btimer = 0;
  self.throws += 1;
  const bool aimed = self.throws >= 4 && engine::req(std::fmod(self.throws - 4, 3), 0);
  double lane = pick(static_cast<int>(kLanes));
  if (const obj_heart* s = soul(); aimed && s) {
    lane = std::floor((s->x + 8) / kLaneWidth);
  } else if (engine::req(lane, self.lastcolumn)) {
    lane = pick(static_cast<int>(kLanes));
  }
  self.lastcolumn = lane;
  scythe(viewX() + 40 + kLaneWidth * lane);
  if (engine::req(lane, 1)) scythe(viewX() + 490);
  if (engine::req(lane, 0)) scythe(viewX() + 580);
}

void rain(obj_dbulletcontroller& self) {
  const double f = self.finaletimer;
  engine::World& world = game().world();
  if (f <= 9) {
    if (engine::Instance* black = world.find(self.blackcover)) black->image_alpha += 0.1;
    if (obj_growtangle* box = bulletBox()) box->image_alpha -= 0.1;
    if (obj_heart* s = soul()) {
      s->y += 16;
      s->boundaryup = 160;
    }
  }
  if (engine::req(f, 10)) world.with<obj_battlesolid>([](obj_battlesolid& solid) { solid.destroy(); });
  if (engine::req(f, 20)) scythe(viewX() + 40);
  if (engine::req(f, 40)) scythe(viewX() + 570);
  if (f >= 60 && self.throws < kThrows && self.btimer >= self.rank) throwScythe(self);
  if (engine::req(self.special, stage::kRain) && engine::rge(self.throws, kLastThrowForTheEntrance - self.made)) {
    if (engine::Instance* portal = make(objects::kTeleport, viewX() + 320, viewY() + 100)) {
      setField(portal, "type", kNoTelling);
      portal->depth = -30;
    }
    self.special = stage::kClosing;
    self.closingtimer = 0;
  }
}

void giantScythe(obj_dbulletcontroller& self) {
  if (engine::Instance* giant = scythe(viewX() + 320, -320)) {
    giant->setVspeed(1);
    giant->gravity = 0.02;
    giant->gravity_direction = 270;
    giant->image_xscale = giant->image_yscale = 16;
    giant->image_angle = 160;
    setField(giant, "spin", 0);
    self.giantscythe = giant->id;
    self.giantx = giant->x;
  }
  self.rumble = snd_loop("snd_rumble");
  self.volume = 0;
  self.whitecover = cover(viewY() - 40, game().sprites().find("spr_tallpx"), engine::kWhite, -0.3, 400, -100)->id;
}

void closing(obj_dbulletcontroller& self) {
  const double g = self.closingtimer;
  engine::World& world = game().world();
  if (engine::req(g, 10)) snd_play(scr_zq_get_sound("snd_virer_neochaos"));
  for (const Volley& v : kClosingVolley)
    if (engine::req(g, v.frame))
      for (double x : v.xs) scythe(viewX() + x);
  if (engine::req(g, 130)) giantScythe(self);
  if (g < 131) return;
  if (engine::Instance* giant = world.find(self.giantscythe)) giant->x = self.giantx + random(8);
  engine::Instance* white = world.find(self.whitecover);
  if (!white) return;
  white->image_alpha += 0.01;
  self.volume += 0.01;
  if (white->image_alpha >= 1) {
    if (engine::Instance* black = world.find(self.blackcover)) black->destroy();
    if (engine::Instance* giant = world.find(self.giantscythe)) giant->destroy();
  }
  if (engine::rge(white->image_alpha, 1.3)) self.special = stage::kFadeBack;
}

void fadeBack(obj_dbulletcontroller& self) {
  if (obj_heart* s = soul()) {
    s->x = viewX() + 320;
    s->y = viewY() + 120;
  }
  self.volume -= 0.1;
  snd_volume(self.rumble, self.volume, 0);
  engine::Instance* white = game().world().find(self.whitecover);
  if (white) white->image_alpha -= 0.1;
  if (white && white->image_alpha > 0) return;
  snd_stop(self.rumble);
  if (white) white->destroy();
  battle().turntimer = kTurnAfterTheFinale;
  self.special = stage::kIdle;
}

}  // namespace

void finale(obj_dbulletcontroller& self) {
  battle().sp = kFinaleSpeed;
  if (obj_heart* s = soul()) s->wspeed = kFinaleSpeed;
  if (engine::req(self.special, stage::kIdle)) return;
  if (engine::req(self.special, stage::kOpening)) open(self);
  if (self.special < stage::kFadeBack) rain(self);
  if (engine::req(self.special, stage::kClosing)) {
    closing(self);
    self.closingtimer += 1;
  }
  if (engine::req(self.special, stage::kFadeBack)) fadeBack(self);
  self.finaletimer += 1;
}

}  // namespace korvanith::patterns

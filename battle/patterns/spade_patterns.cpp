// The patterns of Dadodi, Zared and the king: falling and side spades, the
// steered spades of Dadodi's later attacks, the sky chains and the fake duo
// of the forest fight.
#include <cmath>

#include "battle/battle_state.hpp"
#include "battle/patterns/pattern_objects.hpp"
#include "battle/patterns/pattern_tools.hpp"
#include "battle/patterns/patterns.hpp"
#include "battle/soul/obj_heart.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/object_registry.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/named_objects.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith::patterns {
namespace {

constexpr const char* kSpade = "spr_spadebullet";
constexpr double kDown = 270, kRight = 0, kLeft = 180;
constexpr double kWhistleFrames = 30, kCheerFrames = 30;
constexpr double kUsualBoxY = 170;  // from the view's top, where enemies put the box

engine::Game& game() { return engine::Game::current(); }

// A spade falling from (x, y): pointing down, pulled down by 0.3 a frame.
void dropSpade(obj_dbulletcontroller& self, double x, double y) {
  obj_regularbullet* spade = regularBullet(x, y, kSpade);
  if (spade) {
    spade->image_angle = kDown;
    spade->gravity = 0.3;
    spade->gravity_direction = kDown;
    spade->setVspeed(3);
    // A sideways drift between -0.6 and 0.6, so that spades from one spot spread a little.
    spade->setHspeed(-0.6 + random(1.2));
  }
  passDamageAndTarget(self, spade);
}

// Dadodi whistles on his bike for the first 30 frames of the falling spades.
void whistle(obj_dbulletcontroller& self) {
  const engine::ObjectId dadodi = engine::ObjectRegistry::get().find(objects::kDadodiOnBike);
  engine::Instance* rider = dadodi == engine::kNoObject ? nullptr : game().world().first(dadodi);
  // `made` is set before the rider is looked for, so a fight without him on the first step gets no
  // whistle later on.
  if (engine::req(self.made, 0)) {
    self.made = 1;
    if (!rider) return;
    snd_play("snd_whistle");
    // -1 stands for a rider that shows no such field; the restore below then leaves his sprite
    // alone.
    self.idlebefore = namedField(*rider, "idlesprite").value_or(-1);
    setField(rider, "idlesprite", game().sprites().find("spr_dadodibike_whistle"));
    self.whistle = kWhistleFrames;
    return;
  }
  if (self.whistle <= 0) return;
  self.whistle -= 1;
  // The rider is looked up afresh each step, so one who has gone by the 30th is passed over.
  if (self.whistle <= 0 && rider && self.idlebefore >= 0) setField(rider, "idlesprite", self.idlebefore);
}

// Pushes regular bullets sideways, away from S, as they come near its column, whichever attack
// made them. `away` is the side a bullet is already on (right when dead centre), and speed times
// `away` is its outward speed on either side. At 8 to the right with no sideways speed, 50 above
// the soul, a bullet gains 0.4 and then 0.25, and is moved 12 at once.
void steerAwayFromTheSoul() {
  const obj_heart* s = soul();
  double sx = 0, sy = 0;
  if (!s || !aimPoint(sx, sy)) return;
  game().world().with<obj_regularbullet>([&](obj_regularbullet& b) {
    const double dx = b.x - sx;
    const double away = dx >= 0 ? 1 : -1;
    const double ax = std::fabs(dx);
    if (b.y >= s->y - 240 && ax <= 30 && b.hspeed() * away < 5) b.setHspeed(b.hspeed() + 0.4 * away);
    if (b.y >= s->y - 100 && ax <= 60) {
      if (b.hspeed() * away < 2) b.setHspeed(b.hspeed() + 0.25 * away);
      // The closer the bullet, the harder the shove. `ax` was measured before the move, so a
      // bullet at 8 goes to 20 in this step and is shoved by 6 in the next if its speed is left
      // out.
      const double push = ax < 10 ? 12 : ax < 20 ? 9 : ax < 30 ? 6 : ax < 40 ? 3 : 1;
      b.x += push * away;
    }
  });
}

}  // namespace

void fallingSpades(obj_dbulletcontroller& self) {
  // Comes before the early return, so the whistle counts down on steps that drop no spade too.
  whistle(self);
  double sx = 0, sy = 0;
  if (self.btimer < 8 || !aimPoint(sx, sy)) return;
  self.btimer = 0;
  dropSpade(self, sx - 80 + random(160), viewY() - 20);
}

void sideSpades(obj_dbulletcontroller& self) {
  const obj_growtangle* box = bulletBox();
  // The box is tested first because spawnDue resets `btimer`; the other way round, a step without
  // a box would use up a spawn.
  if (box && spawnDue(self, engine::req(self.type, 23) ? 7 : 9)) {
    const bool fromTheLeft = engine::req(self.side, 0);
    obj_regularbullet* spade =
        regularBullet(viewX() + (fromTheLeft ? 80 : 560), box->top() + random(box->spriteHeight()), kSpade);
    if (spade) {
      // Starts unseen and gains 0.2 a step from the loop below, this step included, so it is
      // opaque on the fifth.
      spade->image_alpha = 0;
      launch(*spade, 5, fromTheLeft ? kRight : kLeft);
      // Negative friction speeds it up: from 5 it reaches 7 after 20 frames.
      spade->friction = -0.1;
    }
    passDamageAndTarget(self, spade);
    // Here `side` goes between 0 and 1, not 1 and -1 as for the dark clubs; anything but 0 means
    // from the right.
    self.side = fromTheLeft ? 1 : 0;
  }
  // Every regular bullet of the room fades in, not only these.
  game().world().with<obj_regularbullet>([](obj_regularbullet& b) { b.image_alpha += 0.2; });
}

void steeredSpades(obj_dbulletcontroller& self) {
  double sx = 0, sy = 0;
  // `difficulty` lengthens the wait: 0 drops a spade at a `btimer` of 5, 10 at one of 15.
  if (self.btimer >= self.difficulty + 5 && aimPoint(sx, sy)) {
    self.btimer = 0;
    dropSpade(self, sx - 80 + random(160), -20);
  }
  // Outside the test above, since falling spades need steering on steps that drop none.
  steerAwayFromTheSoul();
}

void skyChains(obj_dbulletcontroller& self) {
  if (!spawnDue(self, engine::req(self.type, 35) ? 22 : 28)) return;
  double x = 0, y = 0;
  switch (pick(4)) {
    case 0:
    case 1:
      // Two of the four picks lead here, so half the chains come from above. Taking one draw from
      // another keeps x between 20 and 620 from the view's left and favours the middle.
      x = viewX() + 320 + random(300) - random(300);
      y = -60;
      break;
    case 2:
      x = viewX() - 60;
      y = random(320);
      break;
    default:
      x = viewX() + 700;
      y = random(320);
      break;
  }
  passAll(self, make(objects::kSkyChain, x, y));
}

void fakeDuo(obj_dbulletcontroller& self) {
  engine::World& world = game().world();
  const obj_battlesolid* box = solidBox();
  const double by = box ? box->y : viewY() + kUsualBoxY;
  // The real pair belong to the bosses' layer: found by name.
  auto showReal = [](bool shown) {
    for (const char* real : {objects::kZared, objects::kDadodiOnBike})
      withNamed(real, [shown](engine::Instance& i) { i.visible = shown; });
  };
  if (engine::req(self.made, 0)) {
    self.made = 1;
    showReal(false);
    auto* bike = world.create<obj_bulletparent>(viewX() + 580, by + 160, 1);
    bike->active = 0;
    bike->sprite_index = game().sprites().find("spr_dadodibike");
    bike->image_xscale = bike->image_yscale = kDarkWorldScale;
    bike->image_speed = 0.2;
    auto* rival = world.create<obj_bulletparent>(viewX() + 530, by - 40, 0);
    rival->active = 0;
    rival->sprite_index = game().sprites().find("spr_zared_enemy_attack");
    rival->image_xscale = rival->image_yscale = kDarkWorldScale;
    rival->image_speed = 0;
    self.dadodiprop = bike->id;
    self.zaredprop = rival->id;
  }
  engine::Instance* bike = world.find(self.dadodiprop);
  engine::Instance* rival = world.find(self.zaredprop);
  if (bike) {
    // A cheer must run out before the next starts; while `inv` stays above 10 they follow one
    // another.
    if (self.cheer <= 0 && global().inv > 10) {
      snd_play("snd_whistle");
      bike->sprite_index = game().sprites().find("spr_dadodibike_cheer");
      self.cheer = kCheerFrames;
    } else if (self.cheer > 0) {
      self.cheer -= 1;
      if (self.cheer <= 0) bike->sprite_index = game().sprites().find("spr_dadodibike");
    }
  }
  // Stepped by hand, as image_speed is 0: from 0 it takes 15 steps to reach frame 5, and holds
  // there until the next throw sets it back.
  if (rival) rival->image_index = std::min(rival->image_index + 0.334, 5.0);
  const double turntimer = battle().turntimer;
  if (turntimer <= 10) {
    if (bike) bike->visible = false;
    if (rival) rival->visible = false;
    showReal(true);
  }
  if (box && turntimer > 10 && spawnDue(self, 27)) {
    if (rival) rival->image_index = 0;
    snd_play("snd_swing");
    passAll(self, make(objects::kAxe, viewX() + 540, box->y));
  }
}

}  // namespace korvanith::patterns

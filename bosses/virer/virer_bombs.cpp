// The suit bombs and the heart bomb's burst.
#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/patterns/pattern_tools.hpp"
#include "bosses/virer/virer_boss.hpp"
#include "bosses/virer/virer_bullets.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

// Drops bombs that count down as they fall and then burst by suit. A bomb's onStep picks its
// sprite, runs the count and calls burst(), after which it lives on only for a white flash.
// Bullets take their settings from the bomb through scr_bullet_inherit. A heart burst adds a link:
// the bomb passes them to a blast object, which passes them to the four hearts it steers.
ENGINE_REGISTER_OBJECT(obj_suitbomb);
ENGINE_REGISTER_OBJECT(obj_heartbomb_blast);

namespace {

constexpr double kSpade = 0, kDiamond = 1, kHeart = 2;
constexpr double kFall = 10, kStartY = -80;
constexpr double kTicksFrom = 10;
constexpr double kBurstFrames = 40;
constexpr double kViewW = 640, kViewH = 480;

engine::Game& game() { return engine::Game::current(); }

// Sets a flag and plays nothing here, so several bombs ticking in one frame leave a single 1 on
// the Virer.
void raiseOnTheVirer(double obj_virer::*signal) {
  game().world().with<obj_virer>([signal](obj_virer& v) { v.*signal = 1; });
}

obj_regularbullet* shot(const obj_bulletparent& from, const char* sprite, double speed, double dir) {
  obj_regularbullet* b = patterns::regularBullet(from.x, from.y, sprite);
  if (!b) return nullptr;
  scr_bullet_inherit(from, b);
  patterns::launch(*b, speed, dir);
  return b;
}

}  // namespace

void obj_suitbomb::onCreate() {
  active = 0;
  visible = false;
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  setVspeed(kFall);
  y = kStartY;
  type = patterns::pick(4);
  maxtimer = 20 + patterns::random(16);
}

void obj_suitbomb::walkFields(engine::GlobalsVisitor& v) {
  obj_bulletparent::walkFields(v);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, timer);
  ENGINE_FIELD(v, maxtimer);
  ENGINE_FIELD(v, explodedraw);
}

void obj_suitbomb::onStep() {
  // Waiting for the first step lets a creator change `type` after onCreate drew it at random. The
  // next test is no `else`, so the count starts in this same step.
  if (engine::req(con, 0)) {
    static constexpr const char* kSprites[] = {"spr_bomb_spade", "spr_bomb_diamond", "spr_bomb_heart", "spr_bomb_club"};
    sprite_index = game().sprites().find(kSprites[static_cast<int>(engine::clamp(type, 0, 3))]);
    visible = true;
    con = 1;
  }
  if (engine::req(con, 1)) {
    timer += 1;
    if (timer >= kTicksFrom) {
      raiseOnTheVirer(&obj_virer::beepnoise);
      // With a maxtimer of 20 the animation starts at speed 0.5 on tick 10 and reaches 1 at the
      // burst.
      image_speed = timer / maxtimer;
    }
    if (timer >= maxtimer) burst();
  } else if (engine::req(con, 2)) {
    explodedraw += 1;
    if (explodedraw >= kBurstFrames) destroy();
  }
}

void obj_suitbomb::burst() {
  setSpeed(0);
  image_speed = 0;
  // Leaving state 1 stops the count, so the bomb bursts once.
  con = 2;
  raiseOnTheVirer(&obj_virer::burstnoise);
  double sx = x, sy = y;
  const bool aim = patterns::aimPoint(sx, sy);
  // Without a point to aim at, the shots go straight down.
  const double toSoul = aim ? engine::pointDirection(x, y, sx, sy) : 270;
  if (engine::req(type, kSpade)) {
    const double start = patterns::random(360);
    for (int i = 0; i < 12; ++i) shot(*this, "spr_spadebullet", 8, start + 30 * i);
  } else if (engine::req(type, kDiamond)) {
    // One direction at three speeds: the diamonds leave together and string out into a line.
    for (double speed : {11.0, 10.0, 9.0}) shot(*this, "spr_diamondbullet", speed, toSoul);
  } else if (engine::req(type, kHeart)) {
    auto* blast = game().world().create<obj_heartbomb_blast>(x, y);
    scr_bullet_inherit(*this, blast);
  } else {
    for (double fan : {-20.0, 0.0, 20.0}) shot(*this, "spr_clubsbullet", 8, toSoul + fan);
  }
}

void obj_suitbomb::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  if (!engine::req(con, 2)) {
    drawSelf();
    return;
  }
  // Full white up to frame 5, then fading to nothing at frame 15, though the bomb itself stays
  // until frame 40.
  const double alpha = 1.5 - explodedraw / 10;
  if (alpha <= 0) return;
  const uint32_t was = gfx->colour();
  const double wasAlpha = gfx->alpha();
  gfx->setColour(engine::kWhite);
  gfx->setAlpha(std::min(alpha, 1.0));
  gfx->drawCircle(x, y, spriteWidth() / 2 + 2 * explodedraw, false);
  gfx->setColour(was);
  gfx->setAlpha(wasAlpha);
}

// ---- the heart burst

void obj_heartbomb_blast::onCreate() {
  active = 0;
  visible = false;
}

void obj_heartbomb_blast::walkFields(engine::GlobalsVisitor& v) {
  obj_bulletparent::walkFields(v);
  ENGINE_FIELD(v, pause);
  ENGINE_FIELD(v, spin);
  ENGINE_FIELD(v, ring);
}

void obj_heartbomb_blast::onStep() {
  engine::World& world = game().world();
  // The hearts wait for the first step because burst() hands the blast its settings only after
  // creating it.
  if (engine::req(made, 0)) {
    made = 1;
    for (engine::InstanceId& h : hearts) {
      obj_regularbullet* heart = patterns::regularBullet(x, y, "spr_heartbullet");
      if (!heart) continue;
      scr_bullet_inherit(*this, heart);
      h = heart->id;
    }
  }
  pause += 1;
  // Aims once, at frame 10, just as the ring reaches its full 40 pixels; it does not home
  // afterwards.
  if (engine::req(pause, 10)) {
    double sx = x, sy = y;
    if (patterns::aimPoint(sx, sy)) motionSet(engine::pointDirection(x, y, sx, sy), 7);
  }
  spin += 1;
  ring = std::min(ring + 4, 40.0);
  for (int k = 0; k < 4; ++k) {
    engine::Instance* heart = world.find(hearts[k]);
    // A lost heart leaves its quarter of the ring empty, as each angle comes from the slot number.
    if (!heart) continue;
    const double a = 3 * spin + 90 * k;
    heart->x = x + engine::lengthdirX(ring, a);
    heart->y = y + engine::lengthdirY(ring, a);
  }
  // Its hearts have gone by now (40 pixels out): it follows them.
  const double vx = game().room().view.x, vy = game().room().view.y;
  if (x < vx - kFarOutside || x > vx + kViewW + kFarOutside || y < vy - kFarOutside || y > vy + kViewH + kFarOutside)
    destroy();
}

}  // namespace korvanith

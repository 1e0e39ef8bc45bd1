/*
 * Moves the boss's body through one of four attack patterns for a turn, throwing shrapnel bullets
 * in three of them. onStep picks the pattern from leapmode, and each pattern is a small state
 * machine on jumpcon, whose numbers mean something different in each pattern. They share
 * jumptimer, amt and s_timer, so a state that counts steps relies on an earlier one having zeroed
 * its timer. leapTo starts a jump and land ends it, while the pattern itself decides when the
 * ground is reached. All four close through finish, which makes the boss enemy visible, sets the
 * turn timer to -1 and destroys this object.
 */
#include <cmath>

#include "battle/battle_state.hpp"
#include "battle/display/effects.hpp"
#include "battle/soul/bullet_box.hpp"
#include "battle/soul/obj_heart.hpp"
#include "bosses/checkers/checkers_bosses.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_checkers_leap);

namespace {

constexpr double kGrazeAgain = 10;
constexpr double kSoulCentre = 8;
// Three hops and a harmless one home.
constexpr double kFirstCrouch = 20, kLaterCrouch = 10;
// kHopFrames only sets the sideways speed. A hop ends when the body reaches the floor, not after a
// count of steps.
constexpr double kFirstHop = -17, kHop = -15, kHopFrames = 28, kHops = 3;
constexpr double kHomeHop = -15, kHomeGravity = 2, kHomeFrames = 16;
// A homeward leap counts as landed from this many pixels above the floor, and y is then snapped.
constexpr double kLandedSlack = 2;
constexpr double kAfterHome = 10;
// Two dives.
constexpr double kDiveFrames = 17, kDiveHang = 15, kDiveSpeed = 32, kDives = 2;
constexpr double kDiveHome = -17;
constexpr double kHarmlessAfter = 10, kDivesEnd = 20;
// The float.
constexpr double kFloatDrift = -4, kFloatRise = -0.12, kFloatSparkle = 20, kFloatFirstShot = 24;
constexpr double kFloatOut = 200, kFloatBack = 10, kFloatHarmless = 20, kFloatEnd = 30;
// The kicks.
constexpr double kKicks = 4, kKickFire = 3, kKickHold = 5, kKickIdle = 10, kKickNext = 20;
constexpr double kKicksHarmless = 20, kKicksEnd = 30;

constexpr const char* kCrash = "snd_roughblast_hit";
constexpr const char* kJump = "snd_toss";

}  // namespace

void obj_checkers_leap::onCreate() {
  sprite_index = game().sprites().find("spr_checkers_idle");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  damage = 100;
  grazepoints = 6;
  timepoints = 2;
  // The creation position is home: the hops, the dives and the float all snap back to it, so the
  // creator must place the body there.
  startx = x;
  starty = y;
}

void obj_checkers_leap::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, leapmode);
  ENGINE_FIELD(v, jumpcon);
  ENGINE_FIELD(v, jumptimer);
  ENGINE_FIELD(v, amt);
  ENGINE_FIELD(v, floory);
  ENGINE_FIELD(v, targetx);
  ENGINE_FIELD(v, s_timer);
  ENGINE_FIELD(v, magamt);
}

// It stands in for the boss's body: a touch hurts, and it stays.
void obj_checkers_leap::onUser(int index) {
  if (index == kTouchedTheSoul) hurtTheParty();
}

// Gives the y at which the sprite's lower edge rests on the bottom of the box. With no box the two
// heights cancel and the result is starty. It depends on the current sprite, so callers read it
// before land switches to the crouch.
double obj_checkers_leap::floorTop() const {
  const obj_growtangle* b = game().world().first<obj_growtangle>();
  const double bottom = b ? b->y + b->spriteHeight() / 2 : starty + spriteHeight();
  return bottom - spriteHeight();
}

// Gives the x that centres the sprite on the soul: a heart at 300 and a width of 100 give 300 + 8
// - 50 = 258. With no heart, the body's own x stands in.
double obj_checkers_leap::aimX() const {
  const obj_heart* h = game().world().first<obj_heart>();
  return (h ? h->x : x) + kSoulCentre - spriteWidth() / 2;
}

// The sideways speed is constant, so a target 280 pixels away over 28 frames gives 10 a step.
// floory is set to the take-off height, and a homeward leap must overwrite it after this call.
void obj_checkers_leap::leapTo(double vspeedAtStart, double gravityOf, double towardX, double frames) {
  snd_play(kJump);
  sprite_index = game().sprites().find("spr_checkers_leap");
  floory = y;
  targetx = towardX;
  setVspeed(vspeedAtStart);
  gravity = gravityOf;
  setHspeed((towardX - x) / frames);
}

// Callers snap y first and raise amt afterwards, so the trace reports the resting position and
// counts leaps from zero.
void obj_checkers_leap::land() {
  snd_play(kCrash);
  game().world().create<obj_shake>(0, 0);
  setSpeed(0);
  gravity = 0;
  sprite_index = game().sprites().find("spr_checkers_crouch");
  if (engine::Trace* t = engine::activeTrace())
    t->emit("checkers_land", {{"mode", leapmode}, {"leap", amt}, {"x", x}, {"y", y}});
}

// Each piece inherits the body's target and damage. The pointer is returned so that the caller can
// add gravity or depth.
obj_regularbullet* obj_checkers_leap::shrapnel(double px, double py, double dir, double speedOf, double scale) {
  auto* s = game().world().create<obj_regularbullet>(px, py);
  s->sprite_index = game().sprites().find("spr_checkershrapnel");
  s->image_xscale = s->image_yscale = scale;
  s->target = target;
  s->damage = damage;
  s->setDirection(dir);
  s->setSpeed(speedOf);
  return s;
}

// Runs once a step and touches every obj_regularbullet in the world, not just this body's. From
// alpha 1 a piece needs ten calls, and the callers allow eleven before finishing (steps 20 to 30,
// for example).
void obj_checkers_leap::fadeShrapnel() {
  game().world().with<obj_regularbullet>([](obj_regularbullet& b) {
    b.active = 0;
    b.image_alpha -= 0.1;
  });
}

void obj_checkers_leap::onStep() {
  // The body may be grazed again a moment after each graze.
  if (engine::req(grazed, 1)) {
    grazetimer += 1;
    if (grazetimer >= kGrazeAgain) {
      grazed = 0;
      grazetimer = 0;
    }
  }
  switch (static_cast<int>(leapmode)) {
    case 0:
      hops();
      break;
    case 1:
      dives();
      break;
    case 2:
      magnificent();
      break;
    // Any whole value other than 0, 1 or 2 runs the kicks.
    default:
      kicks();
      break;
  }
}

// jumpcon: 0 crouching, 1 in the air, 2 going home, 3 home.
void obj_checkers_leap::hops() {
  if (engine::req(jumpcon, 0)) {
    sprite_index = game().sprites().find("spr_checkers_crouch");
    jumptimer += 1;
    // The first crouch lasts 20 steps and later ones 10, including the one before going home.
    if (jumptimer < (engine::req(amt, 0) ? kFirstCrouch : kLaterCrouch)) return;
    jumptimer = 0;
    if (amt < kHops) {
      leapTo(engine::req(amt, 0) ? kFirstHop : kHop, 1, aimX(), kHopFrames);
      jumpcon = 1;
    } else {
      active = 0;
      leapTo(kHomeHop, kHomeGravity, startx, kHomeFrames);
      floory = starty;
      jumpcon = 2;
    }
  } else if (engine::req(jumpcon, 1)) {
    // The downward check keeps the body from landing on the step it takes off, while it is still
    // at floor level.
    if (vspeed() > 0 && y >= floorTop()) {
      y = floorTop();
      land();
      amt += 1;
      jumpcon = 0;
    }
  } else if (engine::req(jumpcon, 2)) {
    if (vspeed() > 0 && y >= floory - kLandedSlack) {
      x = startx;
      y = floory;
      land();
      jumpcon = 3;
    }
  } else {
    jumptimer += 1;
    if (jumptimer >= kAfterHome) finish();
  }
}

// jumpcon: 0 crouching, 1 rising, 2 hanging, 3 diving, 4 going home, 5 home.
void obj_checkers_leap::dives() {
  if (engine::req(jumpcon, 0)) {
    sprite_index = game().sprites().find("spr_checkers_crouch");
    jumptimer += 1;
    if (jumptimer < kFirstCrouch && engine::req(amt, 0)) return;
    if (jumptimer < kLaterCrouch && amt > 0) return;
    jumptimer = 0;
    if (amt < kDives) {
      // Gravity 1 uses up a launch of -17 in 17 steps, the same count that spreads the sideways
      // travel, so the body peaks over the spot where the soul was at take-off.
      leapTo(kFirstHop, 1, aimX(), kDiveFrames);
      jumpcon = 1;
    } else {
      active = 0;
      leapTo(kDiveHome, kHomeGravity, startx, kHomeFrames);
      floory = starty;
      jumpcon = 4;
    }
  } else if (engine::req(jumpcon, 1)) {
    if (vspeed() >= 0) {
      setSpeed(0);
      gravity = 0;
      snd_play("snd_chime");
      image_speed = 0.25;
      jumptimer = 0;
      jumpcon = 2;
    }
  } else if (engine::req(jumpcon, 2)) {
    jumptimer += 1;
    if (jumptimer >= kDiveHang) {
      snd_play("snd_swing");
      image_speed = 0;
      // Sideways speed and gravity were cleared at the peak, so the fall is straight down at a
      // steady 32 a step. It can overshoot the floor, hence the snap on landing.
      setVspeed(kDiveSpeed);
      jumpcon = 3;
    }
  } else if (engine::req(jumpcon, 3)) {
    auto* after = game().world().create<obj_afterimage>(x, y);
    after->sprite_index = sprite_index;
    after->image_index = image_index;
    after->image_xscale = image_xscale;
    after->image_yscale = image_yscale;
    after->image_alpha = 0.7;
    if (y >= floorTop()) {
      y = floorTop();
      land();
      const double floor = y + spriteHeight();
      const double centre = x + spriteWidth() / 2;
      engine::Random& r = game().random();
      for (int i = 0; i < 6; ++i) {
        // The speed is drawn before the direction, in that order on every compiler.
        const double speed = 6 + r.random(1);
        // The fan runs left to right from 130 down to 60 degrees in steps of 14, each lowered by
        // up to 10.
        const double direction = 130 - r.random(10) - 70.0 * i / 5;
        shrapnel(centre - 15 + 5 * i, floor, direction, speed, 1.5)->gravity = 0.25;
      }
      amt += 1;
      jumptimer = 0;
      jumpcon = 0;
    }
  } else if (engine::req(jumpcon, 4)) {
    if (vspeed() > 0 && y >= floory - kLandedSlack) {
      x = startx;
      y = floory;
      land();
      jumptimer = 0;
      jumpcon = 5;
    }
  } else {
    jumptimer += 1;
    if (jumptimer >= kHarmlessAfter) fadeShrapnel();
    if (jumptimer >= kDivesEnd) finish();
  }
}

// jumpcon: 0 the pose, 1 floating off, 2 coming back, 3 home.
void obj_checkers_leap::magnificent() {
  engine::Random& r = game().random();
  if (engine::req(jumpcon, 0)) {
    sprite_index = game().sprites().find("spr_checkers_magnificent");
    image_speed = 0.5;
    // amt serves here as a latch, so the swing sounds once.
    if (std::floor(image_index) >= 2 && engine::req(amt, 0)) {
      snd_play("snd_swing");
      amt = 1;
    }
    if (image_index >= 3.5) {
      image_speed = 0;
      image_index = 3;
      setHspeed(kFloatDrift);
      gravity = kFloatRise;
      jumpcon = 1;
    }
  } else if (engine::req(jumpcon, 1)) {
    siner += 1;
    y += 4 * std::sin(siner / 3);
    s_timer += 1;
    if (engine::req(s_timer, kFloatSparkle)) snd_play("snd_reveal");
    if (s_timer >= kFloatFirstShot) {
      // Going back to 21 rather than 0 gives a shot every three steps after the first at 24, and
      // keeps the sound at 20 from repeating.
      s_timer = 21;
      const double px = x + r.random(spriteWidth() / 2);
      const double py = y + spriteHeight() - 50;
      const obj_heart* h = game().world().first<obj_heart>();
      // The count is raised after each shot, so the seventh and thirteenth pieces are aimed at the
      // soul and the others drift down.
      if ((engine::req(magamt, 6) || engine::req(magamt, 12)) && h) {
        shrapnel(px, py, engine::pointDirection(px, py, h->x + kSoulCentre, h->y + kSoulCentre), 3, 1.5);
      } else {
        obj_regularbullet* piece = shrapnel(px, py, 270, 3, 1.5);
        piece->gravity = 0.06;
        piece->gravity_direction = 135 + r.random(180);
        piece->depth = depth + 1;
      }
      magamt += 1;
    }
    if (y < game().room().view.y - kFloatOut) {
      setSpeed(0);
      gravity = 0;
      // Starting 300 right and 100 above home at -30 and 10 a step, the body arrives home in
      // exactly the ten steps of kFloatBack.
      x = startx + 300;
      y = starty - 100;
      setHspeed(-30);
      setVspeed(10);
      jumptimer = 0;
      jumpcon = 2;
    }
  } else if (engine::req(jumpcon, 2)) {
    jumptimer += 1;
    if (jumptimer >= kFloatBack) {
      x = startx;
      y = starty;
      land();
      // This must follow land, which sets the crouch sprite.
      sprite_index = game().sprites().find("spr_checkers_idle");
      jumptimer = 0;
      jumpcon = 3;
    }
  } else {
    jumptimer += 1;
    if (jumptimer >= kFloatHarmless) fadeShrapnel();
    if (jumptimer >= kFloatEnd) finish();
  }
}

// jumpcon: 0 kicking, 1 holding, 2 done.
void obj_checkers_leap::kicks() {
  // Growth runs in every state, even while fading: a piece thrown at scale 1 reaches 1.5 after 50
  // steps.
  game().world().with<obj_regularbullet>([](obj_regularbullet& b) {
    b.image_xscale += 0.01;
    b.image_yscale += 0.01;
  });
  engine::Random& r = game().random();
  if (engine::req(jumpcon, 0)) {
    if (engine::req(jumptimer, 0)) {
      sprite_index = game().sprites().find("spr_checkers_leg");
      image_index = 0;
      image_speed = 0.5;
    }
    jumptimer += 1;
    // s_timer limits each kick to one volley, since image_index stays past the firing frame for
    // several steps. It is cleared before the next kick.
    if (engine::req(s_timer, 0) && image_index >= kKickFire) {
      snd_play("snd_roughblast_swing");
      snd_play(kCrash);
      const obj_heart* h = game().world().first<obj_heart>();
      const double px = x - 40, py = y + 100;
      const double aim = h ? engine::pointDirection(px, py, h->x + kSoulCentre, h->y + kSoulCentre) : 180;
      for (int i = 0; i < 4; ++i) {
        const double speed = 3.5 + r.random(1.8);
        // The first piece flies straight along the aim, and the others stray by up to 10, 20 and
        // 30 degrees either way.
        const double direction = aim - 10 * i + r.random(20 * i);
        shrapnel(px, py, direction, speed, 1);
      }
      s_timer = 1;
    }
    if (image_index >= kKickHold) {
      image_index = kKickHold;
      image_speed = 0;
      jumptimer = 0;
      jumpcon = 1;
    }
  } else if (engine::req(jumpcon, 1)) {
    jumptimer += 1;
    if (engine::req(jumptimer, kKickIdle)) sprite_index = game().sprites().find("spr_checkers_idle");
    if (jumptimer >= kKickNext) {
      amt += 1;
      jumptimer = 0;
      s_timer = 0;
      // The zeroed jumptimer either restarts the kick animation or begins the closing count.
      jumpcon = amt >= kKicks ? 2 : 0;
    }
  } else {
    jumptimer += 1;
    if (jumptimer >= kKicksHarmless) fadeShrapnel();
    if (jumptimer >= kKicksEnd) finish();
  }
}

void obj_checkers_leap::finish() {
  game().world().with<obj_checkers_enemy>([](obj_checkers_enemy& boss) { boss.visible = true; });
  battle().turntimer = -1;
  // The trace reads leapmode, so it comes before destroy.
  if (engine::Trace* t = engine::activeTrace()) t->emit("checkers_leap_end", {{"mode", leapmode}});
  destroy();
}

void obj_checkers_leap::onDraw() {
  // Without a graphics object nothing is drawn, and the pattern still runs.
  if (engine::Graphics* gfx = game().graphics())
    gfx->drawSpriteExt(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
}

}  // namespace korvanith

// The spade rings and the portals the Virer fires from.
#include <cmath>

#include "battle/patterns/pattern_tools.hpp"
#include "bosses/virer/virer_bullets.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_spadering);
ENGINE_REGISTER_OBJECT(obj_virer_teleport);

namespace {

// A spade starts at 26 a step. The fourteen steps after its launch each keep 87% of that, so it is
// down to about 3.7 when step 15 stops it dead.
constexpr double kRingRadius = 300, kFlyIn = 26, kSlowing = 0.87;
constexpr double kStopAt = 15, kReleaseEvery = 4, kBackAway = 3.4;
constexpr uint32_t kLightGrey = 0xC0C0C0;
constexpr double kOneDiamond = 0, kFanOfSpades = 1;  // the portals' `type`; 66 fires nothing
constexpr double kOpening = 0, kWaiting = 1, kClosing = 2;

engine::Game& game() { return engine::Game::current(); }

// Starts a shot at the firing portal's own position, passes that portal to scr_bullet_inherit as
// the source, then launches it along `dir` in degrees.
obj_collidebullet* collideShot(const obj_bulletparent& from, const char* sprite, double scale, double speed,
                               double dir) {
  auto* b = game().world().create<obj_collidebullet>(from.x, from.y);
  b->sprite_index = game().sprites().find(sprite);
  b->image_xscale = b->image_yscale = scale;
  b->active = 1;
  scr_bullet_inherit(from, b);
  patterns::launch(*b, speed, dir);
  return b;
}

}  // namespace

// ---- spade rings

void obj_spadering::onCreate() {
  active = 0;
  // The ring is an unseen controller; what shows on screen are the spades it creates on its first
  // step.
  visible = false;
  startang = patterns::random(360);
}

void obj_spadering::walkFields(engine::GlobalsVisitor& v) {
  obj_bulletparent::walkFields(v);
  ENGINE_FIELD(v, maxspade);
  ENGINE_FIELD(v, grav);
  ENGINE_FIELD(v, size);
  ENGINE_FIELD(v, special);
  ENGINE_FIELD(v, side);
  ENGINE_FIELD(v, startang);
  ENGINE_FIELD(v, t);
  ENGINE_FIELD(v, release);
  ENGINE_FIELD(v, next);
}

// `t` drives the whole ring: step 0 places the spades, steps 1 to 14 slow them and fade them in,
// step 15 halts them, and from then on they are let go in the order they were created. Spades are
// held by id and looked up each time, so one that has gone is simply passed over.
void obj_spadering::onStep() {
  engine::World& world = game().world();
  if (engine::req(t, 0)) {
    // `size` is not yet set by the creator when onCreate draws its angle, so large rings draw
    // theirs again here, from the half turn below zero.
    if (size > 1) startang = -patterns::random(180);
    for (int i = 0; i < static_cast<int>(maxspade); ++i) {
      // Eight spades stand 45 degrees apart. Side 1 negates each angle, which mirrors the ring top
      // to bottom.
      double a = 360 / maxspade * i + startang;
      if (engine::req(side, 1)) a = -a;
      // Subtracting the offset puts the spade on the far side of the centre, so launching it along
      // `a` sends it inwards.
      auto* s = world.create<obj_collidebullet>(x - engine::lengthdirX(kRingRadius, a),
                                                y - engine::lengthdirY(kRingRadius, a));
      s->sprite_index = game().sprites().find("spr_spadebullet");
      s->active = 1;
      scr_bullet_inherit(*this, s);
      s->image_alpha = 0;
      s->image_blend = kLightGrey;
      s->image_xscale = s->image_yscale = size;
      patterns::launch(*s, kFlyIn, a);
      spades.push_back(s->id);
    }
  } else if (t < kStopAt) {
    for (engine::InstanceId spade : spades)
      if (engine::Instance* s = world.find(spade)) {
        s->setSpeed(s->speed() * kSlowing);
        // Alpha starts at 0 and gains 0.1 a step, so a spade is fully opaque after ten steps,
        // before the ring halts.
        s->image_alpha += 0.1;
      }
  } else if (engine::req(t, kStopAt)) {
    for (engine::InstanceId spade : spades)
      if (engine::Instance* s = world.find(spade)) {
        s->setSpeed(0);
        s->image_alpha += 0.1;
      }
  }
  if (t >= kStopAt) {
    // With `special` 1 the count passes 4 at once and a spade goes every step. Otherwise, counting
    // from 0 at step 15, the first goes at step 18 and the others follow four steps apart.
    release += engine::req(special, 1) ? 7 : 1;
    if (release >= kReleaseEvery) {
      release = 0;
      if (next < spades.size()) {
        if (engine::Instance* s = world.find(spades[static_cast<std::size_t>(next)])) {
          // It backs away first, then its pull draws it through the centre.
          const double dir = s->image_angle;
          s->image_blend = engine::kWhite;
          s->gravity = grav;
          s->gravity_direction = dir;
          s->motionSet(dir + 180, kBackAway);
        }
        // The turn is used up even when the spade is gone, so a missing one leaves a gap in the
        // rhythm and cannot stall the ring.
        next += 1;
      }
      // The ring ends in the same step as its last release; the spades are instances of their own
      // and fly on.
      if (next >= spades.size()) destroy();
    }
  }
  t += 1;
}

// ---- portals

void obj_virer_teleport::onCreate() {
  damage = 100;
  grazepoints = 4;
  timepoints = 2;
  active = 0;
  image_speed = 0;
  image_xscale = 0;
  image_yscale = 2;
  sprite_index = game().sprites().find("spr_virer_teleport");
}

void obj_virer_teleport::walkFields(engine::GlobalsVisitor& v) {
  obj_bulletparent::walkFields(v);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, timer);
  ENGINE_FIELD(v, sndcon);
}

void obj_virer_teleport::onStep() {
  if (engine::req(con, kOpening)) {
    if (engine::req(timer, 0)) {
      if (x < game().room().view.x + 320) sprite_index = game().sprites().find("spr_virer_teleport_r");
      snd_stop("snd_virer_portal");
      snd_play("snd_virer_portal");
    }
    timer += 1;
    image_index = 0;
    // The width grows by 0.4 a step and is capped at 2, so opening takes five steps.
    image_xscale = std::min(image_xscale + 0.4, 2.0);
    if (image_xscale >= 2) {
      con = kWaiting;
      timer = 0;
    }
  } else if (engine::req(con, kWaiting)) {
    timer += 1;
    // The timer restarts on entering this state: the shot comes on its eighth step and closing
    // begins on its eighteenth.
    if (engine::req(timer, 8)) {
      image_index = 1;
      fire();
    }
    if (engine::req(timer, 18)) {
      con = kClosing;
      snd_stop("snd_virer_portal");
      snd_play("snd_virer_portal");
    }
  } else if (engine::req(con, kClosing)) {
    image_xscale -= 0.4;
    image_yscale += 0.2;
    // Five steps of 0.4 may leave a tiny rounding remainder instead of an exact 0, hence the small
    // tolerance.
    if (image_xscale <= 1e-9) destroy();
  }
}

void obj_virer_teleport::fire() {
  // Other types leave before the sound, so such a portal opens and closes silently as far as shots
  // go.
  if (!engine::req(type, kOneDiamond) && !engine::req(type, kFanOfSpades)) return;
  snd_play("snd_shot");
  double sx = 0, sy = 0;
  if (!patterns::aimPoint(sx, sy)) return;
  // The portals aim at the soul's corner + (10, 10), a little past its centre.
  const double aim = engine::pointDirection(x, y, sx + 2, sy + 2);
  if (engine::req(type, kOneDiamond)) {
    collideShot(*this, "spr_diamondbullet", 0.7, 8, aim);
    return;
  }
  // Spades leave at -36, -18, 0, 18 and 36 degrees from the aim, so the middle one heads straight
  // for the aimed point.
  for (int k = 0; k < 5; ++k) collideShot(*this, "spr_spadebullet", 0.4, 4.5, aim - 36 + 18 * k);
}

}  // namespace korvanith

/*
 * Runs a throw aimed with two button presses, flown under gravity and scored against two targets.
 * The aiming object sweeps an angle, then a power, and its draw step also decides when the second
 * press may count. release() hands angle, power and gravity to a new projectile, which scores at
 * most one hit, leaves the screen and runs back in from the left. That return ends the act:
 * comeHome() sets the boss's `actcon` and removes the targets and the aiming object.
 */
#include "bosses/checkers/throw_minigame.hpp"

#include <cmath>

#include "battle/display/battle_text.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "bosses/checkers/checkers_bosses.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_names.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_throwtarget);
ENGINE_REGISTER_OBJECT(obj_throwziriru);
ENGINE_REGISTER_OBJECT(obj_ziriruthrown);

namespace {

constexpr double kCrownPoints = 35, kBodyPoints = 20;
constexpr double kCrownPush = 10, kBodyPush = 8, kPushMost = 40, kSlideBack = 2;
constexpr double kAngleTop = 30, kAngleBottom = -15;
constexpr double kReadyToThrow = 0.9;
constexpr double kPreviewStep = 0.125;
constexpr double kMenuButton = 6;  // the input name of the menu button
constexpr double kRunHome = 20;
// Colours are 24-bit with blue high; the preview is half-way between blue and white.
constexpr uint32_t kPreviewBlue = 0xFF7F7F, kArrowRed = 0x0000FF;

void narrate(const std::string& line) {
  closeWriters();
  global().msg[0] = line;
  scr_battletext_default();
}

}  // namespace

// ---- the targets

void obj_throwtarget::onCreate() {
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0.2;
  startx = x;
  sprite_index = game().sprites().find("spr_checkers_crowntarget");
  // The first is the crown; it makes the body behind it.
  int made = 0;
  // The count includes the instance being created, so the first target sees 1. The body's own
  // onCreate, run by the create call below, sees 2 and returns; without this test each body would
  // make another.
  game().world().with<obj_throwtarget>([&](obj_throwtarget&) { ++made; });
  if (made > 1) return;
  good = 1;
  auto* body = game().world().create<obj_throwtarget>(x, y);
  body->good = 0;
  body->sprite_index = game().sprites().find("spr_checkers_idle_crownless");
  body->depth = depth + 1;
}

void obj_throwtarget::walkFields(engine::GlobalsVisitor& v) {
  engine::Instance::walkFields(v);
  ENGINE_FIELD(v, good);
  ENGINE_FIELD(v, con);
}

// The limit is tested before the move, so a target 38 from `startx` can still reach 48. `con`
// becomes 6 even when nothing moved, and onStep() then settles it.
void obj_throwtarget::push(double by) {
  if (x < startx + kPushMost) x += by;
  con = 6;
}

void obj_throwtarget::onStep() {
  if (!engine::req(con, 6)) return;
  // The clamp keeps a target from sliding past its place: a crown pushed by 10 is back after five
  // steps, a body pushed by 8 after four.
  x = std::max(startx, x - kSlideBack);
  if (x <= startx) con = 0;
}

// ---- Zared, aiming

void obj_throwziriru::onCreate() {
  sprite_index = game().sprites().find("spr_zared_holdziriru");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  rx = x + 70;
  ry = y + 30;
}

void obj_throwziriru::walkFields(engine::GlobalsVisitor& v) {
  engine::Instance::walkFields(v);
  ENGINE_FIELD(v, angle);
  ENGINE_FIELD(v, throwcon);
  ENGINE_FIELD(v, throwready);
  ENGINE_FIELD(v, mypower);
  ENGINE_FIELD(v, throwalpha);
}

void obj_throwziriru::onStep() {
  activatethrow = 0;
  if (engine::req(throwcon, 1)) aim();
  if (engine::req(throwcon, 2) && image_index >= 5) {
    image_index = 5;
    image_speed = 0;
  }
}

// `throwready` picks the stage: the first press locks the angle, the second throws. The angle
// stage returns before the power code, so one press cannot do both.
void obj_throwziriru::aim() {
  if (engine::req(throwready, 0)) {
    angle += anglespeed;
    // The sign is forced rather than flipped, so a value past its limit cannot reverse twice. From
    // 0 the angle climbs by 2 to 30, then falls through -14 to -16 before it turns.
    if (angle >= kAngleTop) anglespeed = -std::abs(anglespeed);
    if (angle <= kAngleBottom) anglespeed = std::abs(anglespeed);
    if (button3_p()) {
      throwready = 1;
      narrate(scr_zq_get_subst_string(scr_zq_get_lang_string("obj_checkers_enemy_throw_power"),
                                      {scr_get_input_name(kMenuButton)}));
    }
    return;
  }
  mypower += powerdir * powerspeed;
  if (mypower >= maxpower) powerdir = -1;
  if (mypower <= minpower) powerdir = 1;
  // The preview must have shown before the throw can go.
  if (button3_p() && throwalpha >= kReadyToThrow) release();
}

void obj_throwziriru::release() {
  closeWriters();
  activatethrow = 1;
  sprite_index = game().sprites().find("spr_zaredb_attack_unarmed");
  image_index = 0;
  image_speed = 0.5;
  snd_play("snd_swing");
  angledraw = 0;
  throwcon = 2;
  auto* z = game().world().create<obj_ziriruthrown>(rx, ry);
  z->setSpeed(mypower);
  z->setDirection(angle);
  z->gravity = zirgrav;
  if (engine::Trace* t = engine::activeTrace()) t->emit("throw_release", {{"angle", angle}, {"power", mypower}});
}

void obj_throwziriru::onDraw() {
  engine::Graphics* gfx = game().graphics();
  // Raised before the graphics check, so the throw can be reached without graphics too. Each draw
  // adds 0.125: seven give 0.875, still under the 0.9 aim() asks for, and the eighth gives 1.
  if (engine::req(throwready, 1) && engine::req(angledraw, 1)) throwalpha = std::min(1.0, throwalpha + kPreviewStep);
  if (!gfx) return;
  gfx->drawSpriteExt(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
  if (!engine::req(angledraw, 1)) return;
  const engine::SpriteIndex arrow = game().sprites().find("spr_throwarrow");
  if (engine::req(throwready, 0)) {
    gfx->drawSpriteExt(arrow, 0, rx, ry - 20, kDarkWorldScale, kDarkWorldScale, angle, engine::kWhite, 1);
    return;
  }
  gfx->setAlpha(throwalpha);
  gfx->setColour(kPreviewBlue);
  // The point t frames ahead. Screen y grows downward, so the rise is subtracted and the drop
  // added: at angle 0, power 15 and t 2 it lies 30 to the right and 14 above `ry`.
  auto at = [&](double t, double& px, double& py) {
    px = rx + t * mypower * engine::dcos(angle);
    py = ry - t * mypower * engine::dsin(angle) + ziryoff(t) - 20;
  };
  for (int i = 0; i < 12; ++i) {
    double ax = 0, ay = 0, bx = 0, by = 0;
    at(2 * i, ax, ay);
    at(2 * i + 2, bx, by);
    gfx->drawCircle(ax, ay, 4, false);
    gfx->drawLine(ax, ay, bx, by, 2);
  }
  gfx->setAlpha(1);
  gfx->drawSpriteExt(arrow, 0, rx, ry - 20, kDarkWorldScale, kDarkWorldScale, angle, kArrowRed, 1);
}

// ---- Ziriru in flight

void obj_ziriruthrown::onCreate() {
  // Curled up in flight, turning about his middle.
  sprite_index = game().sprites().find("spr_ziriru_thrown");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  xx = game().room().view.x;
  yy = game().room().view.y;
}

void obj_ziriruthrown::walkFields(engine::GlobalsVisitor& v) {
  engine::Instance::walkFields(v);
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, collided);
}

void obj_ziriruthrown::onStep() {
  if (engine::req(con, 10)) {
    comeHome();
    return;
  }
  image_angle = direction();
  if (engine::req(collided, 0)) touchTargets();
  // A forward flight ends past the right or top edge, a bounced one past the left or bottom. A
  // forward flight that sinks below the screen still ends on the right, as angles from -16 to 30
  // carry it that way.
  const bool gone = engine::req(con, 0) ? (x > xx + 700 || y < yy - 40) : (x < xx - 40 || y > yy + 520);
  if (!gone) return;
  const obj_heroziriru* body = game().world().first<obj_heroziriru>();
  // Speed and gravity are cleared first, so nothing of the fall is left in the level run home.
  setSpeed(0);
  gravity = 0;
  image_angle = 0;
  sprite_index = game().sprites().find("spr_zirirub_idle");
  x = xx - 40;
  y = body ? body->y : y;
  setHspeed(kRunHome);
  con = 10;
}

// Keeps the first overlapping target only and sets `collided`, so a throw scores once even where
// crown and body overlap. A crown hit leaves the flight as it is; a body hit replaces it with a
// bounce.
void obj_ziriruthrown::touchTargets() {
  obj_throwtarget* hit = nullptr;
  game().world().with<obj_throwtarget>([&](obj_throwtarget& t) {
    if (!hit && game().collision().overlaps(*this, x, y, t)) hit = &t;
  });
  if (!hit) return;
  collided = 1;
  obj_checkers_enemy* boss = game().world().first<obj_checkers_enemy>();
  const bool crown = engine::req(hit->good, 1);
  if (boss) boss->crown += crown ? kCrownPoints : kBodyPoints;
  if (crown) {
    snd_play("snd_chime");
    hit->push(kCrownPush);
    narrate(scr_zq_get_lang_string("obj_checkers_enemy_throw_crown"));
  } else {
    snd_play("snd_roughblast_hit");
    hit->push(kBodyPush);
    narrate(scr_zq_get_lang_string("obj_checkers_enemy_throw_body"));
    con = 2;
    setSpeed(0);
    setHspeed(-12);
    setVspeed(-4);
    gravity = 0.5;
  }
  if (engine::Trace* t = engine::activeTrace())
    t->emit("throw_hit", {{"target", crown ? "crown" : "body"}, {"crown", boss ? boss->crown : 0}});
}

// Waits until he is within 10 of the hero's place, or finishes at once if there is no such hero.
// `collided` still at 0 here means that neither target was touched.
void obj_ziriruthrown::comeHome() {
  obj_heroziriru* body = game().world().first<obj_heroziriru>();
  if (body && x < body->x - 10) return;
  if (engine::req(collided, 0)) {
    narrate(scr_zq_get_lang_string("obj_checkers_enemy_throw_miss"));
    if (engine::Trace* t = engine::activeTrace()) t->emit("throw_hit", {{"target", "none"}});
  }
  if (body) body->visible = true;
  if (obj_herozared* zared = game().world().first<obj_herozared>()) zared->visible = true;
  if (obj_checkers_enemy* boss = game().world().first<obj_checkers_enemy>()) {
    boss->visible = true;
    boss->actcon = 1;
  }
  game().world().with<obj_throwtarget>([](obj_throwtarget& t) { t.destroy(); });
  game().world().with<obj_throwziriru>([](obj_throwziriru& t) { t.destroy(); });
  destroy();
}

}  // namespace korvanith

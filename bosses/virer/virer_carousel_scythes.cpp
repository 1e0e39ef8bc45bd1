// The carousel's horses, the scythe cross with its blade, the big swinging
// scythes, and the finale's falling scythes.
#include <algorithm>
#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/damage/party_damage.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/patterns/pattern_tools.hpp"
#include "bosses/virer/virer_bullets.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/camera/obj_shake.hpp"

namespace korvanith {

// Moves four kinds of hazard that outlast a touch: horses circling the box, a turning cross of
// scythes, big scythes swinging to and fro, and falling scythes that burst into columns. The first
// three pass a touch on to hurtTheParty() and follow or remember the box's centre, while the
// falling ones carry their own hit rule. In the cross a single king creates the other arms, gives
// them its settings and times the sound and the blade; after that each arm moves by itself, in
// step because the numbers are the same. The falling scythes also report grazes to the pattern's
// controller.
ENGINE_REGISTER_OBJECT(obj_carouselbullet);
ENGINE_REGISTER_OBJECT(obj_centerscythe);
ENGINE_REGISTER_OBJECT(obj_laserscythe);
ENGINE_REGISTER_OBJECT(obj_bigscythe);

namespace {

constexpr double kScale = 2;
constexpr double kFarSideDepth = 21, kNearSideDepth = 0;
constexpr uint32_t kFarGrey = 0x808080;
constexpr double kCrossArm = 150;
constexpr double kPassWait = 11, kPassNear = 8;
constexpr double kRegrazeAfter = 30;
constexpr uint32_t kRed = 0x0000FF;  // blue in the high byte
constexpr double kBladeAt = 60, kBladeRestart = 59;
constexpr double kFloorGap = 100;
constexpr double kColumnHarmful = 16, kColumnWidest = 32;
constexpr double kKeptShare = 0.7, kKeepsFromAverage = 10;
constexpr double kSwingReach = 100, kSwingPull = 0.5;
constexpr double kBigRegrazeAfter = 3;
constexpr double kAcross = 0, kUpAndDown = 1;  // the big scythe's swings

// The fallback is written first and replaced only if there is a box, so both outputs are set
// either way.
void boxCentre(double& bx, double& by, double fallbackX, double fallbackY) {
  bx = fallbackX;
  by = fallbackY;
  if (const obj_battlesolid* box = patterns::solidBox()) {
    bx = box->x;
    by = box->y;
  }
}

}  // namespace

// ---- carousel horses

void obj_carouselbullet::onCreate() {
  damage = 124;
  grazepoints = 10;
  timepoints = 10;
  active = 0;
  image_alpha = 0;
  image_xscale = image_yscale = kScale;
  image_speed = 0;
  sprite_index = game().sprites().find("spr_carouselhorse");
}

void obj_carouselbullet::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, sinspeed);
  ENGINE_FIELD(v, vsin);
  ENGINE_FIELD(v, altmode);
  ENGINE_FIELD(v, t);
}

// Its contact hurts without taking it away.
void obj_carouselbullet::onUser(int index) {
  if (index == kTouchedTheSoul) hurtTheParty();
}

void obj_carouselbullet::onStep() {
  if (!placed) {
    double by = 0;
    // Without a box, the horse takes its starting place to be 150 pixels right of the centre it
    // rides round.
    boxCentre(centrex, by, x - 150, y);
    placed = true;
  }
  if (t <= 25) image_alpha += 0.04;
  t += 1;
  siner += sinspeed;
  // `d` is the slope of the sine, and its sign tells which way the horse is heading: above 0 it
  // moves left on the far side, below 0 right on the near side.
  const double s = std::sin(siner / 20), d = s - std::sin((siner - 1) / 20);
  if (const obj_battlesolid* box = patterns::solidBox()) centrex = box->x;
  x = centrex - 150 * s;
  // The slope peaks near 0.05, so 50 * d would reach 2.5 and is held at 2. Towards either end of
  // the ride it shrinks through 0 and changes sign, which turns the horse round.
  image_xscale = std::clamp(50 * d, -2.0, 2.0);
  if (d > 0) {
    depth = kFarSideDepth;
    active = 0;
    image_blend = kFarGrey;
  } else if (d < 0) {
    depth = kNearSideDepth;
    image_blend = engine::kWhite;
    // Harmful only once faded in. Twenty-five steps of 0.04 may add up to a hair under 1, hence
    // the tolerance.
    active = image_alpha >= 1 - 1e-9 ? 1 : 0;
  }
  vsin += 1;
  const double bob = 3.5 * std::sin(vsin / 10);
  // The bob is added to y, not set from the start height, so it accumulates: about 70 pixels one
  // way over some 31 frames, then back. An altmode of 1 rises first instead of sinking.
  y += engine::req(altmode, 1) ? -bob : bob;
}

// ---- the scythe cross

void obj_centerscythe::onCreate() {
  damage = 124;
  grazepoints = 3;
  timepoints = 2;
  active = 0;
  image_alpha = 0;
  image_xscale = image_yscale = kScale;
  image_speed = 0;
  sprite_index = game().sprites().find("spr_virer_scythebody");
  boxCentre(centerx, centery, 320, 120);
  dir = patterns::random(70);
  dirspeed = patterns::pick(2) == 0 ? 1.5 : -1.5;
  // The first scythe is the king and builds the cross; the three it makes
  // while it builds are its arms.
  static bool building = false;
  // The flag turns away the arms, whose onCreate runs inside buildCross(); the count turns away a
  // scythe made while another is still there.
  if (building || game().world().count<obj_centerscythe>() > 1) return;
  building = true;
  buildCross();
  building = false;
}

void obj_centerscythe::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, centerx);
  ENGINE_FIELD(v, centery);
  ENGINE_FIELD(v, sine);
  ENGINE_FIELD(v, sinespeed);
  ENGINE_FIELD(v, dir);
  ENGINE_FIELD(v, dirspeed);
  ENGINE_FIELD(v, insanity);
  ENGINE_FIELD(v, un);
  ENGINE_FIELD(v, rotspeed);
  ENGINE_FIELD(v, king);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, scythetimer);
  ENGINE_FIELD(v, scythesidex);
  ENGINE_FIELD(v, blade);
}

void obj_centerscythe::onUser(int index) {
  if (index == kTouchedTheSoul) hurtTheParty();
}

void obj_centerscythe::buildCross() {
  king = 1;
  game().world().with<obj_dbulletcontroller>([this](obj_dbulletcontroller& d) {
    // Under a controller of type 76 the cross keeps an even turning speed and its king swings the
    // blade.
    if (engine::req(d.type, 76)) type = 1;
  });
  if (engine::req(type, 1)) {
    insanity = 0;
    sinespeed = 1.3;
    scythesidex = patterns::pick(2) == 0 ? 1 : -1;
  }
  struct Arm {
    double dx, dy, dir, un;
  };
  // Offset from the centre, angle relative to the king's, and `un`, which picks the way the scythe
  // spins. Opposite arms spin opposite ways.
  constexpr Arm kArms[] = {{kCrossArm, 0, 180, 1}, {0, -kCrossArm, 90, 0}, {0, kCrossArm, 270, 1}};
  std::vector<obj_centerscythe*> cross{this};
  for (const Arm& arm : kArms) {
    auto* s = game().world().create<obj_centerscythe>(centerx + arm.dx, centery + arm.dy);
    s->dir = arm.dir + dir;
    s->un = arm.un;
    cross.push_back(s);
  }
  // Each arm rolled its own angle and turning speed in onCreate, so the king's values must
  // overwrite them or the cross would come apart. The places are worked out again here because the
  // offsets above leave out the king's random tilt.
  for (obj_centerscythe* s : cross) {
    s->sinespeed = sinespeed;
    s->dirspeed = dirspeed;
    s->insanity = insanity;
    s->centerx = centerx;
    s->centery = centery;
    // The length is negative, so a scythe stands opposite its `dir`: at 0 it is 150 pixels left of
    // the centre.
    s->x = centerx + engine::lengthdirX(-kCrossArm, s->dir);
    s->y = centery + engine::lengthdirY(-kCrossArm, s->dir);
  }
}

void obj_centerscythe::onStep() {
  // The cross stands still and harmless while it fades in, about 25 frames.
  if (image_alpha < 1) {
    image_alpha += 0.04;
    if (image_alpha >= 1 - 1e-9) active = 1;
  } else {
    rotspeed = engine::req(un, 0) ? std::min(rotspeed + 1, 11.0) : std::max(rotspeed - 1, -11.0);
    sine += sinespeed;
    dir += dirspeed;
    if (engine::req(insanity, 1)) {
      // From 1.5 the turn gains 0.01 a frame and levels off at 3 after about 150 frames, in either
      // direction.
      if (dirspeed > 0 && dirspeed < 3) dirspeed += 0.01;
      if (dirspeed < 0 && dirspeed > -3) dirspeed -= 0.01;
    }
    // The cosine starts at 1, so the motion begins from the place buildCross() gave. A scythe
    // crosses the centre about every 40 frames at a sinespeed of 1.4.
    const double l = kCrossArm * std::cos(sine / 18);
    x = centerx + engine::lengthdirX(-l, dir);
    y = centery + engine::lengthdirY(-l, dir);
    if (passwait > 0) passwait -= 1;
    // Near the centre an arm moves under 12 pixels a frame, so the 16-pixel window cannot be
    // jumped over but may catch two frames of one pass. The wait of 11 keeps that to one sound,
    // and only the king plays it.
    if (engine::req(king, 1) && std::abs(l) <= kPassNear && passwait <= 0) {
      snd_play("snd_swing");
      passwait = kPassWait;
    }
  }
  if (engine::req(king, 1) && engine::req(type, 1)) swingBlade();
  image_angle += rotspeed;
  // The cross stays for a long time, so a graze is forgotten after 30 frames and can count again.
  if (engine::req(grazed, 1)) {
    grazetimer += 1;
    if (grazetimer >= kRegrazeAfter) grazed = grazetimer = 0;
  }
}

// Runs on one counter: the blade appears at 60, turns 100 degrees and fades in until 69, gathers
// speed from 85 to 89, fades from 100 and goes at 105. The counter starts at -5, so the first
// blade comes on the 65th step.
void obj_centerscythe::swingBlade() {
  scythetimer += 1;
  engine::World& world = game().world();
  engine::Instance* b = world.find(blade);
  if (engine::req(scythetimer, kBladeAt)) {
    snd_play("snd_scythe");
    auto* made = world.create<obj_collidebullet>(centerx + 150 * scythesidex, centery + 60 * scythesidex);
    made->sprite_index = game().sprites().find("spr_virer_scythebody");
    made->mask_index = game().sprites().find("spr_virer_scythebody_mask");
    made->image_xscale = made->image_yscale = kScale;
    made->image_alpha = 0;
    made->image_blend = kRed;
    made->active = 1;
    scr_bullet_inherit(*this, made);
    blade = made->id;
    b = made;
  }
  // With no blade, whether not yet made or already gone, the counter still runs to 105, so losing
  // one early does not bring the next forward.
  if (!b) {
    if (scythetimer >= 105) {
      scythesidex = -scythesidex;
      // The counter is raised before it is compared, so 59 makes the next step 60 and a new blade,
      // now from the other side. A round lasts 46 frames.
      scythetimer = kBladeRestart;
    }
    return;
  }
  if (scythetimer >= 60 && scythetimer <= 69) {
    b->image_angle += 10 * scythesidex;
    b->image_alpha += 0.1;
  }
  // Five pushes of 3 bring it to 15 pixels a frame, towards the side opposite its start.
  if (scythetimer >= 85 && scythetimer <= 89) b->setHspeed(b->hspeed() - 3 * scythesidex);
  if (scythetimer >= 100 && scythetimer <= 104) b->image_alpha -= 0.2;
  if (scythetimer >= 105) {
    b->destroy();
    blade = engine::kNoone;
    scythesidex = -scythesidex;
    scythetimer = kBladeRestart;
  }
}

// ---- big scythes

void obj_bigscythe::onCreate() {
  damage = 124;
  grazepoints = 10;
  timepoints = 10;
  active = 1;
  image_alpha = 0;
  image_xscale = image_yscale = kScale;
  image_speed = 0;
  sprite_index = game().sprites().find("spr_virerscythe_big");
  boxCentre(centrex, centrey, x, y);
}

void obj_bigscythe::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, anglespeed);
  ENGINE_FIELD(v, siner);
}

void obj_bigscythe::onUser(int index) {
  if (index == kTouchedTheSoul) hurtTheParty();
}

void obj_bigscythe::onStep() {
  if (const obj_battlesolid* box = patterns::solidBox()) {
    centrex = box->x;
    centrey = box->y;
  }
  // Pulled back each frame it is past the reach, so it swings to and fro.
  if (engine::req(type, kAcross)) {
    // Inside the reach the speed is constant. A scythe passing it at 10 pixels a frame takes 20
    // frames to stop, about 100 pixels further out, and comes back as fast. It needs a starting
    // speed from its maker.
    if (x > centrex + kSwingReach) setHspeed(hspeed() - kSwingPull);
    if (x < centrex - kSwingReach) setHspeed(hspeed() + kSwingPull);
  } else if (engine::req(type, kUpAndDown)) {
    if (y > centrey + kSwingReach) setVspeed(vspeed() - kSwingPull);
    if (y < centrey - kSwingReach) setVspeed(vspeed() + kSwingPull);
  }
  image_angle += anglespeed;
  if (image_alpha < 1) image_alpha += 0.1;
  if (engine::req(grazed, 1)) {
    grazetimer += 1;
    if (grazetimer >= kBigRegrazeAfter) grazed = grazetimer = 0;
  }
  siner += 1;
}

void obj_bigscythe::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  // Strongest while the scythe itself is still faint; once that is solid, the glow swings between
  // -0.2 and 0.6, so it is gone for part of each pulse.
  const double glow = 1.2 - image_alpha + std::sin(siner / 10) / 2.5;
  gfx->drawSpriteExt(game().sprites().find("spr_virerscythe_big"), 0, x, y, kScale, kScale, image_angle, image_blend,
                     glow);
  drawSelf();
  gfx->setColour(kRed);
  gfx->drawRectangle(x - 1, y - 1, x + 1, y + 1, false);
  gfx->setColour(engine::kWhite);
}

// ---- the finale's falling scythes

void obj_laserscythe::onCreate() {
  damage = 124;
  grazepoints = 15;
  timepoints = 0;
  active = 1;
  image_xscale = image_yscale = kScale;
  image_speed = 0;
  image_angle = patterns::random(360);
  sprite_index = game().sprites().find("spr_virer_scythebody");
  mask_index = game().sprites().find("spr_virer_scythebody_mask");
  setVspeed(5);
  gravity = 1;
  gravity_direction = 270;
}

void obj_laserscythe::walkFields(engine::GlobalsVisitor& v) {
  obj_collidebullet::walkFields(v);
  ENGINE_FIELD(v, spin);
  ENGINE_FIELD(v, burst);
  ENGINE_FIELD(v, narrowing);
}

void obj_laserscythe::onStep() {
  if (engine::req(grazed, 1)) {
    // Grazing a falling scythe brings the Virer's entrance nearer.
    game().world().with<obj_dbulletcontroller>([](obj_dbulletcontroller& d) { d.made += 0.2; });
    // The value 2 marks the graze as counted, so it adds its 0.2 only once.
    grazed = 2;
  }
  if (engine::req(burst, 0)) {
    if (engine::req(spin, 1)) image_angle += 14;
    // Saved every frame of the fall because the burst turns this object into the column; onDraw()
    // still needs the scythe's last pose.
    keepx = x;
    keepy = y;
    keepangle = image_angle;
    keepscale = image_xscale;
    if (y >= game().room().height - kFloorGap) {
      // Stopping the sound first makes bursts close together restart it instead of piling up.
      snd_stop("snd_scytheburst");
      snd_play("snd_scytheburst");
      burst = 1;
      // Speed and gravity must both go, or the column would keep falling from the top where y = 0
      // puts it.
      setSpeed(0);
      gravity = 0;
      sprite_index = mask_index = game().sprites().find("spr_tallpx");
      image_angle = 0;
      image_xscale = 0;
      image_yscale = kScale;
      grazed = 0;
      y = 0;
      depth += 1;
      active = 0;
    }
    return;
  }
  if (engine::req(narrowing, 0)) {
    // Widths run 8, 16, 24, 32, so the column starts to hurt on its second frame.
    image_xscale = std::min(image_xscale + 8, kColumnWidest);
    active = image_xscale >= kColumnHarmful ? 1 : 0;
    if (image_xscale >= kColumnWidest) narrowing = 1;
    return;
  }
  // Widths go down 28, 24, 20, 16 and on to 0. It stops hurting at 16, which makes six harmful
  // frames in all, and fades over the rest.
  image_xscale -= 4;
  if (image_xscale <= kColumnHarmful) {
    active = 0;
    image_alpha -= 0.25;
  }
  if (image_xscale <= 0) destroy();
}

void obj_laserscythe::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  if (engine::req(narrowing, 0))
    gfx->drawSpriteExt(game().sprites().find("spr_virer_scythebody"), 0, keepx, keepy, keepscale, keepscale, keepangle,
                       image_blend, 1);
  if (engine::req(burst, 1)) drawSelf();
}

void obj_laserscythe::hitParty(double dmg) {
  GameState& g = global();
  double sum = 0;
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    const auto hero = static_cast<std::size_t>(g.char_[s]);
    if (hero > 0 && hero < g.hp.size()) sum += std::max(0.0, g.hp[hero]);
  }
  // The sum is divided by 3 however many heroes stand, and the downed add 0. With HP of 101, 45
  // and 0 the average is about 48.7, so the party is left with 71, 32 and 0. Rounding up means
  // this branch can bring nobody down; `dmg` counts only below the average of 10.
  if (std::ceil(sum) / 3 >= kKeepsFromAverage) {
    for (std::size_t s = 0; s < kPartySlots; ++s) {
      const auto hero = static_cast<std::size_t>(g.char_[s]);
      if (hero > 0 && hero < g.hp.size() && g.hp[hero] > 0) g.hp[hero] = std::ceil(kKeptShare * g.hp[hero]);
    }
    return;
  }
  double everyone = kWholeParty;
  scr_damage_all(dmg, everyone);
}

void obj_laserscythe::onUser(int index) {
  // Taking a share of HP bypasses the damage call, so this method itself checks and renews `inv`.
  // Without that, a column would take its share again on each frame of contact.
  if (index != kTouchedTheSoul || !engine::req(active, 1) || global().inv >= 0) return;
  game().world().create<obj_shake>(0, 0);
  snd_stop("snd_hurt");
  snd_play("snd_hurt");
  hitParty(damage);
  global().inv = global().invc * 40;
}

}  // namespace korvanith

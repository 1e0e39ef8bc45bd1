/*
 * Plays a timed two-part attack and lands its damage. startRoughBlast hides a hero body and puts a
 * swing object in its place; at step 10 the swing hands its cast values to a bolt, and at step 28
 * it shows the body again and removes itself. The bolt flies at a fixed point, keeps the first
 * timely confirm press, and on arrival works out the bonus, deals the damage and spawns a burst.
 * It then stays on unseen, because the bolt itself animates the copies in its trail and burst.
 */
#include "battle/heroes/rough_blast.hpp"

#include <array>

#include "battle/battle_codes.hpp"
#include "battle/battle_slots.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/effects.hpp"
#include "battle/enemy_contract.hpp"
#include "battle/heroes/enemy_damage.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/mercy/flash_effects.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_roughblast_anim);
ENGINE_REGISTER_OBJECT(obj_roughblast_bolt);

namespace {

// The swing.
constexpr double kSwingScale = 2, kSwingFramesPerStep = 0.5, kBoltAt = 10, kSwingEnd = 28;
constexpr double kBoltOffsetX = 40, kBoltOffsetY = 30;
// The bolt's flight.
constexpr double kBoltScale = 2, kRedBoltScale = 2.5, kFadeIn = 0.25;
constexpr double kLaunchSpeed = 24, kLaunchSlant = 20, kSpeedUp = 1.5, kTurnShare = 0.25, kArrivalReach = 40;
constexpr double kPressFrom = 4, kGoodTimingWithin = 2, kRedBonus = 90;
// Its trail and burst.
constexpr double kTrailHeight = 1.8, kTrailFrame = 4, kTrailAnimation = 0.5, kTrailDimmer = 0.2;
constexpr double kTrailShrink = 0.1, kTrailGone = 0.1, kTrailFadeAfter = 0.07, kTrailFlattenAfter = 0.9;
constexpr double kBurstSpeed = 25, kBurstAnimation = 0.5, kBurstInFront = 10, kBurstNarrowing = 0.8;
constexpr std::array<double, 4> kBurstAngles = {45, 135, 225, 315};
constexpr std::array<double, 2> kBurstSlowing = {0.75, 0.8};
constexpr double kGoneAfterArrival = 17;

// Indexed by the whole steps from press to arrival: a press at bolt step 9 with the arrival at 12
// is 3 early and gives 20.
constexpr std::array<double, 7> kBonusByFramesEarly = {30, 28, 22, 20, 13, 11, 10};

}  // namespace

double roughBlastBonus(double framesEarly) {
  if (framesEarly < 0 || framesEarly >= static_cast<double>(kBonusByFramesEarly.size())) return 0;
  return kBonusByFramesEarly[static_cast<std::size_t>(framesEarly)];
}

obj_roughblast_anim* startRoughBlast(double caster, double star, double damage, bool red) {
  engine::Game& game = engine::Game::current();
  engine::Instance* body = game.world().first<obj_herozared>();
  if (!body) body = heroInSlot(caster);
  if (!body) {
    engine::logLine("battle: Rough Blast has no hero body to swing from; no blast");
    return nullptr;
  }
  auto* anim = game.world().create<obj_roughblast_anim>(body->x, body->y, body->depth);
  anim->zared = body->id;
  anim->damage = damage;
  anim->star = star;
  anim->caster = caster;
  anim->red = red ? 1 : 0;
  if (const obj_monsterparent* enemy = enemyInSlot(star)) anim->target = enemy->id;
  body->visible = false;
  return anim;
}

void obj_roughblast_anim::onCreate() {
  sprite_index = game().sprites().get("spr_zaredb_roughblast");
  image_speed = 0;
  image_xscale = image_yscale = kSwingScale;
}

void obj_roughblast_anim::onStep() {
  image_index = t * kSwingFramesPerStep;
  // An enemy gone by step 10 gets no bolt, and so no damage, since the bolt is what deals it.
  if (engine::req(t, kBoltAt) && game().world().find(target)) {
    snd_play("snd_roughblast_swing");
    auto* bolt = game().world().create<obj_roughblast_bolt>(x + kBoltOffsetX, y + kBoltOffsetY, depth);
    bolt->caster = caster;
    bolt->target = target;
    bolt->damage = damage;
    bolt->star = star;
    bolt->red = red;
    // The bolt first dressed itself in onCreate, while red was still 0; this second call picks the
    // sprite and scale for the real value.
    bolt->dress();
  }
  if (engine::req(t, kSwingEnd)) {
    if (engine::Instance* body = game().world().find(zared)) body->visible = true;
    destroy();
  }
  t += 1;
}

void obj_roughblast_anim::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, damage);
  ENGINE_FIELD(v, star);
  ENGINE_FIELD(v, caster);
  ENGINE_FIELD(v, red);
  ENGINE_FIELD(v, target);
  ENGINE_FIELD(v, t);
}

void obj_roughblast_bolt::onCreate() {
  image_speed = 0;
  image_alpha = 0;
  dress();
}

void obj_roughblast_bolt::dress() {
  const bool isRed = engine::req(red, 1);
  sprite_index = game().sprites().get(isRed ? "spr_roughblast_beam_red" : "spr_roughblast_beam");
  image_xscale = image_yscale = isRed ? kRedBoltScale : kBoltScale;
}

void obj_roughblast_bolt::fly() {
  if (engine::req(t, 0)) {
    // The aim point is read once, at launch, so an enemy that moves or disappears later does not
    // bend the path. An invalid slot falls back to slot 0.
    const auto e = slotIndex(star).value_or(0);
    aimx = battle().monsterx[e];
    aimy = battle().monstery[e];
    // Clockwise on the screen is a smaller angle (angles turn counter-clockwise).
    motionSet(engine::pointDirection(x, y, aimx, aimy) - kLaunchSlant, kLaunchSpeed);
  } else {
    // Raised before the press and arrival tests, so a press on the very step of the arrival is 0
    // early and earns the full 30.
    bolttimer += 1;
    // Presses before bolt step 4 are ignored without spending the chance; after the first counted
    // one, later presses change nothing.
    if (presstime < 0 && bolttimer >= kPressFrom && button1_p()) presstime = bolttimer;
  }
  // The bolt covers 24 or more per step and keeps speeding up, so arrival is a radius; a test for
  // the exact point could be jumped over.
  if (engine::rle(engine::pointDistance(x, y, aimx, aimy), kArrivalReach)) {
    arrive();
    return;
  }
  if (t > 0) {
    const double towards = engine::pointDirection(x, y, aimx, aimy);
    // Turns by a quarter of the remaining error: 20 degrees off gives a turn of 5, so the bolt
    // curves in instead of snapping round.
    setDirection(direction() + engine::angleDifference(towards, direction()) * kTurnShare);
  }
  setSpeed(speed() + kSpeedUp);
  obj_afterimage* copy = makeAfterimage(*this);
  copy->image_yscale = kTrailHeight;
  copy->image_index = kTrailFrame;
  copy->image_speed = kTrailAnimation;
  // onStep raises image_alpha before the flight, so the first copy gets 0.25 - 0.2 = 0.05 and
  // those from the fourth step on get 0.8.
  copy->image_alpha = image_alpha - kTrailDimmer;
  trail_.push_back(copy->id);
}

void obj_roughblast_bolt::arrive() {
  // From here on arrivaltime is 0 or more, which stops onStep from flying the bolt again, so the
  // damage is dealt once.
  arrivaltime = bolttimer;
  visible = false;
  motionSet(0, 0);
  // For example, a base of 142 with a press 1 step early in the red form deals 142 + 28 + 90 =
  // 260.
  double dealt = damage;
  if (presstime >= 0) {
    const double early = arrivaltime - presstime;
    dealt += roughBlastBonus(early);
    if (early <= kGoodTimingWithin) snd_play("snd_timing_good");
  }
  if (engine::req(red, 1)) dealt += kRedBonus;
  const auto e = slotIndex(star);
  if (e) battle().hittarget[*e] = 0;
  if (engine::Trace* tr = engine::activeTrace())
    tr->emit("battle_rough_blast", {{"enemy", star},
                                    {"base", damage},
                                    {"press", presstime},
                                    {"arrival", arrivaltime},
                                    {"damage", dealt},
                                    {"red", engine::req(red, 1)}});
  scr_damage_enemy(star, dealt, caster);
  if (!engine::req(global().monstertype[0], kTypeVirer))
    if (engine::Instance* on = game().world().find(target)) {
      obj_oflash* flash = scr_oflash(*on);
      if (engine::req(red, 1)) flash->flashcolor = kFlashRed;
    }
  snd_play("snd_roughblast_hit");
  // Two rings of four diagonal copies; after one step they move at 18.75 and 20, and the
  // difference pulls the rings apart.
  for (double slowing : kBurstSlowing)
    for (double angle : kBurstAngles) {
      obj_afterimage* copy = makeAfterimage(*this);
      copy->x = aimx;
      copy->y = aimy;
      copy->image_alpha = 1;
      copy->image_speed = kBurstAnimation;
      copy->depth = depth - kBurstInFront;
      copy->image_angle = angle;
      copy->motionSet(angle, kBurstSpeed);
      burst_.push_back(copy->id);
      // Pushed together with the id, because stepCopies pairs the two lists by index.
      burstSlowing_.push_back(slowing);
    }
}

void obj_roughblast_bolt::stepCopies() {
  engine::World& world = game().world();
  const bool arrived = arrivaltime >= 0;
  for (engine::InstanceId copyId : trail_) {
    engine::Instance* copy = world.find(copyId);
    if (!copy) continue;
    // A copy starts at 1.8 and already shrinks in the step that made it, so in flight it lasts
    // about 17 steps; after the arrival the factor 0.9 ends it sooner.
    copy->image_yscale -= kTrailShrink;
    if (arrived) {
      copy->image_alpha -= kTrailFadeAfter;
      copy->image_yscale *= kTrailFlattenAfter;
    }
    if (copy->image_yscale <= kTrailGone) copy->destroy();
  }
  for (std::size_t i = 0; i < burst_.size(); ++i) {
    engine::Instance* copy = world.find(burst_[i]);
    if (!copy) continue;
    copy->setSpeed(copy->speed() * burstSlowing_[i]);
    if (sincearrival >= 1) copy->image_xscale *= kBurstNarrowing;
  }
}

void obj_roughblast_bolt::onStep() {
  image_alpha = std::min(1.0, image_alpha + kFadeIn);
  if (arrivaltime < 0) fly();
  stepCopies();
  if (arrivaltime >= 0) {
    // The arrival step counts as 0, so the bolt removes itself 17 steps later.
    if (sincearrival >= kGoneAfterArrival) destroy();
    sincearrival += 1;
  }
  t += 1;
}

void obj_roughblast_bolt::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, damage);
  ENGINE_FIELD(v, star);
  ENGINE_FIELD(v, caster);
  ENGINE_FIELD(v, red);
  ENGINE_FIELD(v, target);
  ENGINE_FIELD(v, bolttimer);
  ENGINE_FIELD(v, presstime);
  ENGINE_FIELD(v, arrivaltime);
  ENGINE_FIELD(v, aimx);
  ENGINE_FIELD(v, aimy);
}

}  // namespace korvanith

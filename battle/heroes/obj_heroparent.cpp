/*
 * Shows a hero in battle and plays out the state that other code sets on it: idle, attack, cast,
 * item, act or victory. Each draw picks a pose from that state, then draws it, or the hurt or
 * downed pose in its place; alarms deliver the hit or the spell some frames after its animation
 * began. `myself`, the party slot, ties the hero to the shared battle state, and while idle the
 * pose follows the slot's face action, so whoever ends an action has to clear that face as well.
 */
#include "battle/heroes/obj_heroparent.hpp"

#include <algorithm>
#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_slots.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/heroes/hero_strike.hpp"
#include "battle/heroes/spell_effects.hpp"
#include "battle/soul/soul_objects.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_heroparent);
ENGINE_REGISTER_OBJECT(obj_herodava);
ENGINE_REGISTER_OBJECT(obj_herozared);
ENGINE_REGISTER_OBJECT(obj_heroziriru);

namespace {

constexpr double kIdleFrameEvery = 5, kMarkFrameEvery = 10;
constexpr double kCastFrameSpeed = 0.5, kActSpeed = 0.5, kDefendSpeed = 0.5, kVictorySpeed = 0.334;
constexpr double kCastAfter = 15;
constexpr double kHurtThrow = 20, kHurtReturn = 10, kHurtFrames = 15;
constexpr double kFlashAlpha = 0.6, kFlashSwing = 0.4, kFlashSpeed = 5;
constexpr double kDarkenMost = 15, kLightenStep = 3, kDarkenShare = 30;

engine::SpriteIndex sprite(engine::Game& game, const char* name) { return game.sprites().get(name); }

}  // namespace

// Null for a slot outside the party or when no game is running, so callers must test the result.
obj_heroparent* heroInSlot(double slot) {
  const auto s = slotIndex(slot);
  if (!s || !engine::Game::hasCurrent()) return nullptr;
  return engine::Game::current().world().find<obj_heroparent>(
      static_cast<engine::InstanceId>(battle().charinstance[*s]));
}

void obj_heroparent::dress(double hero) {
  frames = heroFrames(hero);
  mywidth = frames.mywidth;
  myheight = frames.myheight;
  // Only idle, attack-ready and attack have unarmed forms. The weapon is looked at here alone, so
  // a later change of weapon shows only after another call to dress.
  const bool unarmed = engine::req(hero, 2) && engine::req(global().charweapon[2], 0);
  const HeroSpriteNames& names = heroSpriteNames(hero);
  const HeroSpriteNames& ready = unarmed ? zaredUnarmedSpriteNames() : names;
  engine::Game& g = game();
  fieldsprite = sprite(g, names.field);
  idlesprite = sprite(g, ready.idle);
  attackreadysprite = sprite(g, ready.attackready);
  attacksprite = sprite(g, ready.attack);
  itemreadysprite = sprite(g, names.itemready);
  itemsprite = sprite(g, names.item);
  spellreadysprite = sprite(g, names.spellready);
  spellsprite = sprite(g, names.spell);
  actreadysprite = sprite(g, names.actready);
  actsprite = sprite(g, names.act);
  defendsprite = sprite(g, names.defend);
  hurtsprite = sprite(g, names.hurt);
  downsprite = sprite(g, names.down);
  victorysprite = sprite(g, names.victory);
  sprite_index = idlesprite;
}

void obj_heroparent::onCreate() {
  state = herostate::kIdle;
  image_speed = 0;
  image_xscale = image_yscale = kDarkWorldScale;
  combatdarken = 1;
  // obj_herodava needs no test of its own: whatever is neither of these two types is dressed as
  // hero 1.
  if (isA<obj_herozared>())
    dress(2);
  else if (isA<obj_heroziriru>())
    dress(3);
  else
    dress(1);
}

void obj_herodava::onCreate() { obj_heroparent::onCreate(); }
void obj_herozared::onCreate() { obj_heroparent::onCreate(); }
void obj_heroziriru::onCreate() { obj_heroparent::onCreate(); }

// An invalid `myself` falls back to slot 0, which keeps the array indexing in range.
std::size_t obj_heroparent::slot() const { return slotIndex(myself).value_or(0); }

void obj_heroparent::onAlarm(int index) {
  if (index == kHeroAlarmHit) {
    heroStrikeHit(*this);
  } else if (index == kHeroAlarmCast) {
    global().faceaction[slot()] = face::kNone;
    // Casts and items share this alarm and both go through scr_spell. With no enemy left the
    // effect is dropped, but the hero still returns to idle.
    if (scr_monsterpop() > 0) scr_spell(battle().charspecial[slot()], myself);
    state = herostate::kIdle;
    attacktimer = 0;
  }
}

void obj_heroparent::idlePose(engine::SpriteIndex& pose, double& frame) {
  GameState& g = global();
  const double faceaction = g.faceaction[slot()];
  frame = std::floor(siner / kIdleFrameEvery);
  pose = idlesprite;
  if (engine::req(faceaction, face::kFight)) pose = attackreadysprite;
  if (engine::req(faceaction, face::kSpell)) pose = spellreadysprite;
  if (engine::req(faceaction, face::kItem)) pose = itemreadysprite;
  if (engine::req(faceaction, face::kAct)) pose = actreadysprite;
  // Sleep is tested after the ready poses and so replaces them.
  if (engine::req(g.charcond[slot()], kCondAsleep)) {
    pose = downsprite;
    frame = 0;
    g.faceaction[slot()] = face::kAsleep;
  }
  // Read afresh, not from the copy above, because sleep may just have overwritten it; a sleeper
  // therefore does not take the defend pose.
  if (engine::req(g.faceaction[slot()], face::kDefend)) {
    pose = defendsprite;
    // Rises by 0.5 a frame and holds on the last frame. Any other face resets it, so the next
    // defence plays from its start.
    defendtimer = std::min(defendtimer + kDefendSpeed, frames.defendframes);
    frame = defendtimer;
  } else {
    defendtimer = 0;
  }
}

void obj_heroparent::runState(bool paused, engine::SpriteIndex& pose, double& frame) {
  const GameState& g = global();
  // A paused hero leaves the caller's pose and frame as they were, and its timers stand still.
  if (paused) return;
  if (engine::req(state, herostate::kIdle)) {
    idlePose(pose, frame);
  } else if (engine::req(state, herostate::kAttack)) {
    if (!engine::truthy(attacked)) startStrike();
    pose = attacksprite;
    // Taken before the timer advances, so frame 0 is shown too; the last frame then holds until
    // the state changes.
    frame = std::min(attacktimer, frames.attackframes);
    attacktimer = std::min(attacktimer + frames.attackspeed, frames.attackframes);
  } else if (engine::req(state, herostate::kCast) || engine::req(state, herostate::kItem)) {
    // Lets the alarm be set only once for a cast; setting it on each frame would keep putting the
    // effect off. obj_attackpress clears itemed when the bars close.
    if (!engine::truthy(itemed)) {
      itemed = 1;
      alarm[kHeroAlarmCast] = kCastAfter;
    }
    const bool item = engine::req(state, herostate::kItem);
    pose = item ? itemsprite : spellsprite;
    frame = scr_monsterpop() > 0 ? std::min(attacktimer, item ? frames.itemframes : frames.spellframes) : 0;
    attacktimer += kCastFrameSpeed;
  } else if (engine::req(state, herostate::kAct)) {
    acttimer += kActSpeed;
    // Holds the pose at actframes while the act goes on. Once myfight moves on, the timer runs to
    // actreturnframes and the hero goes idle: from 7 to 10 at 0.5 takes 6 frames.
    if (engine::req(g.myfight, myfight::kAct)) acttimer = std::min(acttimer, frames.actframes);
    pose = actsprite;
    frame = acttimer;
    if (engine::rge(acttimer, frames.actreturnframes)) {
      acttimer = 0;
      state = herostate::kIdle;
      global().faceaction[slot()] = face::kNone;
    }
  } else if (engine::req(state, herostate::kVictory)) {
    hurt = 0;
    hurttimer = 0;
    // A missing sprite counts as one frame, so the animation still ends and the field sprite takes
    // over.
    const double count = game().sprites().valid(victorysprite) ? game().sprites().info(victorysprite).frames : 1;
    victorytimer = std::min(victorytimer + kVictorySpeed, count);
    if (engine::rge(victorytimer, count)) {
      pose = fieldsprite;
      frame = 0;
    } else {
      pose = victorysprite;
      frame = victorytimer;
    }
  }
}

void obj_heroparent::startStrike() { heroStrikeBegin(*this); }

void obj_heroparent::hurtOverlay() {
  GameState& g = global();
  const std::size_t s = slot();
  // Timers 0 and 1 give 0, 2 and 3 give 1, and later ones stay at 2, which places the hero 20, 10
  // and then 0 to the left.
  const double hurtindex = std::min(std::floor(hurttimer / 2), 2.0);
  const bool defending = engine::req(g.faceaction[s], face::kDefend);
  const engine::SpriteIndex pose = defending ? defendsprite : hurtsprite;
  drawPose(pose, defending ? defendtimer : hurtindex, x - kHurtThrow + kHurtReturn * hurtindex, image_blend);
  // A hit wakes a sleeping hero and gives back its move.
  if (engine::req(g.charcond[s], kCondAsleep)) {
    g.faceaction[s] = face::kHurt;
    g.charmove[s] = 1;
    g.charcond[s] = 0;
  }
  // Only an empty face becomes the hurt one, and only that one is cleared at the end, so a chosen
  // action's face outlasts the hit.
  if (engine::req(g.faceaction[s], face::kNone)) g.faceaction[s] = face::kHurt;
  if (hurttimer > kHurtFrames) {
    hurt = 0;
    hurttimer = 0;
    if (engine::req(g.faceaction[s], face::kHurt)) g.faceaction[s] = face::kNone;
  }
  hurttimer += 1;
}

double obj_heroparent::blend() const {
  const double t = engine::clamp(darkentimer / kDarkenShare, 0, 1);
  // The timer stops at 15 of 30, so the darkest blend is half: 255 * 0.5 rounds to 128 in each
  // channel.
  const double v = std::round(255 * (1 - t));
  const auto c = static_cast<uint32_t>(v);
  return static_cast<double>(c | (c << 8) | (c << 16));
}

void obj_heroparent::drawPose(engine::SpriteIndex pose, double frame, double atX, double withBlend) {
  if (engine::Graphics* gfx = game().graphics())
    gfx->drawSpriteExt(pose, frame, atX, y, image_xscale, image_yscale, 0, static_cast<uint32_t>(withBlend),
                       image_alpha);
}

void obj_heroparent::afterPose(engine::SpriteIndex pose, double frame) {
  if (engine::req(flash, 1) && !engine::truthy(hurt)) {
    if (engine::Graphics* gfx = game().graphics()) {
      gfx->setFog(true, engine::kWhite);
      gfx->drawSpriteExt(pose, frame, x, y, image_xscale, image_yscale, 0, engine::kWhite,
                         kFlashAlpha - kFlashSwing * std::cos(fsiner / kFlashSpeed));
      gfx->setFog(false, engine::kWhite);
    }
    fsiner += 1;
  }
  // The flash lasts only while other code sets becomeflash again before each draw, since it is
  // cleared just below.
  if (engine::req(becomeflash, 0)) flash = 0;
  becomeflash = 0;
}

void obj_heroparent::onDraw() {
  GameState& g = global();
  const std::size_t s = slot();
  siner += 1;

  // The target mark while the enemies talk; otherwise the dimming of their turn.
  const bool marked = engine::req(battle().targeted[s], 1) && engine::req(g.mnfight, mnfight::kTalk);
  if (!marked && game().world().exists<obj_darkener>()) {
    // Dims by 1 a frame and recovers by 3, so a full dimming of 15 is undone in 5 frames.
    if (engine::req(darkify, 1))
      darkentimer = std::min(darkentimer + 1, kDarkenMost);
    else
      darkentimer = std::max(darkentimer - kLightenStep, 0.0);
  }
  image_blend = marked ? engine::kWhite : static_cast<uint32_t>(blend());

  engine::SpriteIndex pose = sprite_index;
  double frame = image_index;
  bool overlay = false;
  // HP is indexed by hero number, while the face, condition and target arrays here use the party
  // slot.
  if (g.hp[heroOfSlot(myself)] > 0) {
    // The act state is picked up from the face action, ahead of runState, so the pose starts in
    // this same frame.
    if (engine::req(g.myfight, myfight::kAct) && engine::req(g.faceaction[s], face::kAct)) state = herostate::kAct;
    // Being hurt pauses only these four states; act and victory play on.
    const bool holds = engine::req(state, herostate::kIdle) || engine::req(state, herostate::kAttack) ||
                       engine::req(state, herostate::kCast) || engine::req(state, herostate::kItem);
    runState(engine::truthy(hurt) && holds, pose, frame);
    // Read after runState, because the victory state clears hurt and the hero must then be drawn
    // normally.
    overlay = engine::truthy(hurt);
    if (overlay)
      hurtOverlay();
    else
      drawPose(pose, frame, x, image_blend);
  } else {
    pose = downsprite;
    frame = 0;
    // Going down ends both sleep and the hurt reaction, so neither resumes when the hero is
    // revived.
    g.charcond[s] = 0;
    hurt = 0;
    hurttimer = 0;
    drawPose(pose, frame, x, image_blend);
  }
  // The hurt pose is not stored, so a paused hero finds its earlier pose and frame here when it
  // recovers.
  if (!overlay) {
    sprite_index = pose;
    image_index = frame;
  }
  afterPose(pose, frame);
  if (marked && game().graphics())
    game().graphics()->drawSpriteExt(game().sprites().get("spr_chartarget"), std::floor(siner / kMarkFrameEvery), x, y,
                                     kDarkWorldScale, kDarkWorldScale, 0, engine::kWhite, 1);
}

void obj_heroparent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, myself);
  ENGINE_FIELD(v, char_);
  ENGINE_FIELD(v, state);
  ENGINE_FIELD(v, points);
  ENGINE_FIELD(v, attacktimer);
  ENGINE_FIELD(v, attacked);
  ENGINE_FIELD(v, itemed);
  ENGINE_FIELD(v, hurt);
  ENGINE_FIELD(v, darkify);
  ENGINE_FIELD(v, is_auto_zared);
  ENGINE_FIELD(v, tu);
  ENGINE_FIELD(v, spell);
  ENGINE_FIELD(v, caster);
  ENGINE_FIELD(v, star);
  ENGINE_FIELD(v, damage);
  ENGINE_FIELD(v, healnum);
}

void setAllHeroStates(double s) {
  engine::Game::current().world().with<obj_heroparent>([s](obj_heroparent& hero) {
    // Resetting the timers with the state makes attack, cast and victory animations play from
    // their first frame. Unlike heroInSlot, this function needs a running game.
    hero.state = s;
    hero.attacktimer = 0;
    hero.victorytimer = 0;
    hero.hurt = 0;
  });
}

}  // namespace korvanith

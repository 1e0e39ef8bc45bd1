/*
 * Supplies the steps that battle enemies share, as small state machines over the instance's own
 * fields, called from the enemy's events. A talk wait ends by switching `mnfight` to the bullet
 * phase. There the attack counter holds `turntimer` up until the attack is due, and
 * `applyBattleCancel` acts once that timer has run down. Leaving then runs on `con`, moved partly
 * by alarm 4, and ends in the defeat bookkeeping and `destroy`. Per-slot data in `battle()` and
 * `global()` is indexed through `slotOf`.
 */
#include "battle/enemy_contract.hpp"

#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/mercy/departure_anims.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/soul/soul_objects.hpp"
#include "battle/tables/enemy_table.hpp"
#include "battle/turn_scripts.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_monsterparent);

namespace {

constexpr int kAlarmLeaving = 4;
constexpr double kSpareable = 999;
constexpr double kLeaveSpeed = 15;
constexpr double kLeavePause = 10, kRunFrames = 15, kNextTurnAfterRun = 17;
constexpr double kAttackAt = 12, kHoldTurn = 120;
constexpr double kBoxX = 320, kBoxY = 170;

std::size_t slotOf(const obj_monsterparent& m) {
  // Clamped so that a `myself` out of range still gives a valid index: -1 becomes 0, and a number
  // too high becomes the last slot.
  return static_cast<std::size_t>(engine::clamp(m.myself, 0, kPartySlots - 1));
}

}  // namespace

void obj_monsterparent::onUser(int index) {
  if (index != enemyevent::kSpared) return;
  scr_spareanim(*this);
  scr_monsterdefeat(*this);
  destroy();
}

void obj_monsterparent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, myself);
  ENGINE_FIELD(v, acting);
  ENGINE_FIELD(v, actcon);
  ENGINE_FIELD(v, talked);
  ENGINE_FIELD(v, attacked);
  ENGINE_FIELD(v, talktimer);
  ENGINE_FIELD(v, mytarget);
  ENGINE_FIELD(v, battlecancel);
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, attacktimer);
  ENGINE_FIELD(v, state);
  ENGINE_FIELD(v, myact);
  ENGINE_FIELD(v, manual);
  ENGINE_FIELD(v, hpfloor);
}

void obj_monsterparent::setUpRecord() {
  const std::size_t s = slotOf(*this);
  // Adding half the size gives the centre when `x`, `y` is the sprite's top left: x 400 and width
  // 80 give 440. `numberOnEnemy` places damage numbers from this point.
  battle().monsterx[s] = x + spriteWidth() / 2;
  battle().monstery[s] = y + spriteHeight() / 2;
  scr_monstersetup(*this);
}

void obj_monsterparent::holdHpFloor() {
  double& hp = global().monsterhp[slotOf(*this)];
  // A floor of 0 turns the rule off. With floor 1, a hit that leaves HP at -12 is put back to 1,
  // so the caller's test for 0 or below fails.
  if (!(hpfloor > 0 && hp < hpfloor)) return;
  hp = hpfloor;
  onHpFloorHeld();
}

void obj_monsterparent::countLeavingAlarm(int index) {
  // Moves `stepLeaving` out of its two waits, `con` 2 to 3 and 5 to 6.
  if (index == kAlarmLeaving) con += 1;
}

void obj_monsterparent::drawHighlight(double drawX, double drawY) {
  if (engine::req(flash, 1)) {
    fsiner += 1;
    if (engine::Graphics* gfx = game().graphics()) {
      gfx->setFog(true, engine::kWhite);
      // The alpha swings between 0.2 and 1, one cycle taking about 31 draws (2 pi x 5).
      gfx->drawSpriteExt(sprite_index, image_index, drawX, drawY, image_xscale, image_yscale, image_angle,
                         engine::kWhite, 0.6 - 0.4 * std::cos(fsiner / 5));
      gfx->setFog(false, engine::kWhite);
    }
  }
  // `becomeflash` has to be raised again to keep the highlight. With both at 1 and no renewal,
  // this draw lowers `becomeflash` and the next, still highlighted, lowers `flash`.
  if (engine::req(becomeflash, 0)) flash = 0;
  becomeflash = 0;
}

bool obj_monsterparent::stepHurt() {
  if (!engine::req(state, enemystate::kHurt)) return false;
  hurttimer -= 1;
  // The side flips on even timer values while the size shrinks by 1 a call. From `shakex` 9 and
  // `hurttimer` 30 it runs 8, -7, -6, 5.
  if (static_cast<long long>(hurttimer) % 2 == 0) shakex = -shakex;
  if (shakex > 0)
    shakex -= 1;
  else if (shakex < 0)
    shakex += 1;
  // The test is below 0, so a timer of 30 keeps the enemy hurt for 30 calls and the 31st returns
  // it to idle.
  if (hurttimer < 0) {
    state = enemystate::kIdle;
    return false;
  }
  return true;
}

void obj_monsterparent::applyBattleCancel() {
  if (battle().turntimer > 1) return;
  if (engine::req(battlecancel, 1)) battle().mercymod[slotOf(*this)] = kSpareable;
  if (engine::req(battlecancel, 2)) {
    if (obj_battlecontroller* c = battleController()) c->noreturn = 1;
    // `con` 1 is the entry of `stepLeaving`, and `battlecancel` 3 both enables it and keeps this
    // branch from restarting it.
    con = 1;
    battlecancel = 3;
  }
}

void obj_monsterparent::stepLeaving(void (*farewell)(obj_monsterparent&)) {
  if (!engine::req(battlecancel, 3)) return;
  obj_battlecontroller* c = battleController();
  // The values 2 and 5 match no branch: there the enemy waits for alarm 4, 10 frames before the
  // farewell and 15 while it runs.
  if (engine::req(con, 1)) {
    alarm[kAlarmLeaving] = kLeavePause;
    con = 2;
  } else if (engine::req(con, 3)) {
    battle().mercymod[slotOf(*this)] = kSpareable;
    farewell(*this);
    // The writer test of `con` 4 is in the same else-if chain, so it is first made on a later
    // call, after the farewell has opened its text.
    con = 4;
  } else if (engine::req(con, 4) && !anyWriter()) {
    setHspeed(kLeaveSpeed);
    alarm[kAlarmLeaving] = kRunFrames;
    // Set 2 frames longer than the run, so the enemy is gone before the next turn begins.
    if (c) c->alarm[static_cast<int>(kControllerAlarmNextTurn)] = kNextTurnAfterRun;
    con = 5;
  } else if (engine::req(con, 6)) {
    if (c) c->noreturn = 0;
    con = 7;
    scr_monsterdefeat(*this);
    destroy();
  }
}

void obj_monsterparent::refuseAct(int acts) {
  engine::logLine("battle: " + objectName() + " (slot " + std::to_string(slotOf(*this)) + ") has no act " +
                  std::to_string(static_cast<int>(acting) - 1) + " (it has " + std::to_string(acts) +
                  "); the turn goes on without it");
  acting = 0;
  actcon = 0;
  scr_attackphase();
}

void obj_monsterparent::finishActWhenTextGone() {
  if (!engine::req(actcon, 1) || anyWriter()) return;
  actcon = 0;
  scr_attackphase();
}

void obj_monsterparent::stepTalk(double skipAfter) {
  attacktimer = 0;
  // The counter was cleared just above so that `stepAttackCounter` starts from 0 when the bullets
  // follow.
  scr_blconskip(*this, skipAfter);
}

bool obj_monsterparent::stepAttackCounter() {
  if (engine::truthy(attacked)) return false;
  attacktimer += 1;
  if (attacktimer < kAttackAt) battle().turntimer = kHoldTurn;
  // An equality, so it is true on one call: calls 1 to 11 hold the turn, the 12th reports the
  // attack, and later ones return false even if `attacked` stays 0.
  return engine::req(attacktimer, kAttackAt);
}

void obj_monsterparent::openBulletPhase() {
  engine::World& world = game().world();
  if (!world.exists<obj_heart>() && !world.exists<obj_moveheart>()) scr_moveheart();
  if (!world.exists<obj_growtangle>())
    world.create<obj_growtangle>(game().room().view.x + kBoxX, game().room().view.y + kBoxY);
}

void scr_blconskip(obj_monsterparent& self, double t) {
  GameState& g = global();
  // -1 means no time limit and no skipping by button: the phase changes once the text has gone by
  // itself.
  if (engine::req(t, -1)) {
    if (!anyWriter()) g.mnfight = mnfight::kBullets;
    return;
  }
  // A press counts only past `t`, so the button that closed an earlier text does not skip this one
  // at once. The jump to `talkmax` makes the test below succeed in the same call.
  if (button1_p() && self.talktimer > t) self.talktimer = self.talkmax;
  self.talktimer += 1;
  if (self.talktimer >= self.talkmax) {
    closeWriters();
    g.mnfight = mnfight::kBullets;
  }
}

void scr_ambush() {
  closeBattleTexts();
  battle().charturn = kNoSlot;
  global().mnfight = mnfight::kTalk;
  global().myfight = myfight::kEnemies;
}

}  // namespace korvanith

/*
 * Takes a test enemy through a whole turn: an act with its text, a speech balloon, then a bullet
 * controller and the line for the next turn. The step chooses its work from `myfight` and
 * `mnfight`, while `actcon`, `talked` and the attack counter keep one-time work from repeating
 * each frame. Acts and attacks need the slot's `monster` to be 1; leaving and the victory slide do
 * not. Drawing picks between the hurt, spared and idle looks and keeps its own animation clock.
 */
#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/damage/targeting.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/soul/soul_objects.hpp"
#include "battle/testing/test_enemies.hpp"
#include "battle/testing/trial_attack.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_placeholderenemy);

namespace {

constexpr double kBubbleStyle = 50, kTurnLineStyle = 6, kLongBubble = 3;
constexpr double kBubbleOffsetX = -160;
constexpr double kSkipAfter = 15;
constexpr double kBulletPhase = 140;
constexpr double kAttackPerStrength = 5;
constexpr double kMercyAct = 200;
constexpr double kAnimationFrames = 5;
constexpr double kVictorySpeed = 15, kRunOffX = 12, kRunOffY = -4;
constexpr int kActs = 6;
constexpr double kTrialTurn = 300;
constexpr double kFinale = 77, kFinaleTurn = 1500;  // the finale ends its turn itself

std::size_t slotOf(const obj_monsterparent& m) { return static_cast<std::size_t>(engine::clamp(m.myself, 0, 2)); }

// Either mark counts wherever it stands in the page, not only at its end.
bool endsItsPage(const std::string& page) {
  return page.find('/') != std::string::npos || page.find('%') != std::string::npos;
}

// Handed to `stepLeaving` as a callback, which is why it takes the parent type and reads only the
// position from it.
void farewell(obj_monsterparent& self) {
  GameState& g = global();
  g.msg[0] = scr_zq_get_lang_string("obj_placeholderenemy_farewell");
  g.typer = kBubbleStyle;
  scr_enemyblcon(self.x + kBubbleOffsetX, self.y, kLongBubble);
}

}  // namespace

void obj_placeholderenemy::onCreate() {
  talkmax = 90;
  sprite_index = game().sprites().find("spr_placeholderenemy");
  hurtsprite = game().sprites().find("spr_diamondenemy_hurt");
  sparedsprite = game().sprites().find("spr_placeholderenemy_spared");
  image_xscale = image_yscale = kDarkWorldScale;
  // The idle animation runs on `siner` in `onDraw`, so the built-in frame advance is switched off.
  image_speed = 0;
}

void obj_placeholderenemy::onUser(int index) {
  if (index == enemyevent::kSetUp)
    setUpRecord();
  else
    obj_monsterparent::onUser(index);
}

void obj_placeholderenemy::onAlarm(int index) { countLeavingAlarm(index); }

void obj_placeholderenemy::performAct() {
  GameState& g = global();
  BattleState& b = battle();
  const std::size_t s = slotOf(*this);
  switch (static_cast<int>(acting)) {
    case 1:
      g.msg[0] = scr_zq_get_lang_string("obj_placeholderenemy_act_0");
      break;
    case 2:
      // Only the first use has a text and a comment of its own; later uses
      // show whatever the message buffer then holds.
      if (engine::req(firstcomment, 0)) {
        firstcomment = 1;
        g.msg[0] = scr_zq_get_lang_string("obj_placeholderenemy_act_1");
        b.monstercomment[s] = scr_zq_get_lang_string("obj_placeholderenemy_comment_1");
        b.automiss[s] = 1;
      } else if (!endsItsPage(g.msg[0])) {
        // The buffer may hold the panel's line, which never closes by
        // itself; the act waits for its text, so the player closes it.
        g.msg[0] += "/%";
      }
      break;
    case 3:
      g.msg[0] = scr_zq_get_lang_string("obj_placeholderenemy_act_2");
      scr_mercyadd(myself, kMercyAct);
      break;
    case 4:
      g.msg[0] = scr_zq_get_lang_string("obj_placeholderenemy_act_3");
      // Acts 4 and 5 only leave a mark, 1 or 2. The step calls `applyBattleCancel` later, in the
      // bullet phase, so the act's text is shown first.
      battlecancel = 1;
      break;
    case 5:
      g.msg[0] = scr_zq_get_lang_string("obj_placeholderenemy_act_4");
      battlecancel = 2;
      break;
    case 6:
      g.msg[0] = scr_zq_get_lang_string("obj_placeholderenemy_act_5");
      b.monstercomment[s] = scr_zq_get_lang_string("obj_placeholderenemy_comment_5");
      b.monsterstatus[s] = 1;
      break;
    default:
      // An act number outside 1 to 6 returns before the shared ending, so no battle text is opened
      // from here and `actcon` is not set here.
      refuseAct(kActs);
      return;
  }
  // Shared ending of the six acts: `msg[0]` must hold the text by now. Setting `actcon` to 1 stops
  // the step from performing the act again on the next frame.
  scr_battletext_default();
  actcon = 1;
}

void obj_placeholderenemy::onStep() {
  GameState& g = global();
  BattleState& b = battle();
  if (engine::req(g.monster[slotOf(*this)], 1)) {
    if (engine::req(g.myfight, myfight::kAct)) {
      if (!engine::req(acting, 0) && engine::req(actcon, 0)) performAct();
      finishActWhenTextGone();
    }
    if (engine::req(g.mnfight, mnfight::kTalk)) {
      if (engine::req(talked, 0)) {
        scr_randomtarget(*this);
        // Two of these enemies can stand in one battle, so the second one to speak finds the
        // darkener already there and adds none.
        if (!game().world().exists<obj_darkener>()) game().world().create<obj_darkener>(0, 0);
        g.msg[0] = scr_zq_get_lang_string("obj_placeholderenemy_talk");
        g.typer = kBubbleStyle;
        scr_enemyblcon(x + kBubbleOffsetX, y, kLongBubble);
        talked = 1;
        talktimer = 0;
      }
      // Not an `else`: the talk is stepped from the very frame in which the balloon opens, and on
      // each later frame of the phase.
      if (engine::req(talked, 1)) stepTalk(kSkipAfter);
    }
    if (engine::req(g.mnfight, mnfight::kBullets)) {
      // Opens the phase while the attack timer is still 0. The counter below then reports the
      // frame in which the attack is due, and only that frame creates bullets.
      if (engine::req(attacktimer, 0)) openBulletPhase();
      if (stepAttackCounter()) {
        auto* bullets = game().world().create<obj_dbulletcontroller>(x, y);
        bullets->type = game().random().irandom(1);
        // An enemy strength of 3 gives 5 * 3 = 15 damage.
        bullets->damage = kAttackPerStrength * g.monsterat[slotOf(*this)];
        bullets->target = mytarget;
        b.turntimer = kBulletPhase;
        // With the value -1 the random pattern and the turn of 140 stand. From 0 up, the chosen
        // pattern replaces both: the turn becomes 300, or 1500 for pattern 77. The random type is
        // drawn in either case, so a trial consumes the same random numbers up to here.
        if (trialattack() >= 0) {
          // The attack on trial, the optional boss's patterns too.
          bullets->type = trialattack();
          bullets->virer = 1;
          b.turntimer = engine::req(bullets->type, kFinale) ? kFinaleTurn : kTrialTurn;
        }
        attacked = 1;
        g.typer = kTurnLineStyle;
        g.fc = 0;
        // The `default` case takes whatever is not 0, 1 or 2, so a line is set for every draw.
        switch (static_cast<int>(game().random().irandom(3))) {
          case 0:
            b.battlemsg[0] = scr_zq_get_lang_string("obj_placeholderenemy_turn_0");
            break;
          case 1:
            b.battlemsg[0] = scr_zq_get_lang_string("obj_placeholderenemy_turn_1");
            break;
          case 2:
            b.battlemsg[0] = scr_zq_get_lang_string("obj_placeholderenemy_turn_2");
            break;
          default:
            b.battlemsg[0] = scr_zq_get_lang_string("obj_placeholderenemy_turn_3");
            break;
        }
      }
      applyBattleCancel();
    }
  }
  // Stands outside the `monster` test, so leaving goes on after the slot's entry has stopped being
  // 1.
  stepLeaving(farewell);
  if (engine::req(g.myfight, myfight::kVictory)) setHspeed(kVictorySpeed);
}

void obj_placeholderenemy::onDraw() {
  const std::size_t s = slotOf(*this);
  engine::Graphics* gfx = game().graphics();
  if (engine::req(state, enemystate::kHurt)) {
    // While this is true the hurt sprite replaces the idle one, and the early return also holds
    // `siner` still. Once it is false the code falls through to the idle drawing, so no frame is
    // left blank.
    if (stepHurt()) {
      if (engine::req(global().monster[s], 0)) {
        x += kRunOffX;
        y += kRunOffY;
      }
      if (gfx)
        gfx->drawSpriteExt(hurtsprite, 0, x + shakex, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
      return;
    }
  }
  siner += 1;
  // The second condition matters for a slot whose mercy values are both 0: 0 >= 0 alone would show
  // the spared look.
  const bool spareable = battle().mercymod[s] >= battle().mercymax[s] && battle().mercymax[s] > 0;
  const engine::SpriteIndex look = spareable ? sparedsprite : sprite_index;
  // Each picture stays for five draws: a `siner` of 12 gives floor(12 / 5) = 2.
  if (gfx)
    gfx->drawSpriteExt(look, std::floor(siner / kAnimationFrames), x, y, image_xscale, image_yscale, 0, image_blend,
                       image_alpha);
  drawHighlight(x, y);
}

}  // namespace korvanith

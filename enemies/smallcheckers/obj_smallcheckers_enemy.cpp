/*
 * Runs an enemy whose fight is settled by a scripted scene instead of bullets. Its talk is silent,
 * its bullet phase fires nothing, and the end of the first one hands over to the ambush scene. An
 * act with a partner fills the message buffer and takes actcon through 5, 6 and 7 to 1: the text
 * closes, Zared's blow starts, an alarm counts 50 frames, and the closing text opens. automiss[0],
 * set by the act with Ziriru, decides at both the blow and the ending whether it is struck or
 * slides away. The base onStep drives these hooks.
 */
#include "enemies/smallcheckers/obj_smallcheckers_enemy.hpp"

#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_slots.hpp"
#include "battle/battle_state.hpp"
#include "battle/damage/targeting.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/heroes/hit_effects.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "enemies/regular/ambush_handoff.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_smallcheckers_enemy);

namespace {

constexpr int kWithZared = 2, kWithZiriru = 3;
// The steps of the act scene: the hit pending once the talk is gone, the
// hit under way, and the end 50 frames later.
constexpr double kTextUp = 1, kHitPending = 5, kHitUnderWay = 6, kSceneEnd = 7;
// Frames from the blow to the closing text. The alarm then adds 1 to actcon, so kHitUnderWay and
// kSceneEnd must stay neighbours (6 + 1 = 7).
constexpr double kSceneLength = 50;
constexpr int kActAlarm = 4;
constexpr double kSilentTalk = 5;
constexpr double kScriptedAttack = 90;
// irandom includes its upper bound, so a blow that lands scores 100 to 140.
constexpr double kPointsBase = 100, kPointsRange = 40;
constexpr double kSlideSpeed = 5, kSparedLook = 200;
constexpr double kFlyRight = 12, kFlyUp = -4;
constexpr double kScripted = 4;  // its fate while it is in the battle
constexpr double kZaredStruck = 1, kLeftSpared = 2, kStruckByOthers = 3;
constexpr double kTrophyZaredStrikes = 22;
constexpr double kPanelStyle = 6;
constexpr double kZared = 2;

}  // namespace

void obj_smallcheckers_enemy::onCreate() {
  obj_regularenemy::onCreate();
  // Has to follow the base onCreate, which sets talkmax to 90.
  talkmax = kSilentTalk;
  // Kept from creation, so the ambush scene gets these HP values even if the heroes' HP has
  // changed by the hand-off.
  checkhp1 = global().hp[1];
  checkhp2 = global().hp[2];
  firstturn = 0;
}

void obj_smallcheckers_enemy::walkFields(engine::GlobalsVisitor& v) {
  obj_regularenemy::walkFields(v);
  ENGINE_FIELD(v, checkhp1);
  ENGINE_FIELD(v, checkhp2);
  ENGINE_FIELD(v, firstturn);
}

void obj_smallcheckers_enemy::onAlarm(int index) {
  if (index == kActAlarm) actcon += 1;
}

void obj_smallcheckers_enemy::onStep() {
  GameState& g = global();
  // Dava's cut and Ziriru's slap strike it; Zared's hit has a look of its own.
  const engine::SpriteIndex cut = game().sprites().find("spr_attack_cut");
  const engine::SpriteIndex slap = game().sprites().find("spr_attack_slap");
  bool struck = false;
  game().world().with<obj_basicattack>([&](obj_basicattack& hit) {
    if (hit.sprite_index == cut || hit.sprite_index == slap) struck = true;
  });
  // The hit is known by its sprite alone, and one match is enough. The 3 stays after the effect is
  // gone, until endOfTheScene writes its own result over it.
  if (struck) g.flag[flags::kSmallCheckersEnding] = kStruckByOthers;
  // Written again each step while it is in the battle, and before the base step, so that the
  // leaving code run from there finds the fate already set. Once monster is 0 this stops.
  if (engine::req(g.monster[slot()], 1)) g.flag[flags::kEnemyFateBase + slot()] = kScripted;
  obj_regularenemy::onStep();
}

// It picks a target and says nothing; the talk's short timer then opens the
// bullet phase without the soul or the box.
void obj_smallcheckers_enemy::openTalk() {
  scr_randomtarget(*this);
  // The base onStep calls this hook only while talked is 0, and goes on to stepTalk in the same
  // frame once it is 1.
  talked = 1;
  talktimer = 0;
}

// The phase ends at once; the battle's usual wait before the next turn
// still runs, and its one line is written on the 12th frame.
void obj_smallcheckers_enemy::beforeAttack() { battle().turntimer = 1; }

// No bullets: its bullet phase lasts a frame.
void obj_smallcheckers_enemy::attack() { battle().turntimer = 1; }

void obj_smallcheckers_enemy::endOfBulletPhase() {
  // In the first bullet phase beforeAttack or attack has already put turntimer at 1 in this frame,
  // so the hand-off comes on the phase's first frame. firstturn then keeps it from happening
  // again.
  if (battle().turntimer > 1 || !engine::req(firstturn, 0)) return;
  handFirstTurnToAmbushScene(checkhp1, checkhp2);
  firstturn = 1;
}

bool obj_smallcheckers_enemy::performAct(int actingValue) {
  GameState& g = global();
  // The check, 1, is answered by runAct and does not get here. A value other than 2 or 3 returns
  // false before any state is touched, and runAct refuses it.
  if (actingValue == kWithZared) {
    g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_jump_0"));
    // The face calls take a message index first and fill the gaps between the texts: 1, 4 and 7 in
    // this act. Adding or removing a page shifts each later index in both kinds of call.
    scr_zarface(1, 0);
    g.msg[2] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_jump_1"));
    g.msg[3] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_jump_2"));
    scr_zirface(4, 0);
    g.msg[5] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_jump_3"));
    g.msg[6] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_jump_4"));
    scr_zarface(7, 0);
    g.msg[8] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_jump_5"));
    g.msg[9] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_jump_6"));
    g.msg[10] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_jump_7"));
    g.msg[11] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_jump_8"));
  } else if (actingValue == kWithZiriru) {
    g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_crown_0"));
    scr_zarface(1, 0);
    g.msg[2] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_crown_1"));
    scr_zirface(3, 6);
    g.msg[4] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_crown_2"));
    scr_zarface(5, 0);
    g.msg[6] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_crown_3"));
    g.msg[7] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_crown_4"));
    g.msg[8] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_crown_5"));
    scr_zirface(9, 8);
    g.msg[10] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_crown_6"));
    scr_zarface(11, 0);
    g.msg[12] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_crown_7"));
    g.msg[13] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_crown_8"));
    scr_zirface(14, 0);
    g.msg[15] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_crown_9"));
    scr_zarface(16, 4);
    g.msg[17] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_crown_10"));
    battle().monstercomment[slot()] = scr_zq_get_lang_string("obj_smallcheckers_enemy_remark_crowned");
    // Its slot in its encounter is 0: Zared's blows and the damage spells miss it.
    battle().automiss[0] = 1;
  } else {
    return false;
  }
  // runAct puts 1 only into an actcon that is still 0, so this 5 survives and the scene can follow
  // the text.
  actcon = kHitPending;
  return true;
}

void obj_smallcheckers_enemy::scriptedHit() {
  GameState& g = global();
  BattleState& b = battle();
  b.battleat[1] = b.battleat[2] = kScriptedAttack;
  // Has to leave 5 here, or stepAct would start the blow again on the next frame.
  actcon = kHitUnderWay;
  const bool misses = engine::req(b.automiss[0], 1);
  const double zared = slotOfHero(kZared);
  // Without Zared only the blow itself is skipped: the alarm below still starts, so the scene
  // reaches its end and the act cannot hang.
  if (obj_heroparent* body = zared >= 0 ? heroInSlot(zared) : nullptr) {
    const auto s = static_cast<std::size_t>(zared);
    body->state = herostate::kAttack;
    body->attacktimer = 0;
    body->attacked = 0;
    body->is_auto_zared = 0;
    body->points = misses ? 0 : kPointsBase + std::floor(game().random().irandom(kPointsRange));
    b.chartarget[s] = myself;
    g.faceaction[s] = face::kNone;
  } else {
    engine::logLine("small checkers: Zared is not in the battle; its scripted hit is skipped");
  }
  if (!misses) {
    if (auto* trophies = game().world().first<obj_event_manager>())
      trophies->trigger_event(kEventTrophy, kTrophyZaredStrikes);
  } else {
    // At 5 pixels a frame it moves about 250 in the 50 frames before the closing text, if nothing
    // else changes its speed.
    setHspeed(kSlideSpeed);
    // idleLook compares this with mercymax, so a maximum of up to 200 brings up the spared sprite.
    b.mercymod[slot()] = kSparedLook;
  }
  alarm[kActAlarm] = kSceneLength;
}

void obj_smallcheckers_enemy::endOfTheScene() {
  GameState& g = global();
  // From here onStep no longer holds the fate, and the base skips its talk and bullet steps.
  // runAct does not test monster, so the closing text still runs.
  g.monster[slot()] = 0;
  // Read a second time, 50 frames after the blow: the entry must not change in between, or the
  // text and flag would contradict what was shown.
  const bool missed = engine::req(battle().automiss[0], 1);
  g.flag[flags::kSmallCheckersEnding] = missed ? kLeftSpared : kZaredStruck;
  g.msg[0] = orStandIn(missed ? scr_zq_get_lang_string("obj_smallcheckers_enemy_missed_0")
                              : scr_zq_get_lang_string("obj_smallcheckers_enemy_struck_0"));
  scr_zirface(1, 3);
  if (missed) {
    g.msg[2] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_missed_1"));
    g.msg[3] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_missed_2"));
  } else {
    g.msg[2] = orStandIn(scr_zq_get_lang_string("obj_smallcheckers_enemy_struck_1"));
  }
  g.typer = kPanelStyle;
  g.fc = 0;
  scr_battletext();
  // The step runAct gives a plain act, which leaves the rest to finishActWhenTextGone. Left at 7,
  // this method would run again each frame.
  actcon = kTextUp;
}

void obj_smallcheckers_enemy::stepAct() {
  // runAct opens the act's text before it calls this, so the blow waits until no writer is left.
  // scriptedHit leaves actcon at 6, so the two steps cannot both run in one frame.
  if (engine::req(actcon, kHitPending) && !anyWriter()) scriptedHit();
  if (engine::req(actcon, kSceneEnd)) endOfTheScene();
}

// Struck down, it flies off the screen instead of the defeat animation.
void obj_smallcheckers_enemy::defeatReaction() {
  // onDraw calls this on each hurt frame once monster is 0, so the speed is set, not added to.
  // countKill is not called, which leaves the profile's kill counters alone.
  setHspeed(kFlyRight);
  setVspeed(kFlyUp);
}

}  // namespace korvanith

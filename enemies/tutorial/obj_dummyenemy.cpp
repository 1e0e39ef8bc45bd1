/*
 * Runs the practice battle as a string of lessons counted by `plot`. A turn goes from the command,
 * limited by `gateCommands`, to `talk`, which judges it, picks the words and may move `plot` on;
 * `endOfTalk` then leads to the bullet phase or, once `won` is 1, to the victory. Only the first
 * bullet phase has bullets, and after it `handOver` holds the turn for the fight lesson. Acts run
 * in `acts`, stepped by `actcon` and an alarm. Words pass through the global `msg` list, where a
 * later writer replaces an earlier one.
 */
#include "enemies/tutorial/obj_dummyenemy.hpp"

#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/heroes/obj_attackpress.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/soul/soul_objects.hpp"
#include "battle/tables/enemy_table.hpp"
#include "battle/turn_scripts.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "enemies/tutorial/lesson_parts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/input/input_names.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/obj_move_to_point.hpp"
#include "overworld/named_objects.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_dummyenemy);

namespace {

// The lesson steps.
constexpr double kOpening = 0, kFightLesson = 1, kDefendLesson = 2, kSpellLesson = 3, kActLesson = 4, kSpareLesson = 5;
// How the tutorial ended, for the story (flag[205]).
constexpr std::size_t kTutorialEnding = 205;
// Values of flag[205]. They are stored as the events happen, so a later one replaces an earlier:
// the dummy act stores 1, and being struck too often after that stores 4.
constexpr double kUsedTheDummyAct = 1, kStruckTooOften = 4, kDefendedTooOften = 5, kMissedTooOften = 6;
constexpr std::size_t kHoodedPortraits = 30;  // flag[30] 0: Ziriru's portraits without the hood
constexpr double kScriptedFate = 4;
constexpr double kZiriruStyle = 45, kZiriruPortrait = 2, kHintStyle = 6;
constexpr double kBigHit = 50;
constexpr double kSpareable = 100;
constexpr double kFirstBullets = 150, kFirstAttackAt = 8, kSmallBullets = 14;
constexpr double kNoBullets = -100;
constexpr int kAlarmAct = 4, kAlarmHandOver = 5;
constexpr double kConfirmButton = 4;
constexpr double kTired = 1;
constexpr double kZiriruActTrophy = 18;
constexpr double kActMarkerSpeed = 0.25;
constexpr double kMarkerWalk = 15, kMarkerWait = 25, kMarkerAnimate = 12;
constexpr double kFrontOfTheBattle = 100000;
constexpr std::size_t kDava = 0, kZiriru = 1;  // the tutorial party's slots

GameState& G() { return global(); }

// Ziriru speaks: his battle voice and portrait with expression `fe`.
void ziriru(double fe) {
  G().typer = kZiriruStyle;
  G().fc = kZiriruPortrait;
  G().fe = fe;
}

// Null when the slot's hero is not in the world, so the callers test it before use.
obj_heroparent* body(std::size_t slot) {
  return dynamic_cast<obj_heroparent*>(
      engine::Game::current().world().find(static_cast<engine::InstanceId>(battle().charinstance[slot])));
}

std::string withConfirm(const std::string& text) {
  return scr_zq_get_subst_string(text, {scr_get_input_name(kConfirmButton)});
}

}  // namespace

void obj_dummyenemy::onCreate() {
  talkmax = 90;
  mytarget = kDava;
  sprite_index = game().sprites().find("spr_dummyenemy");
  hurtsprite = sparedsprite = sprite_index;
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  // Dava's HP before the first bullets; `handOver` compares it later to tell whether they hurt. HP
  // is read from hp[1] here, while the slot lists use `kDava`, which is 0.
  dava_inithp = G().hp[1];
}

void obj_dummyenemy::onUser(int index) {
  if (index == enemyevent::kSetUp) {
    // The centre is taken from half the sprite's height on both axes.
    const auto s = static_cast<std::size_t>(engine::clamp(myself, 0, 2));
    battle().monsterx[s] = x + spriteHeight() / 2;
    // The extra 30 in y is taken off again by `dummyAct`, whose walk ends at `monstery` - 30.
    battle().monstery[s] = y + spriteHeight() / 2 + 30;
    scr_monstersetup(*this);
  }
}

void obj_dummyenemy::onAlarm(int index) {
  // Each alarm adds one to its counter. The step that started it has stored the waiting value, so
  // `con` 2 becomes 3 and `actcon` 11 becomes 12; changing a counter elsewhere while its alarm
  // runs would make it skip a step.
  if (index == kAlarmHandOver) con += 1;
  if (index == kAlarmAct) actcon += 1;
}

// Tied to the dummy's destruction and not to a victory, so the room's prop also shows again when
// `onStep` removes the dummy because the battle controller is gone.
void obj_dummyenemy::onDestroy() {
  withNamed("obj_npc_room", [](engine::Instance& prop) { prop.visible = true; });
}

void obj_dummyenemy::walkFields(engine::GlobalsVisitor& v) {
  obj_monsterparent::walkFields(v);
  ENGINE_FIELD(v, plot);
  ENGINE_FIELD(v, attackcon);
  ENGINE_FIELD(v, dial);
  ENGINE_FIELD(v, hitdum);
  ENGINE_FIELD(v, misstime);
  ENGINE_FIELD(v, defendtime);
  ENGINE_FIELD(v, item_command);
  ENGINE_FIELD(v, spare_command);
  ENGINE_FIELD(v, win_spare);
  ENGINE_FIELD(v, zir_wrongcommand_count);
  ENGINE_FIELD(v, won);
  ENGINE_FIELD(v, checked);
  ENGINE_FIELD(v, hugtime);
  ENGINE_FIELD(v, r_hugtime);
}

// `gateCommands` comes before the talk because the talk reads what it records, `spare_used` and
// `zir_wrongcommand`. `talk` sets `talked`, so `endOfTalk` already runs in the same step.
void obj_dummyenemy::onStep() {
  GameState& g = G();
  if (!started_) {
    started_ = true;
    scr_ambush();  // the battle opens on the enemy side
  }
  gateCommands();
  const auto s = static_cast<std::size_t>(engine::clamp(myself, 0, 2));
  if (engine::req(g.monster[s], 1)) {
    g.flag[flags::kEnemyFateBase + s] = kScriptedFate;
    // Cleared before each talk: the first reply that deals with the turn's command sets it, and
    // the later ones then hold back.
    commanded = 0;
    if (engine::req(g.mnfight, mnfight::kTalk) && engine::req(talked, 0)) talk();
    if (engine::req(talked, 1)) endOfTalk();
    if (engine::req(g.mnfight, mnfight::kBullets)) {
      if (engine::req(attacked, 0)) bulletPhase();
      // Only the first bullet phase sets `battlecancel` to 2. As its time runs out the controller
      // is told to keep the turn, and `con` starts `handOver`; the value 3 keeps this from
      // happening twice.
      if (battle().turntimer <= 1 && engine::req(battlecancel, 2)) {
        if (obj_battlecontroller* c = battleController()) c->noreturn = 1;
        con = 1;
        battlecancel = 3;
      }
    }
  }
  handOver();
  if (engine::req(g.myfight, myfight::kAct)) acts();
  if (!game().world().exists<obj_battlecontroller>()) destroy();
}

// Only Dava commands, but in the spell lesson only Ziriru, who may choose a
// spell or an item and nothing else.
void obj_dummyenemy::gateCommands() {
  GameState& g = G();
  BattleState& b = battle();
  if (!engine::req(plot, kSpellLesson)) {
    g.charmove[kDava] = 1;
    g.charmove[kZiriru] = 0;
    // Follows Dava's current choice, back to 0 as well, whereas `zir_wrongcommand` below stays 1
    // until a talk or a bullet phase clears it.
    spare_used = engine::req(b.charspecial[kDava], command::kSpare) ? 1 : 0;
    return;
  }
  g.charmove[kDava] = 0;
  g.charmove[kZiriru] = 1;
  // An item may be chosen but still counts as a wrong answer to this lesson, and so does SPARE;
  // both lead to `talkWrongCommand`.
  if (engine::req(b.charspecial[kZiriru], command::kSpare) || engine::req(g.charaction[kZiriru], command::kItem))
    zir_wrongcommand = 1;
  if (!engine::req(g.charaction[kZiriru], command::kSpell) && !engine::req(g.charaction[kZiriru], command::kItem)) {
    g.charaction[kZiriru] = command::kNone;
    g.faceaction[kZiriru] = face::kNone;
  }
  // No strike belongs to the spell lesson, so attack bars that come up are removed. Heroes in the
  // attack state go back to idle with `attacked` and `itemed` cleared, and the fight is set to the
  // enemy's talk at once.
  if (obj_attackpress* bars = game().world().first<obj_attackpress>()) {
    game().world().with<obj_heroparent>([](obj_heroparent& h) {
      if (!engine::req(h.state, herostate::kAttack)) return;
      h.state = herostate::kIdle;
      h.attacked = 0;
      h.itemed = 0;
    });
    bars->destroy();
    g.mnfight = mnfight::kTalk;
    g.myfight = myfight::kEnemies;
  }
}

void obj_dummyenemy::setButtons() {
  GameState& g = G();
  g.writerimg[0] = scr_zq_get_sprite("spr_btfight");
  g.writerimg[1] = scr_zq_get_sprite("spr_btdefend");
  g.writerimg[2] = scr_zq_get_sprite("spr_bttech");
  g.writerimg[3] = scr_zq_get_sprite("spr_btact");
  g.writerimg[4] = scr_zq_get_sprite("spr_btspare");
  g.writerimg[5] = scr_zq_get_sprite("spr_btitem");
}

void obj_dummyenemy::talk() {
  GameState& g = G();
  const auto s = static_cast<std::size_t>(myself);
  setButtons();
  // Only the first talk brings out the soul, the box at (320, 170) in the view and the darkener,
  // ahead of the one phase with bullets. `attackcon` goes 0, 1, 2: not prepared, ready, bullets
  // spent.
  if (engine::req(attackcon, 0)) {
    scr_moveheart();
    battle().targeted[kDava] = 1;
    attackcon = 1;
    game().world().create<obj_growtangle>(game().room().view.x + 320, game().room().view.y + 170);
    if (!game().world().exists<obj_darkener>()) game().world().create<obj_darkener>(0, 0);
  }
  ziriru(1);
  g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_default");
  if (engine::req(plot, kOpening)) {
    ziriru(0);
    g.flag[kHoodedPortraits] = 0;
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_intro_0");
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_intro_1");
    g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_intro_2");
    g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_intro_3");
    g.msg[4] = scr_zq_get_lang_string("obj_dummyenemy_intro_4");
    g.msg[5] = scr_zq_get_lang_string("obj_dummyenemy_intro_5");
    g.msg[6] = scr_zq_get_lang_string("obj_dummyenemy_intro_6");
    g.msg[7] = scr_zq_get_lang_string("obj_dummyenemy_intro_7");
  } else {
    dial = 0;
    // The order matters. The replies to commands come first and may set `dial`, as `talkFight`
    // does; the three `dial` answers come last, so their words and portrait win. A fifth DEFEND,
    // for example, sets `dial` to 3 in `talkDefend`, and `talkEnd` then writes over the reply.
    talkFight();
    if (engine::req(commanded, 0) && engine::req(g.charaction[kDava], command::kDefend)) talkDefend();
    if (engine::req(commanded, 0) && engine::req(g.charaction[kDava], command::kItem)) talkItem();
    if (engine::req(zir_wrongcommand, 1)) talkWrongCommand();
    if (engine::req(commanded, 0) && engine::req(g.charaction[kZiriru], command::kSpell) &&
        engine::req(zir_wrongcommand, 0))
      talkSpell();
    if (engine::req(commanded, 0) && engine::req(spare_used, 1)) talkSpare();
    if (engine::req(dial, 1)) talkHit();
    if (engine::req(dial, 2)) talkMiss();
    if (engine::req(dial, 3)) talkEnd();
  }
  scr_battletext();
  // A turn with nothing to say shows nothing.
  if (g.msg[0] == scr_zq_get_lang_string("obj_dummyenemy_silence")) closeBattleTexts();
  acting = 0;
  spare_used = 0;
  // The HP to measure the next FIGHT against. It may change only here, after `talkFight` and
  // `talkHit` have used the old value.
  dummyhp = g.monsterhp[s];
  talked = 1;
  talktimer = 0;
  zir_wrongcommand = 0;
}

// The verdict on Dava's FIGHT: a hit when the HP is lower than at the last talk.
void obj_dummyenemy::talkFight() {
  GameState& g = G();
  if (!engine::req(g.charaction[kDava], command::kFight)) return;
  const double hp = g.monsterhp[static_cast<std::size_t>(myself)];
  if (hp < dummyhp) dial = 1;
  // Equal HP counts as a miss only in the fight lesson; in the other lessons it leaves `dial` at
  // 0, apart from the case below.
  if (engine::req(hp, dummyhp) && engine::req(plot, kFightLesson)) dial = 2;
  // `misstime` is 9 once the ninth miss has moved the lesson on without a hit, so one more miss
  // during the defend lesson ends the tutorial.
  if (engine::req(hp, dummyhp) && engine::req(misstime, 9) && engine::req(plot, kDefendLesson)) {
    dial = 3;
    g.flag[kTutorialEnding] = kMissedTooOften;
  }
  // `talkHit` counts only the hits after the fight lesson and answers three of them. With `hitdum`
  // at 3 the next hit ends the tutorial, and the 4 tells `talkEnd` to use the words for being
  // struck.
  if (hp < dummyhp && hitdum >= 3) {
    hitdum = 4;
    dial = 3;
    g.flag[kTutorialEnding] = kStruckTooOften;
  }
}

void obj_dummyenemy::talkDefend() {
  GameState& g = G();
  BattleState& b = battle();
  commanded = 1;
  ziriru(0);
  // Four answers, for `defendtime` 0 to 3; the fifth DEFEND finds 4 and ends the tutorial below.
  // The count also shortens the way later: after one DEFEND, closing the fight lesson leads
  // straight to the spell lesson.
  if (engine::req(defendtime, 0)) {
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_defend_0_0");
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_defend_0_1");
  } else if (engine::req(defendtime, 1)) {
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_defend_1_0");
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_defend_1_1");
  } else if (engine::req(defendtime, 2)) {
    ziriru(1);
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_defend_2_0");
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_defend_2_1");
    g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_defend_2_2");
  } else if (engine::req(defendtime, 3)) {
    ziriru(9);
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_defend_3_0");
  }
  // In its own lesson DEFEND gets the lesson's words in place of the counted ones, with two other
  // lines while the dummy has full HP. It also makes the dummy tired, ahead of the spell lesson
  // that follows.
  if (engine::req(plot, kDefendLesson)) {
    const auto s = static_cast<std::size_t>(myself);
    const bool untouched = engine::req(g.monsterhp[s], g.monstermaxhp[s]);
    g.writerimg[2] = scr_zq_get_sprite("spr_bttech");
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_defend_lesson_0");
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_defend_lesson_1");
    g.msg[2] = untouched ? scr_zq_get_lang_string("obj_dummyenemy_defend_lesson_2_full")
                         : scr_zq_get_lang_string("obj_dummyenemy_defend_lesson_2");
    g.msg[3] = untouched ? scr_zq_get_lang_string("obj_dummyenemy_defend_lesson_3_full")
                         : scr_zq_get_lang_string("obj_dummyenemy_defend_lesson_3");
    g.msg[4] = scr_zq_get_lang_string("obj_dummyenemy_defend_lesson_4");
    b.monsterstatus[s] = kTired;
    // A single space stands for no remark, so a remark already set is kept.
    if (b.monstercomment[s] == " ") b.monstercomment[s] = scr_zq_get_lang_string("obj_dummyenemy_remark");
    plot = kSpellLesson;
  }
  if (defendtime >= 4) {
    dial = 3;
    g.flag[kTutorialEnding] = kDefendedTooOften;
  }
  defendtime += 1;
}

void obj_dummyenemy::talkItem() {
  GameState& g = G();
  commanded = 1;
  // Four answers, for `item_command` 0 to 3; the fifth item ends the tutorial.
  if (engine::req(item_command, 0)) {
    ziriru(0);
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_item_0_0");
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_item_0_1");
    g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_item_0_2");
  } else if (engine::req(item_command, 1)) {
    ziriru(1);
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_item_1_0");
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_item_1_1");
    g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_item_1_2");
    g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_item_1_3");
    g.msg[4] = scr_zq_get_lang_string("obj_dummyenemy_item_1_4");
  } else if (engine::req(item_command, 2)) {
    ziriru(6);
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_item_2_0");
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_item_2_1");
  } else if (engine::req(item_command, 3)) {
    ziriru(0);
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_item_3_0");
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_item_3_1");
  } else {
    dial = 3;  // the ending keeps flag[205] as it is
  }
  item_command += 1;
}

void obj_dummyenemy::talkWrongCommand() {
  GameState& g = G();
  const bool spareable = battle().mercymod[static_cast<std::size_t>(myself)] >= kSpareable;
  // The first three wrong choices draw a remark and leave `plot` alone, so the spell lesson is
  // asked again; the fourth gives up on it and moves on, so the battle does not stall here.
  if (engine::req(zir_wrongcommand_count, 0)) {
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_wrong_0");
  } else if (engine::req(zir_wrongcommand_count, 1)) {
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_wrong_1_0");
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_wrong_1_1");
  } else if (engine::req(zir_wrongcommand_count, 2)) {
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_wrong_2_0");
  } else if (engine::req(zir_wrongcommand_count, 3)) {
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_wrong_3_0");
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_wrong_3_1");
    g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_wrong_3_2");
    g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_wrong_3_3");
    g.msg[4] = scr_zq_get_lang_string("obj_dummyenemy_wrong_3_4");
    plot = kActLesson;
    // With 100 mercy, which the dummy act gives, the act lesson has nothing left to bring about,
    // so `plot` goes from 3 to 5 and the closing lines speak of sparing.
    if (spareable) {
      g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_wrong_3_spare_2");
      g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_wrong_3_spare_3");
      g.msg[4] = scr_zq_get_lang_string("obj_dummyenemy_wrong_3_spare_4");
      plot = kSpareLesson;
    }
  }
  zir_wrongcommand_count += 1;
}

// `plot` moves on whichever spell was cast: `pacifycon` only picks the first line, and the mercy
// only decides between the act lesson and the spare lesson.
void obj_dummyenemy::talkSpell() {
  GameState& g = G();
  commanded = 1;
  g.msg[0] = engine::req(pacifycon, 1) ? scr_zq_get_lang_string("obj_dummyenemy_spell_0_pacify")
                                       : scr_zq_get_lang_string("obj_dummyenemy_spell_0");
  g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_spell_1");
  g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_spell_2");
  g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_spell_3");
  g.msg[4] = scr_zq_get_lang_string("obj_dummyenemy_spell_4");
  plot = kActLesson;
  if (battle().mercymod[static_cast<std::size_t>(myself)] >= kSpareable) {
    g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_spell_spare_2");
    g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_spell_spare_3");
    g.msg[4] = scr_zq_get_lang_string("obj_dummyenemy_spell_spare_4");
    plot = kSpareLesson;
  }
}

void obj_dummyenemy::talkSpare() {
  GameState& g = G();
  commanded = 1;
  if (plot < kSpareLesson) {
    ziriru(0);
    if (engine::req(spare_command, 0))
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_spare_early_0");
    else if (engine::req(spare_command, 1))
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_spare_early_1");
    else
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_spare_early_2");
    // With 100 mercy before the spare lesson, the first SPARE is answered but does not win, and
    // the second does. Below 100 `win_spare` is not counted, so early tries do not add up to a
    // victory.
    if (battle().mercymod[static_cast<std::size_t>(myself)] >= kSpareable) {
      win_spare += 1;
      if (engine::req(win_spare, 1)) {
        ziriru(6);
        g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_spare_won_1_0");
        g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_spare_won_1_1");
        g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_spare_won_1_2");
      } else if (engine::req(win_spare, 2)) {
        ziriru(6);
        g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_spare_won_2_0");
        g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_spare_won_2_1");
        g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_spare_won_2_2");
        won = 1;
      }
    }
  } else {
    // The ways into this lesson also bring the mercy to 100, so it is not tested again and one
    // SPARE wins.
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_spare_lesson_0");
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_spare_lesson_1");
    won = 1;
  }
  spare_used = 0;
  spare_command += 1;
}

void obj_dummyenemy::talkHit() {
  GameState& g = G();
  if (engine::req(plot, kFightLesson)) {
    ziriru(3);
    // More than 50 HP lost since the last talk is a big hit: going from 500 to 450 is not one, to
    // 449 is. After six or more misses both lines are replaced anyway.
    if (dummyhp - g.monsterhp[static_cast<std::size_t>(myself)] > kBigHit) {
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_hit_big_0");
      g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_hit_big_1");
    } else {
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_hit_0");
      g.msg[1] = withConfirm(scr_zq_get_lang_string("obj_dummyenemy_hit_1"));
    }
    if (misstime >= 6) {
      ziriru(8);
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_hit_late_0");
      g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_hit_late_1");
    }
    // Whoever has defended before skips the defend lesson: `plot` goes from 1 to 3 instead of 2.
    // `talkMiss` and `dummyAct` choose in the same way.
    if (defendtime >= 1) {
      g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_hit_close_defended_0");
      g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_hit_close_defended_1");
      g.msg[4] = scr_zq_get_lang_string("obj_dummyenemy_hit_close_defended_2");
      g.msg[5] = scr_zq_get_lang_string("obj_dummyenemy_hit_close_defended_3");
      g.msg[6] = scr_zq_get_lang_string("obj_dummyenemy_hit_close_defended_4");
      g.msg[7] = scr_zq_get_lang_string("obj_dummyenemy_hit_close_defended_5");
      plot = kSpellLesson;
    } else {
      g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_hit_close_0");
      g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_hit_close_1");
      g.msg[4] = scr_zq_get_lang_string("obj_dummyenemy_hit_close_2");
      g.msg[5] = scr_zq_get_lang_string("obj_dummyenemy_hit_close_3");
      plot = kDefendLesson;
    }
    return;
  }
  if (engine::req(hitdum, 0)) {
    ziriru(1);
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_hit_again_0_0");
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_hit_again_0_1");
  } else if (engine::req(hitdum, 1)) {
    ziriru(1);
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_hit_again_1_0");
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_hit_again_1_1");
    g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_hit_again_1_2");
  } else if (engine::req(hitdum, 2)) {
    ziriru(6);
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_hit_again_2_0");
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_hit_again_2_1");
    g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_hit_again_2_2");
  }
  hitdum += 1;
}

void obj_dummyenemy::talkMiss() {
  GameState& g = G();
  ziriru(3);
  g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_miss_0");
  g.msg[1] = withConfirm(scr_zq_get_lang_string("obj_dummyenemy_miss_1"));
  // The second miss, with `misstime` 1, keeps this general line; 2 to 8 replace it in the switch.
  if (misstime >= 1) {
    ziriru(8);
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_miss_general");
  }
  switch (static_cast<int>(misstime)) {
    case 2:
      g.msg[0] = withConfirm(scr_zq_get_lang_string("obj_dummyenemy_miss_2"));
      break;
    case 3:
      g.msg[0] = withConfirm(scr_zq_get_lang_string("obj_dummyenemy_miss_3"));
      break;
    case 4:
      g.msg[0] = withConfirm(scr_zq_get_lang_string("obj_dummyenemy_miss_4"));
      break;
    case 5:
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_miss_5");
      break;
    case 6:
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_miss_6");
      break;
    case 7:
      ziriru(9);
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_miss_7");
      break;
    // The ninth miss moves the lesson on without a hit, so a player who cannot land one is not
    // held in the fight lesson.
    case 8:
      ziriru(1);
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_miss_8");
      if (defendtime >= 1) {
        g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_miss_8_defended_1");
        g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_miss_8_defended_2");
        g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_miss_8_defended_3");
        g.msg[4] = scr_zq_get_lang_string("obj_dummyenemy_miss_8_defended_4");
        g.msg[5] = scr_zq_get_lang_string("obj_dummyenemy_miss_8_defended_5");
        g.msg[6] = scr_zq_get_lang_string("obj_dummyenemy_miss_8_defended_6");
        plot = kSpellLesson;
      } else {
        g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_miss_8_next");
        battle().battlemsg[0] = scr_zq_get_lang_string("obj_dummyenemy_hint_defend");
        plot = kDefendLesson;
      }
      break;
    default:
      break;
  }
  misstime += 1;
}

void obj_dummyenemy::talkEnd() {
  GameState& g = G();
  ziriru(9);
  g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_end_0");
  g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_end_1");
  g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_end_2");
  g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_end_3");
  if (hitdum >= 4) {
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_end_struck_0");
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_end_struck_1");
    g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_end_struck_2");
  }
  // Both sides are held while the last words show. `endOfTalk` depends on `talked` and not on the
  // phase, so it still runs and turns `won` into the victory once no text is left.
  won = 1;
  g.myfight = myfight::kHeldLong;
  g.mnfight = myfight::kHeldLong;
}

void obj_dummyenemy::endOfTalk() {
  GameState& g = G();
  if (engine::req(won, 0) && engine::req(g.mnfight, mnfight::kTalk)) {
    // The call can move the phase on, so `mnfight` is read again right after it. The soul and the
    // box are made here only if they are gone since the first talk, as the bullet phase needs
    // both.
    scr_blconskip(*this, -1);
    if (engine::req(g.mnfight, mnfight::kBullets) && engine::req(attackcon, 1)) {
      engine::World& world = game().world();
      if (!world.exists<obj_moveheart>() && !world.exists<obj_heart>()) scr_moveheart();
      if (!world.exists<obj_growtangle>())
        world.create<obj_growtangle>(game().room().view.x + 320, game().room().view.y + 170);
    }
    return;
  }
  // Waits until the texts are closed, so the closing words can be read before the dummy is
  // defeated.
  if (engine::req(won, 1) && !anyWriter()) {
    scr_monsterdefeat(*this);
    scr_mnendturn();  // no enemy is left: the victory
  }
}

void obj_dummyenemy::bulletPhase() {
  GameState& g = G();
  if (engine::req(attackcon, 1)) {
    rtimer += 1;
    // For the first seven steps this only holds the timer at 150 and leaves `attacked` at 0, so
    // `onStep` calls it again; the eighth step makes the bullets, which then get the full 150.
    if (rtimer < kFirstAttackAt) {
      battle().turntimer = kFirstBullets;
      return;
    }
    auto* bullets = game().world().create<obj_dbulletcontroller>(x, y);
    bullets->type = kSmallBullets;
    bullets->target = mytarget;
    bullets->damage = g.monsterat[static_cast<std::size_t>(myself)] * 5;
    battle().turntimer = kFirstBullets;
    battlecancel = 2;
  } else {
    battle().turntimer = kNoBullets;  // later bullet phases end at once
  }
  turns += 1;
  // From here on later phases take the empty branch. `battlecancel` is not set there, so their end
  // does not start `handOver` again.
  attackcon = 2;
  attacked = 1;
  setButtons();
  hint();
  spare_used = 0;
  zir_wrongcommand = 0;
}

void obj_dummyenemy::hint() {
  G().typer = kHintStyle;
  G().fc = 0;
  std::string& line = battle().battlemsg[0];
  switch (static_cast<int>(plot)) {
    case 1:
      line = scr_zq_get_lang_string("obj_dummyenemy_hint_fight");
      break;
    case 2:
      line = scr_zq_get_lang_string("obj_dummyenemy_hint_defend");
      break;
    case 3:
      line = scr_zq_get_lang_string("obj_dummyenemy_hint_tech");
      break;
    case 4:
      line = scr_zq_get_lang_string("obj_dummyenemy_hint_act");
      break;
    case 5:
      line = scr_zq_get_lang_string("obj_dummyenemy_hint_spare");
      break;
    // The opening, `plot` 0, ends up here as well; after the first bullet phase this line lasts
    // only until `handOver` writes the fight hint.
    default:
      line = scr_zq_get_lang_string("obj_dummyenemy_hint_general");
      break;
  }
}

// After the first bullet phase the dummy holds the turn for the FIGHT lesson.
void obj_dummyenemy::handOver() {
  GameState& g = G();
  // `con` runs 1, 2, then by the alarm 3, and on to 6 and 7: the end of the bullets, two frames of
  // wait, the lesson's words, and the turn handed on when they are closed. 7 matches nothing, so
  // this plays once.
  if (engine::req(con, 1)) {
    con = 2;
    alarm[kAlarmHandOver] = 2;
  } else if (engine::req(con, 3)) {
    g.writerimg[0] = scr_zq_get_sprite("spr_btfight");
    if (g.hp[1] < dava_inithp) {
      ziriru(6);
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_lesson_fight_open_hit");
    } else {
      ziriru(0);
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_lesson_fight_open");
    }
    g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_lesson_fight_1");
    g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_lesson_fight_2");
    g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_lesson_fight_3");
    g.msg[4] = scr_zq_get_lang_string("obj_dummyenemy_lesson_fight_4");
    battle().battlemsg[0] = scr_zq_get_lang_string("obj_dummyenemy_hint_fight");
    scr_battletext();
    con = 6;
  } else if (engine::req(con, 6) && !anyWriter()) {
    if (obj_battlecontroller* c = battleController()) {
      // Undoes the hold that `onStep` put on the controller and starts its next turn by alarm.
      // `plot` has to be 1 before that turn's talk, as 0 would play the opening again.
      c->noreturn = 0;
      c->alarm[static_cast<int>(kControllerAlarmNextTurn)] = 2;
    }
    battlecancel = 0;
    if (engine::req(plot, kOpening)) plot = kFightLesson;
    con = 7;
  }
}

void obj_dummyenemy::acts() {
  GameState& g = G();
  // An act is chosen only at 0; afterwards `actcon` carries it, at 1 for a text alone, from 10 to
  // 20 for the dummy act and from 30 to 40 for the one with Ziriru. The range tests below follow
  // in the same step, so a new act starts moving at once.
  if (engine::req(actcon, 0)) {
    if (engine::req(acting, 1)) {
      actcon = 1;
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_check");
      if (engine::req(checked, 0)) {
        g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_check_first");
        scr_zirface(1, 6);
        g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_check_first_0");
        g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_check_first_1");
        g.msg[4] = scr_zq_get_lang_string("obj_dummyenemy_check_first_2");
      }
      checked += 1;
      scr_battletext_default();
    } else if (engine::req(acting, 2) || engine::req(acting, 3)) {
      for (std::size_t s : {kDava, kZiriru}) {
        // Markers stand in for the acting heroes, so their own act state is dropped first. Ziriru
        // takes part in act 3 alone and is left as he is in act 2.
        if (s == kZiriru && engine::req(acting, 2)) continue;
        g.faceaction[s] = face::kNone;
        if (obj_heroparent* h = body(s)) {
          h->state = herostate::kIdle;
          h->acttimer = 0;
        }
      }
      g.msg[0] = engine::req(acting, 2) ? scr_zq_get_lang_string("obj_dummyenemy_act_dummy")
                                        : scr_zq_get_lang_string("obj_dummyenemy_act_ziriru");
      scr_battletext_default();
      actcon = engine::req(acting, 2) ? 10 : 30;
    } else if (!engine::req(acting, 0) && !engine::req(acting, -1)) {
      refuseAct(3);
      return;
    }
  }
  if (actcon >= 10 && actcon < 30) dummyAct();
  if (actcon >= 30 && actcon < 41) ziriruAct();
  finishAct();
}

void obj_dummyenemy::finishAct() {
  if (!engine::req(actcon, 1) || anyWriter()) return;
  // The act is over only when its texts are closed; the attack phase then follows. `acting`
  // becomes -1, which `acts` passes over just like 0, so nothing starts again before the next
  // choice.
  for (double& a : battle().acting) a = 0;
  actcon = 0;
  acting = -1;
  scr_attackphase();
}

void obj_dummyenemy::dummyAct() {
  GameState& g = G();
  const auto s = static_cast<std::size_t>(myself);
  // Step 15, the reply, is handled here because `stepDavaVisit` leaves it out. It waits until the
  // act's first text is closed, and the return leaves step 16 to a later call, which then waits
  // for the reply to close.
  if (engine::req(actcon, 15) && !anyWriter()) {
    g.flag[kTutorialEnding] = kUsedTheDummyAct;
    ziriru(0);
    g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_reply_default");
    if (engine::req(plot, kSpareLesson)) {
      g.msg[0] = hugtime >= 1 ? scr_zq_get_lang_string("obj_dummyenemy_reply_spare_lesson_again")
                              : scr_zq_get_lang_string("obj_dummyenemy_reply_spare_lesson");
      hugtime += 1;
    } else if (engine::req(plot, kFightLesson)) {
      ziriru(3);
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_reply_fight_0");
      g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_reply_fight_1");
      g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_reply_fight_2");
      // The dummy act closes the fight lesson too, so no hit is needed to get past it.
      if (defendtime >= 1) {
        g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_reply_fight_defended_0");
        g.msg[4] = scr_zq_get_lang_string("obj_dummyenemy_reply_fight_defended_1");
        g.msg[5] = scr_zq_get_lang_string("obj_dummyenemy_reply_fight_defended_2");
        g.msg[6] = scr_zq_get_lang_string("obj_dummyenemy_reply_fight_defended_3");
        g.msg[7] = scr_zq_get_lang_string("obj_dummyenemy_reply_fight_defended_4");
        g.msg[8] = scr_zq_get_lang_string("obj_dummyenemy_reply_fight_defended_5");
        plot = kSpellLesson;
      } else {
        g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_reply_fight_3");
        g.msg[4] = scr_zq_get_lang_string("obj_dummyenemy_reply_fight_4");
        g.msg[5] = scr_zq_get_lang_string("obj_dummyenemy_reply_fight_5");
        g.msg[6] = scr_zq_get_lang_string("obj_dummyenemy_reply_fight_6");
        plot = kDefendLesson;
      }
    } else if (engine::req(plot, kActLesson)) {
      ziriru(8);
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_reply_act_lesson_0");
      g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_reply_act_lesson_1");
      g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_reply_act_lesson_2");
      g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_reply_act_lesson_3");
      g.msg[4] = scr_zq_get_lang_string("obj_dummyenemy_reply_act_lesson_4");
      plot = kSpareLesson;
    }
    scr_battletext();
    actcon = 16;
    return;
  }
  // The mercy goes to 100 as the visit ends. This has to stand before the call below, which turns
  // step 20 into 1. The first two slots are set, whichever one the dummy has.
  if (engine::req(actcon, 20)) battle().mercymod[0] = battle().mercymod[1] = kSpareable;
  stepDavaVisit(*this, k, battle().monsterx[s] - 42, battle().monstery[s] - 30);
}

void obj_dummyenemy::ziriruAct() {
  GameState& g = G();
  engine::World& world = game().world();
  obj_heroparent* dava = body(kDava);
  obj_heroparent* zir = body(kZiriru);
  auto* marker = dynamic_cast<obj_marker*>(world.find(k));
  // Steps 30 to 40 follow the pattern of `stepDavaVisit`, with an alarm leading on from the
  // waiting steps. Here both heroes are replaced by markers, and the act changes neither `plot`
  // nor the mercy nor flag[205].
  if (engine::req(actcon, 30)) {
    makedava = 1;
    if (dava) dava->visible = false;
    obj_marker* made = scr_dark_marker(dava ? dava->x : x, dava ? dava->y : y, game().sprites().find("spr_davab_act"));
    k = made->id;
    scr_move_to_point_over_time(*made, zir ? zir->x - 24 : x, zir ? zir->y + 10 : y, kMarkerWalk);
    actcon = 31;
    alarm[kAlarmAct] = kMarkerWait;
  } else if (engine::req(actcon, 32)) {
    maker = 1;
    if (zir) zir->visible = false;
    obj_marker* made = scr_dark_marker(zir ? zir->x : x, zir ? zir->y : y, game().sprites().find("spr_zirirub_idle"));
    rb = made->id;
    if (marker) marker->image_speed = kActMarkerSpeed;
    actcon = 33;
    alarm[kAlarmAct] = kMarkerAnimate;
  } else if (engine::req(actcon, 34)) {
    if (marker) marker->image_speed = 0;
    actcon = 35;
  } else if (engine::req(actcon, 35) && !anyWriter()) {
    ziriru(2);
    if (engine::req(r_hugtime, 0)) {
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_reply_hug_0");
      g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_reply_hug_1");
      g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_reply_hug_2");
      g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_reply_hug_3");
      // Reported with the first reply only; `r_hugtime` keeps a repeated act from reporting it
      // again.
      reportTrophy(kZiriruActTrophy);
    } else if (engine::req(r_hugtime, 1)) {
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_reply_hug_again_0");
      g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_reply_hug_again_1");
      g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_reply_hug_again_2");
    } else if (engine::req(r_hugtime, 2)) {
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_reply_hug_third_0");
      g.msg[1] = scr_zq_get_lang_string("obj_dummyenemy_reply_hug_third_1");
      g.msg[2] = scr_zq_get_lang_string("obj_dummyenemy_reply_hug_third_2");
      g.msg[3] = scr_zq_get_lang_string("obj_dummyenemy_reply_hug_third_3");
    } else {
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_reply_hug_more");
    }
    r_hugtime += 1;
    scr_battletext();
    actcon = 36;
  } else if (engine::req(actcon, 36) && !anyWriter()) {
    closePortraits();
    if (marker) marker->image_speed = -kActMarkerSpeed;
    actcon = 37;
    alarm[kAlarmAct] = kMarkerAnimate;
  } else if (engine::req(actcon, 38)) {
    if (marker) {
      marker->image_speed = 0;
      scr_move_to_point_over_time(*marker, dava ? dava->x : x, dava ? dava->y : y, kMarkerWalk);
    }
    actcon = 39;
    alarm[kAlarmAct] = kMarkerWait;
  } else if (engine::req(actcon, 40)) {
    // Flags and ids are cleared together with the markers, so a second act starts from nothing
    // left over, and the heroes show again in the markers' stead.
    makedava = maker = 0;
    if (engine::Instance* r = world.find(rb)) r->destroy();
    if (marker) marker->destroy();
    rb = k = engine::kNoone;
    if (zir) zir->visible = true;
    if (dava) dava->visible = true;
    actcon = 1;
  }
  // Both markers are drawn in front of the battle while they act.
  if (actcon >= 30 && actcon < 40) {
    for (engine::InstanceId actor : {k, rb}) {
      engine::Instance* m = world.find(actor);
      if (!m || (actor == k && !engine::truthy(makedava)) || (actor == rb && !engine::truthy(maker))) continue;
      // Repeated on each step because the markers move. `scr_depth` comes first, so that the
      // 100000 is taken off a fresh depth instead of piling up.
      scr_depth(*m);
      m->depth -= kFrontOfTheBattle;
    }
  }
}

void obj_dummyenemy::onDraw() {
  BattleState& b = battle();
  const auto s = static_cast<std::size_t>(engine::clamp(myself, 0, 2));
  if (engine::req(state, enemystate::kHurt)) {
    // Any hit tires it, whatever its HP.
    b.monsterstatus[s] = kTired;
    if (b.monstercomment[s] == " ") b.monstercomment[s] = scr_zq_get_lang_string("obj_dummyenemy_remark");
  }
  // Comes after the hurt test, since it ends the hurt state itself when `hurttimer` runs out. One
  // picture serves for both looks, so here a hit shows by the shaking alone.
  drawLessonLook(*this, siner, hurtshake, sprite_index, sprite_index);
}

}  // namespace korvanith

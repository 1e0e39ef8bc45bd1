/*
 * Drives the duel in which Ziriru fights Dava beside the dummy. onStep picks the work by battle
 * phase: the first talk plays the intro and leads to one bullet turn, a scripted demonstration,
 * while later talks answer Dava's last command and end the turn without bullets. HP snapshots
 * taken as a turn ends let the next talk tell whom a FIGHT struck. Counts of hits, misses, defends
 * and acts choose the lines, and their limits set won, which raises mercymod for two enemy slots.
 * attackcon and actcon are step counters moved on by alarms and by finished text.
 */
#include "enemies/tutorial/obj_ziriruenemy.hpp"

#include <initializer_list>
#include <string>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/damage/targeting.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/soul/soul_objects.hpp"
#include "battle/tables/enemy_table.hpp"
#include "battle/turn_scripts.hpp"
#include "enemies/tutorial/lesson_parts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_ziriruenemy);

namespace {

// The duel's steps.
constexpr double kOpening = 0, kStrikeOne = 1, kFreePlay = 2;
// The talk's verdicts.
constexpr double kDummyHit = 1, kMissed = 2, kTheEnd = 3, kZiriruHit = 4;
// How the lesson ended, for the story (flag[205]).
constexpr std::size_t kTutorialEnding = 205;
constexpr double kSecondAct = 2, kStruckThrice = 3, kStruckTheDummy = 4, kDefendedTooOften = 5, kMissedTooOften = 6;
constexpr std::size_t kHoodedPortraits = 30;  // flag[30] 0: Ziriru's portraits without the hood
constexpr double kScriptedFate = 4;
constexpr double kZiriruStyle = 45, kZiriruPortrait = 2, kHintStyle = 6;
constexpr double kBigHit = 50;
constexpr double kEndsSpareable = 99999, kEndsHugged = 999999;
constexpr double kHeldTurn = 999;
constexpr int kAlarmAct = 4, kAlarmDemo = 5;
// Waits between shots that set off after 20 steps at speed 6. A side shot gets 35 steps, so it has
// flown about 15 x 6 = 90 of its 150 pixels when the next one appears; the shot from above gets
// 60, about 240 pixels of flight, enough to pass the soul before the hit is judged.
constexpr double kShotWait = 35, kHighShotWait = 60, kAwayShotWait = 80, kAwayShotAlarm = 40;
constexpr double kDemoOver = 92;
// Both are slot numbers, and the dummy must sit in monster slot 0 for the verdicts to read its HP.
// Dava is slot 0 in charaction and charinstance, but his HP is read from hp[1].
constexpr std::size_t kDummy = 0, kDava = 0;

GameState& G() { return global(); }

// Sets the style, portrait and face for text shown later. The last call before scr_battletext()
// wins, so a talk can set a usual face first and let a branch replace it.
void ziriru(double fe) {
  G().typer = kZiriruStyle;
  G().fc = kZiriruPortrait;
  G().fe = fe;
}

// The pages from `msg[first]` on.
void pages(std::size_t first, std::initializer_list<std::string> texts) {
  // Writes only the pages given, so the others keep their text. talkDummyHit() relies on this: it
  // fills msg[2] to msg[4] once and swaps msg[0] and msg[1] by the count.
  std::size_t at = first;
  for (const std::string& page : texts) G().msg[at++] = page;
}

// The line the panel shows at the next command menu.
void hint(const std::string& line) { battle().battlemsg[0] = line; }

// The same, set outside his talk, in the hints' own style.
void hintInItsStyle(const std::string& line) {
  G().typer = kHintStyle;
  G().fc = 0;
  hint(line);
}

obj_heroparent* davaBody() {
  return dynamic_cast<obj_heroparent*>(
      engine::Game::current().world().find(static_cast<engine::InstanceId>(battle().charinstance[kDava])));
}

// A shot of the demonstration at an offset from the soul; none without a soul.
obj_zirirubullet* shot(double dx, double dy) {
  engine::Game& game = engine::Game::current();
  const obj_heart* soul = game.world().first<obj_heart>();
  if (!soul) return nullptr;
  return game.world().create<obj_zirirubullet>(soul->x + dx, soul->y + dy);
}

}  // namespace

void obj_ziriruenemy::onCreate() {
  talkmax = 90;
  mytarget = kDava;
  hpfloor = 1;
  sprite_index = game().sprites().find("spr_ziriru_enemy");
  hurtsprite = game().sprites().find("spr_ziriru_enemy_shock");
  // Spared, he keeps his own look: the duel is over and he is glad of it.
  sparedsprite = sprite_index;
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  dava_inithp = G().hp[1];
}

void obj_ziriruenemy::onUser(int index) {
  if (index != enemyevent::kSetUp) {
    obj_monsterparent::onUser(index);
    return;
  }
  const auto s = static_cast<std::size_t>(engine::clamp(myself, 0, 2));
  battle().monsterx[s] = x + spriteWidth() / 2;
  battle().monstery[s] = y + spriteHeight() / 2;
  scr_monstersetup(*this);
}

void obj_ziriruenemy::onAlarm(int index) {
  // The demonstration parks on 2, 4, 6, 9 and 12, which none of its branches handles, until this
  // alarm moves it to the next number.
  if (index == kAlarmDemo) attackcon += 1;
  if (index == kAlarmAct) actcon += 1;
}

void obj_ziriruenemy::walkFields(engine::GlobalsVisitor& v) {
  obj_monsterparent::walkFields(v);
  ENGINE_FIELD(v, plot);
  ENGINE_FIELD(v, attackcon);
  ENGINE_FIELD(v, dummyhp);
  ENGINE_FIELD(v, myhp);
  ENGINE_FIELD(v, davahp);
  ENGINE_FIELD(v, dial);
  ENGINE_FIELD(v, hitdum);
  ENGINE_FIELD(v, hittime);
  ENGINE_FIELD(v, misstime);
  ENGINE_FIELD(v, defendtime);
  ENGINE_FIELD(v, won);
  ENGINE_FIELD(v, hugtime);
}

void obj_ziriruenemy::onStep() {
  GameState& g = G();
  if (!started_) {
    started_ = true;
    scr_ambush();  // the duel opens on Ziriru's side
  }
  const auto s = static_cast<std::size_t>(engine::clamp(myself, 0, 2));
  if (engine::req(g.monster[s], 1)) {
    g.flag[flags::kEnemyFateBase + s] = kScriptedFate;
    // The order lets one step carry on into the next stage: talk() sets talked, endOfTalk() then
    // waits for the text, and bulletPhase() sets attackcon to 1 so that the first shot comes in
    // the same step. The demonstration stops at 92, outside the range tested here.
    if (engine::req(g.mnfight, mnfight::kTalk) && engine::req(talked, 0)) talk();
    if (engine::req(g.mnfight, mnfight::kTalk) && engine::req(talked, 1)) endOfTalk();
    if (engine::req(g.mnfight, mnfight::kBullets) && engine::req(attacked, 0)) bulletPhase();
    if (attackcon >= 1 && attackcon <= 91) demonstration();
  }
  if (engine::req(g.myfight, myfight::kAct)) acts();
}

void obj_ziriruenemy::talk() {
  GameState& g = G();
  if (engine::req(attackcon, 0)) {
    scr_moveheart();
    scr_randomtarget(*this);
    game().world().create<obj_growtangle>(game().room().view.x + 320, game().room().view.y + 170);
    if (!game().world().exists<obj_darkener>()) game().world().create<obj_darkener>(0, 0);
  }
  ziriru(1);
  g.msg[0] = scr_zq_get_lang_string("obj_ziriruenemy_default");
  if (engine::req(plot, kOpening)) {
    ziriru(0);
    g.flag[kHoodedPortraits] = 0;
    pages(0, {scr_zq_get_lang_string("obj_ziriruenemy_intro_0"), scr_zq_get_lang_string("obj_ziriruenemy_intro_1"),
              scr_zq_get_lang_string("obj_ziriruenemy_intro_2"), scr_zq_get_lang_string("obj_ziriruenemy_intro_3"),
              scr_zq_get_lang_string("obj_ziriruenemy_intro_4"), scr_zq_get_lang_string("obj_ziriruenemy_intro_5"),
              scr_zq_get_lang_string("obj_ziriruenemy_intro_6")});
  } else {
    // Cleared first, or the verdict of an earlier turn would be answered again. verdictOnAFight()
    // and talkDefend() must run before the dispatch on dial, because both can set it.
    dial = 0;
    if (engine::req(g.charaction[kDava], command::kFight)) verdictOnAFight();
    if (engine::req(g.charaction[kDava], command::kDefend)) talkDefend();
    if (engine::req(g.charaction[kDava], command::kItem)) {
      ziriru(8);
      g.msg[0] = scr_zq_get_lang_string("obj_ziriruenemy_item");
    }
    if (engine::req(dial, kDummyHit)) talkDummyHit();
    if (engine::req(dial, kMissed)) talkMiss();
    if (engine::req(dial, kTheEnd)) talkEnd();
    if (engine::req(dial, kZiriruHit)) talkHitMe();
  }
  scr_battletext();
  talked = 1;
  talktimer = 0;
}

// Whom Dava's FIGHT struck: the dummy, Ziriru, or neither.
void obj_ziriruenemy::verdictOnAFight() {
  GameState& g = G();
  const auto self = static_cast<std::size_t>(engine::clamp(myself, 0, 2));
  // Compares HP now with the snapshots dummyhp and myhp: 100 then and 80 now means struck. If both
  // fell, the second test wins and Ziriru's own blow is answered.
  const double dummyNow = g.monsterhp[kDummy], mineNow = g.monsterhp[self];
  if (dummyNow < dummyhp) dial = kDummyHit;
  if (mineNow < myhp) dial = kZiriruHit;
  const bool neither = !(dummyNow < dummyhp) && !(mineNow < myhp);
  // A miss gets its own remarks only before free play; in free play it leaves dial at 0 and the
  // default line stands. The exception is misstime 9, the count left when the ninth remarked miss
  // opened free play: the next miss then ends the duel.
  if (neither && engine::req(plot, kStrikeOne)) dial = kMissed;
  if (neither && engine::req(misstime, 9) && engine::req(plot, kFreePlay)) {
    dial = kTheEnd;
    g.flag[kTutorialEnding] = kMissedTooOften;
  }
  // The first answered blow makes hittime 1 and the second 2, so the third ends the duel. It is
  // set to 3 here because talkHitMe() is skipped and talkEnd() picks its lines by that value.
  if (engine::req(dial, kZiriruHit) && hittime >= 2) {
    hittime = 3;
    dial = kTheEnd;
    g.flag[kTutorialEnding] = kStruckThrice;
  }
  // Three answered blows bring hitdum to 3 and the fourth ends the duel. If free play had begun
  // before the first blow, the count starts at 1 and the third ends it.
  if (engine::req(dial, kDummyHit) && hitdum >= 3) {
    hitdum = 4;
    dial = kTheEnd;
    g.flag[kTutorialEnding] = kStruckTheDummy;
  }
}

// The dummy's own remarks on DEFEND; there is no DEFEND lesson here.
void obj_ziriruenemy::talkDefend() {
  GameState& g = G();
  ziriru(0);
  if (engine::req(defendtime, 0)) {
    pages(0,
          {scr_zq_get_lang_string("obj_dummyenemy_defend_0_0"), scr_zq_get_lang_string("obj_dummyenemy_defend_0_1")});
  } else if (engine::req(defendtime, 1)) {
    pages(0,
          {scr_zq_get_lang_string("obj_dummyenemy_defend_1_0"), scr_zq_get_lang_string("obj_dummyenemy_defend_1_1")});
  } else if (engine::req(defendtime, 2)) {
    ziriru(1);
    pages(0, {scr_zq_get_lang_string("obj_dummyenemy_defend_2_0"), scr_zq_get_lang_string("obj_dummyenemy_defend_2_1"),
              scr_zq_get_lang_string("obj_dummyenemy_defend_2_2")});
  } else if (engine::req(defendtime, 3)) {
    ziriru(9);
    pages(0, {scr_zq_get_lang_string("obj_dummyenemy_defend_3_0")});
  }
  // The four remarks cover counts 0 to 3, so the fifth DEFEND arrives with 4. Its pages are left
  // to talkEnd(), which talk() calls next because dial is set.
  if (defendtime >= 4) {
    dial = kTheEnd;
    g.flag[kTutorialEnding] = kDefendedTooOften;
  }
  defendtime += 1;
}

void obj_ziriruenemy::talkDummyHit() {
  GameState& g = G();
  // A first blow at the dummy after he was struck counts as the second.
  if (engine::req(hitdum, 0) && engine::req(plot, kFreePlay)) hitdum = 1;
  // Set only after the test above, which needs the old step: on plot 1 a first blow keeps hitdum
  // at 0 and gets the first-hit lines, while in free play it gets the repeat lines.
  plot = kFreePlay;
  ziriru(3);
  if (dummyhp - g.monsterhp[kDummy] > kBigHit)
    pages(0,
          {scr_zq_get_lang_string("obj_ziriruenemy_hit_big_0"), scr_zq_get_lang_string("obj_ziriruenemy_hit_big_1")});
  else
    pages(0, {scr_zq_get_lang_string("obj_ziriruenemy_hit_0"), scr_zq_get_lang_string("obj_ziriruenemy_hit_1")});
  if (misstime >= 6) {
    ziriru(8);
    pages(0,
          {scr_zq_get_lang_string("obj_ziriruenemy_hit_late_0"), scr_zq_get_lang_string("obj_ziriruenemy_hit_late_1")});
  }
  pages(2,
        {scr_zq_get_lang_string("obj_ziriruenemy_hit_close_0"), scr_zq_get_lang_string("obj_ziriruenemy_hit_close_1"),
         scr_zq_get_lang_string("obj_ziriruenemy_hit_close_2")});
  hint(scr_zq_get_lang_string("obj_ziriruenemy_hint_after_the_dummy"));
  if (engine::req(hitdum, 1)) {
    ziriru(1);
    pages(0, {scr_zq_get_lang_string("obj_ziriruenemy_hit_again_1_0"),
              scr_zq_get_lang_string("obj_ziriruenemy_hit_again_1_1")});
  } else if (engine::req(hitdum, 2)) {
    ziriru(1);
    pages(0, {scr_zq_get_lang_string("obj_ziriruenemy_hit_again_2_0"),
              scr_zq_get_lang_string("obj_ziriruenemy_hit_again_2_1")});
  }
  hitdum += 1;
}

// The dummy's remarks on a miss, without the button's name: here the bars
// have been shown already.
void obj_ziriruenemy::talkMiss() {
  // misstime holds the misses before this one. The first miss gets two pages, the second the
  // general line, and counts 2 to 8 put their own text over it. The ninth miss (count 8) opens
  // free play and leaves the count at 9, which verdictOnAFight() looks for.
  ziriru(3);
  pages(0, {scr_zq_get_lang_string("obj_dummyenemy_miss_0"), scr_zq_get_lang_string("obj_ziriruenemy_miss_1")});
  if (misstime >= 1) {
    ziriru(8);
    pages(0, {scr_zq_get_lang_string("obj_dummyenemy_miss_general")});
  }
  switch (static_cast<int>(misstime)) {
    case 2:
      pages(0, {scr_zq_get_lang_string("obj_ziriruenemy_miss_2")});
      break;
    case 3:
      pages(0, {scr_zq_get_lang_string("obj_ziriruenemy_miss_3")});
      break;
    case 4:
      pages(0, {scr_zq_get_lang_string("obj_ziriruenemy_miss_4")});
      break;
    case 5:
      pages(0, {scr_zq_get_lang_string("obj_dummyenemy_miss_5")});
      break;
    case 6:
      pages(0, {scr_zq_get_lang_string("obj_dummyenemy_miss_6")});
      break;
    case 7:
      ziriru(9);
      pages(0, {scr_zq_get_lang_string("obj_dummyenemy_miss_7")});
      break;
    case 8:
      ziriru(1);
      pages(0,
            {scr_zq_get_lang_string("obj_ziriruenemy_miss_8_0"), scr_zq_get_lang_string("obj_ziriruenemy_miss_8_1")});
      hint(scr_zq_get_lang_string("obj_ziriruenemy_hint_free_play"));
      plot = kFreePlay;
      break;
    default:
      break;
  }
  misstime += 1;
}

void obj_ziriruenemy::talkEnd() {
  ziriru(9);
  pages(0, {scr_zq_get_lang_string("obj_ziriruenemy_end_0"), scr_zq_get_lang_string("obj_ziriruenemy_end_1"),
            scr_zq_get_lang_string("obj_ziriruenemy_end_2"), scr_zq_get_lang_string("obj_ziriruenemy_end_3")});
  // The method that set dial has already stored the ending in flag[205]. Four pages replace four,
  // so none of the usual farewell is left among them.
  if (hittime >= 3) {
    ziriru(2);
    pages(0, {scr_zq_get_lang_string("obj_ziriruenemy_end_struck_0"),
              scr_zq_get_lang_string("obj_ziriruenemy_end_struck_1"),
              scr_zq_get_lang_string("obj_ziriruenemy_end_struck_2"),
              scr_zq_get_lang_string("obj_ziriruenemy_end_struck_3")});
  }
  won = 1;
}

void obj_ziriruenemy::talkHitMe() {
  ziriru(3);
  if (engine::req(hittime, 0)) {
    pages(0,
          {scr_zq_get_lang_string("obj_ziriruenemy_hitme_0_0"), scr_zq_get_lang_string("obj_ziriruenemy_hitme_0_1")});
    if (engine::req(plot, kFreePlay)) {
      pages(2, {scr_zq_get_lang_string("obj_ziriruenemy_hitme_0_2")});
    } else if (engine::req(plot, kStrikeOne)) {
      pages(2, {scr_zq_get_lang_string("obj_ziriruenemy_hitme_0_2_first"),
                scr_zq_get_lang_string("obj_ziriruenemy_hitme_0_3_first")});
      hint(scr_zq_get_lang_string("obj_ziriruenemy_hint_after_ziriru"));
      plot = kFreePlay;
    }
  } else if (engine::req(hittime, 1)) {
    pages(0, {scr_zq_get_lang_string("obj_ziriruenemy_hitme_1_0"), scr_zq_get_lang_string("obj_ziriruenemy_hitme_1_1"),
              scr_zq_get_lang_string("obj_ziriruenemy_hitme_1_2")});
  }
  hittime += 1;
}

void obj_ziriruenemy::endOfTalk() {
  if (anyWriter()) return;
  GameState& g = G();
  closePortraits();
  // The opening talk leaves for the bullet phase here and takes no snapshots; the end of the
  // demonstration takes the first ones.
  if (engine::req(attackcon, 0)) {
    g.mnfight = mnfight::kBullets;
    return;
  }
  if (engine::req(won, 1)) battle().mercymod[0] = battle().mercymod[1] = kEndsSpareable;
  // After the demonstration the duel has no bullet phase: the next turn starts.
  scr_mnendturn();
  dummyhp = g.monsterhp[kDummy];
  myhp = g.monsterhp[static_cast<std::size_t>(engine::clamp(myself, 0, 2))];
}

void obj_ziriruenemy::bulletPhase() {
  attackcon = 1;
  turns += 1;
  battle().turntimer = kHeldTurn;
  hintInItsStyle(scr_zq_get_lang_string("obj_ziriruenemy_hint_bullets"));
  attacked = 1;
}

// His one bullet turn, in which he shows the soul his shots and remarks on
// whether they touched Dava.
void obj_ziriruenemy::demonstration() {
  GameState& g = G();
  BattleState& b = battle();
  // Set again on each step, so the bullet phase lasts until the script itself puts the timer at 0.
  b.turntimer = kHeldTurn;
  // davahp is stored before a round of shots, so one loss anywhere in the three opening shots
  // counts as a hit.
  const bool hit = g.hp[1] < davahp;
  if (engine::req(attackcon, 1)) {
    davahp = g.hp[1];
    shot(150, 0);
    attackcon = 2;
    alarm[kAlarmDemo] = kShotWait;
  } else if (engine::req(attackcon, 3)) {
    shot(-150, 0);
    attackcon = 4;
    alarm[kAlarmDemo] = kShotWait;
  } else if (engine::req(attackcon, 5)) {
    // Eight to the right lines the shot up with the point it will aim at, the soul's position plus
    // 8, so it falls straight down if the soul stays still.
    shot(8, -150);
    attackcon = 6;
    alarm[kAlarmDemo] = kHighShotWait;
  } else if (engine::req(attackcon, 7)) {
    if (!hit) {
      ziriru(0);
      pages(0, {scr_zq_get_lang_string("obj_ziriruenemy_demo_dodged")});
      attackcon = 90;
    } else {
      ziriru(3);
      pages(0, {scr_zq_get_lang_string("obj_ziriruenemy_demo_hit_0"),
                scr_zq_get_lang_string("obj_ziriruenemy_demo_hit_1")});
      attackcon = 8;
    }
    scr_battletext();
  } else if (engine::req(attackcon, 8) && !anyWriter()) {
    closePortraits();
    // Refreshed, or the loss from the first round would count again: after a fall from 90 to 80,
    // the second round must compare with 80.
    davahp = g.hp[1];
    shot(8, -150);
    attackcon = 9;
    alarm[kAlarmDemo] = kHighShotWait;
  } else if (engine::req(attackcon, 10)) {
    if (!hit) {
      ziriru(0);
      pages(0, {scr_zq_get_lang_string("obj_ziriruenemy_demo_dodged_again")});
      attackcon = 90;
    } else {
      ziriru(9);
      pages(0, {scr_zq_get_lang_string("obj_ziriruenemy_demo_hit_again")});
      attackcon = 11;
    }
    scr_battletext();
  } else if (engine::req(attackcon, 11) && !anyWriter()) {
    closePortraits();
    const obj_heart* soul = game().world().first<obj_heart>();
    if (soul) {
      auto* away = game().world().create<obj_zirirubullet>(game().room().view.x + 440, soul->y + 8);
      // The bullet reads special only when its alarm rings, so it can be set after creation, and
      // 40 steps replace the bullet's own 20. The wait of 80 leaves it about 40 steps to fly off.
      away->special = 1;
      away->alarm[0] = kAwayShotAlarm;
    }
    attackcon = 12;
    alarm[kAlarmDemo] = kAwayShotWait;
  } else if (engine::req(attackcon, 13)) {
    ziriru(8);
    pages(0, {scr_zq_get_lang_string("obj_ziriruenemy_demo_away")});
    scr_battletext();
    attackcon = 90;
  } else if (engine::req(attackcon, 90) && !anyWriter()) {
    closePortraits();
    ziriru(0);
    b.charturn = 0;
    pages(0,
          {scr_zq_get_lang_string("obj_ziriruenemy_demo_end_0"), scr_zq_get_lang_string("obj_ziriruenemy_demo_end_1"),
           scr_zq_get_lang_string("obj_ziriruenemy_demo_end_2"), scr_zq_get_lang_string("obj_ziriruenemy_demo_end_3"),
           scr_zq_get_lang_string("obj_ziriruenemy_demo_end_4")});
    scr_battletext();
    attackcon = 91;
  } else if (engine::req(attackcon, 91) && !anyWriter()) {
    closePortraits();
    dummyhp = g.monsterhp[kDummy];
    myhp = g.monsterhp[static_cast<std::size_t>(engine::clamp(myself, 0, 2))];
    b.turntimer = 0;  // the bullet phase ends
    hintInItsStyle(scr_zq_get_lang_string("obj_ziriruenemy_hint_strike_one"));
    plot = kStrikeOne;
    attackcon = kDemoOver;
  }
}

void obj_ziriruenemy::acts() {
  GameState& g = G();
  if (engine::req(actcon, 0)) {
    if (engine::req(acting, 1)) {
      g.msg[0] = scr_zq_get_lang_string("obj_ziriruenemy_check");
      scr_battletext_default();
      actcon = 1;
    } else if (engine::req(acting, 2)) {
      g.faceaction[kDava] = face::kNone;
      if (obj_heroparent* dava = davaBody()) {
        dava->state = herostate::kIdle;
        dava->acttimer = 0;
      }
      g.msg[0] = scr_zq_get_lang_string("obj_ziriruenemy_act");
      scr_battletext_default();
      actcon = 10;
    } else if (!engine::req(acting, 0) && !engine::req(acting, -1)) {
      refuseAct(2);
      return;
    }
  }
  if (actcon >= 10 && actcon <= 20) actOnHim();
  finishAct();
}

// Dava walks up to him as to the dummy; he blushes, answers, and the second
// time ends the duel.
void obj_ziriruenemy::actOnHim() {
  GameState& g = G();
  const auto s = static_cast<std::size_t>(engine::clamp(myself, 0, 2));
  if (engine::req(actcon, 12)) sprite_index = game().sprites().find("spr_ziriru_enemy_blush");
  if (engine::req(actcon, 15) && !anyWriter()) {
    ziriru(2);
    // The first visit only gets a reply; the second stores the ending and sets won, and a later
    // one gets a single line.
    if (engine::req(hugtime, 0)) {
      pages(0,
            {scr_zq_get_lang_string("obj_ziriruenemy_reply_0_0"), scr_zq_get_lang_string("obj_ziriruenemy_reply_0_1"),
             scr_zq_get_lang_string("obj_ziriruenemy_reply_0_2"), scr_zq_get_lang_string("obj_ziriruenemy_reply_0_3")});
    } else if (engine::req(hugtime, 1)) {
      pages(0,
            {scr_zq_get_lang_string("obj_ziriruenemy_reply_1_0"), scr_zq_get_lang_string("obj_ziriruenemy_reply_1_1"),
             scr_zq_get_lang_string("obj_ziriruenemy_reply_1_2")});
      g.flag[kTutorialEnding] = kSecondAct;
      won = 1;
    } else {
      pages(0, {scr_zq_get_lang_string("obj_ziriruenemy_reply_more")});
    }
    hugtime += 1;
    scr_battletext();
    actcon = 16;
    // Returns with 16 set, so stepDavaVisit() first sees the new step on the next call, after the
    // text has been started.
    return;
  }
  if (engine::req(actcon, 20)) {
    // Undoes the blush from step 12. The mercy raise waits for this step, after the reply, and
    // does not come as soon as won is set.
    sprite_index = game().sprites().find("spr_ziriru_enemy");
    if (engine::req(won, 1)) battle().mercymod[0] = battle().mercymod[1] = kEndsHugged;
  }
  stepDavaVisit(*this, k, battle().monsterx[s] - 42, battle().monstery[s] - 16);
}

void obj_ziriruenemy::finishAct() {
  // Holds the attack phase back until actcon is 1 and the text is closed. actcon must then return
  // to 0 and acting to -1, or acts() could not take up a new act.
  if (!engine::req(actcon, 1) || anyWriter()) return;
  for (double& a : battle().acting) a = 0;
  actcon = 0;
  acting = -1;
  scr_attackphase();
}

void obj_ziriruenemy::onDraw() { drawLessonLook(*this, siner, hurtshake, hurtsprite, sprite_index); }

}  // namespace korvanith

/*
 * Drives Dadodi through the battle phases: he talks, rides his bike when Zared is out or asleep,
 * and steers the fight to its end. onStep() calls talk() and ride() in their phases while defeated
 * is 0, then runs the act phase, the ear-covering scene and the exit chain in either case. The end
 * comes from onHpFloorHeld(), which marks both enemies, or from anythingcounter reaching 10; both
 * set con to 1 with the battle held. talk() also counts the turns he stands alone and brings Zared
 * back on the third.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/damage/targeting.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/soul/soul_objects.hpp"
#include "bosses/dadodi/dadodi_bosses.hpp"
#include "bosses/forest/forest_duo.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/scenes/scene_fields.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_dadodiboss3);

namespace {

constexpr double kBubbleX = -235, kBubbleY = -65;
constexpr double kConfirmAfter = 17;
constexpr double kAttackPerStrength = 5, kHeldTurn = 999;
constexpr double kIdleDivisor = 5;
constexpr double kOffsetX = -30, kOffsetAbove = -30;
constexpr double kFloorShare = 4;  // held at a quarter of his HP
constexpr double kRevivedAfter = 3, kRevivedHp = 40, kRevivedTurn = 150;
constexpr std::size_t kZaredSlot = 0;
constexpr double kLullabyTold = 3, kShieldedFromPacify = 9;

// Null when no Zared object is in the world, so callers test the result.
obj_zaredenemy* zaredEnemy() { return engine::Game::current().world().first<obj_zaredenemy>(); }

}  // namespace

// The parent's onCreate() runs first, so the values set here replace its defaults.
void obj_dadodiboss3::onCreate() {
  obj_bossparent::onCreate();
  candodge = 1;
  sprite_index = idlesprite = game().sprites().find("spr_dadodibike");
  hurtsprite = game().sprites().find("spr_dadodibike_hurt");
  sparedsprite = idlesprite;
}

// ears_blocked, zared_act and defeated come from ForestDuoMarks, which has no walkFields() of its
// own, so they have to be listed here.
void obj_dadodiboss3::walkFields(engine::GlobalsVisitor& v) {
  obj_bossparent::walkFields(v);
  ENGINE_FIELD(v, anythingcounter);
  ENGINE_FIELD(v, ears_blocked);
  ENGINE_FIELD(v, zared_revive_count);
  ENGINE_FIELD(v, zared_act);
  ENGINE_FIELD(v, dadodi_act);
  ENGINE_FIELD(v, dadodi_hurt);
  ENGINE_FIELD(v, defeated);
  ENGINE_FIELD(v, attack_qual);
  ENGINE_SPRITE_FIELD(v, idlesprite);
}

void obj_dadodiboss3::onUser(int index) {
  if (index == enemyevent::kSetUp) {
    setUpBoss(kOffsetX, -spriteHeight() / 2 + kOffsetAbove);
    // The floor is fixed once from the maximum: 1000 HP would hold him at 250.
    hpfloor = global().monstermaxhp[slot()] / kFloorShare;
  } else {
    obj_bossparent::onUser(index);
  }
}

// Marks both enemies but leaves the phase alone. This can happen in the middle of the party's
// turn, and onStep() holds the battle once the talk phase comes.
void obj_dadodiboss3::onHpFloorHeld() {
  withDuoMarks([](ForestDuoMarks& m) { m.defeated = 1; });
  if (engine::Trace* t = engine::activeTrace())
    t->emit("boss_hp_floor", {{"boss", objectName()}, {"hp", global().monsterhp[slot()]}});
}

// Standing alone counts the same as Zared asleep. The null test matters, as the object may be gone
// while he fights on.
bool obj_dadodiboss3::zaredCannotFight() const {
  const obj_zaredenemy* z = zaredEnemy();
  return engine::req(scr_monsterpop(), 1) || (z && engine::req(z->sleeping, 1));
}

// Builds a new Zared from the object type stored for slot 0, instead of reviving the old instance,
// and runs the set-up and talk phase this turn still needs.
void obj_dadodiboss3::bringZaredBack() {
  GameState& g = global();
  if (engine::Instance* marker = sceneInstance(kForestDuoScene, "s")) marker->visible = false;
  g.monster[kZaredSlot] = 1;
  const double object = g.monsterinstancetype[kZaredSlot];
  const auto& registry = engine::ObjectRegistry::get();
  // The stored type is a plain number, so its range is tested before it is cast to an id, and the
  // kind before the cast to obj_monsterparent further down.
  if (!(object >= 0 && object < registry.count() &&
        registry.isA(static_cast<engine::ObjectId>(object), engine::objectId<obj_monsterparent>()))) {
    engine::logLine("forest duo: the enemy of slot 0 names no enemy object; Zared cannot come back");
    // The slot is emptied again, and zared_revive_count keeps its value, so the next talk phase in
    // which he is alone tries once more.
    g.monster[kZaredSlot] = 0;
    return;
  }
  engine::Instance* made = game().world().create(static_cast<engine::ObjectId>(object), g.monstermakex[kZaredSlot],
                                                 g.monstermakey[kZaredSlot]);
  battle().monsterinstance[kZaredSlot] = static_cast<double>(made->id);
  auto& zared = static_cast<obj_monsterparent&>(*made);
  // The slot number must be in place before the events, so that they work on slot 0.
  zared.myself = static_cast<double>(kZaredSlot);
  zared.eventUser(enemyevent::kSetUp);
  zared.eventUser(kZaredTalkEvent);
  // Lengthens a short turn to 150 and leaves a longer one as it is.
  battle().turntimer = std::max(battle().turntimer, kRevivedTurn);
  // Written after the set-up event, so 40 stands whatever that event stored.
  g.monsterhp[kZaredSlot] = kRevivedHp;
  snd_play("snd_power");
  zared_revive_count = 0;
  if (engine::Trace* t = engine::activeTrace())
    t->emit("boss_revival", {{"boss", objectName()}, {"hp", g.monsterhp[kZaredSlot]}});
}

void obj_dadodiboss3::talk() {
  GameState& g = global();
  if (engine::req(scr_monsterpop(), 1)) {
    // One step for each talk phase he is alone: 1, 2, and at 3 Zared returns at once. The count
    // starts over only after a successful return.
    zared_revive_count += 1;
    if (zared_revive_count >= kRevivedAfter) bringZaredBack();
  }
  const obj_zaredenemy* z = zaredEnemy();
  // Tested after the possible return, so a Zared who has just come back already keeps him off the
  // bike.
  attack_qual = (z && engine::req(z->sleeping, 0) && z->inBattle()) ? 0 : 1;
  // He aims only when he is going to ride; the target is drawn before his line.
  if (engine::req(attack_qual, 1)) scr_randomtarget(*this);
  const std::vector<std::string> plain = {
      scr_zq_get_lang_string("obj_dadodiboss3_talk_0"), scr_zq_get_lang_string("obj_dadodiboss3_talk_1"),
      scr_zq_get_lang_string("obj_dadodiboss3_talk_2"), scr_zq_get_lang_string("obj_dadodiboss3_talk_3")};
  // Later tests overwrite this line, so their order is their rank: hurt, then the lullaby, then
  // the shield, then the answer to an act. pickFlavour() is called even when its line is replaced.
  std::string line = plain[static_cast<std::size_t>(pickFlavour(4))];
  // Spoken once at half HP or less. dadodi_hurt is set even if a later test replaces the line, so
  // the hurt line is not offered again.
  if (engine::req(dadodi_hurt, 0) && g.monsterhp[slot()] <= g.monstermaxhp[slot()] / 2) {
    dadodi_hurt = 1;
    line = scr_zq_get_lang_string("obj_dadodiboss3_talk_hurt");
  }
  if (engine::req(zared_act, kLullabyTold)) line = scr_zq_get_lang_string("obj_dadodiboss3_talk_lullaby");
  if (engine::req(zared_act, kShieldedFromPacify)) line = scr_zq_get_lang_string("obj_dadodiboss3_talk_shielded");
  // Brings the count into the range of the four answers: 0 and 1 give index 0, 4 gives 3, and the
  // end value 10 gives 3 as well.
  const auto byCount = static_cast<std::size_t>(engine::clamp(anythingcounter, 1, 4)) - 1;
  if (chosenAct() == kDuoTalk) {
    const std::vector<std::string> answers = {
        scr_zq_get_lang_string("obj_dadodiboss3_talk_act_2_1"), scr_zq_get_lang_string("obj_dadodiboss3_talk_act_2_2"),
        scr_zq_get_lang_string("obj_dadodiboss3_talk_act_2_3"), scr_zq_get_lang_string("obj_dadodiboss3_talk_act_2_4")};
    line = answers[byCount];
  }
  if (chosenAct() == kDuoWithZiriru) {
    const std::vector<std::string> answers = {
        scr_zq_get_lang_string("obj_dadodiboss3_talk_act_3_1"), scr_zq_get_lang_string("obj_dadodiboss3_talk_act_3_2"),
        scr_zq_get_lang_string("obj_dadodiboss3_talk_act_3_3"), scr_zq_get_lang_string("obj_dadodiboss3_talk_act_3_4")};
    line = answers[byCount];
  }
  // Cleared after use, so the lullaby and shield lines answer one talk phase only.
  zared_act = 0;
  dadodi_act = 0;
  openTalk(line, x + kBubbleX, y + kBubbleY, kLongBubble, kBossBubbleStyle, false);
}

void obj_dadodiboss3::ride() {
  GameState& g = global();
  BattleState& b = battle();
  // Worked out again, because the phases between the talk and the bullets may have changed who can
  // fight.
  attack_qual = zaredCannotFight() ? 1 : 0;
  std::string made = "none";
  if (engine::req(attack_qual, 1)) {
    auto* bike = game().world().create<obj_dadodibike>(x, y);
    visible = false;
    // attacks flips only when he really rides, so race and loop take turns even with other turns
    // in between.
    if (engine::req(attacks, 0)) {
      bike->racecon = 1;
      attacks = 1;
      made = "race";
    } else {
      bike->lcon = 1;
      attacks = 0;
      made = "loop";
    }
    // The target is the one talk() drew before his line.
    bike->target = mytarget;
    bike->damage = g.monsterat[slot()] * kAttackPerStrength;
    b.turntimer = kHeldTurn;
  }
  // Reached with or without a bike, so a turn in which he stays put is closed in the same way.
  attackMade();
  const std::vector<std::string> flavour = {
      scr_zq_get_lang_string("obj_dadodiboss3_turn_0"), scr_zq_get_lang_string("obj_dadodiboss3_turn_1"),
      scr_zq_get_lang_string("obj_dadodiboss3_turn_2"), scr_zq_get_lang_string("obj_dadodiboss3_turn_3"),
      scr_zq_get_lang_string("obj_dadodiboss3_turn_4")};
  b.battlemsg[0] = flavour[static_cast<std::size_t>(pickFlavour(5))];
  if (engine::Trace* t = engine::activeTrace())
    t->emit("boss_attack", {{"boss", objectName()},
                            {"turn", turns},
                            {"attack", made},
                            {"damage", g.monsterat[slot()] * kAttackPerStrength},
                            {"target", mytarget}});
}

void obj_dadodiboss3::onStep() {
  GameState& g = global();
  // An end that came in the party's turn holds the battle before anyone talks.
  if (engine::req(defeated, 1) && engine::req(g.mnfight, mnfight::kTalk)) {
    g.mnfight = mnfight::kHeld;
    con = 1;
  }
  if (inBattle() && engine::req(defeated, 0)) {
    markOutcome();
    if (engine::req(g.mnfight, mnfight::kTalk) && engine::req(talked, 0)) talk();
    if (engine::req(g.mnfight, mnfight::kTalk) && engine::req(talked, 1)) waitTalkTimed(kConfirmAfter);
    if (engine::req(g.mnfight, mnfight::kBullets) && engine::req(attacked, 0)) ride();
  }
  // Waits until the act's text is closed and actcon is 1. It stands before runActPhase(), so the
  // end is taken before that call sees the finished act.
  if (engine::req(g.myfight, myfight::kAct) && engine::req(actcon, 1) && !anyWriter() &&
      anythingcounter >= kEarBlockEnd) {
    actcon = 0;
    defeated = 1;
    g.mnfight = mnfight::kHeld;
    g.myfight = myfight::kHeld;
    con = 1;
    g.flag[flags::kForestEarBlock] = 1;
    if (engine::Trace* t = engine::activeTrace())
      t->emit("boss_ear_block_end", {{"boss", objectName()}, {"ears_blocked", ears_blocked}});
  }
  // These calls lie outside the defeated test, since the exit chain has its work to do after the
  // end.
  runActPhase();
  earBlockScene();
  stepExitChain({.speed = 0, .toEnd = 2, .nextTurnAfter = 4});
}

void obj_dadodiboss3::onDraw() {
  // Hurt goes before dodge and dodge before idle. Each path calls endHighlight() before it leaves,
  // and a new early return needs it too.
  if (drawHurt(hurtsprite, std::floor(hurttimer / 2))) {
    endHighlight();
    return;
  }
  if (engine::req(state, enemystate::kDodge)) {
    drawDodge();
    endHighlight();
    return;
  }
  drawIdle(idlesprite, kIdleDivisor);
  endHighlight();
}

}  // namespace korvanith

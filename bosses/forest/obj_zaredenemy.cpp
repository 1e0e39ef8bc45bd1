/*
 * Fights the turns of one foe in a two-foe boss fight. Each step opens her speech in the talk
 * phase and makes her attack in the bullet phase, then calls the act, lullaby and PACIFY handling,
 * even when defeated is set. Sleep ties these together: the lullaby sets sleeping and clears
 * sleepcounter, each talk counts it up, and the third wakes her. A sleeping turn still passes
 * through talk and attack but leaves no bullets. Blows are answered while drawing, where a hit
 * wakes her and one outside the battle knocks her out.
 */
#include <cmath>
#include <vector>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/damage/targeting.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/soul/soul_objects.hpp"
#include "bosses/forest/forest_duo.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/scenes/scene_fields.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_zaredenemy);

namespace {

constexpr double kZaredStyle = 53;
constexpr double kBubbleX = -160;
constexpr double kConfirmAfter = 15;
constexpr double kHold = 120, kPhase = 180, kHeldTurn = 999;
constexpr double kAttackPerStrength = 5;
constexpr double kBikeRide = 0, kSpades = 1;  // and 2, the axes
constexpr double kSpadePattern = 20, kAxePattern = 85;
constexpr double kSpadeTime = 3, kSpadeGraze = 3, kAxeTime = 3, kAxeGraze = 5;
// wakeUp parks sleepcounter at 99, past the 3 that talk tests for by equality.
constexpr double kAwake = 99, kWakesAt = 3;
constexpr double kTired = 1;
constexpr double kIdleDivisor = 6;
constexpr double kOffsetX = 20;  // where numbers show on her
constexpr double kDefeatDepth = 100;
// talk reads Dadodi's health through this fixed index, so he must hold the second monster slot of
// the fight.
constexpr std::size_t kDadodiSlot = 1;

}  // namespace

// Keeps blank pages off the panel: a text with content comes back unchanged, an empty one is
// replaced by a general line and logged once.
std::string duoText(const std::string& text) {
  if (!text.empty()) return text;
  engine::logOnce("forest duo: missing line", "forest duo: a line of the fight is missing; a short line stands in");
  return scr_zq_get_lang_string("enemy_missing_line");
}

// Visits the monsters but calls fn just on those that also carry ForestDuoMarks; the cast gives
// null for the rest. fn is a plain function pointer, so a lambda passed here cannot capture.
void withDuoMarks(void (*fn)(ForestDuoMarks&)) {
  engine::Game::current().world().with<obj_monsterparent>([fn](obj_monsterparent& m) {
    if (auto* marks = dynamic_cast<ForestDuoMarks*>(&m)) fn(*marks);
  });
}

// The parent goes first so that the values set here are the ones that stay.
void obj_zaredenemy::onCreate() {
  obj_bossparent::onCreate();
  candodge = 0;
  sprite_index = idlesprite = thissprite = game().sprites().find("spr_zared_enemy");
  hurtsprite = game().sprites().find("spr_zared_enemy_hurt");
  sparedsprite = idlesprite;
  battle().turntimer = 0;
}

void obj_zaredenemy::walkFields(engine::GlobalsVisitor& v) {
  obj_bossparent::walkFields(v);
  ENGINE_FIELD(v, attacktype);
  ENGINE_FIELD(v, sleeping);
  ENGINE_FIELD(v, sleepcounter);
  ENGINE_FIELD(v, lullabied);
  ENGINE_FIELD(v, anythingcounter);
  ENGINE_FIELD(v, anythingxcounter);
  ENGINE_FIELD(v, dadodi_act);
  ENGINE_FIELD(v, zared_act);
  ENGINE_FIELD(v, dadodi_hurt);
  ENGINE_FIELD(v, pacifytimer);
  ENGINE_FIELD(v, tirespare);
  ENGINE_FIELD(v, defeated);
  ENGINE_FIELD(v, ears_blocked);
  ENGINE_SPRITE_FIELD(v, idlesprite);
  ENGINE_SPRITE_FIELD(v, thissprite);
  ENGINE_FIELD(v, siner);
}

void obj_zaredenemy::onUser(int index) {
  if (index == enemyevent::kSetUp)
    setUpBoss(kOffsetX, spriteHeight() / 2);
  else if (index == kZaredTalkEvent)
    talk();
  else
    obj_bossparent::onUser(index);
}

// Called from talk when her sleep has run out and from onDraw when a blow lands. Only talk sets
// woke, so a blow brings no waking line.
void obj_zaredenemy::wakeUp() {
  sleeping = 0;
  sleepcounter = kAwake;
  idlesprite = game().sprites().find("spr_zared_enemy");
  battle().monstercomment[slot()] = scr_zq_get_lang_string("obj_zaredenemy_comment_awake");
  battle().monsterstatus[slot()] = 0;
}

// Resets the count even if she already sleeps, so a second lullaby starts the three talks again.
void obj_zaredenemy::fallAsleep() {
  idlesprite = game().sprites().find("spr_zared_enemy_sleep");
  sleepcounter = 0;
  sleeping = 1;
  battle().monstercomment[slot()] = scr_zq_get_lang_string("obj_zaredenemy_comment_asleep");
  battle().monsterstatus[slot()] = kTired;
}

void obj_zaredenemy::talk() {
  const GameState& g = global();
  // Both onStep and the talk event come here; once talked is set, neither can open another speech.
  if (!engine::req(g.mnfight, mnfight::kTalk) || !engine::req(talked, 0)) return;
  woke = 0;
  sleepcounter += 1;
  // Put to sleep with the counter at 0, she sleeps through the talks that count 1 and 2 and wakes
  // on 3, in time to pick a target and attack that same turn.
  if (engine::req(sleeping, 1) && engine::req(sleepcounter, kWakesAt)) {
    wakeUp();
    woke = 1;
  }
  // Asleep, she picks no one; the target is drawn before her line.
  if (engine::req(sleeping, 0)) scr_randomtarget(*this);
  const std::vector<std::string> plain = {
      scr_zq_get_lang_string("obj_zaredenemy_talk_0"), scr_zq_get_lang_string("obj_zaredenemy_talk_1"),
      scr_zq_get_lang_string("obj_zaredenemy_talk_2"), scr_zq_get_lang_string("obj_zaredenemy_talk_3")};
  // From here each later case overwrites the line of an earlier one, so the order is the priority:
  // flavour, Dadodi's wounds, her talk act, his act, asleep, just woken.
  std::string line = plain[static_cast<std::size_t>(pickFlavour(4))];
  if (engine::req(dadodi_hurt, 0) && g.monsterhp[kDadodiSlot] <= g.monstermaxhp[kDadodiSlot] / 2) {
    // Set so that the remark comes up for one talk; it counts as spent even if a later case
    // replaces the line.
    dadodi_hurt = 1;
    line = g.monsterhp[slot()] >= g.monstermaxhp[slot()]
               ? scr_zq_get_lang_string("obj_zaredenemy_talk_dadodi_hurt_unhurt")
               : scr_zq_get_lang_string("obj_zaredenemy_talk_dadodi_hurt_hurt");
  }
  if (chosenAct() == kDuoTalk) {
    const std::vector<std::string> answers = {scr_zq_get_lang_string("obj_zaredenemy_talk_anything_1"),
                                              scr_zq_get_lang_string("obj_zaredenemy_talk_anything_2"),
                                              scr_zq_get_lang_string("obj_zaredenemy_talk_anything_3"),
                                              scr_zq_get_lang_string("obj_zaredenemy_talk_anything_4"),
                                              scr_zq_get_lang_string("obj_zaredenemy_talk_anything_5")};
    // performAct has already raised anythingcounter, so the first talk arrives as 1 and takes
    // answers[0]; a count of 7 is clamped to 5 and repeats answers[4].
    line = answers[static_cast<std::size_t>(engine::clamp(anythingcounter, 1, 5)) - 1];
  }
  if (engine::req(dadodi_act, kDadodiAskedWithZiriru)) {
    const std::vector<std::string> answers = {scr_zq_get_lang_string("obj_zaredenemy_talk_dadodi_act_1"),
                                              scr_zq_get_lang_string("obj_zaredenemy_talk_dadodi_act_2"),
                                              scr_zq_get_lang_string("obj_zaredenemy_talk_dadodi_act_3"),
                                              scr_zq_get_lang_string("obj_zaredenemy_talk_dadodi_act_4")};
    line = answers[static_cast<std::size_t>(engine::clamp(anythingxcounter, 1, 4)) - 1];
  }
  if (engine::req(sleeping, 1)) line = scr_zq_get_lang_string("obj_zaredenemy_talk_asleep");
  if (engine::req(woke, 1)) line = scr_zq_get_lang_string("obj_zaredenemy_talk_woke");
  // Cleared once read, or his act would pick her answer again next turn.
  dadodi_act = 0;
  openTalk(line, x + kBubbleX, y, kLongBubble, kZaredStyle, false);
}

void obj_zaredenemy::attack() {
  GameState& g = global();
  BattleState& b = battle();
  b.turntimer = kPhase;
  // A strength of 8 makes 40 damage.
  const double damage = g.monsterat[slot()] * kAttackPerStrength;
  const bool asleep = engine::req(sleeping, 1);
  std::string made = "none";
  if (engine::req(attacktype, kBikeRide)) {
    engine::Instance* dadodi = game().world().first<obj_dadodiboss3>();
    // The ride needs both of them: with her asleep or Dadodi gone nothing is made, and the turn
    // keeps the 180 set above.
    if (!asleep && dadodi) {
      auto* bike = game().world().create<obj_dadodibike_neo>(dadodi->x, dadodi->y);
      // The bike starts where he stands, so he is hidden to keep him from showing twice.
      dadodi->visible = false;
      bike->zaredx = x;
      bike->zaredy = y;
      bike->target = mytarget;
      bike->damage = damage;
      b.turntimer = kHeldTurn;
      made = "ride";
    }
  } else {
    const bool spades = engine::req(attacktype, kSpades);
    auto* spawner =
        game().world().create<obj_dbulletcontroller>(spades ? x : x + spriteWidth(), spades ? y : y + spriteHeight());
    spawner->type = spades ? kSpadePattern : kAxePattern;
    spawner->target = mytarget;
    spawner->damage = damage;
    spawner->timepoints = spades ? kSpadeTime : kAxeTime;
    spawner->grazepoints = spades ? kSpadeGraze : kAxeGraze;
    made = spades ? "spades" : "axes";
    // Asleep, she only goes through the motions: the pattern is gone at once.
    if (asleep) {
      spawner->destroy();
      made = "none";
    }
  }
  // Steps 0, 1, 2 and back to 0, since fmod(2 + 1, 3) is 0. It also moves on while she sleeps, so
  // a slept-through attack is skipped rather than saved up.
  attacktype = std::fmod(attacktype + 1, 3);
  attackMade();
  const std::vector<std::string> flavour = {
      scr_zq_get_lang_string("obj_zaredenemy_turn_0"), scr_zq_get_lang_string("obj_zaredenemy_turn_1"),
      scr_zq_get_lang_string("obj_zaredenemy_turn_2"), scr_zq_get_lang_string("obj_zaredenemy_turn_3"),
      scr_zq_get_lang_string("obj_zaredenemy_turn_4")};
  b.battlemsg[0] = flavour[static_cast<std::size_t>(pickFlavour(5))];
  if (engine::Trace* t = engine::activeTrace())
    t->emit("boss_attack", {{"boss", objectName()},
                            {"turn", turns},
                            {"attack", made},
                            {"asleep", asleep},
                            {"damage", damage},
                            {"target", mytarget}});
}

void obj_zaredenemy::onStep() {
  const GameState& g = global();
  if (inBattle() && engine::req(defeated, 0)) {
    markOutcome();
    talk();
    if (engine::req(g.mnfight, mnfight::kTalk) && engine::req(talked, 1)) waitTalkSkip(kConfirmAfter);
    if (engine::req(g.mnfight, mnfight::kBullets) && engine::req(attacked, 0) && attackDue(kHold)) attack();
  }
  runActPhase();
  if (engine::req(actcon, kLullabyAct) || engine::req(actcon, kLullabyEnd)) lullabyDone();
  guardPacify();
}

// Removes her and leaves the scene's marker lying in the defeat pose. knocked lets this through
// once, so the sound and the trace are not repeated.
void obj_zaredenemy::knockDown() {
  if (engine::req(knocked, 1)) return;
  knocked = 1;
  snd_play("snd_damage");
  bool shown = false;
  if (engine::Instance* marker = sceneInstance(kForestDuoScene, "s")) {
    marker->visible = true;
    marker->sprite_index = game().sprites().find("spr_zared_enemy_defeat");
    marker->depth = kDefeatDepth;
    shown = true;
  }
  if (!shown)
    engine::logOnce("forest duo: no zared marker", std::string("forest duo: Zared is knocked out but ") +
                                                       kForestDuoScene + " holds no marker to show her lying there");
  if (engine::Trace* t = engine::activeTrace()) t->emit("boss_knocked_out", {{"boss", objectName()}});
  visible = false;
  destroy();
}

void obj_zaredenemy::onDraw() {
  if (engine::req(state, enemystate::kHurt)) {
    // Waking comes before drawHurt, so idlesprite is already the waking one when the hurt pose
    // ends.
    if (engine::req(sleeping, 1)) wakeUp();
    if (!inBattle()) {
      knockDown();
      return;
    }
  }
  if (drawHurt(hurtsprite, 0)) {
    thissprite = hurtsprite;
    endHighlight();
    return;
  }
  thissprite = idlesprite;
  drawIdle(idlesprite, kIdleDivisor);
  endHighlight();
}

}  // namespace korvanith

/*
 * Runs the first fight with the rider: a line of talk, a ride of the bike, and acts that change
 * how he talks and hits. onStep() follows the battle's phase; ride() hides him and creates the
 * bike, which later shows him again and, after the last ride, sets the `con` that starts his exit.
 * performAct() leaves `compliment` and `compliment_just` for talk() to answer on the next turn.
 * The exit and the defeat both go through raisePlot().
 */
#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "bosses/dadodi/dadodi_bosses.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_dadodiboss);

namespace {

constexpr double kBubbleX = -235, kBubbleY = -65;
constexpr double kConfirmAfter = 15;
constexpr double kAttackPerStrength = 5;
constexpr double kHeldTurn = 999;
constexpr double kCastleFightOver = 22;  // `plot` once the first fight is over
constexpr double kFarewellGold = 10;
constexpr double kExitSpeed = 20;
constexpr double kFlyOffX = 12, kFlyOffY = -4;
constexpr double kIdleDivisor = 5;
constexpr double kComplimentMercy = 20;
constexpr double kZaredFace = 1, kZaredFaceExpression = 2;
constexpr double kOffsetAbove = -30;

// Only ever raises the value: a `plot` of 10 becomes 22, while 30 stays. Calling it more than once
// does no harm.
void raisePlot() {
  GameState& g = global();
  if (g.plot < kCastleFightOver) g.plot = kCastleFightOver;
}

}  // namespace

void seatOnTheBike(obj_bossparent& boss) {
  engine::Sprites& sprites = boss.game().sprites();
  boss.candodge = 1;
  boss.sprite_index = boss.idlesprite = sprites.find("spr_dadodibike");
  boss.hurtsprite = sprites.find("spr_dadodibike_hurt");
  boss.dodgesprite = sprites.find("spr_dadodibike_l");
  boss.sparedsprite = boss.idlesprite;
}

void obj_dadodiboss::onCreate() {
  obj_bossparent::onCreate();
  seatOnTheBike(*this);
}

void obj_dadodiboss::walkFields(engine::GlobalsVisitor& v) {
  obj_bossparent::walkFields(v);
  ENGINE_FIELD(v, compliment);
  ENGINE_FIELD(v, compliment_just);
  ENGINE_FIELD(v, bike);
  ENGINE_FIELD(v, gone);
}

void obj_dadodiboss::onUser(int index) {
  if (index == enemyevent::kSetUp)
    setUpBoss(0, -spriteHeight() / 2 + kOffsetAbove);
  else
    obj_bossparent::onUser(index);
}

// The turn's line is chosen first and an answer to a fresh compliment then replaces it.
// performAct() has already counted that compliment, so 1 here means the first one.
void obj_dadodiboss::talk() {
  std::string line;
  if (turns <= 0)
    line = scr_zq_get_lang_string("obj_dadodiboss_talk_0");
  else if (engine::req(turns, 1))
    line = scr_zq_get_lang_string("obj_dadodiboss_talk_1");
  else if (engine::req(turns, 2))
    line = scr_zq_get_lang_string("obj_dadodiboss_talk_2");
  else
    line = scr_zq_get_lang_string("obj_dadodiboss_talk_3");
  if (engine::req(compliment_just, 1)) {
    // From the fourth compliment on he has no answer left: the turn's line.
    if (engine::req(compliment, 1))
      line = scr_zq_get_lang_string("obj_dadodiboss_reaction_1");
    else if (engine::req(compliment, 2))
      line = scr_zq_get_lang_string("obj_dadodiboss_reaction_2");
    else if (engine::req(compliment, 3))
      line = scr_zq_get_lang_string("obj_dadodiboss_reaction_3");
    // Cleared even when no answer matched, so a compliment affects one talk only.
    compliment_just = 0;
  }
  openTalk(line, x + kBubbleX, y + kBubbleY);
}

// Called while `attacked` is 0, which no line here changes directly; attackMade() has to settle
// that, or another bike would be made on the next step. The bike is kept by id because it destroys
// itself when its ride ends.
void obj_dadodiboss::ride() {
  GameState& g = global();
  BattleState& b = battle();
  auto* made = game().world().create<obj_dadodibike>(x, y);
  bike = made->id;
  visible = false;
  // `attacks` flips between 0 and 1, so rides alternate and the first is a race.
  if (engine::req(attacks, 0)) {
    made->racecon = 1;
    attacks = 1;
  } else {
    made->lcon = 1;
    attacks = 0;
  }
  made->target = mytarget;
  // A strength of 8 gives 40 damage. The first compliment lowers the strength by 1, giving 35, and
  // the second puts it back.
  made->damage = g.monsterat[slot()] * kAttackPerStrength;
  // Long enough to outlast either ride; the bike cuts it to 2 when it finishes. A bike that never
  // finished would hold the turn.
  b.turntimer = kHeldTurn;
  attackMade();
  // The count is read after attackMade(), so moving this test above that call could pick the
  // message for another turn.
  if (engine::req(turns, 1)) {
    b.battlemsg[0] = scr_zq_get_lang_string("obj_dadodiboss_turn_zared");
    g.fc = kZaredFace;
    g.fe = kZaredFaceExpression;
  } else {
    // Five choices, 0 to 4, with the last one taken by the default case.
    switch (pickFlavour(5)) {
      case 0:
        b.battlemsg[0] = scr_zq_get_lang_string("obj_dadodiboss_turn_0");
        break;
      case 1:
        b.battlemsg[0] = scr_zq_get_lang_string("obj_dadodiboss_turn_1");
        break;
      case 2:
        b.battlemsg[0] = scr_zq_get_lang_string("obj_dadodiboss_turn_2");
        break;
      case 3:
        b.battlemsg[0] = scr_zq_get_lang_string("obj_dadodiboss_turn_3");
        break;
      default:
        b.battlemsg[0] = scr_zq_get_lang_string("obj_dadodiboss_turn_4");
        break;
    }
  }
  if (engine::Trace* t = engine::activeTrace())
    t->emit("boss_attack", {{"boss", objectName()},
                            {"turn", turns},
                            {"attack", engine::req(made->racecon, 1) ? "race" : "loop"},
                            {"damage", made->damage},
                            {"target", mytarget}});
}

// The phase is read again before each block, so a change made by waitTalkTimed() can start the
// ride within the same step. Acts and the exit chain run outside the battle test, so they are
// stepped whether or not inBattle() holds.
void obj_dadodiboss::onStep() {
  const GameState& g = global();
  if (inBattle()) {
    // This boss marks its outcome only when it talks (see boss_frame.hpp).
    if (engine::req(g.mnfight, mnfight::kTalk) && engine::req(talked, 0)) {
      markOutcome();
      talk();
    }
    if (engine::req(g.mnfight, mnfight::kTalk) && engine::req(talked, 1)) waitTalkTimed(kConfirmAfter);
    if (engine::req(g.mnfight, mnfight::kBullets) && engine::req(attacked, 0)) ride();
    if (engine::req(g.mnfight, mnfight::kBullets)) applyBattleCancel();
  }
  runActPhase();
  stepExitChain({.speed = kExitSpeed});
}

void obj_dadodiboss::performAct(int act) {
  GameState& g = global();
  BattleState& b = battle();
  const std::size_t s = slot();
  switch (act) {
    case 1:
      g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss_act_1_0");
      g.msg[1] = scr_zq_get_lang_string("obj_dadodiboss_act_1_1");
      break;
    case 2:
      if (engine::req(b.automiss[s], 0)) {
        g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss_act_2_first");
        // From now on Zared's automatic attacks on him deal nothing.
        b.automiss[s] = 1;
      } else {
        g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss_act_2_later");
      }
      break;
    case 3:
      // The count is tested before it goes up, so 0 is the first compliment. The first three add
      // 20 mercy each, 60 together; later ones only show a line, yet still set `compliment_just`.
      if (engine::req(compliment, 0)) {
        g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss_act_3_0_0");
        g.msg[1] = scr_zq_get_lang_string("obj_dadodiboss_act_3_0_1");
        scr_mercyadd(myself, kComplimentMercy);
        g.monsterat[s] -= 1;
      } else if (engine::req(compliment, 1)) {
        g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss_act_3_1_0");
        g.msg[1] = scr_zq_get_lang_string("obj_dadodiboss_act_3_1_1");
        scr_mercyadd(myself, kComplimentMercy);
        g.monsterat[s] += 1;
      } else if (engine::req(compliment, 2)) {
        g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss_act_3_2_0");
        g.msg[1] = scr_zq_get_lang_string("obj_dadodiboss_act_3_2_1");
        scr_mercyadd(myself, kComplimentMercy);
      } else {
        g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss_act_3_later");
      }
      compliment_just = 1;
      compliment += 1;
      break;
    default:
      // Returns early so that neither the battle text nor `actcon` below is set for an act he does
      // not have.
      refuseAct(3);
      return;
  }
  scr_battletext_default();
  actcon = 1;
}

void obj_dadodiboss::partingLine() {
  GameState& g = global();
  g.typer = kBossBubbleStyle;
  g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss_farewell_0");
  g.msg[1] = scr_zq_get_lang_string("obj_dadodiboss_farewell_1");
  g.msg[2] = scr_zq_get_lang_string("obj_dadodiboss_farewell_2");
  g.msg[3] = scr_zq_get_lang_string("obj_dadodiboss_farewell_3");
  g.msg[4] = scr_zq_get_lang_string("obj_dadodiboss_farewell_4");
  g.msg[5] = scr_zq_get_lang_string("obj_dadodiboss_farewell_5");
  g.msg[6] = scr_zq_get_lang_string("obj_dadodiboss_farewell_6");
  // The bubble is opened last, once all seven lines are in place.
  scr_enemyblcon(x + kBubbleX, y + kBubbleY, kLongBubble);
}

void obj_dadodiboss::exitEnd() {
  battle().monstergold[slot()] += kFarewellGold;
  raisePlot();
}

// `gone` lets the fly-off speed be set once, so further calls do not restart it. The plot is
// raised before that test, which is harmless to repeat.
void obj_dadodiboss::defeatReaction() {
  raisePlot();
  if (engine::req(gone, 1)) return;
  gone = 1;
  setHspeed(kFlyOffX);
  setVspeed(kFlyOffY);
}

// The hurt timer is halved and rounded down, so the hurt frame changes every second count: 4 and 5
// both give frame 2.
void obj_dadodiboss::onDraw() { drawStates(hurtsprite, std::floor(hurttimer / 2), kIdleDivisor); }

}  // namespace korvanith

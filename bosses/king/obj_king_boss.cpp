/*
 * Runs the King's side of the battle, from his talk to his attack to his leaving. Each enemy turn
 * goes through talk(), which counts the turn and picks attack, target and bubble, and then
 * launch(), which turns that choice into bullets and a turn length. In between, performAct()
 * answers the party's acts; they reach later steps through `tempattack`, which scales the next
 * attack, and `actwait` with `spellact`, which make a partner cast. The ways out of the fight meet
 * in theEnd(), which hands the King back to his scene.
 */
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/damage/targeting.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/mercy/effect_scripts.hpp"
#include "battle/mercy/flash_effects.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/soul/darkener.hpp"
#include "battle/tables/enemy_table.hpp"
#include "battle/testing/trial_attack.hpp"
#include "bosses/king/king_attacks.hpp"
#include "bosses/king/king_bosses.hpp"
#include "bosses/king/king_handback.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/effects/effects_anim.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_king_boss);

namespace {

constexpr double kTurns = 15;
constexpr double kWeakerFrom = 12;  // his defence falls from this turn's talk on
// The floor is tested before the step is taken: a defence of 0 needs five talks to get to -25 and
// then stays there.
constexpr double kDefenceStep = 5, kDefenceFloor = -25;
constexpr double kBubbleX = -160;
constexpr double kTallBubble = 8;
constexpr double kTalkHold = 120, kAttackTurn = 180;
constexpr double kLowHpShare = 4;
constexpr double kWonSpeed = 15;
constexpr double kIdleDivisor = 6;
constexpr double kLongerInvulnerability = 1.5;
constexpr double kPleaFactor = 0.8;
constexpr double kPanelNarration = 4;
constexpr double kSpellWait = 10, kSpellPoseFrames = 20;
constexpr double kZaredSpell = 5, kZiriruSpell = 6;
constexpr std::size_t kZaredSlot = 1, kZiriruSlot = 2;
constexpr double kCastAction = 2;
constexpr uint32_t kOrange = 0x40A0FF;  // blue in the high byte
constexpr double kShineScale = 2, kShineFromDavaX = 30, kShineFromDavaY = 50;
// `tempflag` cells that keep each act unlocked for the rest of the run.
constexpr std::size_t kPleaUnlocked = 5, kRoarUnlocked = 6, kHealUnlocked = 7;
constexpr std::size_t kKingLeft = 247;
// Portrait expressions of the acts' talks.
constexpr double kKingPleading = 5, kKingCalm = 0, kKingMocking = 6;
constexpr double kZaredDefiant = 1, kZaredFurious = 12, kZiriruHopeful = 11, kZiriruSure = 8;

// The bubble of enemy turns 1..15.
constexpr double kBubbles[] = {kLongBubble, kTallBubble, kLongBubble, kLongBubble, kLongBubble,
                               kTallBubble, kTallBubble, kLongBubble, kTallBubble, kLongBubble,
                               kLongBubble, kLongBubble, kLongBubble, kLongBubble, kLongBubble};

// Lines from `line` on: the speaker's face, then the pages.
double say(void (*face)(double, double), double line, double expression, std::initializer_list<std::string> pages) {
  face(line, expression);
  std::size_t at = static_cast<std::size_t>(line) + 1;
  for (const std::string& page : pages) global().msg[at++] = page;
  return static_cast<double>(at);
}
// Same layout as say() with no portrait: one index for scr_noface, one for the page, so the next
// free line is two further on.
double narrate(double line, const std::string& page) {
  scr_noface(line);
  global().msg[static_cast<std::size_t>(line) + 1] = page;
  return line + 2;
}

// The bubble's pages of enemy turn `turn` (1..15).
std::vector<std::string> talkOf(int turn) {
  switch (turn) {
    case 1:
      return {scr_zq_get_lang_string("obj_king_boss_talk_1_0")};
    case 2:
      return {scr_zq_get_lang_string("obj_king_boss_talk_2_0")};
    case 3:
      return {scr_zq_get_lang_string("obj_king_boss_talk_3_0")};
    case 4:
      return {scr_zq_get_lang_string("obj_king_boss_talk_4_0")};
    case 5:
      return {scr_zq_get_lang_string("obj_king_boss_talk_5_0")};
    case 6:
      return {scr_zq_get_lang_string("obj_king_boss_talk_6_0")};
    case 7:
      return {scr_zq_get_lang_string("obj_king_boss_talk_7_0"), scr_zq_get_lang_string("obj_king_boss_talk_7_1")};
    case 8:
      return {scr_zq_get_lang_string("obj_king_boss_talk_8_0")};
    case 9:
      return {scr_zq_get_lang_string("obj_king_boss_talk_9_0"), scr_zq_get_lang_string("obj_king_boss_talk_9_1")};
    case 10:
      return {scr_zq_get_lang_string("obj_king_boss_talk_10_0")};
    case 11:
      return {scr_zq_get_lang_string("obj_king_boss_talk_11_0"), scr_zq_get_lang_string("obj_king_boss_talk_11_1")};
    case 12:
      return {scr_zq_get_lang_string("obj_king_boss_talk_12_0")};
    case 13:
      return {scr_zq_get_lang_string("obj_king_boss_talk_13_0")};
    case 14:
      return {scr_zq_get_lang_string("obj_king_boss_talk_14_0")};
    default:
      return {scr_zq_get_lang_string("obj_king_boss_talk_15_0")};
  }
}

std::string flavourLine(int pick) {
  switch (pick) {
    case 0:
      return scr_zq_get_lang_string("obj_king_boss_turn_0");
    case 1:
      return scr_zq_get_lang_string("obj_king_boss_turn_1");
    case 2:
      return scr_zq_get_lang_string("obj_king_boss_turn_2");
    default:
      return scr_zq_get_lang_string("obj_king_boss_turn_3");
  }
}

// The act's unlocked form from the enemy table, its row for the switch
// `cell`; the rest of the record (HP above all) stays as the fight left it.
void unlockAct(std::size_t slot, double type, double act, std::size_t cell) {
  // A row counts only if type, act and the `tempflag` cell of its condition all agree. The cell's
  // present value is not read here, so the caller sets the flag itself. Should several rows match,
  // the last one wins.
  BattleState& b = battle();
  for (const EnemyActRow& row : enemyTable().acts) {
    if (!engine::req(row.type, type) || !engine::req(row.act, act) || !row.when.tempflagSet ||
        !engine::req(*row.when.tempflagSet, static_cast<double>(cell)))
      continue;
    const auto k = static_cast<std::size_t>(act);
    b.actname[slot][k] = langTextOfTable(row.nameKey);
    // A row without a description gets a single space, not an empty string.
    b.actdesc[slot][k] = row.descKey.empty() ? " " : langTextOfTable(row.descKey);
    b.actactor[slot][k] = row.actor;
    b.actcost[slot][k] = row.cost;
  }
}

void zaredAlternateStance() {
  engine::Game& game = engine::Game::current();
  game.world().with<obj_herozared>([&](obj_herozared& z) {
    z.idlesprite = game.sprites().find("spr_zaredb_idle_unarmed");
    z.attacksprite = game.sprites().find("spr_zaredb_attack_unarmed");
  });
}

}  // namespace

void obj_king_boss::onCreate() {
  obj_bossparent::onCreate();
  candodge = 0;
  sprite_index = idlesprite = game().sprites().find("spr_chainking_idle");
  hurtsprite = game().sprites().find("spr_chainking_hurt");
  sparedsprite = idlesprite;
  // launch() overwrites the global invulnerability factor, so the value from before the fight is
  // kept to start from each time.
  reminvc = global().invc;
  // The view's resting place. onStep() returns the view here after a shake, and attacks are placed
  // from the copy in `xx` and `yy`, so a shaking view doesn't displace them.
  remxx = game().room().view.x;
  remyy = game().room().view.y;
  xx = remxx;
  yy = remyy;
  mytarget = kWholeParty;
  // Negative means no spell is waiting; an act sets it to 0 to start the count.
  actwait = -1;
}

void obj_king_boss::walkFields(engine::GlobalsVisitor& v) {
  obj_bossparent::walkFields(v);
  ENGINE_FIELD(v, kturn);
  ENGINE_FIELD(v, attack);
  ENGINE_FIELD(v, tempattack);
  ENGINE_FIELD(v, reminvc);
  ENGINE_FIELD(v, zarinit);
  ENGINE_FIELD(v, battlecancel);
}

void obj_king_boss::onUser(int index) {
  if (index == enemyevent::kSetUp) {
    setUpBoss(spriteWidth() / 2 - 10, spriteHeight() / 2);
  } else if (index == kTouchedTheSoul) {
    // For the boss this event means "launch the attack"; on bullets the same index reports a hit
    // on the soul.
    launch();
  } else if (index == enemyevent::kSpared) {
    theEnd();
  } else {
    obj_bossparent::onUser(index);
  }
}

void obj_king_boss::onStep() {
  // The order matters: talk() runs before the check for `talked` being 1, so the bubble can be
  // skipped from the step that opens it, and the launch comes before applyBattleCancel(). The act,
  // exit and view steps below run whether or not the battle is still on.
  GameState& g = global();
  if (inBattle()) {
    markOutcome();
    // Done once per fight: `zarinit` is raised straight after, so a later change to these sprites
    // isn't overwritten every step.
    if (engine::req(zarinit, 0)) {
      zaredAlternateStance();
      zarinit = 1;
    }
    if (engine::req(g.mnfight, mnfight::kTalk) && engine::req(talked, 0)) talk();
    if (engine::req(g.mnfight, mnfight::kTalk) && engine::req(talked, 1)) scr_blconskip(*this, -1);
    if (engine::req(g.mnfight, mnfight::kBullets) && engine::req(attacked, 0) && attackDue(kTalkHold)) {
      // A provisional length; launch() replaces it with the attack's own turntimer.
      battle().turntimer = kAttackTurn;
      eventUser(kTouchedTheSoul);
    }
    if (engine::req(g.mnfight, mnfight::kBullets)) applyBattleCancel();
  }
  stepSpellAct();
  runActPhase();
  stepExitChain({.speed = 0, .partingLine = false, .releaseAtStep4 = false});
  if (!game().world().exists<obj_shake>()) {
    // With no shake running, the view is pinned to its saved corner every step. Anything else that
    // moves the camera while the King exists is undone here.
    game().room().view.x = remxx;
    game().room().view.y = remyy;
  }
  // On victory he slides off to the right at 15 pixels a step.
  if (engine::req(g.myfight, myfight::kVictory)) setHspeed(kWonSpeed);
}

// Prepares one enemy turn. It must come before launch(), which relies on the attack and target
// chosen here and on the turn count for its trace.
void obj_king_boss::talk() {
  GameState& g = global();
  if (!game().world().exists<obj_darkener>()) game().world().create<obj_darkener>(0, 0);
  g.typer = kBossBubbleStyle;
  // `kturn` still holds the number of talks already given, so 0 gives turn 1 and 14 gives turn 15.
  // The clamp keeps later talks at 15, which also keeps the index into kBubbles within its 15
  // entries.
  const int turn = static_cast<int>(engine::clamp(kturn, 0, kTurns - 1)) + 1;
  std::size_t page = 0;
  for (const std::string& said : talkOf(turn)) g.msg[page++] = said;
  kturn += 1;
  attack = kingAttackOfTurn(turn);
  if (trialattack() >= 0) attack = trialattack();  // the battle-test room's attack on trial
  // `kturn` has been raised by now, so the first drop comes with the talk of turn 12, when it goes
  // from 11 to 12.
  if (kturn >= kWeakerFrom && g.monsterdf[slot()] > kDefenceFloor) g.monsterdf[slot()] -= kDefenceStep;
  // Decided after the trial override, so the targeting suits the attack that will really be
  // launched.
  if (kingAttack(static_cast<int>(attack)).wholeParty)
    scr_targetall(*this);
  else
    scr_randomtarget(*this);
  // From the fifteenth talk on, the cancel is requested; onStep() passes it on through
  // applyBattleCancel() in the bullet phase.
  if (kturn >= kTurns) battlecancel = 2;
  scr_enemyblcon(x + kBubbleX, y, kBubbles[turn - 1]);
  talked = 1;
  rtimer = 0;
}

// Makes the attack chosen by talk(). The event does nothing once `attacked` is no longer 0, so one
// turn can't launch twice.
void obj_king_boss::launch() {
  if (!engine::req(attacked, 0)) return;
  GameState& g = global();
  // Back to the saved value first, so that the longer invulnerability of one attack neither lasts
  // into the next nor multiplies: two such attacks in a row both get 1.5 times the saved value,
  // not 2.25.
  g.invc = reminvc;
  const KingAttack& a = kingAttack(static_cast<int>(attack));
  KingLaunch how;
  how.viewX = xx;
  how.viewY = yy;
  how.makerX = x;
  how.makerY = y;
  // With an attack value of 10, a strength of 1 and a plea made this turn, the damage is 10 * 1 *
  // 0.8 = 8.
  how.damage = g.monsterat[slot()] * a.strength * tempattack;
  how.target = a.wholeParty ? kWholeParty : mytarget;
  launchKingAttack(a, how);
  battle().turntimer = a.turntimer;
  if (a.longerInvulnerability) g.invc = reminvc * kLongerInvulnerability;
  if (a.maker == KingMaker::kChainThrower) visible = false;
  if (engine::Trace* t = engine::activeTrace())
    t->emit(
        "boss_attack",
        {{"boss", objectName()}, {"turn", kturn}, {"attack", attack}, {"damage", how.damage}, {"target", how.target}});
  // The plea is used up by this one attack. The reset has to follow the damage calculation above.
  tempattack = 1;
  attackMade();
  // A quarter of his HP or less: with a maximum of 2000, the low-HP line shows from 500 down.
  // Otherwise one of the four flavour lines is picked.
  const bool weak = g.monsterhp[slot()] <= g.monstermaxhp[slot()] / kLowHpShare;
  battle().battlemsg[0] = weak ? scr_zq_get_lang_string("obj_king_boss_turn_lowhp") : flavourLine(pickFlavour(4));
  g.typer = kPanelNarration;
  g.fc = 0;
}

// Writes the act's text and sets off its effect. Acts 1 to 3 have two forms: the first use plays a
// long talk, raises the act's `tempflag` cell and rewrites its menu entry; only later uses have
// the effect. The cells outlast this object, so a retry in the same run can start with the short
// forms.
void obj_king_boss::performAct(int act) {
  GameState& g = global();
  g.typer = kPanelNarration;
  g.fc = 0;
  switch (act) {
    case 0:
      g.msg[0] = scr_zq_get_lang_string("obj_king_boss_check_0");
      g.msg[1] = scr_zq_get_lang_string("obj_king_boss_check_1");
      break;
    case 1:
      if (engine::req(g.tempflag[kPleaUnlocked], 0)) {
        g.msg[0] = scr_zq_get_lang_string("obj_king_boss_plea_0");
        // The face takes index 1 and the pages 2 to 4, so the narration below starts at 5 and its
        // text lands in 6.
        const double line =
            say(&scr_kingface, 1, kKingPleading,
                {scr_zq_get_lang_string("obj_king_boss_plea_1"), scr_zq_get_lang_string("obj_king_boss_plea_2"),
                 scr_zq_get_lang_string("obj_king_boss_plea_3")});
        narrate(line, scr_zq_get_lang_string("obj_king_boss_plea_4"));
        g.tempflag[kPleaUnlocked] = 1;
        unlockAct(slot(), g.monstertype[slot()], 1, kPleaUnlocked);
      } else {
        snd_play("snd_power");
        game().world().with<obj_heroparent>([](obj_heroparent& hero) {
          if (obj_oflash* f = scr_oflash(hero)) f->flashcolor = kOrange;
        });
        g.msg[0] = scr_zq_get_lang_string("obj_king_boss_plead");
        // Set, not multiplied, so pleading again before the attack still leaves 0.8.
        tempattack = kPleaFactor;
      }
      break;
    case 2:
      if (engine::req(g.tempflag[kRoarUnlocked], 0)) {
        g.msg[0] = scr_zq_get_lang_string("obj_king_boss_call_zared_0");
        // Each call returns the line where the next speaker begins: Zared from 1, the King from 5,
        // Zared again from 8, the narration from 11. Adding or removing a page moves the rest
        // along by itself.
        double line = say(
            &scr_zarface, 1, kZaredDefiant,
            {scr_zq_get_lang_string("obj_king_boss_call_zared_1"), scr_zq_get_lang_string("obj_king_boss_call_zared_2"),
             scr_zq_get_lang_string("obj_king_boss_call_zared_3")});
        line = say(&scr_kingface, line, kKingCalm,
                   {scr_zq_get_lang_string("obj_king_boss_call_zared_4"),
                    scr_zq_get_lang_string("obj_king_boss_call_zared_5")});
        line = say(&scr_zarface, line, kZaredFurious,
                   {scr_zq_get_lang_string("obj_king_boss_call_zared_6"),
                    scr_zq_get_lang_string("obj_king_boss_call_zared_7")});
        narrate(line, scr_zq_get_lang_string("obj_king_boss_call_zared_8"));
        g.tempflag[kRoarUnlocked] = 1;
        unlockAct(slot(), g.monstertype[slot()], 2, kRoarUnlocked);
      } else {
        g.msg[0] = scr_zq_get_lang_string("obj_king_boss_roar");
        // Starts the count in stepSpellAct(); `spellact` tells it which partner casts, 2 for Zared
        // and 3 for Ziriru.
        actwait = 0;
        spellact = 2;
      }
      break;
    case 3:
      if (engine::req(g.tempflag[kHealUnlocked], 0)) {
        g.msg[0] = scr_zq_get_lang_string("obj_king_boss_call_ziriru_0");
        double line = say(&scr_zirface, 1, kZiriruHopeful,
                          {scr_zq_get_lang_string("obj_king_boss_call_ziriru_1"),
                           scr_zq_get_lang_string("obj_king_boss_call_ziriru_2"),
                           scr_zq_get_lang_string("obj_king_boss_call_ziriru_3")});
        line = say(&scr_kingface, line, kKingMocking,
                   {scr_zq_get_lang_string("obj_king_boss_call_ziriru_4"),
                    scr_zq_get_lang_string("obj_king_boss_call_ziriru_5"),
                    scr_zq_get_lang_string("obj_king_boss_call_ziriru_6")});
        line = say(&scr_zirface, line, kZiriruSure, {scr_zq_get_lang_string("obj_king_boss_call_ziriru_7")});
        narrate(line, scr_zq_get_lang_string("obj_king_boss_call_ziriru_8"));
        g.tempflag[kHealUnlocked] = 1;
        unlockAct(slot(), g.monstertype[slot()], 3, kHealUnlocked);
      } else {
        g.msg[0] = scr_zq_get_lang_string("obj_king_boss_heal");
        actwait = 0;
        spellact = 3;
      }
      break;
    default:
      // An unknown act leaves early, so neither the text box nor `actcon` below is touched for it.
      refuseAct(4);
      return;
  }
  // The pages have to be in `msg` before the text starts.
  scr_battletext_default();
  actcon = 1;
  if (engine::Trace* t = engine::activeTrace())
    t->emit("boss_act", {{"boss", objectName()}, {"act", act}, {"tempattack", tempattack}});
}

// The reused calls: ten frames into the text (or once it is read) the
// partner casts at the King in this turn's spell phase.
void obj_king_boss::stepSpellAct() {
  // Runs before the cast below, so the casting step itself isn't counted and the pose ends on the
  // twentieth step after it.
  if (posetimer >= 0 && ++posetimer >= kSpellPoseFrames) {
    // The partner's pose goes back to idle, unless the spell phase has
    // already taken the partner into its cast.
    const std::size_t partner = engine::req(spellact, 2) ? kZaredSlot : kZiriruSlot;
    if (engine::req(global().myfight, myfight::kAct))
      if (obj_heroparent* hero = heroInSlot(static_cast<double>(partner))) hero->state = 0;
    posetimer = -1;
  }
  // Counts up from 0. While text is still being written the cast waits until the count is 10; with
  // no writer left it happens at once.
  if (actwait < 0) return;
  actwait += 1;
  if (actwait < kSpellWait && anyWriter()) return;
  if (engine::req(spellact, 2))
    castFor(kZaredSlot, kZaredSpell);
  else
    castFor(kZiriruSlot, kZiriruSpell);
  actwait = -1;
  // `spellact` is left as it is, because the pose's end still reads it to find the partner.
  posetimer = 0;
}

// Fills in the partner's turn as if the player had chosen a spell: the action, the spell's number
// and target slot 0. Clearing `acting` takes the partner out of the shared act.
void obj_king_boss::castFor(std::size_t partySlot, double spellNumber) {
  GameState& g = global();
  BattleState& b = battle();
  g.charaction[partySlot] = kCastAction;
  b.charspecial[partySlot] = spellNumber;
  b.chartarget[partySlot] = 0;
  g.faceaction[partySlot] = kCastAction;
  b.acting[partySlot] = 0;
  snd_play("snd_spare");
  // Only the shine and flash on Dava depend on her being present; the orders above and the
  // caster's own flash don't.
  if (engine::Instance* dava = game().world().first<obj_herodava>()) {
    if (obj_anim* shine = scr_anim(*dava, game().sprites().find("spr_soulshining"), 1)) {
      shine->x = dava->x + kShineFromDavaX;
      shine->y = dava->y + kShineFromDavaY;
      shine->image_xscale = shine->image_yscale = kShineScale;
    }
    scr_oflash(*dava);
  }
  game().world().with<obj_heroparent>([&](obj_heroparent& hero) {
    if (engine::req(hero.myself, static_cast<double>(partySlot))) scr_oflash(hero);
  });
}

// He leaves by himself: `flag[247]` tells the king sequence so.
void obj_king_boss::exitEnd() {
  // Must be set before theEnd(), which reads this flag to tell the scene whether he left. The
  // spared and beaten endings go to theEnd() directly and leave the flag alone.
  global().flag[kKingLeft] = 1;
  theEnd();
}

// The common end of the fight: silences all sound, has the controller skip its victory sequence if
// there is one, and returns the King to his scene.
void obj_king_boss::theEnd() {
  GameState& g = global();
  snd_free_all();
  if (obj_battlecontroller* c = battleController()) c->skipvictory = 1;
  handKingBackToScene(kKingScene, engine::req(g.flag[kKingLeft], 1));
  // Undoes a longer invulnerability left over from the last attack.
  g.invc = 1;
  if (engine::Trace* t = engine::activeTrace()) t->emit("king_end", {{"left", g.flag[kKingLeft]}, {"turns", kturn}});
}

void obj_king_boss::onDraw() {
  // A `con` of 7 is let through, so he is still drawn after the battle in that state. Otherwise he
  // must be destroyed along with theEnd(), or the next drawing would run the ending again.
  if (!inBattle() && !engine::req(con, 7)) {
    // Beaten down: his end runs in the first drawing that finds him out of the battle.
    theEnd();
    destroy();
    return;
  }
  // While the hurt picture is being drawn it replaces the idle one; both ways out close the
  // highlight.
  if (drawHurt(hurtsprite, 0)) {
    endHighlight();
    return;
  }
  drawIdle(idlesprite, kIdleDivisor);
  endHighlight();
}

}  // namespace korvanith

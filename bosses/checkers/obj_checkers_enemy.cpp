/*
 * Runs the crowned checker's turns, its milk and the acts that raise `crown`. In a turn talkPhase
 * hands over to bulletPhase through `talked` 2, and bulletPhase either makes the leap or starts
 * the milk, which stepMilk then walks through on `scon`. In the act phase performAct sets
 * `actcon`, and stepActs moves it on as texts close, until endOfAct passes to the party's attack
 * or to the crown's fall. `secondtime`, worked out from the monster's type, picks the rules of the
 * field's or the castle's fight.
 */
#include <cmath>
#include <string>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/damage/targeting.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/obj_dmgwriter.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/mercy/flash_effects.hpp"
#include "battle/soul/bullet_box.hpp"
#include "battle/soul/darkener.hpp"
#include "battle/soul/obj_heart.hpp"
#include "battle/soul/soul_flight.hpp"
#include "battle/turn_scripts.hpp"
#include "bosses/checkers/checkers_bosses.hpp"
#include "bosses/checkers/throw_minigame.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_names.hpp"
#include "frame/language/localization.hpp"
#include "frame/scenes/scene_fields.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_checkers_enemy);

namespace {

constexpr double kCastleType = 21;
constexpr double kCrownFalls = 100;
constexpr double kCrownFallType = 1;
// Bows alone bring the crown down after seven in the field (7 * 15 = 105) and six in the castle (6
// * 18 = 108); joint bows, at 20 each, after five.
constexpr double kBowCrownField = 15, kBowCrownCastle = 18;
constexpr double kMercyFull = 999;
// kTalkHold keeps the bullet phase open before the attack exists; kHeldTurn keeps it open
// afterwards, until the attack or the milk ends the turn itself.
constexpr double kHeldTurn = 999, kTalkHold = 120, kAttackAt = 12;
constexpr double kLeapPerStrength = 5;
// The two pairs belong together: 1000 + 300 and 600 + 700 both end at 1300 HP at most. heal() has
// no cap, so a change to one of them must be weighed against the boss's maximum HP.
constexpr double kFirstMilkAt = 1000, kMilkAt = 600;
constexpr double kFirstMilkHeal = 300, kMilkHeal = 700;
constexpr double kMilkStrengthGain = 0.5, kMilkStrengthMost = 10;
constexpr double kAlwaysOver = 99;  // the castle's fight: the first milk and the lecture are long past
constexpr double kBoxX = 320, kBoxY = 170;
constexpr double kWonSpeed = 15;
constexpr double kFlyOffX = 12, kFlyOffY = -4;
constexpr double kIdleDivisor = 3;
constexpr double kBowAnimSpeed = 0.334, kJointBowAnimSpeed = 0.5;
constexpr double kJointBowCrown = 20;
constexpr double kCheerRaise = 1.5;  // Zared's attack, once Ziriru has cheered her three times
constexpr std::size_t kZaredSlot = 2;
constexpr double kAfterimageDrift = 5;
constexpr double kNarration = 4;  // the panel style with no face
constexpr int kAlarmActStep = 4;
constexpr double kMenuButton = 6;  // the input name of the menu button
constexpr std::size_t kFlagChecked = 246;
constexpr const char* kDavaBow = "spr_dava_bow";
constexpr const char* kZiriruBow = "spr_ziriru_bow";
constexpr double kZiriruFace = 3;
// `actcon` steps.
constexpr double kActText = 1, kThrowTalk = 10, kThrowLifted = 11, kThrowLiftTalk = 12, kThrowLiftShown = 13,
                 kThrowRuns = 90, kBowShown = 20, kBowBackShown = 21, kJointBowShown = 30, kJointBowBackShown = 31,
                 kCrownOff = 50, kCrownFalling = 51;
// The exchange after the castle's first three bows: Ziriru's two
// expressions and Zared's.
constexpr double kExchange[3][2] = {{3, 1}, {3, 2}, {8, 7}};
constexpr double kExchanges = 3;

// Fills the buffer from `line` on with the face prefix and the spoken line.
double zir(double line, double expression, const std::string& said) {
  // Takes two entries, the face prefix and then the words, and gives the next free one: zir(1,
  // ...) fills 1 and 2 and gives 3. Callers chain the result into the next speaker.
  scr_zirface(line, expression);
  global().msg[static_cast<std::size_t>(line) + 1] = said;
  return line + 2;
}
double zar(double line, double expression, const std::string& said) {
  scr_zarface(line, expression);
  global().msg[static_cast<std::size_t>(line) + 1] = said;
  return line + 2;
}

}  // namespace

double obj_checkers_enemy::leapModeOf(double attacktype) {
  constexpr double kModes[4] = {0, 3, 1, 2};
  // Clamped, so a value outside 0..3 takes the nearest end of the cycle. Counting up from 0, the
  // modes come as 0, 3, 1, 2.
  const int i = static_cast<int>(engine::clamp(std::floor(attacktype), 0, 3));
  return kModes[i];
}

void obj_checkers_enemy::onCreate() {
  obj_bossparent::onCreate();
  candodge = 0;
  // The hurt picture is the idle one, so a hit shows by the shake alone.
  sprite_index = idlesprite = hurtsprite = game().sprites().find("spr_checkers_idle");
  sparedsprite = idlesprite;
}

void obj_checkers_enemy::walkFields(engine::GlobalsVisitor& v) {
  obj_bossparent::walkFields(v);
  ENGINE_FIELD(v, crown);
  ENGINE_FIELD(v, secondtime);
  ENGINE_FIELD(v, attacktype);
  ENGINE_FIELD(v, milk_counter);
  ENGINE_FIELD(v, milkmax);
  ENGINE_FIELD(v, milkheal);
  ENGINE_FIELD(v, scon);
  ENGINE_FIELD(v, milktimer);
  ENGINE_FIELD(v, checked);
  ENGINE_FIELD(v, bowcounter);
  ENGINE_FIELD(v, thrown);
  ENGINE_FIELD(v, warned);
}

void obj_checkers_enemy::onUser(int index) {
  if (index == enemyevent::kSetUp)
    setUpBoss(spriteWidth() / 4, spriteHeight() / 4);
  else
    obj_bossparent::onUser(index);
}

// The act steps run on `actcon`, not `con`: nothing asks this boss to leave.
void obj_checkers_enemy::onAlarm(int index) {
  if (index == kAlarmActStep) actcon += 1;
}

// The first drink has its own threshold and amount. It is told by `milk_counter` 0, which the
// castle's fight never has, as onStep sets the counter to 99 there.
void obj_checkers_enemy::workOutMilk() {
  const bool first = engine::req(milk_counter, 0);
  milkmax = first ? kFirstMilkAt : kMilkAt;
  milkheal = first ? kFirstMilkHeal : kMilkHeal;
}

void obj_checkers_enemy::onStep() {
  GameState& g = global();
  if (inBattle()) {
    markOutcome();
    secondtime = engine::req(g.monstertype[slot()], kCastleType) ? 1 : 0;
    // Written on each step, before talkPhase reads the counter through workOutMilk. It also undoes
    // stepMilk's count of a drink, so the castle's counter does not keep growing.
    if (engine::req(secondtime, 1)) milk_counter = ziriru_lecture = kAlwaysOver;
    talkPhase();
    bulletPhase();
    stepMilk();
  }
  // Outside the check above: the act steps and the ride off after a win do not ask whether the
  // boss's slot is still in the battle.
  if (engine::req(g.myfight, myfight::kAct)) stepActs();
  if (engine::req(g.myfight, myfight::kVictory)) setHspeed(kWonSpeed);
}

void obj_checkers_enemy::talkPhase() {
  GameState& g = global();
  // This boss speaks no line, so the talk phase lasts a single pass: it sets the turn up, and
  // bulletPhase counts its first frame in the same step. `talked` leaves 0 here, which keeps the
  // set-up from running twice in a turn.
  if (!engine::req(g.mnfight, mnfight::kTalk) || !engine::req(talked, 0)) return;
  scr_randomtarget(*this);
  engine::World& world = game().world();
  if (!world.exists<obj_darkener>()) world.create<obj_darkener>(0, 0);
  workOutMilk();
  // A drinking turn has no soul and no box: nothing will be thrown at it.
  if (g.monsterhp[slot()] > milkmax) {
    // Either object counts as the soul being there, so that a second one is not sent for.
    if (!world.exists<obj_moveheart>() && !world.exists<obj_heart>()) scr_moveheart();
    if (!world.exists<obj_growtangle>())
      world.create<obj_growtangle>(game().room().view.x + kBoxX, game().room().view.y + kBoxY);
  }
  g.mnfight = mnfight::kBullets;
  rtimer = 0;
  talked = 2;
  attacked = 0;
}

void obj_checkers_enemy::bulletPhase() {
  GameState& g = global();
  BattleState& b = battle();
  // `talked` stays 2 until the attack is made, and on each of those steps the phase is put back to
  // bullets, so a change of phase from elsewhere cannot skip the attack.
  if (engine::req(talked, 2)) g.mnfight = mnfight::kBullets;
  if (!engine::req(g.mnfight, mnfight::kBullets) || !engine::req(attacked, 0)) return;
  rtimer += 1;
  if (rtimer < kAttackAt) {
    b.turntimer = kTalkHold;
    return;
  }
  if (!engine::req(rtimer, kAttackAt)) return;
  // Opens talkPhase for the next turn. For the rest of this one `attacked`, set by attackMade
  // below, keeps this method from counting further.
  talked = 0;
  workOutMilk();
  // The exact counterpart of the test in talkPhase. At 1000 HP before the first milk there is no
  // soul and it drinks; at 1001 the soul comes and it leaps. The two must change together, or a
  // leap could come with no soul to meet it.
  if (g.monsterhp[slot()] <= milkmax) {
    if (engine::req(scon, 0)) scon = 1;
    if (engine::Trace* t = engine::activeTrace())
      t->emit("boss_attack", {{"boss", objectName()}, {"attack", "milk"}, {"hp", g.monsterhp[slot()]}});
  } else if (!game().world().exists<obj_checkers_leap>()) {
    leap();
  }
  b.turntimer = kHeldTurn;
  attackMade();
  chooseTurnLine();
}

void obj_checkers_enemy::leap() {
  GameState& g = global();
  auto* made = game().world().create<obj_checkers_leap>(x, y);
  made->leapmode = leapModeOf(attacktype);
  made->target = mytarget;
  // An attack of 8 gives 40 damage; the 0.5 gained with a drink of milk adds 2.5 to each later
  // leap.
  made->damage = g.monsterat[slot()] * kLeapPerStrength;
  // Moved on after the mode was taken; the remainder brings 3 back to 0.
  attacktype = std::fmod(attacktype + 1, 4);
  // The leap object stands in for the body from here on, so drawing both would show the checker
  // twice.
  visible = false;
  if (engine::Trace* t = engine::activeTrace())
    t->emit("boss_attack", {{"boss", objectName()},
                            {"attack", "leap"},
                            {"mode", made->leapmode},
                            {"damage", made->damage},
                            {"target", mytarget}});
}

// Later choices win: any crown points put the crown line over the low HP line, and that one over
// the plain line. The number shown is `crown` with its fraction cut off.
void obj_checkers_enemy::chooseTurnLine() {
  const GameState& g = global();
  std::string line = scr_zq_get_lang_string("obj_checkers_enemy_turn");
  if (g.monsterhp[slot()] <= g.monstermaxhp[slot()] / 3) line = scr_zq_get_lang_string("obj_checkers_enemy_turn_lowhp");
  if (crown > 0)
    line = scr_zq_get_subst_string(scr_zq_get_lang_string("obj_checkers_enemy_turn_crown"),
                                   {std::to_string(static_cast<int>(crown))});
  battle().battlemsg[0] = line;
}

void obj_checkers_enemy::stepMilk() {
  GameState& g = global();
  BattleState& b = battle();
  // Looked up by id on each step and tested before use, so a carton that is already gone does not
  // stop the sequence. After the opening texts the steps take 10 + 25 + 15 + 30 = 80 frames.
  auto* carton = static_cast<engine::Instance*>(game().world().find(milk));
  if (engine::req(scon, 1)) {
    // The warning comes before the first drink alone. Later drinks pass through here without a
    // text and go on to 1.5.
    if (engine::req(milk_counter, 0)) {
      closeWriters();
      g.msg[0] = scr_zq_get_lang_string("obj_checkers_enemy_milk_warning");
      scr_battletext_default();
    }
    scon = 1.5;
  } else if (engine::req(scon, 1.5)) {
    if (anyWriter()) return;
    snd_play("snd_reveal");
    g.msg[0] = scr_zq_get_lang_string("obj_checkers_enemy_milk_drink");
    scr_battletext_default();
    b.turntimer = kHeldTurn;
    obj_marker* m = scr_marker(x - 100, y + 60, game().sprites().find("spr_checkers_milk"));
    m->image_xscale = m->image_yscale = 4;
    m->image_alpha = 0;
    m->depth = depth - 1;
    milk = m->id;
    milktimer = 0;
    scon = 2;
  } else if (engine::req(scon, 2)) {
    milktimer += 1;
    if (carton) {
      // Ten steps bring the carton from scale 4 to 2 and from unseen to full opacity.
      carton->image_xscale -= 0.2;
      carton->image_yscale -= 0.2;
      carton->image_alpha += 0.1;
    }
    if (milktimer >= 10) {
      // Above 1 on purpose of the fade in step 4, which takes 0.1 a frame: the carton stays fully
      // opaque for its first four frames and is gone from sight by the 14th, one before it is
      // destroyed.
      if (carton) carton->image_alpha = 1.4;
      milktimer = 0;
      scon = 3;
    }
  } else if (engine::req(scon, 3)) {
    milktimer += 1;
    if (milktimer >= 25) {
      milktimer = 0;
      scon = 4;
    }
  } else if (engine::req(scon, 4)) {
    milktimer += 1;
    if (carton) {
      carton->setHspeed(carton->hspeed() + 2);
      carton->image_alpha -= 0.1;
    }
    // The equality makes the heal happen once, while the carton is still on its way; step 4 lasts
    // until 15, so the count is sure to pass 10.
    if (engine::req(milktimer, 10)) heal();
    if (milktimer >= 15) {
      if (carton) carton->destroy();
      milk = engine::kNoone;
      milktimer = 0;
      scon = 5;
    }
  } else if (engine::req(scon, 5)) {
    milktimer += 1;
    if (milktimer < 30) return;
    milktimer = 0;
    // Read before the count below goes up, so 0 still means the first drink. That one goes on to
    // the talk in step 6; the others release the held turn at once.
    if (milk_counter > 0) {
      closeWriters();
      scon = 0;
      b.turntimer = 0;
    } else {
      scon = 6;
      g.msg[0] = scr_zq_get_lang_string("obj_checkers_enemy_milk_talk_0");
      // The narration holds entry 0, Ziriru's face and words take 1 and 2, and Zared's 3 and 4.
      const double next = zir(1, kZiriruFace, scr_zq_get_lang_string("obj_checkers_enemy_milk_talk_1"));
      zar(next, kZiriruFace, scr_zq_get_lang_string("obj_checkers_enemy_milk_talk_2"));
      scr_battletext();
    }
    milk_counter += 1;
  } else if (engine::req(scon, 6)) {
    if (anyWriter()) {
      // The hold is renewed while the talk is being read, because the player sets its length. Once
      // the writer is gone the 0 below lets the turn end.
      b.turntimer = kHeldTurn;
      return;
    }
    g.fc = 0;
    scon = 0;
    b.turntimer = 0;
  }
}

void obj_checkers_enemy::heal() {
  GameState& g = global();
  BattleState& b = battle();
  const std::size_t s = slot();
  // Grows by 0.5 a drink and stops at the limit: 9.5 becomes 10, and 10 stays.
  if (g.monsterat[s] < kMilkStrengthMost) g.monsterat[s] += kMilkStrengthGain;
  snd_play("snd_power");
  // No cap: the thresholds keep the HP at or below its maximum.
  g.monsterhp[s] += milkheal;
  auto* number = game().world().create<obj_dmgwriter>(b.monsterx[s], b.monstery[s]);
  number->damage = milkheal;
  number->type = numbertype::kHeal;
  number->delay = 8;
  healAnimation(*this);
  if (engine::Trace* t = engine::activeTrace())
    t->emit("boss_heal", {{"boss", objectName()}, {"heal", milkheal}, {"hp", g.monsterhp[s]}, {"at", g.monsterat[s]}});
}

void obj_checkers_enemy::stepActs() {
  xx = game().room().view.x;
  yy = game().room().view.y;
  // An act starts when `acting` is set and no step is under way. This comes first, so an act that
  // puts `actcon` back to 0 further down is performed again on the next step, not on this one.
  if (!engine::req(acting, 0) && engine::req(actcon, 0)) performAct(chosenAct());
  if (engine::req(actcon, kBowShown) && !anyWriter())
    bowBack(false);
  else if (engine::req(actcon, kJointBowShown) && !anyWriter())
    bowBack(true);
  else if ((engine::req(actcon, kBowBackShown) || engine::req(actcon, kJointBowBackShown)) && !anyWriter())
    bowEnd();
  if (engine::req(actcon, kThrowTalk) && !anyWriter()) lift();
  if (engine::req(actcon, kThrowLiftTalk)) liftTalk();
  if (engine::req(actcon, kThrowLiftShown) && !anyWriter()) actcon = 0;  // the act runs again: the set-up
  // Kept below the bow steps and above the crown's: bowEnd sets kActText and endOfAct may set
  // kCrownOff, so one step can close the bow, end the act and start the crown's fall.
  if (engine::req(actcon, kActText) && !anyWriter()) endOfAct();
  if (engine::req(actcon, kCrownOff)) crownOff();
}

// Acts are numbered from 1, as the script counts them. Act 3 is the joint bow in the field and the
// throw in the castle.
void obj_checkers_enemy::performAct(int act) {
  GameState& g = global();
  BattleState& b = battle();
  const std::size_t s = slot();
  switch (act) {
    case 1:  // check
      if (engine::req(secondtime, 1)) {
        // What the field's check taught is remembered.
        if (engine::req(g.flag[kFlagChecked], 1)) {
          g.msg[0] = scr_zq_get_lang_string("obj_checkers_enemy_check_known_0");
          g.msg[1] = scr_zq_get_lang_string("obj_checkers_enemy_check_known_1");
        } else {
          g.msg[0] = scr_zq_get_lang_string("obj_checkers_enemy_check_new_0");
          g.msg[1] = scr_zq_get_lang_string("obj_checkers_enemy_check_new_1");
        }
      } else {
        g.msg[0] = engine::req(checked, 1) ? scr_zq_get_lang_string("obj_checkers_enemy_check_again")
                                           : scr_zq_get_lang_string("obj_checkers_enemy_check");
        b.actname[s][0] = scr_zq_get_lang_string("enemy_acts_21_0_later");
        // The flag carries the field's check over to the castle's fight, which reads it to choose
        // its wording, while `checked` tells a repeated check within this fight.
        g.flag[kFlagChecked] = 1;
        checked = 1;
      }
      scr_battletext_default();
      actcon = kActText;
      break;
    case 2:
      bow();
      break;
    case 3:
      if (engine::req(secondtime, 1))
        throwAct();
      else
        jointBow();
      break;
    case 4:
      cheer();
      break;
    default:
      refuseAct(2);
      return;
  }
  // Traced after the act has run, so `crown` already holds its gain. A refused act has returned
  // before this, and the first throw is traced twice because it is performed twice.
  if (engine::Trace* t = engine::activeTrace())
    t->emit("boss_act", {{"boss", objectName()}, {"act", act}, {"crown", crown}});
}

// A hero's battle body gives way to a marker of it bowing, with a white
// flash and an afterimage that drifts off to the right.
engine::InstanceId obj_checkers_enemy::bowInPlace(engine::Instance* hero, std::size_t partySlot, const char* sprite) {
  GameState& g = global();
  // A hero who is not there gives no marker; the bow goes on with its text and its crown points.
  if (!hero) return engine::kNoone;
  hero->visible = false;
  g.faceaction[partySlot] = 0;
  g.charaction[partySlot] = 0;
  obj_marker* m = scr_dark_marker(hero->x, hero->y, game().sprites().find(sprite));
  m->depth = hero->depth;
  scr_oflash(*m);
  obj_marker* after = scr_dark_marker(hero->x, hero->y, game().sprites().find(sprite));
  after->image_alpha = 0.5;
  after->depth = hero->depth + 1;
  after->setHspeed(kAfterimageDrift);
  // Only the bowing marker's id is handed back. The afterimage has no record, and bowEnd finds it
  // by its sprite.
  return m->id;
}

void obj_checkers_enemy::bow() {
  GameState& g = global();
  // The points count at once, but endOfAct is what compares them with 100, so the crown falls
  // after the bow back has been read: 90 + 15 = 105 does not cut the texts short.
  crown += engine::req(secondtime, 1) ? kBowCrownCastle : kBowCrownField;
  g.msg[0] = scr_zq_get_lang_string("obj_checkers_enemy_bow");
  scr_battletext_default();
  bowdava = bowInPlace(game().world().first<obj_herodava>(), 0, kDavaBow);
  snd_play("snd_swing");
  actcon = kBowShown;
}

void obj_checkers_enemy::jointBow() {
  GameState& g = global();
  crown += kJointBowCrown;
  g.msg[0] = scr_zq_get_lang_string("obj_checkers_enemy_joint_bow");
  scr_battletext_default();
  bowdava = bowInPlace(game().world().first<obj_herodava>(), 0, kDavaBow);
  // Ziriru's slot is fixed at 1: this act belongs to the field's fight, where the party stands as
  // Dava, Ziriru, Zared.
  bowral = bowInPlace(game().world().first<obj_heroziriru>(), 1, kZiriruBow);
  snd_play("snd_swing");
  actcon = kJointBowShown;
}

void obj_checkers_enemy::bowBack(bool joint) {
  GameState& g = global();
  // The marker made next takes the boss's place; bowEnd removes it and shows the boss again.
  visible = false;
  obj_marker* m = scr_dark_marker(x, y, game().sprites().find("spr_checkers_bow"));
  m->image_speed = joint ? kJointBowAnimSpeed : kBowAnimSpeed;
  m->depth = depth;
  bowcheck = m->id;
  g.typer = kNarration;
  g.fc = 0;
  // Put down first as the plain case. The lecture and the castle's exchanges write their own first
  // entry over it.
  g.msg[0] = joint ? scr_zq_get_lang_string("obj_checkers_enemy_joint_bow_back")
                   : scr_zq_get_lang_string("obj_checkers_enemy_bow_back");
  if (engine::req(secondtime, 0) && engine::req(ziriru_lecture, 0)) {
    lecture(joint);
    ziriru_lecture = 1;
  } else if (!joint && engine::req(secondtime, 1) && engine::req(thrown, 0) && bowcounter < kExchanges) {
    const int i = static_cast<int>(bowcounter);
    const std::string talk[3][3] = {
        {scr_zq_get_lang_string("obj_checkers_enemy_bow_talk_0_0"),
         scr_zq_get_lang_string("obj_checkers_enemy_bow_talk_0_1"),
         scr_zq_get_lang_string("obj_checkers_enemy_bow_talk_0_2")},
        {scr_zq_get_lang_string("obj_checkers_enemy_bow_talk_1_0"),
         scr_zq_get_lang_string("obj_checkers_enemy_bow_talk_1_1"),
         scr_zq_get_lang_string("obj_checkers_enemy_bow_talk_1_2")},
        {scr_zq_get_lang_string("obj_checkers_enemy_bow_talk_2_0"),
         scr_zq_get_lang_string("obj_checkers_enemy_bow_talk_2_1"),
         scr_zq_get_lang_string("obj_checkers_enemy_bow_talk_2_2")},
    };
    // Ziriru's two lines fill entries 0 to 3 and Zared's fills 4 and 5.
    double next = zir(0, kExchange[i][0], talk[i][0]);
    next = zir(next, kExchange[i][0], talk[i][1]);
    zar(next, kExchange[i][1], talk[i][2]);
    scr_battletext();
  } else {
    scr_battletext_default();
  }
  if (joint) {
    actcon = kJointBowBackShown;
    return;
  }
  // Joint bows return above and are not counted.
  bowcounter += 1;
  actcon = kBowBackShown;
}

// The first bow of the field's fight, alone or together, brings Ziriru's
// lesson on manners in place of the bow back; each has its own wording.
void obj_checkers_enemy::lecture(bool joint) {
  GameState& g = global();
  const std::string line[7] = {
      joint ? scr_zq_get_lang_string("obj_checkers_enemy_joint_lecture_0")
            : scr_zq_get_lang_string("obj_checkers_enemy_lecture_0"),
      joint ? scr_zq_get_lang_string("obj_checkers_enemy_joint_lecture_1")
            : scr_zq_get_lang_string("obj_checkers_enemy_lecture_1"),
      joint ? scr_zq_get_lang_string("obj_checkers_enemy_joint_lecture_2")
            : scr_zq_get_lang_string("obj_checkers_enemy_lecture_2"),
      joint ? scr_zq_get_lang_string("obj_checkers_enemy_joint_lecture_3")
            : scr_zq_get_lang_string("obj_checkers_enemy_lecture_3"),
      joint ? scr_zq_get_lang_string("obj_checkers_enemy_joint_lecture_4")
            : scr_zq_get_lang_string("obj_checkers_enemy_lecture_4"),
      joint ? scr_zq_get_lang_string("obj_checkers_enemy_joint_lecture_5")
            : scr_zq_get_lang_string("obj_checkers_enemy_lecture_5"),
      joint ? scr_zq_get_lang_string("obj_checkers_enemy_joint_lecture_6")
            : scr_zq_get_lang_string("obj_checkers_enemy_lecture_6"),
  };
  g.msg[0] = line[0];
  // The buffer runs to entry 9: narration in 0, Ziriru's face in 1 with her lines in 2 to 4,
  // Zared's face in 5 with 6 and 7, Ziriru's again in 8 with 9. A line without a prefix goes on
  // under the last face, so the order of these calls decides who speaks.
  double next = zir(1, 0, line[1]);
  g.msg[static_cast<std::size_t>(next++)] = line[2];
  g.msg[static_cast<std::size_t>(next++)] = line[3];
  next = zar(next, 0, line[4]);
  g.msg[static_cast<std::size_t>(next++)] = line[5];
  zir(next, 1, line[6]);
  scr_battletext();
}

// Ziriru cheers Zared on; the third time it works, once, for the rest of the
// fight, and later cheers start over.
void obj_checkers_enemy::cheer() {
  GameState& g = global();
  // 0 and 1 are the two cheers that lead up to it, and 2 is the one that works. From 3 on the last
  // branch runs again with the first wording.
  const int use = static_cast<int>(warned);
  if (use == 2) {
    double next = zir(0, 1, scr_zq_get_lang_string("obj_checkers_enemy_cheer_2_0"));
    next = zar(next, 2, scr_zq_get_lang_string("obj_checkers_enemy_cheer_2_1"));
    scr_noface(next);
    g.msg[static_cast<std::size_t>(next) + 1] = scr_zq_get_lang_string("obj_checkers_enemy_cheer_2_2");
    // `warned` passes 2 once in a fight, so the raise does not pile up: an attack of 20 becomes 30
    // and stays there.
    battle().battleat[kZaredSlot] *= kCheerRaise;
  } else if (use == 1) {
    const double next = zir(0, 1, scr_zq_get_lang_string("obj_checkers_enemy_cheer_1_0"));
    zar(next, 0, scr_zq_get_lang_string("obj_checkers_enemy_cheer_1_1"));
  } else {
    const double next = zir(0, 1, scr_zq_get_lang_string("obj_checkers_enemy_cheer_0_0"));
    zar(next, 0, scr_zq_get_lang_string("obj_checkers_enemy_cheer_0_1"));
  }
  scr_battletext();
  warned += 1;
  actcon = kActText;
}

void obj_checkers_enemy::bowEnd() {
  engine::World& world = game().world();
  const engine::SpriteIndex dava = game().sprites().find(kDavaBow), ziriru = game().sprites().find(kZiriruBow);
  world.with<obj_marker>([&](obj_marker& m) {
    // The heroes' markers go by sprite, which takes each bow together with its afterimage; the
    // boss's own marker goes by id.
    if (m.sprite_index == dava || m.sprite_index == ziriru || m.id == bowcheck) m.destroy();
  });
  bowdava = bowral = bowcheck = engine::kNoone;
  visible = true;
  if (obj_herodava* hero = world.first<obj_herodava>()) hero->visible = true;
  if (obj_heroziriru* hero = world.first<obj_heroziriru>()) hero->visible = true;
  // No text is open now, so stepActs ends the act in this same step.
  actcon = kActText;
}

// The first use runs twice. With `thrown` 0 it opens the talk (`actcon` 10), lift raises Ziriru
// (11), 30 frames later liftTalk speaks (12, then 13), and `actcon` goes back to 0. The act is
// then performed again with `thrown` 1 and sets up the throw. Later uses find `thrown` 2 and go
// straight to the set-up.
void obj_checkers_enemy::throwAct() {
  GameState& g = global();
  BattleState& b = battle();
  if (engine::req(thrown, 0)) {
    // The first time the two talk it over first.
    double next = zir(0, 6, scr_zq_get_lang_string("obj_checkers_enemy_throw_talk_0"));
    next = zar(next, 0, scr_zq_get_lang_string("obj_checkers_enemy_throw_talk_1"));
    g.msg[static_cast<std::size_t>(next++)] = scr_zq_get_lang_string("obj_checkers_enemy_throw_talk_2");
    next = zir(next, 8, scr_zq_get_lang_string("obj_checkers_enemy_throw_talk_3"));
    g.msg[static_cast<std::size_t>(next++)] = scr_zq_get_lang_string("obj_checkers_enemy_throw_talk_4");
    zar(next, 2, scr_zq_get_lang_string("obj_checkers_enemy_throw_talk_5"));
    scr_battletext();
    actcon = kThrowTalk;
    return;
  }
  if (engine::req(thrown, 1)) {
    // The marker of Zared holding Ziriru has to go before the throwing objects take its place.
    if (auto* held = game().world().find(holding)) held->destroy();
    holding = engine::kNoone;
    thrown = 2;
  }
  b.actname[slot()][2] = scr_zq_get_lang_string("obj_checkers_enemy_throw_label");
  g.msg[0] = scr_zq_get_subst_string(scr_zq_get_lang_string("obj_checkers_enemy_throw_aim"),
                                     {scr_get_input_name(kMenuButton)});
  scr_battletext_default();
  flash = 0;
  // No step in stepActs answers to this value, so the act stands still until `actcon` is changed
  // from outside this class.
  actcon = kThrowRuns;
  game().world().create<obj_throwtarget>(x, y);
  obj_herozared* zared = game().world().first<obj_herozared>();
  // Without Zared in the battle the throw starts from the boss's own place.
  game().world().create<obj_throwziriru>(zared ? zared->x : x, zared ? zared->y : y);
  visible = false;
  if (zared) zared->visible = false;
  if (obj_heroziriru* ziriru = game().world().first<obj_heroziriru>()) ziriru->visible = false;
  for (std::size_t s = 1; s < 3; ++s) g.faceaction[s] = g.charaction[s] = 0;
  snd_play("snd_toss");
}

void obj_checkers_enemy::lift() {
  obj_herozared* zared = game().world().first<obj_herozared>();
  if (zared) zared->visible = false;
  if (obj_heroziriru* ziriru = game().world().first<obj_heroziriru>()) ziriru->visible = false;
  obj_marker* m =
      scr_dark_marker(zared ? zared->x : x, zared ? zared->y : y, game().sprites().find("spr_zared_holdziriru"));
  if (zared) m->depth = zared->depth;
  holding = m->id;
  snd_play("snd_toss");
  // Set here, not when the talk opens, so the second pass through throwAct knows that there is a
  // marker to remove.
  thrown = 1;
  // After 30 frames the alarm adds 1 to `actcon`, from kThrowLifted to kThrowLiftTalk. The two
  // values have to stay neighbours.
  alarm[kAlarmActStep] = 30;
  actcon = kThrowLifted;
}

void obj_checkers_enemy::liftTalk() {
  GameState& g = global();
  // The face left by the talk is Zared's.
  scr_zarface(0, 7);
  g.msg[1] = scr_zq_get_lang_string("obj_checkers_enemy_throw_lift_0");
  g.msg[2] = scr_zq_get_lang_string("obj_checkers_enemy_throw_lift_1");
  scr_battletext();
  actcon = kThrowLiftShown;
}

void obj_checkers_enemy::endOfAct() {
  // Cleared before the choice, so that the next act can start; when the crown is due the branch
  // sets it again and stepActs goes on to crownOff in the same step.
  actcon = 0;
  if (crown >= kCrownFalls) {
    battle().mercymod[slot()] = kMercyFull;
    actcon = kCrownOff;
  } else {
    scr_attackphase();
  }
}

void obj_checkers_enemy::crownOff() {
  visible = false;
  snd_free_all();
  if (engine::Trace* t = engine::activeTrace()) t->emit("boss_crown_off", {{"boss", objectName()}, {"crown", crown}});
  // Moves to a value that no step answers to, so the fall is started once while its scene plays.
  actcon = kCrownFalling;
  // The crown's fall, a scene of the story's, ends the battle once the
  // checker has rolled out of it.
  if (engine::Instance* fall = createSceneObject("obj_checker_animtest", x, y)) {
    fall->sprite_index = game().sprites().find("spr_smallchecker_transform3");
    fall->image_xscale = fall->image_yscale = kDarkWorldScale;
    setInstanceField(*fall, "type", kCrownFallType);
    setInstanceField(*fall, "secondtime", secondtime);
    setInstanceField(*fall, "con", 1);
    return;
  }
  // Without it the end is the same: no enemy is left, so the next phase is the win.
  GameState& g = global();
  // All the slots are cleared, not just this boss's, since one enemy left standing would keep the
  // fight going.
  for (double& m : g.monster) m = 0;
  scr_attackphase();
  destroy();
}

void obj_checkers_enemy::defeatReaction() {
  // drawHurt calls this on each hurt frame after the defeat; the guard sets the flight's speed
  // once, 12 pixels a frame to the right and 4 up.
  if (engine::req(gone, 1)) return;
  gone = 1;
  setHspeed(kFlyOffX);
  setVspeed(kFlyOffY);
}

void obj_checkers_enemy::onDraw() { drawStates(idlesprite, 0, kIdleDivisor); }

}  // namespace korvanith

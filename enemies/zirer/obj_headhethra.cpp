/*
 * Plays the acts, the walk off and the attack of one enemy as a chain of steps held in actcon.
 * performAct writes the message pages and sets the step to come; stepAct then waits until no
 * writer is left and carries that step on, by way of departure when the enemy is to leave. The
 * number of scoldings lives in a global flag: performAct chooses the exchange by its old value,
 * and departure reads the raised one. delete_n, set by departure, tells stepAct that the end of
 * the text is also the end of this object.
 */
#include "enemies/zirer/obj_headhethra.hpp"

#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/turn_scripts.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_headhethra);

namespace {

// The two values performAct answers; it returns false for any other.
constexpr int kBow = 2, kScold = 3;
constexpr double kSpareable = 100;
// The steps of the scolding: the first exchange, its silence, the last two
// pages, the walk off, and the third exchange.
constexpr double kTextUp = 1, kFirstExchange = 20, kAfterSilence = 21, kLeaving = 22, kWalking = 23,
                 kThirdExchange = 25;
// stepAct raises the count before it compares, so the pages after the silence come on the 61st
// call without a writer, not the 60th.
constexpr double kSilence = 60;
constexpr double kWalkSpeed = 6, kOffScreen = 640;
constexpr double kRingPattern = 33, kDamagePerAttack = 5;
constexpr double kZaredCalm = 0, kZaredCross = 2, kZaredFurious = 7, kZiriruWorried = 6, kZiriruSurprised = 1,
                 kZiriruSad = 3;

// Pausing and resuming both fetch the handle here, so they act on the same slot of batmusic.
double songInstance() { return global().batmusic[1]; }

}  // namespace

void obj_headhethra::walkFields(engine::GlobalsVisitor& v) {
  obj_zirerparent::walkFields(v);
  ENGINE_FIELD(v, delete_n);
  ENGINE_FIELD(v, pausetimer);
}

const char* obj_headhethra::talkPicture(int which) const {
  return which == 0 ? "spr_headhethra_talk_0" : "spr_headhethra_talk_1";
}

// Returns true once the act has been taken. The scolding adds its mercy before the exchange is
// chosen, so every branch below has it, those that end in the walk off included.
bool obj_headhethra::performAct(int actingValue) {
  GameState& g = global();
  if (actingValue == kBow) {
    setPages({orStandIn(scr_zq_get_lang_string("obj_headhethra_act_bow"))});
    scr_mercyadd(myself, kSpareable);
    battlecancel = 1;
    return true;
  }
  if (actingValue != kScold) return false;
  scr_mercyadd(myself, kSpareable);
  double& scoldings = g.flag[flags::kHeadZirerZaredActs];
  // scoldings is a reference into the global flags, so the raise below is stored at once. The old
  // value chooses the exchange: with 0 stored, the first one plays and the flag holds 1 by the
  // time departure looks at it.
  const double before = scoldings;
  scoldings += 1;
  if (engine::req(before, 0)) {
    // Pages and face changes share one run of indices without a gap, here 0 to 12. A page put in
    // between shifts every later number, those passed to scr_zarface and scr_zirface too.
    g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_first_0"));
    scr_zarface(1, kZaredCalm);
    g.msg[2] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_first_1"));
    g.msg[3] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_first_2"));
    scr_zirface(4, kZiriruWorried);
    g.msg[5] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_first_3"));
    scr_zarface(6, kZaredFurious);
    g.msg[7] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_first_4"));
    scr_zirface(8, kZiriruWorried);
    g.msg[9] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_first_5"));
    scr_zarface(10, kZaredFurious);
    g.msg[11] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_first_6"));
    g.msg[12] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_first_7"));
    actcon = kFirstExchange;
    // stepAct pauses the song only while this count is 0, so it must start from 0 for the silence
    // to be silent.
    pausetimer = 0;
  } else if (engine::req(before, 1)) {
    g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_second_0"));
    scr_zarface(1, kZaredCross);
    g.msg[2] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_second_1"));
    scr_zirface(3, kZiriruSurprised);
    g.msg[4] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_second_2"));
    g.msg[5] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_second_3"));
    g.msg[6] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_second_4"));
    g.msg[7] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_second_5"));
    // The second exchange has no silence: stepAct goes straight to departure when its pages are
    // done.
    actcon = kLeaving;
  } else if (engine::req(before, 2)) {
    g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_third_0"));
    scr_zarface(1, kZaredFurious);
    g.msg[2] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_third_1"));
    actcon = kThirdExchange;
  } else {
    setPages({orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_later"))});
    mercyToEveryEnemy(kSpareable);
  }
  return true;
}

// Starts the walk and the parting text together. Both walk offs come through here, though only the
// first exchange has paused the song.
void obj_headhethra::departure() {
  GameState& g = global();
  snd_resume(songInstance());
  setHspeed(kWalkSpeed);
  g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_headhethra_leaves_0"));
  scr_zarface(1, kZaredFurious);
  g.msg[2] = orStandIn(scr_zq_get_lang_string("obj_headhethra_leaves_1"));
  // The flag was already raised in performAct, so 2 means the second scolding is the one being
  // played. The longer text then replaces page 2 and runs on to page 8.
  if (engine::req(g.flag[flags::kHeadZirerZaredActs], 2)) {
    // The second one to walk off: Ziriru and Zared have a word about it.
    g.msg[2] = orStandIn(scr_zq_get_lang_string("obj_headhethra_leaves_1_more"));
    scr_noface(3);
    g.msg[4] = orStandIn(scr_zq_get_lang_string("obj_headhethra_leaves_again_0"));
    scr_zirface(5, kZiriruSad);
    g.msg[6] = orStandIn(scr_zq_get_lang_string("obj_headhethra_leaves_again_1"));
    scr_zarface(7, kZaredCross);
    g.msg[8] = orStandIn(scr_zq_get_lang_string("obj_headhethra_leaves_again_2"));
  }
  scr_battletext_default();
  // Out of the battle without an outcome: no fate, no gold, no user event 11.
  delete_n = 1;
  actcon = kWalking;
  // The slot is emptied now, but the object lives on: it still has to walk out and then start the
  // attack phase from stepAct.
  g.monster[slot()] = 0;
}

void obj_headhethra::stepAct() {
  // Tested before the writers because the parting text is up during the walk; below the anyWriter
  // test, the walk would not be checked until the text was gone.
  if (engine::req(actcon, kWalking)) {
    // With the view at 0 and a start at x 480, 26 moves of 6 reach 636 and the 27th, at 642, ends
    // the walk. The step after it still waits for the text.
    if (x >= game().room().view.x + kOffScreen) actcon = kTextUp;
    return;
  }
  if (anyWriter()) return;
  if (engine::req(actcon, kFirstExchange)) {
    if (engine::req(pausetimer, 0)) snd_pause(songInstance());
    pausetimer += 1;
    if (pausetimer > kSilence) {
      GameState& g = global();
      scr_zarface(0, kZaredCross);
      g.msg[1] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_first_8"));
      g.msg[2] = orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_first_9"));
      scr_battletext_default();
      actcon = kAfterSilence;
    }
  } else if (engine::req(actcon, kAfterSilence) || engine::req(actcon, kLeaving)) {
    // Runs once for each walk off, since it sets actcon to kWalking itself.
    departure();
  } else if (engine::req(actcon, kThirdExchange)) {
    setPages({orStandIn(scr_zq_get_lang_string("obj_headhethra_scold_third_2"))});
    mercyToEveryEnemy(kSpareable);
    scr_battletext_default();
    actcon = kTextUp;
  } else if (engine::req(actcon, kTextUp) && engine::req(delete_n, 1)) {
    // Reached only when departure has set delete_n; after the third exchange delete_n is still 0
    // and this branch is passed over. The object starts the attack phase itself before it goes.
    actcon = 0;
    scr_attackphase();
    destroy();
  }
}

void obj_headhethra::attack() {
  engine::World& world = game().world();
  if (scr_monsterpop() <= 1) {
    spinningHeart(1);
    return;
  }
  auto* rings = world.create<obj_dbulletcontroller>(x, y);
  rings->type = kRingPattern;
  rings->target = mytarget;
  rings->damage = global().monsterat[slot()] * kDamagePerAttack;
  // The count includes this enemy, so the ratio is 1.2 for one, 1.1 for two and 1.0 for three. The
  // controller made above is counted below as well, which is why the test asks for more than one.
  const double heads = static_cast<double>(world.count<obj_headhethra>());
  rings->ratio = 1.3 - heads / 10;
  // Head zirers attack in the same frame: the first one's spawner serves all.
  if (heads > 1 && world.count<obj_dbulletcontroller>() > 1) rings->destroy();
}

}  // namespace korvanith

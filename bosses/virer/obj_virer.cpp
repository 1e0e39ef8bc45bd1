/*
 * Runs the Virer's fight turn by turn, while a separate obj_virer_body, reached by a stored id,
 * draws the figure. In the talk phase the step in `jturn` gives a line and an attack and then
 * moves on; the bullet phase launches that attack. Acts feed in through `pfactor`, which scales
 * the next attack, and `hypnosiscounter`, which brings later steps and tiredness nearer. Hits are
 * handled in the draw event, where the health left sets the pose and, at zero, the end. Killing
 * and sparing both pass through endHandler, which puts back the heroes' values noted at creation.
 */
#include <cmath>
#include <string>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/damage/targeting.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/effects.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/heroes/battle_heals.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/mercy/departure_anims.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/soul/darkener.hpp"
#include "bosses/virer/virer_boss.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "party/heal/heal.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_virer);

namespace {

using virer::Attack;
using virer::TurnStep;

constexpr double kOffset = 20;  // the record's point on the Virer
constexpr double kBubbleX = -160, kBubbleY = -20;
constexpr double kTalkSkipAfter = 15;
constexpr double kTalkHold = 120, kTurnLength = 240;
constexpr double kWonSpeed = 15;
// The same numbers stand under other names in obj_virer_body.cpp, so both lists have to change
// together. Their order counts too, because some tests use < and > on them.
constexpr double kCalm = 0, kDancing = 1, kWorn = 2, kShadows = 3, kPortalPose = 4;  // dancelv
// 3 is left out because the body gives itself that value, on its way back from hiding.
constexpr double kRecoil = 1, kVanishing = 2, kHidden = 4, kMetamorphosis = 5;       // condition
// Values of `jturn`: a badly hurt Virer jumps to 17, the shadows' dance is set from 18 on, and at
// 19 each turn can also change its attack and defence.
constexpr double kLastPhase = 19, kFinalStretch = 17, kFinaleStep = 18;
constexpr double kTired = 1;
constexpr double kPirouetteDance = 10;  // `actcon` while Dava dances
constexpr double kActText = 1;
constexpr double kPirouetteTires = 9, kHypnosisTires = 9;
constexpr double kShortProtection = 0.4;
constexpr double kBeepWait = 5;

engine::Game& game() { return engine::Game::current(); }
engine::SpriteIndex sprite(const char* name) { return game().sprites().find(name); }
// Gives 0 to n - 1, since irandom can return its upper bound too: pick(3) is 0, 1 or 2.
double pick(int n) { return game().random().irandom(n - 1); }

// ---- the Virer's texts, by number (keys stay literals at their lookups)
std::string talkLine(int n) {
  switch (n) {
    case 1:
      return scr_zq_get_lang_string("obj_virer_talk_1");
    case 2:
      return scr_zq_get_lang_string("obj_virer_talk_2");
    case 3:
      return scr_zq_get_lang_string("obj_virer_talk_3");
    case 4:
      return scr_zq_get_lang_string("obj_virer_talk_4");
    case 5:
      return scr_zq_get_lang_string("obj_virer_talk_5");
    case 6:
      return scr_zq_get_lang_string("obj_virer_talk_6");
    case 7:
      return scr_zq_get_lang_string("obj_virer_talk_7");
    case 8:
      return scr_zq_get_lang_string("obj_virer_talk_8");
    case 9:
      return scr_zq_get_lang_string("obj_virer_talk_9");
    case 10:
      return scr_zq_get_lang_string("obj_virer_talk_10");
    case 11:
      return scr_zq_get_lang_string("obj_virer_talk_11");
    case 12:
      return scr_zq_get_lang_string("obj_virer_talk_12");
    case 13:
      return scr_zq_get_lang_string("obj_virer_talk_13");
    case 14:
      return scr_zq_get_lang_string("obj_virer_talk_14");
    case 15:
      return scr_zq_get_lang_string("obj_virer_talk_15");
    case 16:
      return scr_zq_get_lang_string("obj_virer_talk_16");
    default:
      return scr_zq_get_lang_string("enemy_missing_line");
  }
}

// Number 4 falls to the default, so all five results of panelLine's pick(5) have a text.
std::string flavourLine(int n) {
  switch (n) {
    case 0:
      return scr_zq_get_lang_string("obj_virer_flavour_0");
    case 1:
      return scr_zq_get_lang_string("obj_virer_flavour_1");
    case 2:
      return scr_zq_get_lang_string("obj_virer_flavour_2");
    case 3:
      return scr_zq_get_lang_string("obj_virer_flavour_3");
    default:
      return scr_zq_get_lang_string("obj_virer_flavour_4");
  }
}

// Has to stay in step with the switch in pirouetteEffect. Both send the effects they don't name to
// the default, which over there heals the whole party.
std::string effectLine(int effect) {
  switch (effect) {
    case virer::chaos::kNothing:
      return scr_zq_get_lang_string("obj_virer_chaos_0");
    case virer::chaos::kDefenceDown:
      return scr_zq_get_lang_string("obj_virer_chaos_1");
    case virer::chaos::kShortProtection:
      return scr_zq_get_lang_string("obj_virer_chaos_2");
    case virer::chaos::kWeakerAttack:
      return scr_zq_get_lang_string("obj_virer_chaos_3");
    case virer::chaos::kBird:
      return scr_zq_get_lang_string("obj_virer_chaos_4");
    case virer::chaos::kHealOne:
      return scr_zq_get_lang_string("obj_virer_chaos_5");
    case virer::chaos::kHpRotation:
      return scr_zq_get_lang_string("obj_virer_chaos_6");
    case virer::chaos::kStrongerAttack:
      return scr_zq_get_lang_string("obj_virer_chaos_7");
    default:
      return scr_zq_get_lang_string("obj_virer_chaos_8");
  }
}

void playLaugh() {
  switch (static_cast<int>(pick(3))) {
    case 0:
      snd_play("snd_virer_laugh_a");
      break;
    case 1:
      snd_play("snd_virer_laugh_b");
      break;
    default:
      snd_play("snd_virer_laugh_c");
      break;
  }
}

}  // namespace

// Notes `invc` and the heroes' maximum health before the fight can change them, as endHandler
// writes these values back. The body is kept by id and not by pointer, so each use looks it up
// again and has to cope with null.
void obj_virer::onCreate() {
  obj_bossparent::onCreate();
  GameState& g = global();
  reminvc = g.invc;
  for (std::size_t i = 0; i < remmaxhp.size(); ++i) remmaxhp[i] = g.maxhp[i];
  body = game().world().create<obj_virer_body>(x, y)->id;
  g.tempflag[virer::kVirerMet] = 1;
  visible = true;  // its Draw runs the flash and the hurt reaction; the body shows the figure
}

void obj_virer::walkFields(engine::GlobalsVisitor& v) {
  obj_bossparent::walkFields(v);
  ENGINE_FIELD(v, jturn);
  ENGINE_FIELD(v, jattack);
  ENGINE_FIELD(v, chaosdance);
  ENGINE_FIELD(v, pirouette);
  ENGINE_FIELD(v, pfactor);
  ENGINE_FIELD(v, hypnosiscounter);
  ENGINE_FIELD(v, reminvc);
  ENGINE_FIELD(v, remmaxhp);
  ENGINE_FIELD(v, body);
  ENGINE_FIELD(v, beepnoise);
  ENGINE_FIELD(v, burstnoise);
  ENGINE_FIELD(v, beepbuffer);
}

obj_virer_body* obj_virer::bodyObject() const { return game().world().find<obj_virer_body>(body); }

// The share of health left, 1 when unhurt. A maximum of zero gives 0 instead of a division by
// zero, and hurtReaction takes 0 as dead.
double obj_virer::hpRatio() const {
  const GameState& g = global();
  const double most = g.monstermaxhp[slot()];
  return most > 0 ? g.monsterhp[slot()] / most : 0;
}

void obj_virer::becomeTired() { battle().monsterstatus[slot()] = kTired; }

void obj_virer::onUser(int index) {
  switch (index) {
    case enemyevent::kSetUp:
      setUpBoss(kOffset, kOffset);
      break;
    // Raised by onStep through eventUser when the attack is due.
    case 5:
      launch();
      break;
    case enemyevent::kSpared:
      endHandler();
      break;
    // Caught here so that it doesn't reach the parent's handler.
    case enemyevent::kAfterDefeat:
      break;
    default:
      obj_bossparent::onUser(index);
  }
}

// The talk opens while `talked` is 0 and the attack starts while `attacked` is 0, so a phase that
// lasts many frames doesn't repeat them. The acts and the victory run go by `myfight` and stand
// outside the battle test.
void obj_virer::onStep() {
  GameState& g = global();
  if (inBattle()) {
    markOutcome();
    if (engine::req(g.mnfight, mnfight::kTalk) && engine::req(talked, 0)) talkPhase();
    if (engine::req(g.mnfight, mnfight::kTalk) && engine::req(talked, 1)) waitTalkSkip(kTalkSkipAfter);
    if (engine::req(g.mnfight, mnfight::kBullets) && engine::req(attacked, 0) && attackDue(kTalkHold)) {
      // A general length that launch replaces with the attack's own. It has to come first: set
      // after the event, 240 would override the length of every attack.
      battle().turntimer = kTurnLength;
      eventUser(5);
      panelLine();
    }
  }
  if (engine::req(g.myfight, myfight::kAct)) stepActSteps();
  if (engine::req(g.myfight, myfight::kVictory)) setHspeed(kWonSpeed);
  stepNoises();
}

// The noise fields are requests. However many are made within one frame, one sound plays, and
// stopping it first restarts it instead of laying copies over each other.
void obj_virer::stepNoises() {
  if (engine::req(burstnoise, 1)) {
    snd_stop("snd_bomb_burst");
    snd_play("snd_bomb_burst");
    burstnoise = 0;
  }
  // The falling bombs tick, no faster than every five frames.
  if (beepbuffer > 0) beepbuffer -= 1;
  if (engine::req(beepnoise, 1) && beepbuffer <= 0) {
    snd_stop("snd_bomb_tick");
    snd_play("snd_bomb_tick");
    beepbuffer = kBeepWait;
  }
  // Cleared even when the wait held the tick back, so a request made meanwhile is dropped and not
  // played late.
  beepnoise = 0;
}

// ---- the enemy-talk phase

void obj_virer::talkPhase() {
  // Steps 4, 9 and 14 are gates, which lost health opens here and acts and turns open further
  // down. Each test asks for its exact step, so one heavy blow can't carry `jturn` through several
  // gates. The jump at 15 percent health is the exception: it can leave from any step below 17.
  GameState& g = global();
  obj_virer_body* b = bodyObject();
  const double r = hpRatio(), h = hypnosiscounter;
  // `invc` goes back to normal unless the last Pirouette gave kShortProtection, whose value would
  // otherwise be undone before the attack that follows.
  if (!engine::req(pirouette, virer::chaos::kShortProtection)) g.invc = reminvc;
  auto dance = [b](double level) {
    if (b) b->dancelv = level;
  };
  if (r <= 0.8 && engine::req(jturn, 4)) {
    jturn = 5;
    dance(kDancing);
  }
  if (r <= 0.6 && engine::req(jturn, 9)) jturn = 10;
  if (r <= 0.4 && engine::req(jturn, 14)) {
    jturn = 15;
    dance(kShadows);
  }
  if (r <= 0.15 && jturn < kFinalStretch) {
    jturn = kFinalStretch;
    dance(kWorn);
  }
  // Set anew in every talk phase from step 18 on, until the tired test below answers with the worn
  // pose.
  if (jturn >= kFinaleStep) dance(kShadows);
  // The way past the gates without damage. `turns` counts launched attacks, and each Hypnosis
  // lowers the number needed by one: with h at 2, step 4 opens after 3 attacks, with h at 3 after
  // 2. Under 2 this way stays shut.
  if (engine::req(jturn, 4) && h >= 2 && turns >= 5 - h) {
    jturn = 5;
    dance(kDancing);
  }
  if (engine::req(jturn, 9) && h >= 4 && turns >= 11 - h) {
    jturn = 10;
    dance(kDancing);
  }
  if (engine::req(jturn, 14) && h >= 6 && turns >= 17 - h) {
    jturn = 15;
    dance(kDancing);
  }
  // With h at 6, the Virer tires here once 23 attacks have been launched.
  if (engine::req(jturn, kLastPhase) && turns >= 29 - h) {
    becomeTired();
    dance(kWorn);
  }
  const TurnStep& step = virer::turnStepOf(jturn);
  // Its target waits for the attack the line leads to.
  openTalk([&] { return sayLine(step); }, x + kBubbleX, y + kBubbleY, kLongBubble, kBossBubbleStyle, false);
  // Sets `jattack`, which decides below between the whole party and a single hero, so the target
  // has to be chosen after it.
  chooseAttack(step);
  const Attack& a = virer::attackOf(jattack);
  if (a.wholeParty)
    scr_targetall(*this);
  else
    scr_randomtarget(*this);
}

// Returns the text and starts what goes with it: a voice, the worn pose or the metamorphosis. A
// step whose line is 0 draws a random one. Where a kind has two texts they share its quarter, so
// obj_virer_random_0 comes up one time in eight and obj_virer_random_2 one time in four.
std::string obj_virer::sayLine(const TurnStep& step) {
  obj_virer_body* b = bodyObject();
  if (step.line > 0) {
    std::string line = talkLine(step.line);
    if (step.chaosLaugh) snd_play(scr_zq_get_sound("snd_virer_chaos"));
    if (step.anythingVoice) snd_play(scr_zq_get_sound("snd_virer_anything"));
    if (b && step.metamorphosis) {
      b->condition = kMetamorphosis;
      // drawMetamorphosis sets up its scales and sprite when the timer reaches 1, so it has to
      // start from 0.
      b->timer = 0;
    }
    if (b && step.worn) b->dancelv = kWorn;
    return line;
  }
  // A random line: four kinds, each as likely.
  std::string line;
  switch (static_cast<int>(pick(4))) {
    case 0:
      line = pick(2) == 0 ? scr_zq_get_lang_string("obj_virer_random_0") : scr_zq_get_lang_string("obj_virer_random_1");
      snd_play(scr_zq_get_sound("snd_virer_chaos"));
      break;
    case 1:
      line = scr_zq_get_lang_string("obj_virer_random_2");
      snd_play(scr_zq_get_sound("snd_virer_anything"));
      break;
    case 2:
      line = pick(2) == 0 ? scr_zq_get_lang_string("obj_virer_random_3") : scr_zq_get_lang_string("obj_virer_random_4");
      break;
    default:
      line = scr_zq_get_lang_string("obj_virer_random_5");
      break;
  }
  return line;
}

void obj_virer::chooseAttack(const TurnStep& step) {
  GameState& g = global();
  const std::size_t s = slot();
  // A negative attack means a draw from the step's pool, which then needs a poolSize of at least
  // 1.
  if (step.attack >= 0) {
    jattack = step.attack;
  } else {
    jattack = step.pool[static_cast<std::size_t>(pick(step.poolSize))];
  }
  // `jturn` still names the present step, as it moves on further down. The limits are tested
  // before the change, so defence can end below -10: from -9 it goes to -12. Attack rising through
  // 10 and 10.5 stops at 11.
  if (engine::req(jturn, kLastPhase)) {
    // The last phase wears it down and makes it wilder.
    if (g.monsterdf[s] > -10) g.monsterdf[s] -= 3;
    if (g.monsterat[s] < 11) g.monsterat[s] += 0.5;
  }
  // From here on `jturn` names the step of the next turn, and panelLine goes by that.
  jturn = step.next;
}

// ---- the attack

void obj_virer::launch() {
  // Turns the chosen attack into a bullet controller, once per turn. `pfactor` is used up on the
  // way: it goes back to 1, so an act's change lasts for one attack.
  if (!engine::req(attacked, 0)) return;
  GameState& g = global();
  BattleState& bs = battle();
  const std::size_t s = slot();
  const Attack& a = virer::attackOf(jattack);
  turns += 1;
  attacked = 1;
  g.fc = 0;
  // The Pirouette's effect moves on by one with each attack and wraps round to 0, so it depends on
  // how many attacks there have been and not on chance.
  chaosdance = std::fmod(chaosdance + 1, virer::chaos::kEffects);
  const double at = g.monsterat[s];
  // The scaled attack holds while the controller is created and its damage worked out, and the old
  // value returns below, so factors don't pile up from turn to turn. With an attack of 10, a
  // `pfactor` of 0.7 and a strength of 1, the damage is 7.
  g.monsterat[s] = at * pfactor;
  auto* d = game().world().create<obj_dbulletcontroller>(x, y);
  d->type = a.pattern;
  d->target = mytarget;
  d->damage = g.monsterat[s] * a.strength;
  // At 0 the controller keeps the grazepoints it was created with.
  if (a.grazepoints > 0) d->grazepoints = a.grazepoints;
  game().world().with<obj_dbulletcontroller>([](obj_dbulletcontroller& c) { c.virer = 1; });
  if (engine::Trace* t = engine::activeTrace())
    t->emit("boss_attack", {{"boss", objectName()},
                            {"attack", jattack},
                            {"pattern", a.pattern},
                            {"damage", d->damage},
                            {"target", mytarget},
                            {"jturn", jturn}});
  pfactor = 1;
  g.monsterat[s] = at;
  bs.turntimer = a.turnLength;
  if (a.anythingVoice) snd_play(scr_zq_get_sound("snd_virer_anything"));
  obj_virer_body* b = bodyObject();
  if (!b) return;
  if (a.body == Attack::kVanish) {
    b->condition = kVanishing;
    // drawVanishing plays its sound while this is 0, so a leftover 1 would make the figure vanish
    // in silence.
    b->sndcon = 0;
  } else if (a.body == Attack::kMetamorphosis && b->condition < kHidden) {
    // A body at kHidden or above is left alone, because the talk line may already have begun the
    // metamorphosis, and setting the timer back would replay it from its first frame.
    b->condition = kMetamorphosis;
    b->timer = 0;
  }
}

// Each later test overrules the earlier ones, so the tired text beats them all and the random one
// stays when none applies. As `jturn` has already moved on, the texts tied to a step speak of the
// turn to come.
void obj_virer::panelLine() {
  const obj_virer_body* b = bodyObject();
  std::string line = flavourLine(static_cast<int>(pick(5)));
  if (b && engine::req(b->dancelv, kWorn)) line = scr_zq_get_lang_string("obj_virer_flavour_worn");
  if (engine::req(jturn, 16)) line = scr_zq_get_lang_string("obj_virer_flavour_attack12");
  if (engine::req(jturn, kFinaleStep)) line = scr_zq_get_lang_string("obj_virer_flavour_attack14");
  if (engine::req(jturn, kLastPhase)) line = scr_zq_get_lang_string("obj_virer_flavour_last");
  if (engine::req(battle().monsterstatus[slot()], kTired)) line = scr_zq_get_lang_string("obj_virer_flavour_tired");
  battle().battlemsg[0] = line;
}

// ---- the acts

void obj_virer::stepActSteps() {
  // pirouetteEffect places its bird from this corner of the view.
  xx = game().room().view.x;
  yy = game().room().view.y;
  // An `actcon` of 0 marks an act not yet begun. The acts set it to another value, which keeps the
  // same one from being performed again on the next step.
  if (!engine::req(acting, 0) && engine::req(actcon, 0)) performAct(chosenAct());
  // The second half of a Pirouette waits until its opening text is gone.
  if (engine::req(actcon, kPirouetteDance) && !anyWriter()) pirouetteEffect();
  finishActWhenTextGone();
}

void obj_virer::performAct(int act) {
  switch (act) {
    case 0:
      checkAct();
      break;
    case 1:
      pirouetteAct();
      break;
    case 2:
      hypnosisAct();
      break;
    default:
      refuseAct(3);
      return;
  }
  if (engine::Trace* t = engine::activeTrace())
    t->emit("boss_act", {{"boss", objectName()},
                         {"act", act},
                         {"effect", engine::req(act, 1) ? pirouette : -1},
                         {"hypnosis", hypnosiscounter},
                         {"tired", battle().monsterstatus[slot()]}});
}

void obj_virer::checkAct() {
  global().msg[0] = scr_zq_get_lang_string("obj_virer_check");
  scr_battletext_default();
  actcon = kActText;
}

// First half of the Pirouette: hides Dava and lets a marker dance in the same place. `dancer`
// keeps the marker's id, by which pirouetteEffect removes it before it shows Dava again.
void obj_virer::pirouetteAct() {
  GameState& g = global();
  g.msg[0] = scr_zq_get_lang_string("obj_virer_pirouette");
  scr_battletext_default();
  snd_play("snd_virer_dance");
  if (obj_herodava* dava = game().world().first<obj_herodava>()) {
    dava->visible = false;
    obj_marker* m = scr_dark_marker(dava->x, dava->y, sprite("spr_dava_dance"));
    m->image_speed = 0.3334;
    m->depth = dava->depth;
    dancer = m->id;
    auto* swirl = game().world().create<obj_afterimage_grow>(m->x + 28, m->y + 40);
    swirl->sprite_index = sprite("spr_pirouette_fx");
    swirl->image_xscale = swirl->image_yscale = kDarkWorldScale;
    swirl->depth = m->depth - 1;
  }
  actcon = kPirouetteDance;
}

// Second half of the Pirouette: clears the dance away, applies the effect at which `chaosdance`
// stands and shows its text. Setting `actcon` to kActText at the end keeps it from running again
// on the next step.
void obj_virer::pirouetteEffect() {
  GameState& g = global();
  engine::World& world = game().world();
  if (engine::Instance* m = world.find(dancer)) m->destroy();
  dancer = engine::kNoone;
  if (obj_herodava* dava = world.first<obj_herodava>()) dava->visible = true;
  const int effect = static_cast<int>(chaosdance);
  const std::size_t s = slot();
  switch (effect) {
    case virer::chaos::kNothing:
      switch (static_cast<int>(pick(3))) {
        case 0:
          snd_play("snd_bell");
          break;
        case 1:
          snd_play("snd_chime");
          break;
        default:
          snd_play("snd_whistle");
          break;
      }
      break;
    case virer::chaos::kDefenceDown:
      // Tested before the drop, so -16 still goes to -20, the lowest this can reach.
      if (g.monsterdf[s] >= -16) g.monsterdf[s] -= 4;
      snd_play("snd_wobble");
      break;
    case virer::chaos::kShortProtection:
      g.invc = kShortProtection;
      snd_play("snd_zap");
      break;
    case virer::chaos::kWeakerAttack:
      // Assigned and not multiplied, so of several acts before one attack the last to set it
      // decides.
      pfactor = 0.7;
      snd_play("snd_power");
      break;
    case virer::chaos::kBird: {
      // An earlier Pirouette's bird is removed first, so there is one at most.
      if (engine::Instance* old = world.find(bird)) old->destroy();
      obj_marker* m = scr_dark_marker(xx - 40, yy + 60, sprite("spr_uselessbird"));
      m->setHspeed(12);
      m->image_speed = 0.334;
      bird = m->id;
      snd_play("snd_wing");
      break;
    }
    case virer::chaos::kHealOne:
      scr_healitemspell(pick(3), game().random().irandomRange(25, 55));
      break;
    case virer::chaos::kHpRotation: {
      // Chooses the direction of the rotation: 2 then 3, or 3 then 2, as 5 - first gives the other
      // hero.
      const double first = pick(2) == 0 ? 2 : 3;
      virer::rotateHeroHp(first, 5 - first);
      if (obj_battlecontroller* c = battleController()) {
        // The bars follow their heroes: slot n - 1 stands for hero n.
        const auto a = static_cast<std::size_t>(first) - 1, b = static_cast<std::size_t>(5 - first) - 1;
        // With `first` at 2, bar 0 takes the colour of bar 1, bar 1 that of bar 2, and bar 2 the
        // old colour of bar 0, which has to be saved before it is overwritten.
        const double c0 = c->hpcolor[0];
        c->hpcolor[0] = c->hpcolor[a];
        c->hpcolor[a] = c->hpcolor[b];
        c->hpcolor[b] = c0;
      }
      for (std::size_t slotOf = 0; slotOf < kPartySlots; ++slotOf) scr_revive(static_cast<double>(slotOf));
      snd_play("snd_wobble");
      break;
    }
    case virer::chaos::kStrongerAttack:
      pfactor = 1.25;
      snd_play("snd_power");
      break;
    default:
      scr_healallitemspell(game().random().irandomRange(36, 50));
      break;
  }
  g.msg[0] = effectLine(effect);
  // Read before the counter grows, so the tired text goes to the Pirouette that changes the
  // status, and later ones show the text of their effect again.
  const bool wasTired = engine::req(battle().monsterstatus[s], kTired);
  // Half of what a Hypnosis adds. The test comes after it, so going from 8.5 to 9 tires the Virer
  // at once.
  hypnosiscounter += 0.5;
  if (hypnosiscounter >= kPirouetteTires) becomeTired();
  // A Pirouette that tires the Virer says so instead.
  if (!wasTired && engine::req(battle().monsterstatus[s], kTired))
    g.msg[0] = scr_zq_get_lang_string("obj_virer_pirouette_tired");
  scr_battletext_default();
  // talkPhase reads this to decide whether `invc` is put back.
  pirouette = effect;
  actcon = kActText;
  if (engine::Trace* t = engine::activeTrace())
    t->emit("virer_chaos", {{"effect", effect}, {"hypnosis", hypnosiscounter}, {"invc", g.invc}, {"pfactor", pfactor}});
}

void obj_virer::hypnosisAct() {
  GameState& g = global();
  const std::size_t s = slot();
  // This loss outlasts the turn, since launch restores the value it finds, while the `pfactor` set
  // below weakens just the next attack.
  if (g.monsterat[s] > 10) g.monsterat[s] -= 0.5;
  game().world().create<obj_hypnofx>(battle().monsterx[s], battle().monstery[s]);
  snd_play("snd_hypnosis");
  std::string opening;
  switch (static_cast<int>(pick(3))) {
    case 0:
      opening = scr_zq_get_lang_string("obj_virer_hypnosis_open_0");
      break;
    case 1:
      opening = scr_zq_get_lang_string("obj_virer_hypnosis_open_1");
      break;
    default:
      opening = scr_zq_get_lang_string("obj_virer_hypnosis_open_2");
      break;
  }
  std::string piece = scr_zq_get_lang_string("obj_virer_hypnosis_state");
  if (engine::req(hypnosiscounter, 0)) {
    piece = scr_zq_get_lang_string("obj_virer_hypnosis_first");
  } else if (hypnosiscounter >= kHypnosisTires) {
    // Here the counter is tested before it grows, unlike in pirouetteEffect: from 0, nine uses of
    // Hypnosis bring it to 9 and the tenth tires the Virer.
    piece = scr_zq_get_lang_string("obj_virer_hypnosis_tired");
    becomeTired();
  }
  g.msg[0] = opening + scr_zq_get_lang_string("obj_virer_hypnosis_middle") + piece +
             scr_zq_get_lang_string("obj_virer_hypnosis_close");
  scr_battletext_default();
  pfactor = 0.7;
  hypnosiscounter += 1;
  actcon = kActText;
}

// ---- hits, the flash and the end

void obj_virer::hurtReaction() {
  hurttimer = 0;
  // Back to idle straight away, so that the next draw doesn't handle the same hit again.
  state = enemystate::kIdle;
  const double r = hpRatio();
  obj_virer_body* b = bodyObject();
  if (b) {
    b->condition = kRecoil;
    b->siner = 0;
    // Hits in quick succession add up, and drawRecoil caps the sum. Damage of 50 or less adds 30,
    // damage of 100 adds 40.
    b->maxdist += std::max(20 + hurtamt / 5, 30.0);
    // Runs from 1 unhurt to 2 with no health left, so a weaker Virer floats faster and, by the
    // body's own formula, wider.
    b->floatsinerspeed = 2 - r;
    // The pose follows the blow at once, while `jturn` waits for the next talk phase.
    if (r <= 0.8 && engine::req(b->dancelv, kCalm)) b->dancelv = kDancing;
    if (r <= 0.4 && jturn < kFinalStretch) b->dancelv = kShadows;
    if (r <= 0.2 && engine::req(jturn, kFinalStretch)) b->dancelv = kWorn;
  }
  if (r <= 0) {
    endHandler();
    // Written after endHandler, so it stands over anything its calls may have stored there.
    global().flag[virer::kVirerOutcome] = virer::kVirerKilled;
  }
  // The weaker the Virer, the faster the background turns: 1 at full health, 1.75 at half, close
  // to 2.5 just before the end.
  if (r > 0)
    if (auto* bg = game().world().first<obj_virerbg_triangle_real>()) bg->rotspeed = 2.5 - 1.5 * r;
  // Comes after endHandler, whose snd_free_all would cut the laugh of a killing blow short.
  playLaugh();
}

// The highlight over the figure in its pose. In its shadows' dance the
// figure shows no white, but the highlight's phase runs on all the same.
void obj_virer::drawFlash() {
  // Uses the same sprite, frame and float as the body's drawIdle, so that the highlight lies right
  // over the figure.
  obj_virer_body* b = bodyObject();
  if (!b) return;
  const bool highlighted =
      b->dancelv > kWorn ? highlightTurns()
                         : drawHighlightOf(b->poseSprite(), b->poseFrame(), b->offx() + b->flyx, b->offy() + b->fly);
  if (highlighted) b->fsiner = fsiner;
}

void obj_virer::onDraw() {
  if (engine::req(state, enemystate::kHurt)) {
    hurtReaction();
    // endHandler may just have destroyed the object, and then the rest of the draw is skipped.
    if (!alive()) return;
  } else if (engine::req(state, enemystate::kIdle)) {
    drawFlash();
  }
  endHighlight();
}

// The shared end of a spared and a killed Virer, told apart by the health left. The heroes get
// their old maximum back with health cut to fit: 120 becomes 100 where the noted maximum was 100.
void obj_virer::endHandler() {
  GameState& g = global();
  for (std::size_t i = 0; i < remmaxhp.size(); ++i) {
    g.maxhp[i] = remmaxhp[i];
    g.hp[i] = std::min(g.hp[i], g.maxhp[i]);
  }
  g.invc = reminvc;
  obj_virer_body* b = bodyObject();
  if (b) {
    b->sparedsprite = sprite("spr_virer_teleport");
    if (g.monsterhp[slot()] > 0) {
      // The spare animation rises from the figure.
      const double ox = x, oy = y;
      // scr_spareanim is handed this object, so it borrows the body's position for the call and
      // gets its own back afterwards.
      x = b->offx();
      y = b->offy();
      sparedsprite = b->sparedsprite;
      scr_spareanim(*this);
      x = ox;
      y = oy;
    }
  }
  if (obj_battlecontroller* c = battleController()) c->skipvictory = 1;
  snd_free_all();
  if (b) {
    // Condition 0 leads the body to drawIdle, where the portal pose is drawn without any float.
    // The body is not destroyed along with this object.
    b->dancelv = kPortalPose;
    b->condition = 0;
  }
  if (auto* bg = game().world().first<obj_virerbg_triangle_real>()) bg->on = 0;
  scr_monsterdefeat(*this);
  // Set once more after scr_monsterdefeat, so that the noted value is the one that stays.
  g.invc = reminvc;
  if (engine::Trace* t = engine::activeTrace())
    t->emit("virer_end", {{"hp", g.monsterhp[slot()]}, {"turns", turns}, {"hypnosis", hypnosiscounter}});
  destroy();
}

}  // namespace korvanith

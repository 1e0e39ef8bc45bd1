// Dadodi's acts in the forest, the ear block that ends the fight when they
// go on too long, and his closing talk with the others.
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "bosses/forest/forest_duo.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/scenes/scene_fields.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"

namespace korvanith {
namespace {

// Sets up the pages and counters for Dadodi's acts, plays the short ear-covering scene and loads
// the talk that closes the fight. performAct() picks its pages from anythingcounter and then moves
// that counter, or leaves the step to earBlockStep() once three uses are counted. That step either
// sets actcon to 20 for earBlockScene(), which plays out and returns actcon to 1, or sets
// anythingcounter to 10, which onStep() takes as the end of the fight. partingLine() later picks
// its talk by the flag stored at that end.
constexpr double kCountMost = 4;
// The two limits belong to one counter read at two moments: ears_blocked is compared with 2 before
// the current use is counted and with 3 after it.
constexpr double kBlocksToEnd = 3, kLastBlock = 2;
constexpr double kEarBlockScene = 20, kEarBlockShown = 21;
constexpr double kClosingStyle = 46, kDadodiFace = 5, kDadodiExpression = 4;
constexpr double kZiriruExpression = 0, kZaredExpression = 0, kZaredCovers = 2, kDadodiLaughs = 1;

// Fills the message slots from 0 upward and leaves the slots past the last text as they were.
void pages(std::initializer_list<std::string> texts) {
  std::size_t i = 0;
  for (const std::string& t : texts) global().msg[i++] = t;
}

}  // namespace

void obj_dadodiboss3::performAct(int act) {
  GameState& g = global();
  // Both tests are taken before the counts move, so the pages fit the uses already made. With
  // ears_blocked at 2, this use shows the last pages and earBlockStep() then raises it to 3.
  const bool lastBlock = ears_blocked >= kLastBlock;
  const bool blocking = anythingcounter >= 3;
  actcon = 1;
  switch (act) {
    case kDuoCheck:
      g.msg[0] = duoText(scr_zq_get_lang_string("obj_dadodiboss3_act_1"));
      break;
    case kDuoTalk:
      if (engine::req(anythingcounter, 0)) {
        pages(
            {scr_zq_get_lang_string("obj_dadodiboss3_act_2_0_0"), scr_zq_get_lang_string("obj_dadodiboss3_act_2_0_1")});
      } else if (engine::req(anythingcounter, 1)) {
        pages(
            {scr_zq_get_lang_string("obj_dadodiboss3_act_2_1_0"), scr_zq_get_lang_string("obj_dadodiboss3_act_2_1_1")});
      } else if (engine::req(anythingcounter, 2)) {
        pages(
            {scr_zq_get_lang_string("obj_dadodiboss3_act_2_2_0"), scr_zq_get_lang_string("obj_dadodiboss3_act_2_2_1")});
      } else if (!lastBlock) {
        pages({scr_zq_get_lang_string("obj_dadodiboss3_act_2_block_0"),
               scr_zq_get_lang_string("obj_dadodiboss3_act_2_block_1")});
      } else {
        pages({scr_zq_get_lang_string("obj_dadodiboss3_act_2_last_0"),
               scr_zq_get_lang_string("obj_dadodiboss3_act_2_last_1")});
      }
      // Slot 0 gets the same guard after the switch, so both pages of the talk are covered.
      g.msg[1] = duoText(g.msg[1]);
      break;
    case kDuoWithZiriru:
      g.msg[0] = duoText(engine::req(anythingcounter, 0)   ? scr_zq_get_lang_string("obj_dadodiboss3_act_3_0_0")
                         : engine::req(anythingcounter, 1) ? scr_zq_get_lang_string("obj_dadodiboss3_act_3_1_0")
                         : engine::req(anythingcounter, 2) ? scr_zq_get_lang_string("obj_dadodiboss3_act_3_2_0")
                         : lastBlock                       ? scr_zq_get_lang_string("obj_dadodiboss3_act_3_last_0")
                                                           : scr_zq_get_lang_string("obj_dadodiboss3_act_3_block_0"));
      // A portrait change takes a message slot of its own: this one fills slot 1, so the text goes
      // on at slot 2. scr_noface() below does the same, and a page added in between must shift the
      // slot numbers after it.
      scr_zirface(1, kZiriruExpression);
      if (engine::req(anythingcounter, 0)) {
        g.msg[2] = scr_zq_get_lang_string("obj_dadodiboss3_act_3_0_1");
        scr_noface(3);
        g.msg[4] = duoText(scr_zq_get_lang_string("obj_dadodiboss3_act_3_0_2"));
      } else if (engine::req(anythingcounter, 1)) {
        g.msg[2] = scr_zq_get_lang_string("obj_dadodiboss3_act_3_1_1");
        g.msg[3] = scr_zq_get_lang_string("obj_dadodiboss3_act_3_1_2");
        scr_noface(4);
        g.msg[5] = duoText(scr_zq_get_lang_string("obj_dadodiboss3_act_3_1_3"));
      } else if (engine::req(anythingcounter, 2)) {
        g.msg[2] = scr_zq_get_lang_string("obj_dadodiboss3_act_3_2_1");
        g.msg[3] = scr_zq_get_lang_string("obj_dadodiboss3_act_3_2_2");
        scr_noface(4);
        g.msg[5] = duoText(scr_zq_get_lang_string("obj_dadodiboss3_act_3_2_3"));
      } else if (!lastBlock) {
        g.msg[2] = scr_zq_get_lang_string("obj_dadodiboss3_act_3_block_1");
        g.msg[3] = duoText(scr_zq_get_lang_string("obj_dadodiboss3_act_3_block_2"));
      } else {
        g.msg[2] = scr_zq_get_lang_string("obj_dadodiboss3_act_3_last_1");
        scr_noface(3);
        g.msg[4] = duoText(scr_zq_get_lang_string("obj_dadodiboss3_act_3_last_2"));
      }
      break;
    default:
      // An unknown act leaves here, before the counter moves or a panel is opened below.
      refuseAct(kDuoWithZiriru);
      return;
  }
  g.msg[0] = duoText(g.msg[0]);
  // Checking costs nothing, while acts 2 and 3 share one counter. As long as Zared can fight, the
  // first three uses take it from 0 to 3, the fourth and fifth have the ears covered, and the
  // sixth ends the fight.
  if (act != kDuoCheck) {
    if (blocking)
      earBlockStep();
    else
      anythingcounter += 1;
  }
  // Copied after the step, so Zared gets the new count: 1 after a first use, 10 when this use ends
  // the fight.
  if (act == kDuoWithZiriru)
    if (obj_zaredenemy* z = game().world().first<obj_zaredenemy>()) {
      z->anythingxcounter = anythingcounter;
      z->dadodi_act = kDadodiAskedWithZiriru;
    }
  // The ziriru pages carry their own portrait; the panel opens without one.
  g.fc = 0;
  g.typer = 4;
  if (act == kDuoWithZiriru)
    scr_battletext();
  else
    scr_battletext_default();
  if (engine::Trace* t = engine::activeTrace())
    t->emit("boss_act", {{"boss", objectName()},
                         {"act", act},
                         {"count", anythingcounter},
                         {"ears_blocked", ears_blocked},
                         {"actcon", actcon}});
}

// Counts one more covering of the ears, or goes straight to the end value when Zared is out or
// asleep and cannot do it.
void obj_dadodiboss3::earBlockStep() {
  attack_qual = zaredCannotFight() ? 1 : 0;
  if (engine::req(attack_qual, 0)) {
    actcon = kEarBlockScene;
    // The marks of both enemies are raised, this object's own included, so the test below already
    // reads the new value. The lambda must stay without captures, because withDuoMarks() takes a
    // plain function pointer.
    withDuoMarks([](ForestDuoMarks& m) { m.ears_blocked += 1; });
  } else {
    anythingcounter = kEarBlockEnd;
  }
  // The third covering has no scene: actcon goes from 20 back to 1, the value onStep() needs
  // before it accepts the end.
  if (ears_blocked >= kBlocksToEnd) {
    anythingcounter = kEarBlockEnd;
    actcon = 1;
  }
  // Moves 3 to 4 and then stays there; the end value 10 is too high to be touched.
  if (anythingcounter < kCountMost) anythingcounter += 1;
}

// Two steps told apart by actcon. The first waits for the act's own text to close, the second for
// the scene's text, so neither cuts off a writer.
void obj_dadodiboss3::earBlockScene() {
  GameState& g = global();
  engine::World& world = game().world();
  if (engine::req(actcon, kEarBlockScene) && !anyWriter()) {
    visible = false;
    world.with<obj_zaredenemy>([](obj_zaredenemy& z) { z.visible = false; });
    obj_marker* covers = scr_dark_marker(x, y, game().sprites().find("spr_zared_earblock"));
    covers->depth = depth;
    // The id is kept instead of the pointer, since the marker is looked up again in a later frame
    // and may be gone by then.
    earblock = covers->id;
    snd_play("snd_wing");
    g.typer = 4;
    g.fc = 0;
    g.msg[0] = duoText(scr_zq_get_lang_string("obj_dadodiboss3_earblock_0"));
    scr_zarface(1, kZaredCovers);
    g.msg[2] = duoText(scr_zq_get_lang_string("obj_dadodiboss3_earblock_1"));
    scr_battletext();
    actcon = kEarBlockShown;
  } else if (engine::req(actcon, kEarBlockShown) && !anyWriter()) {
    if (engine::Instance* covers = world.find(earblock)) covers->destroy();
    earblock = engine::kNoone;
    visible = true;
    world.with<obj_zaredenemy>([](obj_zaredenemy& z) { z.visible = true; });
    actcon = 1;
  }
}

// The whole talk is loaded at once. Even slots up to 10 hold text and odd slots up to 9 hold
// portrait changes; slot 11 is text again and keeps the portrait set in slot 9.
void obj_dadodiboss3::partingLine() {
  GameState& g = global();
  game().world().with<obj_zaredenemy>(
      [](obj_zaredenemy& z) { z.idlesprite = z.game().sprites().find("spr_zared_enemy"); });
  g.typer = kClosingStyle;
  g.fc = kDadodiFace;
  g.fe = kDadodiExpression;
  // onStep() sets this flag at the ear-block end; reaching the HP floor does not set it.
  if (engine::req(g.flag[flags::kForestEarBlock], 1)) {
    g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss3_closing_ears_0");
    scr_zarface(1, kZaredExpression);
    g.msg[2] = scr_zq_get_lang_string("obj_dadodiboss3_closing_ears_1");
    scr_dadface(3, kDadodiExpression);
    g.msg[4] = scr_zq_get_lang_string("obj_dadodiboss3_closing_ears_2");
    scr_zarface(5, kZaredCovers);
    g.msg[6] = scr_zq_get_lang_string("obj_dadodiboss3_closing_ears_3");
    scr_dadface(7, kDadodiLaughs);
    g.msg[8] = scr_zq_get_lang_string("obj_dadodiboss3_closing_ears_4");
    scr_zarface(9, kZaredExpression);
    g.msg[10] = scr_zq_get_lang_string("obj_dadodiboss3_closing_ears_5");
    g.msg[11] = duoText(scr_zq_get_lang_string("obj_dadodiboss3_closing_ears_6"));
  } else {
    g.msg[0] = scr_zq_get_lang_string("obj_dadodiboss3_closing_0");
    scr_zarface(1, kZaredExpression);
    g.msg[2] = scr_zq_get_lang_string("obj_dadodiboss3_closing_1");
    scr_dadface(3, kDadodiExpression);
    g.msg[4] = scr_zq_get_lang_string("obj_dadodiboss3_closing_2");
    scr_zirface(5, kZiriruExpression);
    g.msg[6] = scr_zq_get_lang_string("obj_dadodiboss3_closing_3");
    scr_zarface(7, kZaredExpression);
    g.msg[8] = scr_zq_get_lang_string("obj_dadodiboss3_closing_4");
    scr_dadface(9, kDadodiLaughs);
    g.msg[10] = scr_zq_get_lang_string("obj_dadodiboss3_closing_5");
    g.msg[11] = duoText(scr_zq_get_lang_string("obj_dadodiboss3_closing_6"));
  }
  scr_battletext();
}

// Takes every enemy object out of the fight, Zared as well as Dadodi, whichever of them brought
// the end about.
void obj_dadodiboss3::exitEnd() {
  if (engine::Instance* marker = sceneInstance(kForestDuoScene, "l")) marker->visible = true;
  game().world().with<obj_monsterparent>([](obj_monsterparent& m) { scr_monsterdefeat(m); });
}

}  // namespace korvanith

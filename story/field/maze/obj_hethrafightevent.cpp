/*
 * Plays two scripted scenes from tables of numbered beats, `con` counting through the ambush and
 * `equipcon` through the armour remark, both moved on by onStep(). The static functions here are
 * the beats' conditions and the member functions their actions. The ambush also steers the battle:
 * it starts it, brings Dadodi into its view to speak, then lets the turn or the victory go on.
 * Beats 15 and 30 are entered by `con` being set from outside the table.
 */
#include "story/field/maze/obj_hethrafightevent.hpp"

#include <string>

#include "battle/display/battle_text.hpp"
#include "battle/scene_in_battle.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/party_members.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_hethrafightevent;

// The edges differ: (1300, 901) starts the scene, (1300, 900) does not.
constexpr double kTriggerX = 1300, kTriggerY = 900;
constexpr double kWaitingDepth = 60000;
constexpr double kAmbushEncounter = 9;
// These belong together: 250 pixels at 10 a frame take 25 frames, the wait in beat 6. Change one
// alone and the zirers miss their places.
constexpr double kZirerStart = 250, kZirerSpeed = 10;
// Sliding in lasts 15 frames, so 300 pixels, from view x + 640 to + 340. Sliding out lasts 20, so
// 400, and ends at + 740, beyond where he came in.
constexpr double kSlideSpeed = 20;
constexpr double kRunSpeed = 16;
// One frame more than the 20 he takes to slide out, so he has left before the next turn is due.
constexpr double kNextTurnAfter = 21;
constexpr double kStandX = 1740, kStandY = 1080;
constexpr double kZiriru = 3, kZared = 2;
constexpr double kChestArmour = 4;
constexpr double kDone = -1;
// Dadodi's and Ziriru's voices in the battle panel, and the victory's.
const scene::Voice kDadodiInBattle{5, 46, &scr_dadface, false};
constexpr double kVictoryStyle = 45, kZiriruPortrait = 2, kPleased = 8;

}  // namespace

void obj_hethrafightevent::onCreate() {
  sprite_index = game().sprites().get("spr_dadodi_dt");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  depth = kWaitingDepth;
  con = 1;
  equipcon = 0;
  // On a return after the ambush `con` goes straight to its end value and he stays hidden.
  // `equipcon` is left at 0, so the armour remark can still be armed.
  if (engine::rge(global().plot, story::kZirerAmbush)) {
    con = kDone;
    visible = false;
  }
}

// The ambush, step by step: the player seen (1), Dadodi's talk (3) and run
// (4), the battle (6, 8); inside it the comment after an unhurt first turn
// (15 to 20) and the victory (30 to 36).
const scene::Scene& obj_hethrafightevent::ambush() {
  using namespace scene;
  // Built on the first call and shared from then on, so steps reach their object through self(),
  // &Self:: or the context and must not hold on to one instance. timer(2, 30) rests at 2 for 30
  // frames before beat 3, which is why the numbers skip. Beats 8, 20 and 36 lead to 10, 21 and 37,
  // where no beat waits and the table falls idle.
  static const Scene kAmbush{{
      {1, {}, until(playerNear), {holdPlayer(), show(self(), "spr_dadodi_lt"), balloon(self(), 10)}, timer(2, 30)},
      {3,
       {beat({lines(voices::dadodi, 0,
                    {"obj_hethrafightevent_3_0", "obj_hethrafightevent_3_1", "obj_hethrafightevent_3_2"})})},
       noBox(),
       to(4)},
      {4, {motion(self(), kRunSpeed, 0)}, timer(5, 10)},
      {6,
       {encounterSetup(kAmbushEncounter), battle({kAmbushEncounter, 0, true, "battle.ogg"}), does(&Self::zirersSlideIn),
        raisePlot(story::kZirerAmbush)},
       timer(7, 25)},
      {8, {does(&Self::zirersGone)}, timer(9, 15)},
      {15, {scene::depth(self(), 0), does(&Self::intoTheBattleView)}, timer(16, 15)},
      {17,
       {motion(self(), 0, 0),
        battleText({lines(kDadodiInBattle, 0, {"obj_hethrafightevent_17_0"}),
                    lines(voices::ziriru, 11,
                          {"obj_hethrafightevent_17_2", "obj_hethrafightevent_17_3", "obj_hethrafightevent_17_4"}),
                    lines(voices::dadodi, 0, {"obj_hethrafightevent_17_6", "obj_hethrafightevent_17_7"}),
                    lines(voices::ziriru, 8, {"obj_hethrafightevent_17_9"})})},
       noWriter(),
       to(18)},
      {18,
       {set(&GameState::fc, 0), motion(self(), kSlideSpeed, 0), [](Context&) { startNextTurnIn(kNextTurnAfter); }},
       timer(19, 20)},
      {20, {[](Context&) { releaseTurnHold(); }}, to(21)},
      {30, {does(&Self::victoryText)}, noWriter(), to(31)},
      {31, {scene::depth(self(), 0), does(&Self::intoTheBattleView)}, timer(32, 15)},
      {33,
       {motion(self(), 0, 0),
        battleText({lines(kDadodiInBattle, 2, {"obj_hethrafightevent_33_0"}),
                    lines(voices::ziriru, 11, {"obj_hethrafightevent_33_2"}),
                    lines(voices::dadodi, 4, {"obj_hethrafightevent_33_4", "obj_hethrafightevent_33_5"}),
                    lines(voices::ziriru, 10, {"obj_hethrafightevent_33_7"}),
                    lines(voices::dadodi, 1, {"obj_hethrafightevent_33_9"})})},
       noWriter(),
       to(34)},
      {34, {does(&Self::standInTheRoom), set(&GameState::fc, 0), motion(self(), kSlideSpeed, 0)}, timer(35, 20)},
      {36, {[](Context&) { releaseVictory(); }}, to(37)},
  }};
  return kAmbush;
}

// Ziriru's words on the chest's armour, once he wears it and the player is
// free; with Zared along she has her say.
const scene::Scene& obj_hethrafightevent::armourRemark() {
  using namespace scene;
  // Both versions share their first two lines; with Zared the third differs and three more follow.
  // Beat 2 frees the player only after the box has closed.
  static const Scene kRemark{{
      {1,
       {},
       until(wearingTheArmour),
       {holdPlayer(), choose(zaredAlong,
                             beat({lines(voices::ziriru, 1,
                                         {"obj_hethrafightevent_armour_0", "obj_hethrafightevent_armour_1",
                                          "obj_hethrafightevent_armour_zared_2"}),
                                   lines(voices::zared, 0, {"obj_hethrafightevent_armour_zared_4"}),
                                   lines(voices::ziriru, 8, {"obj_hethrafightevent_armour_zared_6"}),
                                   lines(voices::zared, 7, {"obj_hethrafightevent_armour_zared_8"})}),
                             beat({lines(voices::ziriru, 1,
                                         {"obj_hethrafightevent_armour_0", "obj_hethrafightevent_armour_1",
                                          "obj_hethrafightevent_armour_2"})}))},
       to(2)},
      {2, {}, noBox(), {freePlayer()}, to(kDone)},
  }};
  return kRemark;
}

// False without a player in the room, and while `interact` is not 0, so the scene cannot cut into
// something else that holds the player.
bool obj_hethrafightevent::playerNear(scene::Context& c) {
  const obj_mainchara* p = c.self.game().world().first<obj_mainchara>();
  return p && p->x >= kTriggerX && p->y > kTriggerY && engine::req(global().interact, 0);
}

// Either armour slot will do, but Ziriru must also be in the party; until all of this holds at
// once, beat 1 goes on waiting.
bool obj_hethrafightevent::wearingTheArmour(scene::Context&) {
  const GameState& g = global();
  const auto z = static_cast<std::size_t>(kZiriru);
  const bool wearing = engine::req(g.chararmor1[z], kChestArmour) || engine::req(g.chararmor2[z], kChestArmour);
  return wearing && engine::req(g.interact, 0) && engine::req(scr_havechar(kZiriru), 1);
}

bool obj_hethrafightevent::zaredAlong(scene::Context&) { return engine::req(scr_havechar(kZared), 1); }

// Each zirer comes in from the right to its battle place in the 25 frames
// the battle takes to begin, where the real enemy then appears.
void obj_hethrafightevent::zirersSlideIn() {
  const GameState& g = global();
  const engine::SpriteIndex zirer = game().sprites().get("spr_heartenemy");
  for (std::size_t i = 0; i < h.size(); ++i) {
    // The battle places are read from the globals, so beat 6 sets up the encounter before calling
    // this. For a place at x 480 the zirer starts at 730.
    obj_marker* m = scr_dark_marker(g.monstermakex[i] + kZirerStart, g.monstermakey[i], zirer);
    m->setHspeed(-kZirerSpeed);
    h[i] = m->id;
  }
}

// A marker that is already gone is passed over, and the ids are cleared so that `h` names no
// destroyed instance.
void obj_hethrafightevent::zirersGone() {
  for (engine::InstanceId& zirer : h) {
    if (engine::Instance* m = game().world().find(zirer)) m->destroy();
    zirer = engine::kNoone;
  }
}

// Just off the right of the screen, sliding in.
void obj_hethrafightevent::intoTheBattleView() {
  // Measured from the view, so he enters at the same point of the screen wherever the ambush
  // began. Beats 17 and 33 stop him.
  x = game().room().view.x + 640;
  setHspeed(-kSlideSpeed);
}

void obj_hethrafightevent::victoryText() {
  GameState& g = global();
  const VictoryTotals paid = victoryTotals();
  // The casts drop any fraction: 12.5 gold would read as 12.
  g.msg[0] = scr_zq_get_subst_string(
      scr_zq_get_lang_string("obj_hethrafightevent_30_0"),
      {std::to_string(static_cast<long long>(paid.exp)), std::to_string(static_cast<long long>(paid.gold))});
  g.msg[1] = "%%";
  g.fc = kZiriruPortrait;
  g.fe = kPleased;
  g.typer = kVictoryStyle;
  scr_battletext();
}

// Called as he begins to slide out in beat 34, so the character to talk to is in place before he
// has left the view.
void obj_hethrafightevent::standInTheRoom() { npc = game().world().create<obj_npc_room>(kStandX, kStandY)->id; }

void obj_hethrafightevent::onStep() {
  playScene(ambush());
  // Its own runner keeps this scene's progress apart from the ambush's. At 0 or -1 it is not
  // played.
  if (equipcon >= 1) remark_.play(*this, equipcon, armourRemark(), "equipcon");
}

void obj_hethrafightevent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, equipcon);
  ENGINE_FIELD(v, h);
  ENGINE_FIELD(v, npc);
}

ENGINE_REGISTER_OBJECT(obj_hethrafightevent);

}  // namespace korvanith

// The way into battle from the field, frame by frame: the touch, the
// touched copy's 20 frames with its two sounds, the background and the
// entry, the party's slide and poses, the controller on the entry's 24th
// step; the copies of further enemies; and after the battle, the room as
// the player left it, without the touched enemy.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "battle/battle_end.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/state/flags.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/encounters/obj_chaseenemy.hpp"
#include "overworld/encounters/obj_encounterbasic.hpp"
#include "overworld/encounters/obj_testoverworldenemy.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "tests/game/battle/battle_fixture.hpp"
#include "tests/game/encounters/field_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith {
namespace {

using battle_test::BattleGame;
using trace_test::Json;
using trace_test::traced;

// Both objects have to be gone, because either one alone still means the battle is winding up. It
// is also true before a battle starts, so a caller must have seen the controller first.
bool battleOver(engine::Game& game) {
  return !game.world().exists<obj_battlecontroller>() && !game.world().exists<obj_endbattle>();
}

// Returns the frame of the first traced encounter step with this name and ignores later repeats. A
// missing step gives -1, which is why the test asserts the touch frame before building offsets on
// it.
int frameOf(const std::string& trace, const std::string& step) {
  for (const Json& j : traced(trace, "encounter"))
    if (j["step"] == step) return j["frame"].get<int>();
  return -1;
}

// The first field room as `--room` starts it: the player walks right into
// its diamond, which notices, chases and touches; the battle is defended
// through to its end.
TEST(BattleEntry, FromTheTouchToTheControllerAndBackToTheRoom) {
  BattleGame b("room_field1");
  std::ostringstream out;
  // The trace is opened before the start, so the events of the room's first frames are recorded
  // too.
  b.game().trace().open(out);
  b.start();
  b.setKey(battle_test::kRight, true);
  // The copy's existence marks the touch. The limit of 600 frames makes a missed enemy fail here
  // instead of looping on.
  ASSERT_TRUE(b.stepUntil([&] { return b.game().world().exists<obj_testoverworldenemy>(); }, 600));
  b.setKey(battle_test::kRight, false);
  const GameState& s = global();
  EXPECT_EQ(s.encounterno, 4);
  EXPECT_EQ(s.interact, 1);
  EXPECT_EQ(s.flag[flags::kBattleSong], 1);
  EXPECT_EQ(s.specialbattle, 0);
  // The entry is looked up anew on each step because it does not exist until well after the touch.
  // The null test covers the frames before that.
  auto posed = [&] {
    auto* entry = b.game().world().first<obj_encounterbasic>();
    return entry && entry->fightcon == 2;
  };
  ASSERT_TRUE(b.stepUntil(posed, 100));
  {
    auto* entry = b.game().world().first<obj_encounterbasic>();
    // The entry keeps its markers as instance ids in `c`, with the leader's at index 0, so each
    // has to be resolved through the world and can come back null.
    engine::Instance* leader = b.game().world().find(entry->c[0]);
    ASSERT_NE(leader, nullptr);
    EXPECT_NEAR(leader->x, s.heromakex[0], 1e-6) << "the leader's marker slid onto its battle place";
    EXPECT_NEAR(leader->y, s.heromakey[0], 1e-6);
    EXPECT_EQ(b.game().sprites().info(leader->sprite_index).name, "spr_davab_attack");
    // The marker stands in for the player, who stays in the room but is hidden until the battle is
    // over.
    EXPECT_FALSE(b.game().world().first<obj_mainchara>()->visible);
  }
  ASSERT_TRUE(b.stepUntil([&] { return b.controller() != nullptr; }, 100));
  // `s` refers to the live global state, so the battle place is copied here for the comparison
  // with the traced hero further down.
  const double heroX = s.heromakex[0], heroY = s.heromakey[0];
  b.step();
  // The text is a copy taken at this moment. The checks on the last line of a sound depend on
  // that, since the field song comes back once the battle ends.
  const std::string trace = out.str();
  const int touch = frameOf(trace, "touch");
  ASSERT_GE(touch, 0) << trace;
  EXPECT_GT(touch, frameOf(trace, "chase"));
  EXPECT_EQ(frameOf(trace, "chase") - frameOf(trace, "alert"), 20);
  EXPECT_EQ(frameOf(trace, "touched"), touch + 1);
  EXPECT_EQ(frameOf(trace, "touched_again"), touch + 9);
  // All offsets count from the touch. With a touch on frame 100, the entry and its slide begin on
  // 121, the slide ends in the pose on 131 and the controller appears on 145, 24 frames after the
  // entry.
  EXPECT_EQ(frameOf(trace, "entry"), touch + 21);
  EXPECT_EQ(frameOf(trace, "slide"), touch + 21);
  EXPECT_EQ(frameOf(trace, "slide_end"), touch + 31);
  EXPECT_EQ(frameOf(trace, "pose"), touch + 31);
  EXPECT_EQ(frameOf(trace, "controller"), touch + 45);
  // The sounds and their pitches, at their frames.
  std::vector<Json> touches;
  // The trace holds pitch lines for this sound as well as play lines, so the plays are filtered
  // out before they are counted.
  for (const Json& j : traced(trace, "sound", "snd_enemy_touch"))
    if (j["action"] == "play") touches.push_back(j);
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0]["frame"], touch + 1);
  EXPECT_EQ(touches[1]["frame"], touch + 9);
  // This is the unfiltered list again: its last line must be the pitch change to 1.1 that belongs
  // to the second play.
  const auto pitches = traced(trace, "sound", "snd_enemy_touch");
  EXPECT_EQ(pitches.back()["action"], "pitch");
  EXPECT_NEAR(pitches.back()["pitch"].get<double>(), 1.1, 1e-9);
  // Each intro sound must leave exactly two lines: the first dates it to the frame of the pose,
  // the second carries its gain.
  for (const auto& [sound, gain] :
       {std::pair{"snd_battle_intro_clash", 0.7}, std::pair{"snd_battle_intro_draw", 0.8}}) {
    const auto lines = traced(trace, "sound", sound);
    ASSERT_EQ(lines.size(), 2u) << sound;
    EXPECT_EQ(lines[0]["frame"], touch + 31);
    EXPECT_NEAR(lines[1]["gain"].get<double>(), gain, 1e-9);
  }
  const auto backs = traced(trace, "create", "obj_battleback");
  ASSERT_EQ(backs.size(), 1u);
  EXPECT_EQ(backs[0]["frame"], touch + 21);
  const auto fieldSongFade = traced(trace, "sound", "meadow_of_wishes.ogg");
  // The last line about the field song up to this point must be its fade to gain 0 over 20 frames.
  EXPECT_EQ(fieldSongFade.back()["gain"], 0) << "the field song fades for the battle";
  EXPECT_EQ(fieldSongFade.back()["frames"], 20);
  const auto battleSong = traced(trace, "sound", "battle.ogg");
  ASSERT_FALSE(battleSong.empty());
  EXPECT_EQ(battleSong.front()["frame"], touch + 45);
  // The leader's marker ended on its battle place; the markers are gone.
  const auto heroes = traced(trace, "create", "obj_herodava");
  // The party is the leader alone here, so one hero is made, and it has to appear exactly where
  // the marker stopped or the handover would show a jump.
  ASSERT_EQ(heroes.size(), 1u);
  EXPECT_NEAR(heroes[0]["x"].get<double>(), heroX, 1e-6);
  EXPECT_NEAR(heroes[0]["y"].get<double>(), heroY, 1e-6);
  EXPECT_FALSE(b.game().world().exists<obj_marker>());
  EXPECT_FALSE(b.game().world().exists<obj_testoverworldenemy>());
  EXPECT_FALSE(b.game().world().exists<obj_encounterbasic>());
  // `interact` tells the phases apart: 1 from the touch on, 2 once the entry has taken over, and 0
  // again when the player is free after the battle.
  EXPECT_EQ(s.interact, 2);

  // Encounter 4's diamond stands in its slot: complimented, it is spared.
  EXPECT_EQ(s.monster[0], 1);
  EXPECT_FALSE(b.logHas("names no enemy object"));
  b.act(0, 1);
  b.toMenus();
  b.spare(0);
  // Texts are confirmed until the ending object has gone too, so the checks on the room do not run
  // while the battle is still closing.
  ASSERT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }));
  b.step(2);
  EXPECT_EQ(b.game().roomName(), "room_field1") << "the battle ran in the room";
  obj_mainchara* player = b.game().world().first<obj_mainchara>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->visible);
  EXPECT_EQ(s.interact, 0);
  EXPECT_FALSE(b.game().world().exists<obj_chaseenemy>()) << "the touched enemy does not return";
  EXPECT_EQ(s.flag[flags::kBattleSong], 1) << "no battle resets it";
  EXPECT_TRUE(snd_is_playing(s.currentsong[1])) << "the field song is back";
  // The old position is copied because `player` is live. Walking left must lower it, which shows
  // that the controls really work again and not only that `interact` reads 0.
  const double x = player->x;
  b.setKey(battle_test::kLeft, true);
  b.step(5);
  b.setKey(battle_test::kLeft, false);
  EXPECT_LT(player->x, x) << "the player walks again";
  // The room's table brings the enemy back on the next visit.
  b.game().gotoRoom("room_field1");
  // A room change happens at the end of the next frame, so the first step leaves the old room and
  // the second runs in the new one.
  b.step(2);
  EXPECT_TRUE(b.game().world().exists<obj_chaseenemy>());
}

using field_test::FieldGame;

// A touch fired at once, as a scene may: the copy slides with markers for
// the encounter's further enemies.
int touchAndEnter(FieldGame& g, const std::string& room) {
  // The room's name matters although its contents are replaced: the enemy takes its encounter from
  // it. The player stands far away, so no touch happens by itself.
  g.startMade(room, "inst obj_chaseenemy 300 200\ninst obj_mainchara 60 100\n");
  obj_chaseenemy* e = g.first<obj_chaseenemy>();
  // This fires the touch event directly. The touch replaces the enemy with the copy, so `e` is not
  // read again.
  e->eventUser(0);
  // The entry comes 21 frames after a touch, so 22 steps are enough to have its markers made.
  g.step(22);
  return static_cast<int>(g.first<obj_testoverworldenemy>()->copyhave);
}

// Keeps only the markers created on the entry's own frame, in trace order: the leader's comes
// first and the enemy copies follow, so `made[1]` is the first further enemy. Without an entry the
// frame is -1 and the list stays empty.
std::vector<Json> markersAtEntry(FieldGame& g) {
  std::vector<Json> made;
  const int entry = g.frameOfStep("entry");
  for (const Json& j : g.traced("create", "obj_marker"))
    if (j["frame"] == entry) made.push_back(j);
  return made;
}

TEST(BattleEntry, ASecondEnemyOfTheTouchedKindSlidesFromTheTouchPoint) {
  FieldGame g;
  EXPECT_EQ(touchAndEnter(g, "room_field2"), 1);  // encounter 5: two diamonds
  const auto made = markersAtEntry(g);
  ASSERT_EQ(made.size(), 2u) << "the leader's marker and one copy";
  // An enemy of the same kind seems to split off from the touched one, so its marker starts at the
  // enemy's place, (300, 200).
  EXPECT_EQ(made[1]["x"], 300);
  EXPECT_EQ(made[1]["y"], 200);
  // The slide takes 10 frames from the entry, so both should now rest on their battle places: the
  // touched copy in monster slot 0, the marker in slot 1.
  g.step(10);
  const GameState& s = global();
  auto* copy = g.first<obj_testoverworldenemy>();
  engine::Instance* marker = g.game().world().find(copy->copy[0]);
  ASSERT_NE(marker, nullptr);
  EXPECT_NEAR(marker->x, s.monstermakex[1], 1e-6);
  EXPECT_NEAR(marker->y, s.monstermakey[1], 1e-6);
  EXPECT_NEAR(copy->x, s.monstermakex[0], 1e-6);
  EXPECT_EQ(marker->image_xscale, 2);
}

TEST(BattleEntry, AnEnemyOfAnotherKindSlidesInFromTheRight) {
  FieldGame g;
  EXPECT_EQ(touchAndEnter(g, "room_field_puzzle1"), 1);  // encounter 6: a diamond and a heart
  const auto made = markersAtEntry(g);
  ASSERT_EQ(made.size(), 2u);
  // The marker starts 200 pixels to the right of its battle place and at the same height, so its
  // slide is purely horizontal.
  EXPECT_NEAR(made[1]["x"].get<double>(), global().monstermakex[1] + 200, 1e-6);
  EXPECT_NEAR(made[1]["y"].get<double>(), global().monstermakey[1], 1e-6);
}

TEST(BattleEntry, AnEncounterWithOneEnemySlidesOnlyTheCopy) {
  FieldGame g;
  EXPECT_EQ(touchAndEnter(g, "room_field1"), 0);
  EXPECT_EQ(markersAtEntry(g).size(), 1u) << "the leader's marker alone";
}

TEST(BattleEntry, AnErasersBattleRemovesEveryChaseEnemyOfTheRoom) {
  // The two rooms differ only in habit: with two enemies placed, the battle in the first leaves
  // none, while in the second only the touched one goes and one remains.
  for (const char* room : {"room_forest_area4", "room_dark1"}) {
    SCOPED_TRACE(room);
    FieldGame g;
    g.startMade(room, "inst obj_chaseenemy 300 200\ninst obj_chaseenemy 500 300\ninst obj_mainchara 60 100\n");
    // A touch does nothing while the player is held, so the hold is cleared before the event is
    // fired.
    global().interact = 0;
    g.first<obj_chaseenemy>()->eventUser(0);
    // The loop sits in a lambda called on the spot, so that the wait of at most 100 frames ends in
    // a single assertion.
    ASSERT_TRUE([&] {
      for (int f = 0; f < 100 && !g.game().world().exists<obj_battlecontroller>(); ++f) g.step();
      return g.game().world().exists<obj_battlecontroller>();
    }());
    g.step();
    EXPECT_EQ(g.game().world().count<obj_chaseenemy>(), std::string(room) == "room_forest_area4" ? 0 : 1);
  }
}

TEST(BattleEntry, ACopyStandingByItselfBobsAndItsTouchStartsTheBattleOfTheMoment) {
  FieldGame g;
  g.startMade("room_dark1", "inst obj_testoverworldenemy 400 100\ninst obj_mainchara 60 100\n");
  auto* copy = g.first<obj_testoverworldenemy>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->vspeed(), 12) << "downward first";
  g.step(14);
  // 14 steps at 12 pixels bring it from 100 to 268.
  EXPECT_NEAR(copy->y, 100 + 12 * 14, 1e-9);
  g.step();
  EXPECT_EQ(copy->vspeed(), -12) << "the first reversal on the 15th step";
  // The first leg lasts 15 steps and the next one 30, so the second reversal falls on step 45.
  g.step(30);
  EXPECT_EQ(copy->vspeed(), 12);
  global().interact = 1;
  g.step();
  EXPECT_EQ(copy->frozen, 1) << "it freezes while the player is held";
  EXPECT_EQ(copy->vspeed(), 0);
  global().interact = 0;
  // No chase enemy has chosen an encounter here, so the test sets one. The copy must leave the
  // number alone, which the last line checks.
  global().encounterno = 5;
  g.player()->x = copy->x;
  g.player()->y = copy->y;
  g.step();
  EXPECT_EQ(copy->con, 1) << "touched";
  EXPECT_EQ(global().interact, 1);
  for (int f = 0; f < 60 && !g.game().world().exists<obj_battlecontroller>(); ++f) g.step();
  ASSERT_TRUE(g.game().world().exists<obj_battlecontroller>());
  EXPECT_EQ(global().encounterno, 5);
}

TEST(BattleEntry, AStarterWithoutTheBattleSongLeavesTheAreaSongAlone) {
  FieldGame g;
  g.startMade("room_dark1", "inst obj_musicer_darkcliff 0 0\ninst obj_mainchara 60 100\n");
  GameState& s = global();
  s.flag[flags::kBattleSong] = 0;
  s.encounterno = 4;
  s.specialbattle = 0;
  s.interact = 1;
  // The entry takes hold as it is created: `interact` is already 2 before any step has run.
  g.game().world().create<obj_encounterbasic>(0, 0);
  EXPECT_EQ(s.interact, 2);
  g.step(30);
  ASSERT_TRUE(g.game().world().exists<obj_battlecontroller>());
  EXPECT_TRUE(snd_is_playing(s.currentsong[1]));
  // A fade or a pause would leave a later line about the area song, so every line must date from
  // frame 0.
  for (const Json& j : g.traced("sound", "creepylandscape.ogg"))
    EXPECT_EQ(j["frame"], 0) << "no fade, no pause after its start: " << j;
}

TEST(BattleEntry, TheEntryMakesAMarkerForEachFollowerWithZaredBracingHerself) {
  FieldGame g;
  g.startMade("room_dark1", "inst obj_mainchara 60 100\n");
  GameState& s = global();
  s.char_ = {1, 2, 3};
  // The followers are made before the entry, because the entry builds its markers from them at its
  // creation.
  scr_makecaterpillar(40, 100, 2, 0);
  scr_makecaterpillar(20, 100, 3, 1);
  s.flag[flags::kBattleSong] = 0;
  s.encounterno = 4;
  s.interact = 1;
  auto* entry = g.game().world().create<obj_encounterbasic>(0, 0);
  // The count covers the followers only. The leader's marker is `c[0]`, so the followers use
  // `c[1]` and `c[2]`.
  EXPECT_EQ(entry->count, 2);
  engine::Instance* zared = g.game().world().find(entry->c[1]);
  ASSERT_NE(zared, nullptr);
  EXPECT_EQ(g.game().sprites().info(zared->sprite_index).name, "spr_zaredr_wall");
  // Ten steps finish the slide, and the same marker then changes from its sliding sprite to its
  // battle pose.
  g.step(10);
  EXPECT_EQ(g.game().sprites().info(zared->sprite_index).name, "spr_zaredb_attack_unarmed") << "Zared has no weapon";
  engine::Instance* ziriru = g.game().world().find(entry->c[2]);
  EXPECT_EQ(g.game().sprites().info(ziriru->sprite_index).name, "spr_zirirub_battleintro");
  EXPECT_EQ(ziriru->speed(), 0) << "posed where it stands";
}

}  // namespace
}  // namespace korvanith

#pragma once
// The card castle played through as a player who spares everyone plays it:
// the prison (the split, Zared's part alone, the reunion), the elevator's
// first ride, the floors with Durer's two traps and his checkers, the King
// outlasted and carried off (the ending without a kill), the goodbyes that
// Zared asks for before the fountain, the sealing, and the light world's
// unused classroom. Played the killing way, every battle without a boss is
// fought down, and the King's roof ends the other way (the King put to
// sleep, the hat seen there), with no goodbyes asked for.
//
// On entry: room_cc_prison_cells just entered from the capture at the
// castle's front (`entrance` 0, `interact` 3), `plot` 150, Dava alone in
// the party (char 1, 0, 0), Zared still acting by herself in battle
// (charauto[2] 1, as a new game sets it), nothing of the castle done and
// nobody killed (flag 40 and 43 at 0), or, the killing way, the record
// of kills the earlier legs left.
// On exit: room_school_unusedroom after its return scene, `plot` 250,
// `interact` 0, the light world (`darkzone` 0), char 1, 2, 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_end.hpp"
#include "battle/battle_state.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "bosses/act_numbering.hpp"
#include "bosses/checkers/checkers_bosses.hpp"
#include "bosses/king/king_bosses.hpp"
#include "engine/core/real.hpp"
#include "engine/input/input.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/puzzles/blocks/obj_pushableblock.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/castle/durer/obj_durer_event.hpp"
#include "story/castle/elevator/obj_elevatorcontroller.hpp"
#include "story/castle/prison/obj_prisonevent.hpp"
#include "story/field/story_road.hpp"
#include "tests/game/content/route_walker.hpp"
#include "tests/game/story/playthrough/autopilot.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith::playthrough {

namespace castle_leg {

using story_test::kConfirm;
using story_test::kDown;
using story_test::kLeft;
using story_test::kRight;
using story_test::kUp;

constexpr double kDava = 1, kZared = 2, kZiriru = 3;
// The story after the King, as the rooms before the fountain raise it.
constexpr double kGoodbyesAsked = 241;      // Zared has asked for the goodbyes
constexpr double kZiriruToldGoodbye = 242;  // Ziriru on the roof
constexpr double kBackInTheLight = 250;     // the return scene is over
// The cell's lock, by the choice box's directions: spade, diamond, turn.
constexpr double kSpade = 0, kDiamond = 1, kTurn = 2;

inline void expectParty(const std::vector<double>& party, const char* where) {
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(global().char_[i], i < party.size() ? party[i] : 0) << where << ", slot " << i;
}

// The act that brings each regular enemy of the castle to mercy, by enemy
// type, as the menu lists it: the rangers are complimented, the heads of
// the zirers scolded with Zared.
inline double sparingActOf(double type) {
  constexpr double kRanger = 22, kHead = 23;
  constexpr double kCompliment = 2, kScold = 2, kFirstAct = 1;
  if (type == kRanger) return kCompliment;
  if (type == kHead) return kScold;
  return kFirstAct;
}

inline bool battleUp(story_test::StoryGame& g) {
  return g.game().world().exists<obj_battlecontroller>() || g.game().world().exists<obj_endbattle>();
}

// The slot of the first enemy still in the battle, and of the first that
// can be spared; -1 when none.
inline double firstEnemy(bool spareable) {
  for (std::size_t i = 0; i < 3; ++i)
    if (global().monster[i] == 1 && (!spareable || battle().mercymod[i] >= 100)) return static_cast<double>(i);
  return -1;
}

// One member's command, by the battle's boss: the checkers is bowed to until
// its crown falls, the King is outlasted; a regular enemy gets its act, and
// is spared once it can be.
inline void chooseFor(story_test::StoryGame& g, double member) {
  if (g.game().world().exists<obj_checkers_enemy>()) {
    constexpr int kBow = 2;
    if (member == 0)
      g.act(0, actingOfBossAct("obj_checkers_enemy", kBow) - 1);
    else
      g.defend();
    return;
  }
  if (g.game().world().exists<obj_king_boss>()) {
    g.defend();
    return;
  }
  if (const double s = firstEnemy(true); s >= 0) {
    g.spare(s);
    return;
  }
  const double s = firstEnemy(false);
  if (member == 0 && s >= 0)
    g.act(s, sparingActOf(global().monstertype[static_cast<std::size_t>(s)]));
  else
    g.defend();
}

// A battle won without a blow: every turn each member's command as above,
// the soul steered by the fixture's pilot, until the field is back. Played
// the killing way, a battle without a boss is fought down instead.
inline void winBySparing(story_test::StoryGame& g, playthrough::Way way = playthrough::Way::Spare) {
  ASSERT_TRUE(g.readUntil([&] { return g.game().world().exists<obj_battlecontroller>(); }, {}, 6000))
      << "no battle came in " << g.room();
  if (way == playthrough::Way::Kill && !bossInTheBattle(g)) {
    ASSERT_TRUE(Autopilot(g, playthrough::Way::Kill).win()) << "the battle was never won by fighting";
    ASSERT_TRUE(g.confirmTextsUntil([&] { return !battleUp(g); }, 8000)) << "the battle's end";
    return;
  }
  for (int turn = 0; turn < 40 && g.game().world().exists<obj_battlecontroller>(); ++turn) {
    ASSERT_TRUE(
        g.confirmTextsUntil([&] { return g.inMenus() || !g.game().world().exists<obj_battlecontroller>(); }, 8000))
        << "turn " << turn;
    for (int tries = 0; tries < 60 && g.game().world().exists<obj_battlecontroller>() &&
                        engine::req(global().myfight, myfight::kMenus);
         ++tries) {
      if (g.inMenus()) chooseFor(g, battle().charturn);
      g.step();
    }
  }
  ASSERT_TRUE(g.confirmTextsUntil([&] { return !battleUp(g); }, 8000)) << "the battle's end";
  if (way == playthrough::Way::Spare) {
    EXPECT_EQ(global().flag[flags::kKills], 0) << "nobody was killed";
  }
}

// While the walker walks, a battle that a chase enemy starts is fought
// through, with the walker's arrows let go first.
// A room's talk that stops the walk is read to its end the same way.
inline void fightOnTheWay(story_test::StoryGame& g, route_test::RouteWalker& walker, playthrough::Way way) {
  walker.eachFrame = [&g, way] {
    const bool battle = g.game().world().exists<obj_battlecontroller>();
    if (!battle && !g.anyBox()) return;
    for (int k : {kLeft, kRight, kUp, kDown}) g.game().input()->setKey(k, false);
    if (battle)
      winBySparing(g, way);
    else
      EXPECT_TRUE(g.readAll()) << "a talk on the way in " << g.room();
  };
}

// One room of the way: the next room and the points (of the player's feet)
// to pass on the way to its door.
struct Passage {
  std::string to;
  std::vector<route_test::Point> via;
};

// Through the doors that lead to each room in turn, by the walker.
inline void walkThrough(story_test::StoryGame& g, const std::vector<Passage>& ways,
                        playthrough::Way way = playthrough::Way::Spare) {
  route_test::RouteWalker walker(g.game());
  fightOnTheWay(g, walker, way);
  for (const Passage& w : ways) {
    ASSERT_EQ(walker.walkTo(w.to, w.via), "") << "to " << w.to;
    ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "on the way to " << w.to;
    g.releaseArrows();
  }
}

// Durer's trap room: the party walks into the hall, the trap springs and
// Durer sets out his block; Dava pushes it left from its right side until
// it rests on its tile, then leaves by the way he came.
inline void solveTheTrap(story_test::StoryGame& g, std::size_t solvedFlag) {
  constexpr double kRightOfThePen = 400;
  auto scene = [&] { return g.game().world().first<obj_durer_event>(); };
  ASSERT_TRUE(g.walkTo(110, g.player()->y));
  ASSERT_TRUE(g.walkTo(110, 100, false));
  g.walkTo(600, 100, true, 200);  // the trap springs on the way, and holds Dava
  g.releaseArrows();
  ASSERT_TRUE(g.readUntil([&] { return scene() && scene()->con == 25 && global().interact == 0; }, {}, 6000))
      << "the trap and Durer's block";
  for (int push = 0; push < 4 && global().flag[solvedFlag] == 0; ++push) {
    const auto* block = g.game().world().find<obj_pushableblock>(scene()->block);
    ASSERT_NE(block, nullptr);
    // The player's walking mask is 30 x 24 from (x + 4, y + 52): beside the
    // block on its right, come down into its row right of the pen's top
    // wall, then along the row.
    const double rowY = block->y - 44;
    if (std::abs(g.player()->y - rowY) > 4) {
      ASSERT_TRUE(g.walkTo(kRightOfThePen, 100));
      ASSERT_TRUE(g.walkTo(kRightOfThePen, rowY, false));
    }
    ASSERT_TRUE(g.walkTo(block->x + 38, rowY));
    g.tap(kLeft);
    g.tap(kConfirm);
    ASSERT_TRUE(g.readUntil([&] { return global().interact == 0 && !g.anyBox(); }, {}, 3000));
  }
  ASSERT_TRUE(
      g.readUntil([&] { return global().flag[solvedFlag] == 1 && global().interact == 0 && !g.anyBox(); }, {}, 3000))
      << "the block on its tile";
  ASSERT_TRUE(g.walkTo(kRightOfThePen, g.player()->y));
  ASSERT_TRUE(g.walkTo(kRightOfThePen, 100, false));
  ASSERT_TRUE(g.walkTo(110, 100));
}

// Walks up to the one character of the room that turns to the player,
// stands on its right and talks to it; the talk is read to its end.
inline void talkFromTheRight(story_test::StoryGame& g, const char* who) {
  const obj_npc_facing* npc = g.game().world().first<obj_npc_facing>();
  ASSERT_NE(npc, nullptr) << who;
  ASSERT_TRUE(g.walkTo(npc->x + 60, npc->y)) << who;
  g.step(10);
  g.tap(kLeft);
  g.tap(kConfirm);
  ASSERT_TRUE(g.anyBox()) << who << " says nothing";
  ASSERT_TRUE(g.readAll()) << who;
  ASSERT_TRUE(g.stepUntil([] { return global().interact == 0; }, 120)) << who;
}

// The cells: the arrival, three readings of the bed (its rest declined),
// the talk with Ziriru, the lock answered spade, diamond, turn, spade, and
// the split, which takes Zared alone into the hall.
inline void playTheCells(story_test::StoryGame& g) {
  auto cells = [&] { return g.game().world().first<obj_prisonevent>(); };
  ASSERT_TRUE(g.readUntil([&] { return cells() && cells()->con == 10 && !g.anyBox(); })) << "the arrival";
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(g.walkTo(890, 100));
    g.step(10);
    g.tap(kUp);
    g.tap(kConfirm);
    ASSERT_TRUE(g.readAll({1}));
  }
  const obj_npc_facing* ziriru = g.game().world().first<obj_npc_facing>();
  ASSERT_NE(ziriru, nullptr);
  ASSERT_TRUE(g.walkTo(ziriru->x + 60, ziriru->y));
  g.step(10);
  g.tap(kLeft);
  g.tap(kConfirm);
  ASSERT_TRUE(
      g.readUntil([&] { return g.room() == "room_cc_prisondadodi"; }, {kSpade, kDiamond, kTurn, kSpade, 0}, 12000));
}

// The ending without a kill: the King carried off, Ziriru staying on the
// roof; Zared will not go up to the fountain before the goodbyes: up the
// steps she asks whether the two stay friends and sends Dava back; then
// Ziriru on the roof and Dadodi in the throne room are told goodbye, and on
// the roof once more Ziriru shows his hat.
inline void carriedOffAndTheGoodbyes(story_test::StoryGame& g) {
  constexpr double kBetweenTheStands = 270;  // the roof's free line, in the player's y
  ASSERT_TRUE(g.readUntil([&] { return g.room() == "room_cc_prefountain"; }, {}, 20000)) << "the King's roof";
  EXPECT_EQ(global().plot, story::kKingSequenceOver);
  expectParty({kDava, kZared}, "Ziriru stays behind");
  EXPECT_EQ(global().flag[flags::kHatSceneShown], 0);
  ASSERT_TRUE(g.holdUntil(
      kUp, [&] { return g.anyBox(); }, 600))
      << "Zared's question up the steps";
  ASSERT_TRUE(g.readAll({0}));
  EXPECT_TRUE(g.shown("scr_text_445_6"));
  EXPECT_TRUE(g.shown("scr_text_446_1")) << "her answer sends Dava to say his goodbyes";
  EXPECT_EQ(global().plot, kGoodbyesAsked);
  ASSERT_NO_FATAL_FAILURE(walkThrough(g, {{"room_cc_kingbattle", {}}}));
  ASSERT_NO_FATAL_FAILURE(talkFromTheRight(g, "Ziriru on the roof"));
  EXPECT_EQ(global().plot, kZiriruToldGoodbye);
  ASSERT_NO_FATAL_FAILURE(walkThrough(g, {{"room_cc_preroof", {}}, {"room_cc_throneroom", {}}}));
  ASSERT_NO_FATAL_FAILURE(talkFromTheRight(g, "Dadodi in the throne room"));
  EXPECT_EQ(global().plot, story::kHatSceneDue);
  ASSERT_NO_FATAL_FAILURE(walkThrough(g, {{"room_cc_preroof", {}}, {"room_cc_kingbattle", {}}}));
  // Between the stands of the back and of the front, to the right part of
  // the roof, where the hat scene takes Dava on the way.
  ASSERT_TRUE(g.walkTo(g.player()->x, kBetweenTheStands, false));
  g.walkTo(2100, kBetweenTheStands, true, 900);
  g.releaseArrows();
  ASSERT_TRUE(g.readUntil([&] { return g.room() == "room_cc_prefountain"; }, {}, 12000)) << "the hat scene";
  EXPECT_EQ(global().plot, story::kHatSceneSeen);
  expectParty({kDava, kZared}, "after the hat scene");
}

// The ending after a kill: the King put to sleep and knocked away, Dadodi's
// farewell and Ziriru's hat on the roof itself; the two go straight on, and
// only the way back is refused before the fountain.
inline void theEndingAfterAKill(story_test::StoryGame& g) {
  ASSERT_TRUE(g.readUntil([&] { return g.room() == "room_cc_prefountain"; }, {}, 20000)) << "the King's roof";
  EXPECT_TRUE(g.shown("obj_kingcutscene_194_0")) << "the King falls asleep";
  EXPECT_TRUE(g.shown("obj_kingcutscene_286_0")) << "the hat's lines";
  EXPECT_EQ(global().plot, story::kKingSequenceOver);
  EXPECT_EQ(global().flag[flags::kHatSceneShown], 1);
  expectParty({kDava, kZared}, "Ziriru stays behind");
  ASSERT_TRUE(g.readUntil([] { return global().interact == 0; }, {}, 3000));
  // Only the way back is refused now: Zared turns Dava at the left edge.
  ASSERT_TRUE(g.holdUntil(
      kLeft, [&] { return g.anyBox(); }, 600))
      << "no word at the left edge";
  ASSERT_TRUE(g.readUntil([] { return global().interact == 0; }, {}, 600)) << "held after the word";
  EXPECT_TRUE(g.shown("obj_event_room_fountain_refused_0"));
  EXPECT_EQ(g.room(), "room_cc_prefountain");
}

}  // namespace castle_leg

inline void castleLeg(story_test::StoryGame& g, Way way = Way::Spare) {
  using namespace castle_leg;
  ASSERT_EQ(g.room(), "room_cc_prison_cells");
  ASSERT_EQ(global().charauto[static_cast<std::size_t>(kZared)], 1) << "Zared acts by herself until the reunion";
  const std::size_t plotsBefore = g.plots().size();
  const double plotOnEntry = global().plot;
  // The prison: the split, Zared's part alone, the reunion.
  ASSERT_NO_FATAL_FAILURE(playTheCells(g));
  EXPECT_EQ(global().plot, story::kPartySplit);
  expectParty({kZared}, "Zared alone after the split");
  ASSERT_TRUE(g.readUntil([&] { return g.room() == "room_cc_prison_cells"; }, {0}, 30000)) << "Zared's part alone";
  EXPECT_EQ(global().plot, story::kZaredAlone);
  expectParty({kZared}, "Zared back at the cells");
  ASSERT_TRUE(g.readUntil([&] { return g.room() == "room_cc_prisondadodi"; }, {}, 6000)) << "the reunion";
  EXPECT_EQ(global().plot, story::kReunited);
  expectParty({kDava, kZared, kZiriru}, "the three together again");
  ASSERT_TRUE(g.readUntil([] { return global().interact == 0; }, {}, 600));
  // Out of the prison by its elevator, whose first ride carries the three up.
  ASSERT_NO_FATAL_FAILURE(walkThrough(
      g, {{"room_cc_prison2", {}}, {"room_cc_prison_to_elevator", {}}, {"room_cc_prisonelevator", {}}}, way));
  // The cab waits for Dava to step off his spot before Zared calls out.
  auto cab = [&] { return g.game().world().first<obj_elevatorcontroller>(); };
  ASSERT_TRUE(g.readUntil([&] { return cab() && cab()->con >= 40 && global().interact == 0; }, {}, 6000))
      << "the first ride";
  g.holdUntil(
      kLeft, [&] { return cab()->con > 40; }, 30);
  ASSERT_TRUE(
      g.readUntil([] { return global().plot == story::kFirstElevatorRide && global().interact == 0; }, {}, 6000))
      << "Zared's walk out of the cab";
  expectParty({kDava, kZared, kZiriru}, "after the first ride");
  // The floors: the first, the second and Durer's first trap, back through
  // the gate it opened; the third and his second trap; the fourth through
  // its gate, and on up to the sixth.
  ASSERT_NO_FATAL_FAILURE(walkThrough(g, {{"room_cc_1f", {}}, {"room_cc_2f", {}}, {"room_cc_durer1", {}}}, way));
  ASSERT_NO_FATAL_FAILURE(solveTheTrap(g, flags::kFirstTrapSolved));
  ASSERT_NO_FATAL_FAILURE(walkThrough(
      g, {{"room_cc_2f", {}}, {"room_cc_razara", {{840, 400}, {840, 200}}}, {"room_cc_3f", {}}, {"room_cc_durer2", {}}},
      way));
  ASSERT_NO_FATAL_FAILURE(solveTheTrap(g, flags::kSecondTrapSolved));
  ASSERT_NO_FATAL_FAILURE(walkThrough(g,
                                      {{"room_cc_3f", {}},
                                       {"room_cc_4f", {}},
                                       {"room_cc_zirer", {{78, 860}, {720, 860}, {720, 990}}},
                                       {"room_cc_vadudu", {}},
                                       {"room_cc_5f", {}},
                                       {"room_cc_6f", {}}},
                                      way));
  EXPECT_EQ(global().flag[flags::kFifthFloorReached], 1);
  expectParty({kDava, kZared, kZiriru}, "on the sixth floor");

  // Durer's checkers, bowed to until its crown falls.
  g.walkTo(900, g.player()->y, true, 300);  // the scene takes Dava on the way
  g.releaseArrows();
  ASSERT_NO_FATAL_FAILURE(winBySparing(g, way));
  ASSERT_TRUE(g.readUntil([] { return global().plot == story::kCheckersFought && global().interact == 0; }, {}, 6000))
      << "Durer's farewell";
  expectParty({kDava, kZared, kZiriru}, "after the checkers");
  ASSERT_NO_FATAL_FAILURE(walkThrough(
      g, {{"room_cc_dadodi", {}}, {"room_cc_throneroom", {}}, {"room_cc_preroof", {}}, {"room_cc_kingbattle", {}}},
      way));

  // The King, outlasted; how the story goes on from his roof is the
  // party's record's.
  ASSERT_NO_FATAL_FAILURE(winBySparing(g, way));
  EXPECT_EQ(global().flag[flags::kKingLeft], 1) << "he left by himself";
  if (way == playthrough::Way::Spare)
    ASSERT_NO_FATAL_FAILURE(carriedOffAndTheGoodbyes(g));
  else
    ASSERT_NO_FATAL_FAILURE(theEndingAfterAKill(g));

  // Up to the fountain, which the two seal; the light world.
  ASSERT_NO_FATAL_FAILURE(walkThrough(g, {{"room_cc_fountain", {}}}));
  route_test::RouteWalker walker(g.game());
  ASSERT_EQ(walker.rideTo("room_school_unusedroom"), "") << "the sealing";
  EXPECT_EQ(global().darkzone, 0);
  ASSERT_TRUE(g.readUntil([] { return global().plot == kBackInTheLight && global().interact == 0; }, {}, 6000))
      << "the return scene";
  expectParty({kDava, kZared}, "back in the light world");

  // Every checkpoint, once and in the story's order (the trace may note the
  // value of the entry on the leg's first frame).
  std::vector<double> passed;
  const std::vector<double> all = g.plots();
  for (std::size_t i = plotsBefore; i < all.size(); ++i)
    if (!(passed.empty() && all[i] == plotOnEntry) && (passed.empty() || passed.back() != all[i]))
      passed.push_back(all[i]);
  std::vector<double> expected = {story::kPartySplit,        story::kZaredAlone,     story::kReunited,
                                  story::kFirstElevatorRide, story::kCheckersFought, story::kKingRevealed,
                                  story::kKingSequenceOver};
  if (way == Way::Spare)
    expected.insert(expected.end(), {kGoodbyesAsked, kZiriruToldGoodbye, story::kHatSceneDue, story::kHatSceneSeen});
  expected.push_back(kBackInTheLight);
  EXPECT_EQ(passed, expected);
  if (way == Way::Kill) {
    EXPECT_TRUE(global().flag[flags::kKills] > 0 || global().flag[flags::kAutoKills] >= 2) << "the record of kills";
    return;
  }
  EXPECT_EQ(global().flag[flags::kKills], 0);
  EXPECT_EQ(global().flag[flags::kAutoKills], 0);
}

}  // namespace korvanith::playthrough

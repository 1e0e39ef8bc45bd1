#pragma once
// The field's road from the maze to the checkers, played as a player plays
// it: Dadodi's zirers in the maze, Zared's return, the second tile puzzle and
// Ziriru's word at the open door, the small checkers crowned, the puzzle
// piece's lecture and its haggle refused down to nothing, Zared seizing
// Dadodi and the puzzlets spared, the box puzzle, the bucket and the pair's
// name, the checker rooms and the checkers won by bows. Played the killing
// way, every battle but the checkers' is fought down instead.
//
// On entry: room_field_maze at `plot` 35, Dava with Ziriru (char[1] 3), no
// field scene of the way played yet. On leaving: room_field_forest at `plot`
// 60, Dava and Ziriru (Zared gone home for now), the player free.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_state.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "bosses/act_numbering.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/hazards/checkers/checker_floor.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "tests/game/content/route_walker.hpp"
#include "tests/game/story/playthrough/autopilot.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith::playthrough {

namespace field_leg {

using story_test::StoryGame;

constexpr double kDava = 1, kZared = 2, kZiriru = 3;
constexpr double kFeetX = 19, kFeetY = 64;  // from the player's corner to the middle of the feet that walk

inline bool battling(StoryGame& g) { return g.game().world().exists<obj_battlecontroller>(); }
inline bool playerFree(StoryGame&) { return engine::req(global().interact, 0); }

// The slots of the enemies still standing, in order.
inline std::vector<double> standing() {
  std::vector<double> out;
  for (std::size_t i = 0; i < 3; ++i)
    if (!engine::req(global().monster[i], 0)) out.push_back(static_cast<double>(i));
  return out;
}

// Wins the running battle as a player who spares everyone: the leader uses
// act `act` (its place in the list) first on the enemy of slot `target`
// (when one is given), then on each enemy standing that cannot be spared
// yet, and spares once all can be; the others spare an enemy that can be,
// or defend; until the battle is over and the field is back. While the
// automatic Zared would strike, the leader first gives the act that makes
// her miss.
inline void spareTheBattle(StoryGame& g, double act, double target = -1) {
  ASSERT_TRUE(g.stepUntil([&] { return g.inMenus(); }, 900)) << "the battle's menus never opened";
  bool first = true;
  for (int command = 0; command < 60; ++command) {
    ASSERT_TRUE(g.confirmTextsUntil([&] { return g.inMenus() || !battling(g); }, 6000)) << "a turn never ended";
    if (!battling(g)) break;
    std::vector<double> unready, ready;
    for (double slot : standing()) {
      const auto s = static_cast<std::size_t>(slot);
      (battle().mercymod[s] >= battle().mercymax[s] ? ready : unready).push_back(slot);
    }
    const auto member = static_cast<std::size_t>(battle().charturn);
    const double miss =
        member == 0 && !standing().empty() ? zaredMissAct(static_cast<std::size_t>(standing().front())) : -1;
    if (miss >= 0) {
      g.act(standing().front(), miss);
    } else if (member == 0 && first && target >= 0) {
      g.act(target, act);
    } else if (member == 0 && !unready.empty()) {
      g.act(unready.front(), act);
    } else if (!ready.empty()) {
      g.spare(ready[member % ready.size()]);
    } else {
      g.defend();
    }
    if (member == 0 && miss < 0) first = false;
  }
  ASSERT_FALSE(battling(g)) << "the battle was never won";
  ASSERT_TRUE(g.stepUntil([&] { return playerFree(g); }, 300)) << "the field never gave the player back";
}

// Wins the running battle the given way: by sparing as above, or by
// fighting every enemy down (a boss's battle is still played its own way).
inline void winTheFieldBattle(StoryGame& g, Way way, double act, double target = -1) {
  if (way == Way::Spare || bossInTheBattle(g)) return spareTheBattle(g, act, target);
  ASSERT_TRUE(Autopilot(g, Way::Kill).win()) << "the battle was never won by fighting";
  ASSERT_TRUE(g.stepUntil([&] { return playerFree(g); }, 300)) << "the field never gave the player back";
}

// Walks the middle of the player's feet to (x, y): across first, or, when
// that is blocked, along first.
inline bool feetTo(StoryGame& g, double x, double y, int maxFrames = 600) {
  return g.walkTo(x - kFeetX, y - kFeetY, true, maxFrames) || g.walkTo(x - kFeetX, y - kFeetY, false, maxFrames);
}

inline void expectParty(double second, double third) {
  EXPECT_EQ(global().char_[0], kDava);
  EXPECT_EQ(global().char_[1], second);
  EXPECT_EQ(global().char_[2], third);
}

// Out of the room through its door to `room`, passing `via` (of the feet);
// what went wrong, with whether a battle or a text held the player.
inline std::string through(route_test::RouteWalker& w, const std::string& room,
                           const std::vector<route_test::Point>& via = {}) {
  std::string why = w.walkTo(room, via);
  if (!why.empty())
    why += "; interact " + std::to_string(global().interact) +
           (w.game().world().exists<obj_battlecontroller>() ? ", in a battle" : "");
  return why;
}

// Walks the player east along the lane it stands in until its x reaches
// `toX`, as a player crosses a checker floor: it looks a few frames ahead
// and steps on when no tile will be lit where it would be, else waits, else
// steps back.
inline bool crossCheckerFloor(StoryGame& g, double toX) {
  constexpr double kLitFrom = 10, kDarkFrom = 20;  // a tile's counter while it is lit
  constexpr double kWalk = 4;                      // the dark world's walking pace, px a frame
  constexpr int kAhead = 12;                       // frames judged ahead; a moved tile lights later
  engine::Game& game = g.game();
  for (int f = 0; f < 3000; ++f) {
    obj_mainchara* p = g.player();
    if (!p) return false;
    if (p->x >= toX) {
      g.releaseArrows();
      return true;
    }
    const engine::Rect me = game.collision().bounds(*p);
    // Whether moving `pace` px a frame runs into a lit tile in the frames ahead.
    auto meets = [&](double pace) {
      bool hit = false;
      game.world().with<obj_ob_checkertile>([&](obj_ob_checkertile& t) {
        const engine::Rect b = game.collision().bounds(t);
        for (int k = 0; k <= kAhead && !hit; ++k) {
          const double timer = t.timer + k;
          if (timer < kLitFrom || timer >= kDarkFrom) continue;
          const double dx = pace * (k + 1);
          hit = b.left < me.right + dx && me.left + dx < b.right && b.top < me.bottom && me.top < b.bottom;
        }
      });
      return hit;
    };
    const bool on = !meets(kWalk), wait = !meets(0), back = !meets(-kWalk);
    const bool right = on || (!wait && !back);
    g.setKey(story_test::kRight, right);
    g.setKey(story_test::kLeft, !right && !wait);
    g.step();
  }
  g.releaseArrows();
  return false;
}

// Across a checker room: into its lane at row `laneY` (of the feet), over
// the floor and on through its east door to `next`.
inline void checkerRoom(StoryGame& g, route_test::RouteWalker& w, const std::string& next, double laneY,
                        double laneEnd) {
  ASSERT_TRUE(feetTo(g, 400, laneY)) << "the lane of " << g.room();
  ASSERT_TRUE(crossCheckerFloor(g, laneEnd)) << "the checker floor of " << g.room() << " was never crossed";
  ASSERT_EQ(through(w, next), "");
}

// The maze's lanes to Dadodi, his zirers cheered and spared, on north to
// Zared's room and her return.
inline void mazeAndZared(StoryGame& g, route_test::RouteWalker& w, Way way) {
  constexpr double kCheerEveryone = 2;
  ASSERT_EQ(g.room(), "room_field_maze");
  ASSERT_TRUE(g.walkTo(60, 900, false));
  ASSERT_TRUE(g.walkTo(1150, 900));
  ASSERT_TRUE(g.walkTo(1150, 340, false));
  ASSERT_TRUE(g.walkTo(1320, 340));
  ASSERT_TRUE(g.holdUntil(
      story_test::kDown, [] { return engine::req(global().interact, 1); }, 400));
  ASSERT_TRUE(g.readUntil([&] { return battling(g); }));
  EXPECT_EQ(global().plot, 36);
  ASSERT_NO_FATAL_FAILURE(winTheFieldBattle(g, way, kCheerEveryone));
  ASSERT_EQ(through(w, "room_field_getzared", {{1320, 400}, {1720, 400}}), "");
  ASSERT_TRUE(g.walkTo(g.player()->x, 500, false));
  ASSERT_TRUE(g.holdUntil(
      story_test::kRight, [] { return engine::req(global().interact, 1); }, 400));
  ASSERT_TRUE(g.readUntil([] { return global().plot >= 37; }, {}, 4000));
  EXPECT_EQ(global().plot, 37);
  expectParty(kZiriru, kZared);
  ASSERT_TRUE(g.stepUntil([&] { return playerFree(g); }, 200));
}

// Back through the maze to the second tile puzzle, solved by the party's
// feet: the hourglass, tile 3, tiles 1 and 2, then 2, 3 and 4 from the
// corner where they meet.
inline void secondTilePuzzle(StoryGame& g, route_test::RouteWalker& w) {
  ASSERT_EQ(through(w, "room_field_maze"), "");
  // Round the hedges of the maze: west above the east one, down past its
  // save point, under the west one and up its lane to the door.
  ASSERT_EQ(through(w, "room_field_puzzle2", {{1720, 400}, {1040, 400}, {1040, 1000}, {300, 1000}, {300, 400}}), "");
  ASSERT_TRUE(feetTo(g, 500, 370));
  g.tap(story_test::kUp);
  g.tap(story_test::kConfirm);
  g.step();
  ASSERT_TRUE(feetTo(g, 660, 440));
  ASSERT_TRUE(feetTo(g, 660, 470));
  g.step(12);
  ASSERT_TRUE(feetTo(g, 680, 430));
  ASSERT_TRUE(g.stepUntil([] { return global().plot >= 38; }, 200)) << "the tiles never counted";
  ASSERT_TRUE(g.readUntil([&] { return !g.anyBox() && playerFree(g); }, {}, 2000));
}

// To Zared's room again, where Ziriru speaks of the open door, and the small
// checkers crowned with Ziriru, so that Zared's blow misses it.
inline void doorRemarkAndSmallCheckers(StoryGame& g, route_test::RouteWalker& w, Way way) {
  constexpr double kCrownWithZiriru = 2;
  ASSERT_EQ(through(w, "room_field_maze"), "");
  ASSERT_EQ(through(w, "room_field_getzared", {{300, 400}, {300, 1000}, {1040, 1000}, {1040, 400}, {1720, 400}}), "");
  ASSERT_TRUE(g.readUntil([] { return global().plot >= 39; }, {}, 2000)) << "no remark at the open door";
  ASSERT_TRUE(g.stepUntil([&] { return playerFree(g); }, 100));
  ASSERT_TRUE(g.walkTo(250, 300, false));
  ASSERT_TRUE(g.stepUntil([&] { return battling(g); }, 300)) << "the small checkers never came";
  EXPECT_EQ(global().plot, 40);
  ASSERT_NO_FATAL_FAILURE(winTheFieldBattle(g, way, kCrownWithZiriru, 0));
  if (way == Way::Spare) {
    EXPECT_EQ(global().flag[flags::kSmallCheckersEnding], 2) << "crowned, and so missed by Zared's blow";
  }
}

// In the meadow, from its west door: up towards the hedge's gap, where
// Ziriru and Zared talk puzzles over (unless Dava or Ziriru struck the small
// checkers down, which leaves them nothing to say), then the piece's price
// refused three times, so that it takes its wall away and walks off;
// through the gap.
inline void pastThePuzzlePiece(StoryGame& g) {
  constexpr double kRefuse = 1, kStruckByTheOthers = 3;
  ASSERT_TRUE(g.walkTo(200, g.player()->y));
  if (engine::req(global().flag[flags::kSmallCheckersEnding], kStruckByTheOthers)) {
    ASSERT_TRUE(g.walkTo(200, 170, false));
    EXPECT_FALSE(g.anyBox()) << "a lecture, though the small checkers were struck";
  } else {
    ASSERT_TRUE(g.holdUntil(
        story_test::kUp, [] { return engine::req(global().interact, 1); }, 200))
        << "no lecture on the way to the gap";
    ASSERT_TRUE(g.readUntil([] { return global().plot >= 42; }, {}, 3000));
    ASSERT_TRUE(g.stepUntil([&] { return playerFree(g); }, 100));
  }
  ASSERT_TRUE(g.walkTo(230, 170, false));
  g.tap(story_test::kRight);
  g.tap(story_test::kConfirm);
  ASSERT_TRUE(g.anyBox()) << "the puzzle piece does not talk";
  ASSERT_TRUE(g.readUntil([] { return engine::req(global().flag[flags::kPuzzleMasterPaid], 1); },
                          {kRefuse, kRefuse, kRefuse}, 3000));
  ASSERT_TRUE(g.stepUntil([&] { return playerFree(g); }, 100));
  ASSERT_TRUE(g.walkTo(400, 170));
}

// Through the north door and the puzzle room to the meadow, and past the
// puzzle piece in its hedge.
inline void puzzlePiece(StoryGame& g, route_test::RouteWalker& w) {
  ASSERT_EQ(through(w, "room_field3"), "");
  ASSERT_EQ(through(w, "room_field_shop1"), "");
  ASSERT_EQ(through(w, "room_field_puzzletutorial"), "");
  ASSERT_EQ(through(w, "room_field4"), "");
  ASSERT_NO_FATAL_FAILURE(pastThePuzzlePiece(g));
}

// Over the line where Dadodi waits: Zared seizes him, and his puzzlets are
// stretched and spared.
inline void dadodiSeized(StoryGame& g, Way way) {
  constexpr double kStretch = 1;
  ASSERT_TRUE(g.walkTo(g.player()->x, 360, false));
  ASSERT_TRUE(g.holdUntil(
      story_test::kRight, [] { return engine::req(global().interact, 1); }, 400));
  ASSERT_TRUE(g.readUntil([&] { return battling(g); }, {}, 8000));
  EXPECT_EQ(global().plot, 45);
  ASSERT_NO_FATAL_FAILURE(winTheFieldBattle(g, way, kStretch));
}

// The meadow's own zirer and its two diamonds meet the party on its way
// east: the zirer is cheered, which calms them all, and all are spared.
inline void meadowChase(StoryGame& g, Way way) {
  constexpr double kCheerEveryone = 2, kZirerSlot = 1;
  (void)g.walkTo(1200, g.player()->y, true, 300);  // cut short by the meeting
  ASSERT_TRUE(g.stepUntil([&] { return battling(g); }, 300)) << "the meadow's zirer never came";
  ASSERT_NO_FATAL_FAILURE(winTheFieldBattle(g, way, kCheerEveryone, kZirerSlot));
}

// The redoze that rise in the room between the checker floors: each lulled
// to sleep with a doze, and all spared.
inline void redozeAmbush(StoryGame& g, Way way) {
  constexpr double kDoze = 1;
  (void)g.walkTo(1200, g.player()->y, true, 400);  // cut short by the ambush
  ASSERT_TRUE(g.stepUntil([&] { return battling(g); }, 300)) << "the redoze never rose";
  ASSERT_NO_FATAL_FAILURE(winTheFieldBattle(g, way, kDoze));
}

// The box puzzle: the walk in and the talk, then the left block pushed up
// twice onto its tile and the right one right twice onto the other.
inline void boxPuzzle(StoryGame& g, route_test::RouteWalker& w) {
  ASSERT_EQ(through(w, "room_field_boxpuzzle"), "");
  ASSERT_TRUE(g.readUntil(
      [] { return engine::req(global().flag[flags::kBoxPuzzleBegun], 1) && engine::req(global().interact, 0); }, {},
      3000));
  auto push = [&](int arrow) {
    g.tap(arrow == story_test::kUp ? story_test::kDown : story_test::kUp);
    g.tap(arrow);
    g.step(2);
    g.tap(story_test::kConfirm);
    g.step(12);
    ASSERT_TRUE(g.readUntil([] { return engine::req(global().interact, 0); }, {}, 2000));
  };
  for (double tileRow : {480.0, 440.0}) {
    ASSERT_TRUE(feetTo(g, 540, 600));
    ASSERT_TRUE(feetTo(g, 540, tileRow + 50));
    ASSERT_NO_FATAL_FAILURE(push(story_test::kUp));
  }
  ASSERT_TRUE(feetTo(g, 680, 600));
  ASSERT_TRUE(feetTo(g, 680, 500));
  ASSERT_NO_FATAL_FAILURE(push(story_test::kRight));
  ASSERT_TRUE(feetTo(g, 720, 500));
  g.tap(story_test::kRight);
  g.tap(story_test::kConfirm);
  ASSERT_TRUE(g.readUntil([] { return global().plot >= 50; }, {}, 3000)) << "the gate never opened";
  ASSERT_TRUE(g.stepUntil([&] { return playerFree(g); }, 100));
}

// Up through the gate and along the checker rooms' narrow lanes to the
// dark room where Dadodi waits with his bucket; the first name for the pair.
inline void bucket(StoryGame& g, route_test::RouteWalker& w, Way way) {
  constexpr double kFirstName = 0;
  ASSERT_EQ(through(w, "room_field_checkers1", {{640, 300}}), "");
  expectParty(kZiriru, kZared);
  ASSERT_NO_FATAL_FAILURE(checkerRoom(g, w, "room_field_checkers4", 300, 1500));
  ASSERT_NO_FATAL_FAILURE(checkerRoom(g, w, "room_field_checkers5", 300, 1500));
  ASSERT_NO_FATAL_FAILURE(redozeAmbush(g, way));
  ASSERT_EQ(through(w, "room_field_checkers6"), "");
  ASSERT_NO_FATAL_FAILURE(checkerRoom(g, w, "room_field_checkers3", 290, 1500));
  ASSERT_TRUE(g.readUntil([] { return global().plot >= 55; }, {kFirstName}, 8000));
  EXPECT_EQ(global().flag[flags::kPairName], 1);
  ASSERT_TRUE(g.stepUntil([&] { return playerFree(g); }, 100));
}

// On to the checkers: Dadodi's crown on the small checker, the fight won by
// six bows, and Zared gone home as Dava and Ziriru walk on.
inline void checkers(StoryGame& g, route_test::RouteWalker& w) {
  ASSERT_EQ(through(w, "room_field_checkers7"), "");
  ASSERT_EQ(through(w, "room_field_checkersboss"), "");
  ASSERT_TRUE(g.confirmTextsUntil([&] { return battling(g); }, 3000)) << "the checkers never fought";
  const double bow = actingOfBossAct("obj_checkers_enemy", 2) - 1;
  for (int turn = 0; turn < 12; ++turn) {
    ASSERT_TRUE(g.confirmTextsUntil([&] { return g.inMenus() || !battling(g); }, 4000));
    if (!battling(g)) break;
    g.act(0, bow);
    for (int tries = 0; tries < 40 && engine::req(global().myfight, myfight::kMenus); ++tries) {
      g.step();
      if (g.inMenus() && battle().charturn > 0 && battle().charturn < 3) g.defend();
    }
  }
  ASSERT_FALSE(battling(g)) << "six bows did not win the fight";
  ASSERT_TRUE(g.confirmTextsUntil([&] { return g.room() != "room_field_checkersboss"; }, 8000));
  ASSERT_EQ(g.room(), "room_field_forest");
  EXPECT_EQ(global().plot, 60);
  expectParty(kZiriru, 0);
  ASSERT_TRUE(g.stepUntil([&] { return playerFree(g); }, 200));
}

}  // namespace field_leg

// The leg the given way: sparing everyone, or fighting every battle that
// fighting can win.
inline void fieldLeg(story_test::StoryGame& g, Way way = Way::Spare) {
  using namespace field_leg;
  route_test::RouteWalker w(g.game());
  ASSERT_NO_FATAL_FAILURE(mazeAndZared(g, w, way));
  ASSERT_NO_FATAL_FAILURE(secondTilePuzzle(g, w));
  ASSERT_NO_FATAL_FAILURE(doorRemarkAndSmallCheckers(g, w, way));
  ASSERT_NO_FATAL_FAILURE(puzzlePiece(g, w));
  ASSERT_NO_FATAL_FAILURE(dadodiSeized(g, way));
  ASSERT_NO_FATAL_FAILURE(meadowChase(g, way));
  ASSERT_NO_FATAL_FAILURE(boxPuzzle(g, w));
  ASSERT_NO_FATAL_FAILURE(bucket(g, w, way));
  ASSERT_NO_FATAL_FAILURE(checkers(g, w));
  if (way == Way::Kill) {
    EXPECT_GT(global().flag[flags::kKills] + global().flag[flags::kAutoKills], 0) << "the field's enemies killed";
    return;
  }
  // Nobody was killed, not even by Zared's own blows.
  EXPECT_EQ(global().flag[flags::kKills], 0);
  EXPECT_EQ(global().flag[flags::kAutoKills], 0);
}

}  // namespace korvanith::playthrough

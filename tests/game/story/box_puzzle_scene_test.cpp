// The box puzzle room's scene: the walk in and the talk, the blocks pushed
// onto their tiles with the remarks on the way, the gate opening and the two
// leaving through it with `plot` 50 and the temporary save; Zared's word at
// the left edge.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/real.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/puzzles/blocks/obj_pushableblock.hpp"
#include "story/field/boxpuzzle/obj_boxpuzzle_event.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using namespace story_test;

constexpr const char* kScene = "obj_boxpuzzle_event";
constexpr double kFeet = 64;  // from the player's top to the feet that walk

struct BoxRoom : StoryGame {
  explicit BoxRoom(double plot = 45) : StoryGame("room_field_boxpuzzle") {
    global().plot = plot;
    global().char_[1] = 3;
    global().char_[2] = 2;
    start();
    step(2);
  }
  obj_boxpuzzle_event* scene() { return game().world().first<obj_boxpuzzle_event>(); }
  bool feetTo(double x, double y) { return walkTo(x, y - kFeet, true, 600) || walkTo(x, y - kFeet, false, 600); }
  void push(int arrow) {
    tap(arrow == kUp ? kDown : kUp);
    tap(arrow);
    step(2);
    tap(kConfirm);
    step(12);
  }
  // The left block up twice, then the right block right twice.
  bool pushBoth() {
    for (int i = 0; i < 2; ++i) {
      if (!feetTo(540, 600) || !feetTo(540, (i == 0 ? 480 : 440) + 50)) return false;
      push(kUp);
      readUntil([] { return engine::req(global().interact, 0); });
    }
    if (!feetTo(680, 600) || !feetTo(680, 500)) return false;
    push(kRight);
    readUntil([] { return engine::req(global().interact, 0); });
    if (!feetTo(720, 500)) return false;
    push(kRight);
    return true;
  }
};

TEST(BoxPuzzleScene, TheWalkInTheTalkThePuzzleAndTheWayOut) {
  BoxRoom b;
  ASSERT_TRUE(b.readUntil([&] { return engine::req(b.scene()->con, 20); }, {}, 3000));
  EXPECT_EQ(b.frameOf(kScene, 3), 40);
  EXPECT_EQ(b.frameOf(kScene, 5), 70);
  EXPECT_EQ(global().flag[flags::kBoxPuzzleBegun], 1);
  EXPECT_EQ(global().interact, 0);
  ASSERT_TRUE(b.pushBoth());
  ASSERT_TRUE(b.readUntil([] { return global().plot >= 50; }, {}, 3000));
  EXPECT_TRUE(b.shown("obj_boxpuzzle_event_first_0")) << "the first block's remark";
  EXPECT_EQ(b.frameOf(kScene, 28), b.frameOf(kScene, 27)) << "Zared runs in the frame the talk ends";
  EXPECT_EQ(b.scene()->image_index, 1) << "the gate is open";
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(b.scene()->leavecon, 0);
  b.game().world().with<obj_pushableblock>([](obj_pushableblock& block) { EXPECT_EQ(block.event, 1); });
  EXPECT_TRUE(std::filesystem::exists(b.dir() / "filech1_9")) << "the temporary save";
}

TEST(BoxPuzzleScene, TheLeftEdgeSendsThePlayerBackEveryTime) {
  BoxRoom b;
  ASSERT_TRUE(b.readUntil([&] { return engine::req(b.scene()->con, 20); }, {}, 3000));
  for (int time = 0; time < 2; ++time) {
    ASSERT_TRUE(b.holdUntil(
        kLeft, [] { return engine::req(global().interact, 1); }, 300));
    EXPECT_EQ(b.player()->x, 70);
    EXPECT_EQ(b.scene()->leavecon, 2);
    ASSERT_TRUE(b.readAll());
    b.step(2);
    EXPECT_EQ(b.scene()->leavecon, 1);
    EXPECT_EQ(global().interact, 0);
  }
}

// Shut, the gate's way is closed by its wall, twice as wide as a block, at
// the gate's x; open on a later visit, it leads on to the checker fields.
TEST(BoxPuzzleScene, TheShutGateKeepsThePlayerInUntilItOpens) {
  BoxRoom b;
  ASSERT_TRUE(b.readUntil([&] { return engine::req(b.scene()->con, 20); }, {}, 3000));
  const auto* wall = b.game().world().find(b.scene()->groundblock);
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->x, b.scene()->x);
  EXPECT_EQ(wall->y, 120);
  EXPECT_EQ(wall->image_xscale, 2);
  for (double x : {600.0, 630.0, 660.0}) {
    ASSERT_TRUE(b.feetTo(x, 220));
    b.holdUntil(
        kUp, [&] { return b.room() != "room_field_boxpuzzle"; }, 60);
    EXPECT_EQ(b.room(), "room_field_boxpuzzle") << "through the shut gate at x " << x;
  }
}

TEST(BoxPuzzleScene, OnALaterVisitTheGateStandsOpen) {
  BoxRoom b(50);
  EXPECT_EQ(b.scene()->con, -1);
  EXPECT_EQ(b.scene()->image_index, 1);
  b.step(10);
  EXPECT_EQ(global().interact, 0);
  ASSERT_TRUE(b.feetTo(630, 220));
  b.holdUntil(
      kUp, [&] { return b.room() != "room_field_boxpuzzle"; }, 60);
  EXPECT_EQ(b.room(), "room_field_checkers1");
}

}  // namespace
}  // namespace korvanith

// Zared seizes Dadodi in the field's last meadow: the steps at their frames
// from the line at x 680, the grab's bump once, and the puzzlets' battle
// that starts with `plot` 45 and the field song kept paused for its end.
#include <gtest/gtest.h>

#include "battle/obj_battlecontroller.hpp"
#include "engine/core/real.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "story/field/seized/obj_scaredadodievent.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using namespace story_test;

// Walks a prepared party into the meadow, lets the scene run into its battle, and then checks the
// frames at which its steps were entered. Meadow sets the story state before start() and walks to
// the path, so each test begins short of the scene's line. Control being taken marks the crossing,
// and the talk is read through until the battle controller exists. The timing checks come
// afterwards, from the recorded steps.
constexpr const char* kScene = "obj_scaredadodievent";

// The party past the puzzle piece's hedge, on the meadow's path.
struct Meadow : StoryGame {
  // The default 42 plays the scene, while 45, the value it ends with, stands for a later visit.
  // The legs are joined with && so a failed one stops the walk, and EXPECT is used because a
  // constructor cannot hold a googletest ASSERT.
  explicit Meadow(double plot = 42) : StoryGame("room_field4") {
    global().plot = plot;
    global().char_[1] = 3;
    global().char_[2] = 2;
    global().flag[flags::kPuzzleMasterPaid] = 1;
    start();
    step(2);
    EXPECT_TRUE(walkTo(200, 170, false) && walkTo(400, 170) && walkTo(400, 360, false)) << "through the hedge's gap";
  }
  obj_scaredadodievent* scene() { return game().world().first<obj_scaredadodievent>(); }
};

TEST(DadodiSeized, TheStepsComeAtTheirFramesAndThePuzzletsFight) {
  Meadow m;
  ASSERT_TRUE(m.holdUntil(
      kRight, [] { return engine::req(global().interact, 1); }, 400));
  EXPECT_GE(m.player()->x, 680);
  const int crossed = m.frame() - 1;
  ASSERT_TRUE(m.readUntil([&] { return m.game().world().exists<obj_battlecontroller>(); }, {}, 8000));
  m.step(30);
  // Only the first steps are measured from the crossing; later ones are measured from a nearby
  // earlier step, so time spent reading lines between them does not shift the expected gaps.
  EXPECT_EQ(m.frameOf(kScene, 3), crossed + 30);
  EXPECT_EQ(m.frameOf(kScene, 5), crossed + 45);
  EXPECT_EQ(m.frameOf(kScene, 8), m.frameOf(kScene, 7));
  EXPECT_EQ(m.frameOf(kScene, 12), m.frameOf(kScene, 10) + 20);
  EXPECT_EQ(m.frameOf(kScene, 16), m.frameOf(kScene, 13) + 30);
  EXPECT_EQ(m.frameOf(kScene, 17.1), m.frameOf(kScene, 16) + 30);
  EXPECT_EQ(m.frameOf(kScene, 18), m.frameOf(kScene, 17.1) + 11 + 30) << "a quarter frame a frame up to 3, then 30";
  EXPECT_EQ(m.frameOf(kScene, 27), m.frameOf(kScene, 23) + 30);
  EXPECT_EQ(m.frameOf(kScene, 30), m.frameOf(kScene, 28) + 5);
  EXPECT_EQ(m.frameOf(kScene, 31.1), m.frameOf(kScene, 30) + 10);
  EXPECT_EQ(m.frameOf(kScene, 32), m.frameOf(kScene, 31.1) + 30);
  EXPECT_EQ(m.frameOf(kScene, 36), m.frameOf(kScene, 34) + 30);
  EXPECT_EQ(m.frameOf(kScene, 39), m.frameOf(kScene, 37) + 25);
  EXPECT_EQ(global().plot, 45);
  EXPECT_EQ(global().encounterno, 22);
  EXPECT_EQ(global().specialbattle, 0);
  // Only bumps before step 18 count, so later uses of the same sound do not matter, and counting
  // rather than flagging catches a repeat.
  int bumps = 0;
  for (const auto& j : trace_test::traced(m.trace(), "sound"))
    if (j["name"] == "snd_bounce_bump" && j["frame"].get<int>() < m.frameOf(kScene, 18)) ++bumps;
  EXPECT_EQ(bumps, 1) << "the grab bumps once, as it passes frame 1";
  // The pieces are found by id because they must still exist, merely hidden, once the battle has
  // begun.
  for (engine::InstanceId p : m.scene()->cc) {
    const engine::Instance* piece = m.game().world().find(p);
    ASSERT_NE(piece, nullptr);
    EXPECT_FALSE(piece->visible) << "the puzzlets stood in for the enemies until they appeared";
  }
}

TEST(DadodiSeized, AfterItNothingIsLeft) {
  Meadow m(45);
  EXPECT_EQ(m.scene(), nullptr);
  m.step(5);
  EXPECT_EQ(global().interact, 0);
}

}  // namespace
}  // namespace korvanith

// The trefoil of the forest: its lock's buttons lower the spikes, and
// Vadudu rises at the top of the room once.
#include <gtest/gtest.h>

#include <string>

#include "dialogue/dialogue_scripts.hpp"
#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/puzzles/suits/obj_suitspuzz.hpp"
#include "overworld/walls.hpp"
#include "story/field/trefoil/obj_trefoilpuzzle_event.hpp"
#include "tests/game/puzzles/puzzle_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::puzzle_test {
namespace {

constexpr const char* kRoom = "room_forest_area3";

obj_trefoilpuzzle_event& scene(PuzzleGame& g) {
  auto* s = g.game().world().first<obj_trefoilpuzzle_event>();
  EXPECT_NE(s, nullptr);
  return *s;
}
// Looks the blocking wall up by the id the scene holds; null means that the spikes no longer bar
// the way.
bool passageShut(PuzzleGame& g) { return g.game().world().find(scene(g).blockn) != nullptr; }

// Presses the button whose left edge is at `x` from below it.
void press(PuzzleGame& g, double x) {
  // The row at y 600 runs below the three buttons, whose left edges are at 480 for spade, 540 for
  // diamond and 600 for swap.
  ASSERT_TRUE(g.walkTo(x + 20, 600));
  g.face(kUp);
  g.confirm(3);
}

// The shortest row for heart, spade, diamond: diamond, swap, spade, diamond.
void enterTheClue(PuzzleGame& g) {
  // Straight down to the buttons' row first, since walkTo would otherwise go across at the height
  // where the player came in.
  ASSERT_TRUE(g.walkTo(g.feetX(), 600));
  // The row grows as 2, then 4 after the swap, then 4 1, then 4 1 2. The swap has to come while
  // the diamond is alone, or it would change the later suits as well.
  for (double x : {540.0, 600.0, 480.0, 540.0}) press(g, x);
}

TEST(Trefoil, TheCluesRowLowersTheSpikesForGood) {
  PuzzleGame g;
  g.start(kRoom, [](GameState& s) { s.plot = 74; });
  EXPECT_TRUE(passageShut(g));
  EXPECT_EQ(scene(g).con, 0);
  enterTheClue(g);
  auto* lock = g.game().world().find<obj_suitspuzz>(scene(g).puzzle);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->suit, (std::array<double, 4>{4, 1, 2, 0}));
  EXPECT_EQ(lock->won, 0) << "the lock itself never opens";
  EXPECT_FALSE(passageShut(g));
  EXPECT_EQ(global().flag[flags::kTrefoilSpikesDown], 1);
  // The scene holds the player while the spikes go down; 20 frames are enough for it to let go.
  g.step(20);
  EXPECT_EQ(global().interact, 0);
  // More presses change the row but not the spikes.
  press(g, 480);
  EXPECT_EQ(global().flag[flags::kTrefoilSpikesDown], 1);
  EXPECT_FALSE(passageShut(g));
}

TEST(Trefoil, VaduduRisesAtTheTopOnceAndTheFightBegins) {
  PuzzleGame g;
  g.start(kRoom, [](GameState& s) { s.plot = 74; });
  enterTheClue(g);
  g.step(22);
  // Round the buttons, through the passage, up to the top.
  ASSERT_TRUE(g.walkTo(680, 600));
  // The way is split into straight legs because walkTo does not steer round anything: a leg that
  // is blocked for more than ten frames fails.
  ASSERT_TRUE(g.walkTo(680, 400));
  ASSERT_TRUE(g.walkTo(540, 400));
  ASSERT_TRUE(g.walkTo(540, 200));
  g.key(kUp, true);
  // The loop waits for the scene to start rather than for a place to be reached, since the scene
  // then holds the player and a walkTo could end as stuck. The check of con below fails if 60
  // frames were not enough.
  for (int f = 0; f < 60 && scene(g).con < 1; ++f) g.step();
  g.key(kUp, false);
  EXPECT_EQ(scene(g).con, 1);
  EXPECT_EQ(global().interact, 1);
  g.step(24);
  EXPECT_TRUE(d_ex());
  EXPECT_EQ(scene(g).con, 2.5) << "the scene waits for the box at 2.5";
  // Compared through the language lookup, so a change of wording does not break the test.
  EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_trefoilpuzzle_event_0"));
  g.closeBoxes();
  g.step(2);
  EXPECT_EQ(scene(g).con, 4);
  EXPECT_EQ(global().plot, 75);
  EXPECT_EQ(g.game().world().find(scene(g).cmarker), nullptr) << "Vadudu's marker gives way to the chase enemy";
  // The chase enemy's touch leads into encounter 8.
  for (int f = 0; f < 90 && global().encounterno != 8; ++f) g.step();
  EXPECT_EQ(global().encounterno, 8);
}

TEST(Trefoil, ALaterVisitFindsTheSpikesDownAndNoAmbush) {
  PuzzleGame g;
  g.start(kRoom, [](GameState& s) {
    s.plot = 75;
    s.flag[flags::kTrefoilSpikesDown] = 1;
  });
  EXPECT_FALSE(passageShut(g));
  EXPECT_EQ(scene(g).con, 99);
  // Lowered spikes remain in the room as instances showing image 1, unlike the blocking wall,
  // which is gone.
  for (engine::InstanceId m : scene(g).spiken) EXPECT_EQ(g.game().world().find(m)->image_index, 1);
}

TEST(Trefoil, TheShippedScriptLowersTheSpikes) {
  PuzzleGame g;
  g.start(kRoom);
  // The script's frames count from the start of the game, so this test must start the room just as
  // the recording below does. An extra frame in start() would shift the keys against the room.
  g.play("trefoil.input");
  g.step(static_cast<int>(g.scriptEnd()) + 25);
  EXPECT_EQ(global().flag[flags::kTrefoilSpikesDown], 1);
}

// The DISABLED_ prefix keeps this out of normal runs. It is run by hand to write the script anew,
// and it overwrites the file in the source tree.
TEST(Trefoil, DISABLED_WriteScript) {
  PuzzleGame g;
  g.start(kRoom);
  g.recording = true;
  enterTheClue(g);
  g.writeScript(std::string(KORVANITH_DATA_DIR) + "/tests/data/puzzles/trefoil.input",
                "# Lowers the trefoil's spikes: diamond, swap, spade, diamond.\n"
                "# korvanith --headless --room room_forest_area3 --input tests/data/puzzles/trefoil.input "
                "--frames 300 --dump -\n");
}

TEST(Trefoil, DISABLED_WriteAmbushScript) {
  PuzzleGame g;
  g.start(kRoom, [](GameState& s) { s.plot = 74; });
  g.recording = true;
  enterTheClue(g);
  g.step(22);
  ASSERT_TRUE(g.walkTo(680, 600));
  ASSERT_TRUE(g.walkTo(680, 400));
  ASSERT_TRUE(g.walkTo(540, 400));
  ASSERT_TRUE(g.walkTo(540, 200));
  // Pressed through key() so that it is noted. The waits leave no lines of their own: they show as
  // gaps between the frame numbers of the notes.
  g.key(kUp, true);
  for (int f = 0; f < 60 && scene(g).con < 1; ++f) g.step();
  g.key(kUp, false);
  g.step(24);
  g.closeBoxes();
  g.step(2);
  g.writeScript(std::string(KORVANITH_DATA_DIR) + "/tests/data/story/trefoil_ambush.input",
                "# Lowers the trefoil's spikes, walks to the top of the room and reads Vadudu's words.\n"
                "# korvanith --headless --room room_forest_area3 --set plot=74 --input "
                "tests/data/story/trefoil_ambush.input --frames 730 --trace -\n");
}

}  // namespace
}  // namespace korvanith::puzzle_test

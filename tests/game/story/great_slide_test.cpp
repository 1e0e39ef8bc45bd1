// The chase, the great slide and the landing, each played alone from its
// room with the story state before it.
#include <gtest/gtest.h>

#include "frame/state/flags.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/hazards/spademaker/obj_overworld_spademaker.hpp"
#include "rooms/readables/readables.hpp"
#include "story/field/chase/obj_dadodichaseevent.hpp"
#include "story/field/chase/obj_dadodislideevent.hpp"
#include "story/field/chase/obj_darklanding.hpp"
#include "tests/case_names.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using namespace story_test;

// Plays the chase, the slide and the landing as separate games, so none depends on how the one
// before it ended. A test builds a StoryGame in a room, sets the globals that stand for the story
// so far, and only then calls start. The chase is then timed from the recorded frames of its
// steps, the slide is steered by a hook run every frame, and the landing is checked by counted
// steps.
constexpr const char* kChase = "obj_dadodichaseevent";

TEST(Chase, DadodiThrowsAndDavaIsSetRunning) {
  StoryGame g("room_dark_chase1");
  global().plot = 14;
  g.start();
  ASSERT_TRUE(g.holdUntil(kRight, [] { return global().interact == 1; }));
  EXPECT_EQ(global().flag[flags::kMenuDisabled], 1);
  // Step 17 lies past the last step compared below, 16, so the frames wanted there are recorded by
  // then.
  ASSERT_TRUE(g.readUntil([&] { return g.frameOf(kChase, 17) >= 0; }));
  // The gaps between the steps that wait on frames alone.
  const std::vector<std::pair<double, double>> gaps = {{8, 40}, {10, 10}, {12, 5}, {14, 30}, {15.1, 4}, {15.2, 10}};
  const std::vector<double> order = {8, 10, 12, 14, 15.1, 15.2, 16};
  // Each gap follows the step with the same index: at i = 0 step 10 must come 40 frames after step
  // 8. Only the second half of a pair is read, so both lists must keep the same order.
  for (std::size_t i = 0; i + 1 < order.size(); ++i)
    EXPECT_EQ(g.frameOf(kChase, order[i + 1]) - g.frameOf(kChase, order[i]), gaps[i].second) << order[i];
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(g.player()->autorun, 1);
  EXPECT_EQ(g.player()->cutscene, 0);
  EXPECT_TRUE(g.game().world().exists<obj_overworld_spademaker>());
  EXPECT_TRUE(g.trace().find("creepychase.ogg") != std::string::npos);
}

TEST(Chase, TheThrownSpadesAreGoneOnceOutOfTheRoom) {
  StoryGame g("room_dark_chase1");
  global().plot = 14;
  g.start();
  ASSERT_TRUE(g.holdUntil(kRight, [] { return global().interact == 1; }));
  ASSERT_TRUE(g.readUntil([&] { return g.frameOf(kChase, 10) >= 0; }));
  auto* scene = g.game().world().first<obj_dadodichaseevent>();
  ASSERT_NE(scene, nullptr);
  const auto thrown = scene->b;
  // Both spades must be alive here, or the checks after the wait would also pass for spades never
  // thrown.
  EXPECT_TRUE(g.alive(thrown[0]) && g.alive(thrown[1]));
  g.step(120);
  EXPECT_FALSE(g.alive(thrown[0]));
  EXPECT_FALSE(g.alive(thrown[1]));
}

TEST(Chase, NoChaseOnceLanded) {
  StoryGame g("room_dark_chase1");
  // 16 is the plot value the landing leaves behind.
  global().plot = 16;
  g.start();
  g.step();
  EXPECT_FALSE(g.game().world().exists<obj_dadodichaseevent>());
}

struct SlideCase {
  const char* name;
  double reducedFlashing;
  int hits;
};
void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }

class GreatSlide : public ::testing::TestWithParam<SlideCase> {};

TEST_P(GreatSlide, EndsOnTheLandingOnTime) {
  const SlideCase& c = GetParam();
  StoryGame g("room_dark_chase2");
  global().plot = 14;
  global().flag[flags::kStillBoxCorners] = c.reducedFlashing;
  g.start();
  int scrolling = -1, hits = 0;
  double fell = 0;
  g.onFrame = [&] {
    auto* slide = g.game().world().first<obj_dadodislideevent>();
    // The hook also runs on frames without a slide, such as those after it has ended.
    if (!slide) return;
    // The negative start value makes this a latch: only the first frame with cameracon at 2 is
    // kept.
    if (scrolling < 0 && slide->cameracon == 2) {
      scrolling = g.frame();
      fell = g.game().room().view.y;
    }
    // Every spade is kept off, but for the hits the case asks for.
    if (slide->slidetimer > 100 * (hits + 1) && hits < c.hits && global().inv > 3 && global().inv <= 10) {
      global().inv = 3;
      ++hits;
    } else if (global().inv < 0 || global().inv > 3) {
      global().inv = 10;  // never down to 1, where a hit is counted
    }
  };
  ASSERT_TRUE(g.readUntil([&] { return g.room() == "room_castle_outskirts"; }, {}, 2000));
  EXPECT_EQ(fell, 880);
  // Ten frames are added per hit, so TwoHits must end 20 frames after kEndAt.
  EXPECT_EQ(g.frame() - scrolling, obj_dadodislideevent::kEndAt + 10 * c.hits);
  EXPECT_EQ(global().interact, 1) << "the landing takes over";
}

INSTANTIATE_TEST_SUITE_P(Cases, GreatSlide,
                         ::testing::Values(SlideCase{"Untouched", 0, 0}, SlideCase{"TwoHits", 0, 2},
                                           SlideCase{"ReducedFlashing", 1, 0}),
                         test_names::byName);

TEST(Landing, DavaGetsUpAndHasTheMenuBack) {
  StoryGame g("room_castle_outskirts");
  global().plot = 14;
  global().flag[flags::kMenuDisabled] = 1;
  global().interact = 1;
  g.start();
  // Checks both sides of the change: after 44 steps nothing has moved, and the 45th must do it
  // all.
  g.step(44);
  EXPECT_EQ(global().plot, 14);
  EXPECT_EQ(global().interact, 1);
  g.step();
  EXPECT_EQ(global().plot, 16);
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(global().flag[flags::kMenuDisabled], 0);
  EXPECT_TRUE(g.fileExists("filech1_9"));
}

TEST(Landing, ALaterVisitWithZiriruCanBeRead) {
  for (const bool withZiriru : {false, true}) {
    SCOPED_TRACE(withZiriru);
    StoryGame g("room_castle_outskirts");
    global().plot = 33;
    if (withZiriru) global().char_[1] = 3;
    // Starting from 1 makes the later check for 0 prove that the landing gives control back.
    global().interact = 1;  // as the slide leaves it
    g.start();
    g.step();
    auto* landing = g.game().world().first<obj_darklanding>();
    ASSERT_NE(landing, nullptr);
    EXPECT_EQ(landing->con, 99);
    EXPECT_EQ(g.alive(landing->rd), withZiriru);
    EXPECT_EQ(global().interact, 0);
  }
}

}  // namespace
}  // namespace korvanith

// The two ways a step hands over that the plain nexts lack: a later step
// entered only in the next frame, and a next picked by an answer.
#include <gtest/gtest.h>

#include <ostream>

#include "frame/state/game_state.hpp"
#include "story/scene/scene_steps.hpp"
#include "tests/game/story/scene_fixture.hpp"

namespace korvanith::scene_test {
namespace {

using namespace scene;
using Steps = std::vector<std::pair<double, int>>;

// Here later(7) names a higher step, which to(7) would enter in the same frame. The trace shows 7
// only in frame 1, and its plain to(8) then follows within that frame.
TEST(SceneNext, ALaterStepWaitsForTheNextFrame) {
  const Scene table{{
      {0, {}, later(7)},
      {7, {}, to(8)},
      {8, {}, stay()},
  }};
  SceneGame g;
  g.stage(table);
  g.step(3);
  EXPECT_EQ(g.steps(), (Steps{{0, 0}, {7, 1}, {8, 1}}));
}

struct PickCase {
  const char* name;
  double answer;
  Steps steps;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class ScenePick : public ::testing::TestWithParam<PickCase> {};

// The wait runs through frames 0 and 1 and ends in frame 2, the first to see the answer. Answer 0
// enters 34 at once; answer 1 starts a three-frame timer holding 15, so 16 comes in frame 5.
TEST_P(ScenePick, TheAnswerPicksTheStepAndItsTimer) {
  const PickCase& c = GetParam();
  const Scene table{{
      {1, {}, until([](Context&) { return global().choice > -1; }), pick([](Context&) {
         return global().choice >= 1 ? timer(15, 3) : to(34);
       })},
      {16, {}, stay()},
      {34, {}, stay()},
  }};
  SceneGame g;
  // Set before the first frame, because any choice above -1 ends the wait.
  global().choice = -1;
  g.stage(table, 1);
  g.step(2);
  global().choice = c.answer;
  g.step(6);
  EXPECT_EQ(g.steps(), c.steps);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScenePick,
                         ::testing::Values(PickCase{"FirstAnswerGoesOnAtOnce", 0, {{1, 0}, {34, 2}}},
                                           PickCase{"SecondAnswerGoesBackAfterItsTimer", 1, {{1, 0}, {16, 5}}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith::scene_test

// The whole road from the dark world's first room to the great door of the
// castle town, played as a player plays it: the scenes read and answered,
// the first battle spared, the doors walked through. Once with the legend
// heard and once skipped, and the same in Japanese; `plot` passes its
// checkpoints in order and the party that reaches the field is Dava and
// Ziriru.
#include <gtest/gtest.h>

#include <fstream>

#include "frame/state/flags.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "tests/case_names.hpp"
#include "tests/game/content/route_walker.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/playthrough/dark_road.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith {
namespace {

using namespace story_test;
using route_test::RouteWalker;

struct Road {
  const char* name;
  std::vector<double> legendAnswers;
  bool heard;
  const char* lang;
};
void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

class StoryRoad : public ::testing::TestWithParam<Road> {};

// The road's start: `plot` 10, and the eye puzzle of the cliffs, which
// belongs to the room puzzles, solved (`--set flag[201]=1`).
void startTheRoad(StoryGame& g) {
  global().plot = 10;
  global().flag[flags::kDarkEyesOpen] = 1;
  g.start();
}

TEST_P(StoryRoad, FromWakingToTheGreatDoor) {
  const Road& c = GetParam();
  StoryGame g("room_dark1", c.lang);
  startTheRoad(g);
  ASSERT_NO_FATAL_FAILURE(playthrough::playTheDarkRoad(g, c.legendAnswers));
  EXPECT_EQ(global().flag[flags::kLegendSkipped], c.heard ? 0 : 1);
  std::vector<double> checkpoints = {10, 11, 12, 13, 14, 16};
  if (c.heard) checkpoints.insert(checkpoints.end(), {20, 21});
  checkpoints.insert(checkpoints.end(), {22, 30, 31, 32, 33});
  EXPECT_EQ(g.plots(), checkpoints);
}

INSTANTIATE_TEST_SUITE_P(Runs, StoryRoad,
                         ::testing::Values(Road{"LegendHeard", {0, 0}, true, "en"},
                                           Road{"LegendSkipped", {1, 1}, false, "en"},
                                           Road{"LegendHeardInJapanese", {0, 0}, true, "ja"},
                                           Road{"LegendSkippedInJapanese", {1, 1}, false, "ja"}),
                         test_names::byName);

// The road played by the executable from an input script, for the legend
// heard in English and skipped in Japanese; the scripts are frame-exact and
// written again, whenever a scene's or a room's timing changes, by
//   build/tests/game_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteTheRoadScripts*'
struct RoadScript {
  const char* file;
  Road road;
};
const RoadScript kRoadScripts[] = {
    {"story_road_heard", {"LegendHeard", {0, 0}, true, "en"}},
    {"story_road_skipped_ja", {"LegendSkippedInJapanese", {1, 1}, false, "ja"}},
};

std::string scriptPath(const char* file) {
  return std::string(KORVANITH_DATA_DIR) + "/tests/data/story/" + file + ".input";
}
std::string setsOf(const Road& r) {
  return std::string(" --set plot=10 --set flag[201]=1") + (std::string(r.lang) == "ja" ? " --set lang=ja" : "");
}

TEST(StoryRoadScripts, DISABLED_WriteTheRoadScripts) {
  for (const RoadScript& s : kRoadScripts) {
    SCOPED_TRACE(s.file);
    StoryGame g("room_dark1", s.road.lang);
    std::vector<battle_test::BattleGame::KeyEvent> keys;
    g.record = &keys;
    g.unhurt = false;  // the executable holds nothing up
    startTheRoad(g);
    RouteWalker w(g.game());
    w.keepSafe = false;
    w.onKey = [&](int key, bool down) { keys.push_back({static_cast<long>(g.game().frame()), key, down}); };
    playthrough::playTheRoad(g, w, s.road.legendAnswers);
    ASSERT_EQ(g.room(), "room_field_start");
    std::ofstream out(scriptPath(s.file));
    out << "# From waking in the dark world to the field's first room, the legend "
        << (s.road.heard ? "heard" : "skipped") << (std::string(s.road.lang) == "ja" ? ", in Japanese" : "")
        << "; in the field by frame " << g.frame() << ".\n";
    out << "# korvanith --headless --room room_dark1" << setsOf(s.road) << " --input tests/data/story/" << s.file
        << ".input --frames " << g.frame() + 10 << "\n";
    story_test::writeKeyChanges(out, keys);
  }
}

void PrintTo(const RoadScript& s, std::ostream* os) { *os << s.file; }
class StoryRoadScript : public ::testing::TestWithParam<RoadScript> {};

TEST_P(StoryRoadScript, PlaysFromTheCommandLine) {
  const RoadScript& c = GetParam();
  TestSession session("story-road-script");
  std::vector<std::string> sets = {"plot=10", "flag[201]=1"};
  if (std::string(c.road.lang) == "ja") sets.push_back("lang=ja");
  const std::string input = std::string(c.file) + ".input";
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, "room_dark1", sets, input, scene_test::framesNamedIn(input));
  std::vector<double> checkpoints = {11, 12, 13, 14, 16};
  if (c.road.heard) checkpoints.insert(checkpoints.end(), {20, 21});
  checkpoints.insert(checkpoints.end(), {22, 30, 31, 32, 33});
  EXPECT_EQ(played.plots(), checkpoints);
  EXPECT_EQ(played.lastRoom(), "room_field_start");
}

INSTANTIATE_TEST_SUITE_P(Scripts, StoryRoadScript, ::testing::ValuesIn(kRoadScripts),
                         [](const ::testing::TestParamInfo<RoadScript>& p) {
                           return test_names::identifier(p.param.file);
                         });

}  // namespace
}  // namespace korvanith

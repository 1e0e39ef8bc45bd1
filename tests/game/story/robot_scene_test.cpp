// The robot scene of the forest clearing, played as a player plays it: the
// boxes read as they come, one robot built in the builder for each verdict,
// and the executable replaying each run from its input script, with the
// robot record in the trace and the dump. The scripts are frame-exact and
// written again, whenever the scene's or the builder's timing changes, by
//   build/tests/game_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteTheRobotScripts*'
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "dialogue/dialogue_scripts.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "story/field/robot/obj_zuvivocontroller.hpp"
#include "story/field/robot/obj_zuvivomaker_event.hpp"
#include "tests/case_names.hpp"
#include "tests/game/story/played_scene.hpp"
#include "tests/game/story/story_pilot.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith {
namespace {

using namespace gametest::keys;
using scene_test::enteredAt;

constexpr const char* kRoom = "room_forest_zuvivomaker";
constexpr double kZiriru = 3;  // the hero number of Ziriru, the party's second

struct RobotRun {
  const char* name;
  const char* file;
  std::array<int, 3> parts;  // weapon, body, feet
  int colourFrames;          // frames the weapon's colour is held up
  int verdict;
  const char* verdictPage;  // the key of the verdict's first page
};
void PrintTo(const RobotRun& r, std::ostream* os) { *os << r.name; }

const RobotRun kRuns[] = {
    {"a tie", "robot_tie", {1, 0, 0}, 0, robot::kTie, "obj_zuvivomaker_event_tie_0"},
    {"all stats at one", "robot_style", {2, 1, 2}, 0, 0, "obj_zuvivomaker_event_stat0_0"},
    {"power", "robot_power", {1, 1, 0}, 3, 1, "obj_zuvivomaker_event_stat1_0"},
    {"spirit", "robot_spirit", {2, 0, 0}, 0, 2, "obj_zuvivomaker_event_stat2_0"},
    {"heat", "robot_heat", {2, 2, 1}, 5, 3, "obj_zuvivomaker_event_stat3_0"},
    {"speed", "robot_speed", {0, 1, 1}, 0, 4, "obj_zuvivomaker_event_stat4_0"},
    {"brains", "robot_brains", {0, 2, 2}, 9, 5, "obj_zuvivomaker_event_stat5_0"},
    {"no stats", "robot_nothing", {3, 3, 3}, 0, robot::kNoStats, "obj_zuvivomaker_event_none_0"},
};

std::string scriptPath(const char* file) {
  return std::string(KORVANITH_DATA_DIR) + "/tests/data/story/" + file + ".input";
}

// The weapon's colour after `frames` frames of right held from colour 0.
double colourAfter(int frames) {
  double counter = 0, colour = 0;
  for (int i = 0; i < frames; ++i) obj_zuvivocontroller::holdColourKeys(true, false, counter, colour);
  return colour;
}

struct KeyEvent {
  long frame;
  int key;
  bool down;
};

// Plays the scene with the robot of `run`, keeping every key it presses.
class RobotPilot {
 public:
  explicit RobotPilot(const RobotRun& run) : run_(run), g_(kRoom, "en", [] { global().char_[1] = kZiriru; }) {}

  bool play(int limit = 6000) {
    for (int i = 0; i < limit && !engine::req(global().flag[flags::kRobotSceneDone], 1); ++i) {
      auto* builder = g_.game().world().first<obj_zuvivocontroller>();
      if (builder && engine::req(builder->con, obj_zuvivocontroller::kMenus) && !built_) {
        build();
        continue;
      }
      if (!builder && d_ex() && ++clock_ % 8 == 0) {
        tap(kConfirm, 0);
        continue;
      }
      g_.step();
    }
    return engine::req(global().flag[flags::kRobotSceneDone], 1);
  }
  const std::vector<KeyEvent>& keys() const { return keys_; }
  long frame() { return g_.game().frame(); }

 private:
  // The builder's keys, five frames apart so that no lockout swallows one.
  void build() {
    built_ = true;
    if (run_.colourFrames > 0) {
      tap(kRight);
      tap(kConfirm);  // no part yet: nothing
      tap(kLeft);
    }
    for (int row = 0; row < 3; ++row) {
      tap(kConfirm);
      for (int i = 0; i < run_.parts[static_cast<std::size_t>(row)]; ++i) tap(kDown);
      tap(kConfirm);
      if (row == 0 && run_.colourFrames > 0) {
        tap(kRight);
        tap(kConfirm);
        tap(kRight, 4, run_.colourFrames);
        tap(kConfirm);
        tap(kLeft);
      }
      tap(kDown);
    }
    tap(kConfirm);  // the finish entry
    tap(kConfirm);  // yes
  }
  void tap(int key, int after = 4, int held = 1) {
    keys_.push_back({frame(), key, true});
    g_.hold(key);
    g_.step(held);
    g_.release(key);
    keys_.push_back({frame(), key, false});
    g_.step(after);
  }

  const RobotRun& run_;
  scene_test::StoryGame g_;
  std::vector<KeyEvent> keys_;
  bool built_ = false;
  long clock_ = 0;
};

TEST(RobotScripts, DISABLED_WriteTheRobotScripts) {
  const std::map<int, const char*> names = {
      {kRight, "right"}, {kLeft, "left"}, {kUp, "up"}, {kDown, "down"}, {kConfirm, "z"}};
  for (const RobotRun& run : kRuns) {
    SCOPED_TRACE(run.name);
    RobotPilot p(run);
    ASSERT_TRUE(p.play());
    std::ofstream out(scriptPath(run.file));
    out << "# The robot scene with " << run.name << ": weapon " << run.parts[0] << ", body " << run.parts[1]
        << ", feet " << run.parts[2] << "; the boxes read every 8 frames; over by frame " << p.frame() << ".\n";
    out << "# korvanith --headless --room " << kRoom << " --set char[1]=3 --input tests/data/story/" << run.file
        << ".input --frames " << p.frame() + 10 << " --trace - --dump -\n";
    for (const KeyEvent& k : p.keys())
      out << k.frame << " " << names.at(k.key) << " " << (k.down ? "down" : "up") << "\n";
  }
}

int framesOf(const char* file) {
  const std::string script = scene_test::readWhole(scriptPath(file));
  const auto at = script.find("--frames ");
  return at == std::string::npos ? 0 : std::stoi(script.substr(at + 9));
}

class RobotScene : public ::testing::TestWithParam<RobotRun> {};

TEST_P(RobotScene, BuildsTheRobotAndGivesItsVerdict) {
  const RobotRun& run = GetParam();
  TestSession session("robot-scene");
  const int frames = framesOf(run.file);
  ASSERT_GT(frames, 0) << "no script: write them with DISABLED_WriteTheRobotScripts";
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, kRoom, {"char[1]=3"}, std::string(run.file) + ".input", frames);

  // The robot record, in the dump as the flags that are not 0.
  const auto& flag = played.dump["globals"]["flag"];
  auto cell = [&](std::size_t i) {
    return flag.contains(std::to_string(i)) ? flag[std::to_string(i)].get<double>() : 0;
  };
  EXPECT_EQ(cell(flags::kRobotWeapon), run.parts[0]);
  EXPECT_EQ(cell(flags::kRobotBody), run.parts[1]);
  EXPECT_EQ(cell(flags::kRobotFeet), run.parts[2]);
  EXPECT_EQ(cell(flags::kRobotWeaponColour), colourAfter(run.colourFrames));
  EXPECT_EQ(cell(flags::kRobotSceneDone), 1);
  EXPECT_EQ(played.global("interact"), 0);
  // ... and in the trace, as the builder wrote it.
  std::map<std::string, double> lastWritten;
  for (const auto& j : trace_test::traced(played.trace, "global"))
    if (j["new"].is_number()) lastWritten[j["name"].get<std::string>()] = j["new"].get<double>();
  EXPECT_EQ(lastWritten["flag[222]"], run.parts[2]);
  EXPECT_EQ(lastWritten["flag[226]"], 1);

  // The verdict's page, and the steps after it at the frames they wait.
  bool judged = false;
  for (const auto& j : trace_test::traced(played.trace, "page")) judged = judged || j["key"] == run.verdictPage;
  EXPECT_TRUE(judged) << run.verdictPage;
  const auto steps = played.steps("obj_zuvivomaker_event");
  EXPECT_EQ(enteredAt(steps, 3), 30);
  EXPECT_EQ(enteredAt(steps, 5), 50);
  EXPECT_EQ(enteredAt(steps, 124) - enteredAt(steps, 41), 60);
  const bool extraWait = run.verdict == robot::kNoStats;
  bool sawWait = false;
  for (const auto& [con, frame] : steps) sawWait = sawWait || con == 126;
  EXPECT_EQ(sawWait, extraWait);
  if (extraWait) {
    EXPECT_EQ(enteredAt(steps, 128) - enteredAt(steps, 126), 60);
  }
  EXPECT_EQ(enteredAt(steps, 51) - enteredAt(steps, 49), 60);
  EXPECT_EQ(enteredAt(steps, 55) - enteredAt(steps, 52), 5);
}

INSTANTIATE_TEST_SUITE_P(Verdicts, RobotScene, ::testing::ValuesIn(kRuns), test_names::byName);

TEST(RobotScene, ARevisitFindsTheBushOpenAndNoScene) {
  scene_test::StoryGame g(kRoom, "en", [] {
    global().char_[1] = kZiriru;
    global().flag[flags::kRobotSceneDone] = 1;
    global().flag[flags::kRobotWeapon] = 2;
  });
  g.step(5);
  EXPECT_FALSE(g.game().world().exists<obj_zuvivomaker_event>());
  EXPECT_EQ(global().interact, 0);
  EXPECT_EQ(global().flag[flags::kRobotWeapon], 2);
  bool bushOpen = false;
  const engine::SpriteIndex bush = g.game().sprites().get("spr_zuvivo_bush");
  g.game().world().with<engine::Instance>([&](engine::Instance& i) {
    if (i.sprite_index == bush && engine::req(i.image_index, 1)) bushOpen = true;
  });
  EXPECT_TRUE(bushOpen);
}

}  // namespace
}  // namespace korvanith

// The castle front with the legend skipped, played by the executable from
// an input script: `--room room_castle_front --set plot=16`, the stranger's
// questions answered, the first battle spared, Ziriru joining. The script is
// frame-exact; it is written again, whenever the scene's or the battle's
// timing changes, by
//   build/tests/game_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteTheCastleFrontScript*'
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "engine/runner/runner.hpp"
#include "tests/game/story/story_road_fixture.hpp"
#include "tests/game/test_session.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith {
namespace {

using namespace story_test;

// Two tests share the script file named here. The disabled one plays the scene inside the test
// process with a StoryGame that records its key events, then writes them out as text under a
// comment header. The other hands that text to engine::runMain along with a command line and
// checks the plot values and scene steps in the trace. The number of frames to run travels between
// them in the header, so its wording is part of the format.
const std::string kScript = std::string(KORVANITH_DATA_DIR) + "/tests/data/story/castle_front_skipped.input";

// A file that cannot be opened gives an empty string, so a missing script first shows up where the
// caller searches the text.
std::string readText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CastleFrontScript, DISABLED_WriteTheCastleFrontScript) {
  StoryGame g("room_castle_front");
  std::vector<battle_test::BattleGame::KeyEvent> keys;
  g.record = &keys;
  g.unhurt = false;  // the executable holds nothing up
  global().plot = 16;
  g.start();
  // Answers count from 0, so {1, 1} picks the second choice for both questions.
  ASSERT_TRUE(g.readUntil([&] { return g.game().world().exists<obj_battlecontroller>(); }, {1, 1}));
  ASSERT_TRUE(g.spareTheFirstBoss());
  ASSERT_TRUE(g.readUntil([] { return global().plot >= 30; }));
  g.setKey(kConfirm, false);
  // The lookup below uses at(), which throws for a key outside these five, so a new key in the
  // playthrough needs a name here.
  const std::map<int, const char*> names = {
      {kRight, "right"}, {kLeft, "left"}, {kUp, "up"}, {kDown, "down"}, {kConfirm, "z"}};
  std::ofstream out(kScript);
  out << "# The castle front with the legend skipped: both questions answered with the second choice, the first\n"
         "# battle spared (Zared holds back, two compliments, spare), then Ziriru joins; `plot` 30 by frame "
      << g.frame() << ".\n";
  // The other test finds its frame count by searching for "--frames " in this line. Ten frames are
  // added as slack: plot 30 reached by frame 5000 would give 5010.
  out << "# korvanith --headless --room room_castle_front --set plot=16 --input "
         "tests/data/story/castle_front_skipped.input"
      << " --frames " << g.frame() + 10 << "\n";
  for (const auto& k : keys) out << k.frame << " " << names.at(k.key) << " " << (k.down ? "down" : "up") << "\n";
}

TEST(CastleFrontScript, PlaysFromTheCommandLine) {
  TestSession session("castle-front-script");
  const std::string script = readText(kScript);
  const auto at = script.find("--frames ");
  // Without this stop, npos + 9 would wrap around to 8 and the number would be read from an
  // unrelated place.
  ASSERT_NE(at, std::string::npos);
  // The search text is nine characters long, and stoi stops at the line's end, which leaves the
  // bare number.
  const std::string frames = std::to_string(std::stoi(script.substr(at + 9)));
  const std::string trace = (session.dir() / "trace.jsonl").string();
  std::vector<std::string> args = {"korvanith",  "--headless",
                                   "--save-dir", (session.dir() / "save").string(),
                                   "--room",     "room_castle_front",
                                   "--set",      "plot=16",
                                   "--input",    kScript,
                                   "--frames",   frames,
                                   "--trace",    trace};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not be changed or destroyed before
  // runMain returns.
  for (std::string& a : args) argv.push_back(a.data());
  engine::GameSetup setup = gameSetup();
  setup.defaultDataDir = KORVANITH_DATA_DIR;
  ASSERT_EQ(engine::runMain(static_cast<int>(argv.size()), argv.data(), setup), 0);
  const std::string played = readText(trace);
  std::vector<double> plots;
  for (const auto& j : trace_test::traced(played, "global"))
    if (j["name"] == "plot") plots.push_back(j["new"].get<double>());
  // The values 20 and 21 belong to the heard legend and must be missing here.
  EXPECT_EQ(plots, (std::vector<double>{22, 30}));
  std::vector<double> steps;
  for (const auto& j : trace_test::traced(played, "scene", "obj_darkcastle_event")) steps.push_back(j["con"]);
  // Only the presence of these steps is checked, not their order or frames.
  for (double step : {12.0, 30.0, 55.0, 58.0, 64.0, 72.0, 77.0, 108.0, 109.0})
    EXPECT_NE(std::find(steps.begin(), steps.end(), step), steps.end()) << step;
}

}  // namespace
}  // namespace korvanith

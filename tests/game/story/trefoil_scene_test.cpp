// The trefoil's ambush played from the command line, as any scene is
// checked alone: its steps in the trace, and everything else the run traces
// exactly as the scene wrote it before it stood on the scene toolkit.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "engine/runner/runner.hpp"
#include "tests/game/test_session.hpp"
#include "tests/game/trace/trace_lines.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith {
namespace {

using namespace trace_test;

std::string readText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> linesWithout(const std::string& text, const std::string& event) {
  std::vector<std::string> kept;
  for (const Json& j : traceLines(text))
    if (j["event"] != event) kept.push_back(j.dump());
  return kept;
}

TEST(TrefoilScene, PlaysFromTheCommandLineWithTheTraceItAlwaysHad) {
  TestSession session("trefoil-scene");
  const std::string data = KORVANITH_DATA_DIR;
  const std::string trace = (session.dir() / "trace.jsonl").string();
  std::vector<std::string> args = {"korvanith",  "--headless",
                                   "--save-dir", (session.dir() / "save").string(),
                                   "--room",     "room_forest_area3",
                                   "--set",      "plot=74",
                                   "--input",    data + "/tests/data/story/trefoil_ambush.input",
                                   "--frames",   "730",
                                   "--trace",    trace};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  engine::GameSetup setup = gameSetup();
  setup.defaultDataDir = data;
  ASSERT_EQ(engine::runMain(static_cast<int>(argv.size()), argv.data(), setup), 0);
  const std::string played = readText(trace);

  std::vector<std::pair<double, int>> steps;
  for (const Json& j : traced(played, "scene", "obj_trefoilpuzzle_event"))
    steps.emplace_back(j["con"].get<double>(), j["frame"].get<int>());
  // Waiting at the top from the first frame; Vadudu speaks 22 frames after
  // the player reaches it, and the fight begins once the box is gone.
  EXPECT_EQ(steps, (std::vector<std::pair<double, int>>{{0, 0}, {2, 517}, {3, 711}}));

  const std::vector<std::string> before =
      linesWithout(readText(data + "/tests/data/story/trefoil_ambush.trace"), "scene");
  const std::vector<std::string> now = linesWithout(played, "scene");
  ASSERT_EQ(now.size(), before.size());
  for (std::size_t i = 0; i < now.size(); ++i) ASSERT_EQ(now[i], before[i]) << "line " << i;
}

}  // namespace
}  // namespace korvanith

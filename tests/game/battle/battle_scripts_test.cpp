// The battle-test room's losing input script as the executable plays it:
// the soul dodges and grazes, is hit and loses to the game over, and the
// same seed and input give the same trace twice. The script is written by
// battle_scripts_writer_test.cpp.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/boot.hpp"
#include "engine/input/input_script.hpp"
#include "engine/runner/runner.hpp"
#include "tests/game/battle/battle_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::battle_test {
namespace {

using trace_test::Json;
using trace_test::traced;

std::filesystem::path scriptFile(const std::string& name) {
  return std::filesystem::path(KORVANITH_DATA_DIR) / "tests" / "data" / "battle" / (name + ".input");
}

class BattleScriptRun : public ::testing::Test {
 protected:
  // The executable's run of a script of the battle-test room with the seed
  // the script was recorded with, each run in a save area of its own; its trace.
  std::string traceOf(const std::string& script, long frames) {
    const std::string run = std::to_string(++runs_);
    const std::string trace = (session_.dir() / ("trace" + run + ".jsonl")).string();
    std::vector<std::string> args = {"korvanith",  "--headless",
                                     "--save-dir", (session_.dir() / ("save" + run)).string(),
                                     "--room",     "room_battletest",
                                     "--seed",     "1",
                                     "--input",    scriptFile(script).string(),
                                     "--frames",   std::to_string(frames),
                                     "--trace",    trace};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    engine::GameSetup setup = gameSetup();
    setup.defaultDataDir = KORVANITH_DATA_DIR;
    EXPECT_EQ(engine::runMain(static_cast<int>(argv.size()), argv.data(), setup), 0);
    std::ifstream in(trace);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  long lastFrameOf(const std::string& script) {
    std::string error;
    const auto keys = engine::InputScript::load(scriptFile(script), error);
    EXPECT_TRUE(keys) << error;
    return keys ? keys->lastFrame() + 2 : 0;
  }

  TestSession session_{"battle-scripts"};
  int runs_ = 0;
};

TEST_F(BattleScriptRun, TheSoulGrazesIsHitAndThePartyFallsToTheGameOver) {
  const long frames = lastFrameOf("dodge_then_fall") + 200;
  const std::string first = traceOf("dodge_then_fall", frames);
  ASSERT_FALSE(first.empty());
  EXPECT_FALSE(traced(first, "graze").empty()) << "the soul grazed no bullet";
  const auto hits = traced(first, "party_hit");
  ASSERT_FALSE(hits.empty());
  EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [](const Json& h) { return h["down"].get<bool>(); }));
  const auto over = traced(first, "game_over");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0]["to"], "room_gameover");
  std::vector<std::string> rooms;
  for (const Json& r : traced(first, "room")) rooms.push_back(r["to"]);
  ASSERT_GE(rooms.size(), 3u);
  EXPECT_EQ(rooms[rooms.size() - 2], "room_gameover");
  EXPECT_EQ(rooms.back(), "PLACE_FAILURE") << "the game-over screen comes 150 frames after the fall";

  const std::string second = traceOf("dodge_then_fall", frames);
  EXPECT_EQ(first, second) << "the same seed and input gave another trace";
}

}  // namespace
}  // namespace korvanith::battle_test

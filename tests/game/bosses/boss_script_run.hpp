#pragma once
// Plays a boss fight's input script as the executable does, from the
// battle-test room with the command line the script names in its second
// line, and reads its trace; a script is played twice and must give the
// same trace both times (the same seed and input).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "engine/input/input_script.hpp"
#include "engine/runner/runner.hpp"
#include "tests/game/test_session.hpp"
#include "tests/game/trace/trace_lines.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::boss_test {

using trace_test::Json;
using trace_test::traced;

inline std::filesystem::path scriptFile(const std::string& name) {
  return std::filesystem::path(KORVANITH_DATA_DIR) / "tests" / "data" / "bosses" / (name + ".input");
}

// The command line a script names in its second line, after the program.
inline std::vector<std::string> commandOf(const std::string& name) {
  std::ifstream in(scriptFile(name));
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  std::vector<std::string> words;
  std::istringstream split(line);
  for (std::string w; split >> w;) words.push_back(w);
  // "#", "korvanith", then the options up to --input.
  std::vector<std::string> options;
  for (std::size_t i = 2; i < words.size() && words[i] != "--input"; ++i) options.push_back(words[i]);
  return options;
}

class BossScriptRun : public ::testing::Test {
 protected:
  std::string traceOf(const std::string& script, long frames) {
    const std::string run = std::to_string(++runs_);
    const std::string trace = (session_.dir() / ("trace" + run + ".jsonl")).string();
    std::vector<std::string> args = {"korvanith", "--headless", "--save-dir",
                                     (session_.dir() / ("save" + run)).string()};
    for (const std::string& o : commandOf(script)) args.push_back(o);
    for (const std::string& o : {std::string("--input"), scriptFile(script).string(), std::string("--frames"),
                                 std::to_string(frames), std::string("--trace"), trace})
      args.push_back(o);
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
  // Plays the script twice; the first trace, after checking the second is the same.
  std::string playedTwice(const std::string& script, long extra) {
    const long frames = lastFrameOf(script) + extra;
    const std::string first = traceOf(script, frames);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, traceOf(script, frames)) << "the same seed and input gave another trace";
    return first;
  }

  TestSession session_{"boss-scripts"};
  int runs_ = 0;
};

inline double lastValueOf(const std::string& trace, const std::string& global) {
  double value = 0;
  for (const Json& j : traced(trace, "global"))
    if (j["name"] == global) value = j["new"].get<double>();
  return value;
}

}  // namespace korvanith::boss_test

// A new game played from the command line as a player would start it: no
// save, the first-run notice, the whole intro by its input script, and the
// state left in the bedroom as the dump shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/boot.hpp"
#include "engine/runner/runner.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith {
namespace {

TEST(IntroCommandLine, ANewGameEndsInTheBedroomWithTheAnswersTheVesselAndTheNames) {
  TestSession session("intro-command-line");
  const std::string data = KORVANITH_DATA_DIR;
  const std::string dump = (session.dir() / "dump.json").string();
  std::vector<std::string> args = {"korvanith",  "--headless",
                                   "--save-dir", (session.dir() / "save").string(),
                                   "--input",    data + "/tests/data/story/new_game_intro.input",
                                   "--frames",   "4700",
                                   "--dump",     dump};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  engine::GameSetup setup = gameSetup();
  setup.defaultDataDir = data;
  ASSERT_EQ(engine::runMain(static_cast<int>(argv.size()), argv.data(), setup), 0);
  std::ifstream in(dump);
  const nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(d.is_object());
  EXPECT_EQ(d["room"]["name"], "room_davaroom");
  const nlohmann::json& g = d["globals"];
  EXPECT_EQ(g["plot"], 0);
  EXPECT_EQ(g["name"], "GLIMMER");
  EXPECT_EQ(g["truename"], "KESTA");
  EXPECT_EQ(g["othername"][0], "GLIMMER");
  const nlohmann::json& flag = g["flag"];
  const auto at = [&](const char* i) { return flag.contains(i) ? flag[i].get<double>() : 0.0; };
  EXPECT_EQ(at("6"), 0);
  // head, body, legs; then the answers in the order of their flags
  const std::vector<std::pair<const char*, double>> expected = {{"900", 3}, {"901", 2},  {"902", 4}, {"903", 5},
                                                                {"904", 1}, {"905", 3},  {"906", 2}, {"907", 1},
                                                                {"908", 0}, {"909", -3}, {"912", 0}};
  for (const auto& [index, value] : expected) EXPECT_EQ(at(index), value) << "flag[" << index << "]";
}

}  // namespace
}  // namespace korvanith

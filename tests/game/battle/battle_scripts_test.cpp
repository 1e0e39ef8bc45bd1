// The battle-test room's input scripts (tests/data/battle/*.input) as the
// executable plays them: the soul dodges and grazes, is hit and loses to the
// game over, and the same seed and input give the same trace twice. The
// scripts are written by the disabled test below, which plays each battle
// with the soul steered by soul_pilot.hpp and keeps the keys it pressed:
//   ./build/tests/game_tests --gtest_also_run_disabled_tests
//       --gtest_filter='BattleScripts.DISABLED_RecordThem'
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/boot.hpp"
#include "battle/battle_end.hpp"
#include "engine/input/input_script.hpp"
#include "engine/runner/runner.hpp"
#include "tests/game/battle/battle_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::battle_test {
namespace {

using trace_test::Json;
using trace_test::traced;

std::filesystem::path scriptFile(const std::string& name) {
  return std::filesystem::path(KORVANITH_DATA_DIR) / "tests" / "data" / "battle" / (name + ".input");
}

std::string keyName(int key) {
  static const std::map<int, std::string> names = {
      {kLeft, "left"}, {kRight, "right"}, {kUp, "up"}, {kDown, "down"}, {kConfirm, "z"}};
  return names.at(key);
}

// The keys pressed, and a last release in the frame the battle was over, so
// that a run of the script lasts as long.
void writeScript(const std::string& name, const std::string& about, std::vector<BattleGame::KeyEvent> keys,
                 engine::Game& game) {
  keys.push_back({static_cast<long>(game.frame()), kConfirm, false});
  std::ofstream out(scriptFile(name));
  out << "# " << about << "\n# korvanith --headless --room room_battletest --input tests/data/battle/" << name
      << ".input\n";
  for (const auto& k : keys) out << k.frame << " " << keyName(k.key) << (k.down ? " down" : " up") << "\n";
}

bool battleWon(engine::Game& game) {
  return !game.world().exists<obj_battlecontroller>() && !game.world().exists<obj_endbattle>() &&
         engine::req(global().fighting, 0);
}
bool gameOver(engine::Game& game) { return game.roomName() == "room_gameover"; }

TEST(BattleScripts, DISABLED_RecordThem) {
  {
    BattleGame b;
    std::vector<BattleGame::KeyEvent> keys;
    b.record = &keys;
    b.unhurt = false;
    b.start();
    for (int enemy = 0; enemy < 2; ++enemy) {
      b.choose(kAct2);
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); })) << "the soul fell in turn " << enemy * 2 + 1;
      b.choose(kSpare);
      ASSERT_TRUE(b.confirmTextsUntil(
          [&] { return engine::req(global().monster[static_cast<std::size_t>(enemy)], 0); }));
    }
    ASSERT_TRUE(b.confirmTextsUntil([&] { return battleWon(b.game()); }));
    writeScript("win", "Wins encounter 1: praise each placeholder (act 2), then spare it; the soul dodges.", keys,
                b.game());
  }
  {
    BattleGame b;
    std::vector<BattleGame::KeyEvent> keys;
    b.record = &keys;
    b.unhurt = false;
    b.start();
    for (int turn = 0; turn < 2; ++turn) {
      b.choose(kDefend);
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || gameOver(b.game()); }));
      ASSERT_FALSE(gameOver(b.game())) << "the party fell while the soul dodged";
    }
    b.dodge = false;
    for (int turn = 0; turn < 20 && !gameOver(b.game()); ++turn) {
      b.choose(kDefend);
      ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || gameOver(b.game()); }, 3000));
    }
    ASSERT_TRUE(gameOver(b.game()));
    writeScript("dodge_then_fall",
                "Loses encounter 1: Dava defends every turn; the soul dodges and grazes for two turns, then stands "
                "still until the party falls.",
                keys, b.game());
  }
}

class BattleScriptRun : public ::testing::Test {
 protected:
  // The executable's run of a script of the battle-test room with the seed
  // the script was recorded with, each run in a save area of its own; its trace.
  std::string traceOf(const std::string& script, long frames) {
    const std::string run = std::to_string(++runs_);
    const std::string trace = (session_.dir() / ("trace" + run + ".jsonl")).string();
    std::vector<std::string> args = {"korvanith", "--headless", "--save-dir", (session_.dir() / ("save" + run)).string(),
                                     "--room", "room_battletest", "--seed", "1", "--input",
                                     scriptFile(script).string(), "--frames", std::to_string(frames), "--trace", trace};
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

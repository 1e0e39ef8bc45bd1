// The regular enemies' input scripts as the executable plays them: each
// encounter started by number in the battle-test room, won by sparing or by
// fighting, with the outcome and the counters it leaves; the same seed and
// input give the same trace twice. The scripts are written by
// enemy_scripts_writer_test.cpp.
#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/boot.hpp"
#include "engine/input/input_script.hpp"
#include "engine/runner/runner.hpp"
#include "tests/game/test_session.hpp"
#include "tests/game/trace/trace_lines.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith {
namespace {

using trace_test::Json;
using trace_test::traced;

struct ScriptCase {
  const char* name;
  int encounter;
  double outcome;  // flag[50]: 1 violent, 2 spared
  double kills;    // flag[40], and the diamonds' own flag[520]
  double spares;   // flag[41]
  double ending;   // flag[205], how the practice battle ended
  // The head zirers' fights are finished by the automatic Zared, whose kills
  // count in flag[43] and leave the outcome 0.
  int counter = 520;    // the enemy's own counter: its kills, or how its battle ended
  double counted = -1;  // that counter's value; -1: as many as the kills
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

std::filesystem::path scriptFile(const std::string& name) {
  return std::filesystem::path(KORVANITH_DATA_DIR) / "tests" / "data" / "enemies" / (name + ".input");
}

class EnemyScripts : public ::testing::TestWithParam<ScriptCase> {
 protected:
  struct Run {
    std::string trace;
    Json dump;
  };
  Run run(const ScriptCase& c) {
    std::string error;
    const auto keys = engine::InputScript::load(scriptFile(c.name), error);
    EXPECT_TRUE(keys) << error;
    const long frames = keys ? keys->lastFrame() + 2 : 0;
    const std::string n = std::to_string(++runs_);
    const std::string trace = (session_.dir() / ("trace" + n + ".jsonl")).string();
    const std::string dump = (session_.dir() / ("dump" + n + ".json")).string();
    std::vector<std::string> args = {"korvanith",  "--headless",
                                     "--save-dir", (session_.dir() / ("save" + n)).string(),
                                     "--room",     "room_battletest",
                                     "--set",      "encounterno=" + std::to_string(c.encounter),
                                     "--seed",     "1",
                                     "--input",    scriptFile(c.name).string(),
                                     "--frames",   std::to_string(frames),
                                     "--trace",    trace,
                                     "--dump",     dump};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    engine::GameSetup setup = gameSetup();
    setup.defaultDataDir = KORVANITH_DATA_DIR;
    EXPECT_EQ(engine::runMain(static_cast<int>(argv.size()), argv.data(), setup), 0);
    Run r;
    std::ifstream in(trace);
    r.trace = std::string(std::istreambuf_iterator<char>(in), {});
    std::ifstream d(dump);
    r.dump = Json::parse(d, nullptr, false);
    return r;
  }

  TestSession session_{"enemy-scripts"};
  int runs_ = 0;
};

double flagOf(const Json& dump, int cell) {
  const Json& flags = dump["globals"]["flag"];
  const std::string key = std::to_string(cell);
  return flags.contains(key) ? flags[key].get<double>() : 0;
}

TEST_P(EnemyScripts, WinTheEncounterTheSameWayTwice) {
  const ScriptCase& c = GetParam();
  const Run first = run(c);
  const auto start = traced(first.trace, "battle_start");
  ASSERT_EQ(start.size(), 1u) << first.trace.substr(0, 2000);
  EXPECT_EQ(start[0]["encounter"], c.encounter);
  const auto end = traced(first.trace, "battle_end");
  ASSERT_EQ(end.size(), 1u) << "the battle did not end";
  EXPECT_EQ(end[0]["outcome"], c.outcome);
  ASSERT_TRUE(first.dump.is_object());
  EXPECT_EQ(flagOf(first.dump, 40), c.kills);
  EXPECT_EQ(flagOf(first.dump, c.counter), c.counted < 0 ? c.kills : c.counted) << "flag " << c.counter;
  EXPECT_EQ(flagOf(first.dump, 41), c.spares);
  EXPECT_EQ(flagOf(first.dump, 205), c.ending);

  const Run second = run(c);
  EXPECT_EQ(first.trace, second.trace) << "the same seed and input gave another trace";
}

// The practice battle leaves the last battle's outcome and every counter as
// they were: its dummy leaves as a scripted fight. The dareduru fall to the
// automatic Zared's first blow, which counts no kill and no outcome.
INSTANTIATE_TEST_SUITE_P(
    Enemies, EnemyScripts,
    ::testing::Values(
        ScriptCase{"diamond_spare", 4, 2, 0, 1, 0}, ScriptCase{"diamond_fight", 4, 1, 1, 0, 0},
        ScriptCase{"diamonds_fight", 5, 1, 2, 0, 0}, ScriptCase{"dummy_spare", 3, 0, 0, 0, 1},
        ScriptCase{"dummy_fight", 3, 0, 0, 0, 4}, ScriptCase{"clubs_spare", 8, 2, 0, 1, 0, 522},
        ScriptCase{"clubs_fight", 8, 1, 1, 0, 0, 522}, ScriptCase{"zirer_diamond_spare", 6, 2, 0, 2, 0, 521},
        ScriptCase{"zirer_diamond_fight", 6, 1, 2, 0, 0, 521, 1}, ScriptCase{"zirers_spare", 9, 2, 0, 3, 0, 521},
        ScriptCase{"zirers_fight", 9, 1, 3, 0, 0, 521}, ScriptCase{"zirers_diamonds_spare", 33, 2, 0, 3, 0, 521},
        ScriptCase{"zirers_diamonds_fight", 33, 1, 3, 0, 0, 521, 1},
        ScriptCase{"head_zirers_spare", 29, 2, 0, 2, 0, 40}, ScriptCase{"head_zirers_fight", 29, 0, 0, 0, 0, 43, 2},
        ScriptCase{"head_zirers_three_spare", 30, 2, 0, 3, 0, 40},
        ScriptCase{"head_zirers_three_fight", 30, 0, 0, 0, 0, 43, 3},
        // The small checkers' battle is a scripted fight: its
        // ending is flag[211], and the outcome stays 0.
        ScriptCase{"checkers_crown", 7, 0, 0, 0, 0, 211, 2}, ScriptCase{"checkers_jump", 7, 0, 0, 0, 0, 211, 1},
        ScriptCase{"checkers_fight", 7, 0, 0, 0, 0, 211, 3}, ScriptCase{"ranger_spare", 28, 2, 0, 2, 0, 520, 0},
        ScriptCase{"ranger_fight", 28, 1, 2, 0, 0, 520, 0}, ScriptCase{"dareduru_spare", 21, 2, 0, 1, 0, 520, 0},
        ScriptCase{"dareduru_fight", 21, 0, 0, 0, 0, 520, 0}, ScriptCase{"darudurus_spare", 22, 2, 0, 3, 0, 520, 0},
        ScriptCase{"darudurus_fight", 22, 0, 0, 0, 0, 520, 0}, ScriptCase{"redozes_spare", 13, 2, 0, 2, 0, 520, 0},
        ScriptCase{"redozes_fight", 13, 0, 0, 0, 0, 520, 0}, ScriptCase{"redoze_bed_spare", 14, 2, 0, 3, 0, 520, 0},
        ScriptCase{"redoze_bed_fight", 14, 0, 0, 0, 0, 520, 0}, ScriptCase{"diverav_spare", 16, 2, 0, 1, 0, 520, 0},
        ScriptCase{"diverav_fight", 16, 1, 1, 0, 0, 520, 0}, ScriptCase{"diveravs_spare", 17, 2, 0, 2, 0, 520, 0},
        ScriptCase{"diveravs_fight", 17, 1, 2, 0, 0, 520, 0}, ScriptCase{"vediva_spare", 18, 2, 0, 1, 0, 520, 0},
        ScriptCase{"vediva_fight", 18, 1, 1, 0, 0, 520, 0}, ScriptCase{"vedivas_spare", 19, 2, 0, 2, 0, 520, 0},
        ScriptCase{"vedivas_fight", 19, 1, 2, 0, 0, 520, 0},
        // The encounters that mix kinds of enemy.
        ScriptCase{"dareduru_diamond_zirer_spare", 23, 2, 0, 3, 0, 520, 0},
        ScriptCase{"dareduru_diamond_zirer_fight", 23, 1, 2, 0, 0, 520, 1},
        ScriptCase{"diverav_diamond_spare", 24, 2, 0, 2, 0, 520, 0},
        ScriptCase{"diverav_diamond_fight", 24, 1, 2, 0, 0, 520, 1},
        ScriptCase{"three_diveravs_spare", 32, 2, 0, 3, 0, 520, 0},
        ScriptCase{"three_diveravs_fight", 32, 1, 3, 0, 0, 520, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith

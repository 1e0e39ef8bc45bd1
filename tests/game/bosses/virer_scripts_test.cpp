// The Virer's input scripts as the executable plays them from the
// battle-test room: beaten down, pacified once tired, and lost to; the same
// seed and input give the same trace twice. The scripts are written by
// virer_scripts_writer_test.cpp.
#include <algorithm>

#include "tests/game/bosses/boss_script_run.hpp"

namespace korvanith::boss_test {
namespace {

using VirerScriptRun = BossScriptRun;

// Each test plays a named input script through playedTwice, which yields a trace, and then reads
// events out of it by name. attacksOf reduces the trace to the attack numbers in the order they
// were launched, the same numbers as in the Virer's attack table. The checks rest on how many
// events of a kind there are before looking into the first one.
std::vector<double> attacksOf(const std::string& trace) {
  std::vector<double> attacks;
  for (const Json& a : traced(trace, "boss_attack")) attacks.push_back(a["attack"]);
  return attacks;
}

TEST_F(VirerScriptRun, BeatenDownItEndsKilledWithItsWholeScript) {
  const std::string trace = playedTwice("virer_fight", 100);
  const std::vector<double> attacks = attacksOf(trace);
  // Must stay an ASSERT: the next line takes the first four elements, which would run past the end
  // of a shorter list.
  ASSERT_GE(attacks.size(), 6u);
  EXPECT_EQ(std::vector<double>(attacks.begin(), attacks.begin() + 4), (std::vector<double>{0, 1, 2, 3}));
  EXPECT_NE(std::find(attacks.begin(), attacks.end(), 15), attacks.end()) << "the finale came before the end";
  const auto defeats = traced(trace, "battle_defeat");
  ASSERT_EQ(defeats.size(), 1u);
  EXPECT_LE(defeats[0]["hp"].get<double>(), 0);
  EXPECT_EQ(defeats[0]["fate"], 4) << "a boss's own end";
  EXPECT_EQ(defeats[0]["outcome"], 0);
  // 6 is the killed mark, which the pacified run below must not leave.
  EXPECT_EQ(lastValueOf(trace, "flag[241]"), 6);
  ASSERT_EQ(traced(trace, "battle_victory").size(), 1u);
  EXPECT_EQ(traced(trace, "battle_victory")[0]["rewards"], false) << "the Virer skips the victory";
  EXPECT_TRUE(traced(trace, "game_over").empty());
}

TEST_F(VirerScriptRun, PacifiedOnceTiredItLeavesTheKillMarkAlone) {
  const std::string trace = playedTwice("virer_spare", 100);
  const auto defeats = traced(trace, "battle_defeat");
  // Stops the test on an empty list, so that reading element 0 is valid; HP above zero then tells
  // this end from a kill.
  ASSERT_EQ(defeats.size(), 1u);
  EXPECT_GT(defeats[0]["hp"].get<double>(), 0);
  EXPECT_EQ(defeats[0]["fate"], 3) << "pacified";
  const auto ends = traced(trace, "virer_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_GT(ends[0]["hypnosis"].get<double>(), 0) << "the party's Hypnosis brought the tiring nearer";
  EXPECT_NE(lastValueOf(trace, "flag[241]"), 6);
  EXPECT_EQ(traced(trace, "battle_end").size(), 1u);
  EXPECT_TRUE(traced(trace, "game_over").empty());
}

TEST_F(VirerScriptRun, WinsAgainstAWeakParty) {
  const std::string trace = playedTwice("virer_lose", 300);
  const auto over = traced(trace, "game_over");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0]["to"], "room_gameover");
  // A lost fight must leave no defeat of the Virer in the trace, or both sides would count as
  // beaten.
  EXPECT_TRUE(traced(trace, "battle_defeat").empty());
}

}  // namespace
}  // namespace korvanith::boss_test

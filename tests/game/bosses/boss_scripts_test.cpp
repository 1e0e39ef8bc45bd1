// The boss fights' input scripts as the executable plays them from the
// battle-test room by encounter number: the first boss beaten down, spared
// into his farewell ride and lost to, the prison fight to its black
// cover, the castle's checkers won by bows and lost to, the forest duo fight
// to both of its ends, and the King outlasted and lost to; the same seed and
// input give the same trace twice. The
// scripts are written by boss_scripts_writer_test.cpp.
#include <algorithm>
#include <regex>

#include "tests/game/bosses/boss_script_run.hpp"

namespace korvanith::boss_test {
namespace {

// Gathers the `attack` words of a fight in trace order, skipping `boss_attack` lines that have
// none. It suits fights that trace the attack as text; the King's attacks are numbers, so his test
// reads them itself.
std::vector<std::string> ridesOf(const std::string& trace) {
  std::vector<std::string> rides;
  for (const Json& a : traced(trace, "boss_attack"))
    if (a.contains("attack")) rides.push_back(a["attack"]);
  return rides;
}

TEST_F(BossScriptRun, TheFirstBossIsBeatenDownWithoutAFarewell) {
  // The run lasts 100 frames beyond the margin of 2 that `lastFrameOf` adds to the script's last
  // key, so the lines traced just after that key are still caught.
  const std::string trace = playedTwice("first_boss_fight", 100);
  const auto defeats = traced(trace, "battle_defeat");
  // An ASSERT, because it leaves the test on a mismatch: `defeats[0]` below needs a line to read.
  ASSERT_EQ(defeats.size(), 1u);
  EXPECT_LE(defeats[0]["hp"].get<double>(), 0);
  // Beaten after his first talk: the outcome mark (4), or the automatic
  // Zared's kill (5); never a kill that counts.
  const double fate = defeats[0]["fate"];
  EXPECT_TRUE(fate == 4 || fate == 5) << fate;
  EXPECT_EQ(defeats[0]["outcome"], 0) << "a boss fight leaves the battle outcome alone";
  // `lastValueOf` gives 0 when a global is never traced, so 22 also proves that `plot` was written
  // during the run.
  EXPECT_EQ(lastValueOf(trace, "plot"), 22);
  // Four rides are what the spared boss makes before he leaves, so a beating has to end in fewer.
  EXPECT_LT(ridesOf(trace).size(), 4u);
  EXPECT_TRUE(traced(trace, "boss_exit").empty()) << "no farewell when he is beaten down";
  // `rfind(prefix, 0)` tries position 0 alone: it gives 0 when the key starts with the prefix and
  // `npos` otherwise, so "not 0" means the page is no farewell page.
  for (const Json& p : traced(trace, "page"))
    EXPECT_NE(p["key"].get<std::string>().rfind("obj_dadodiboss_farewell_", 0), 0u) << p["key"];
  EXPECT_EQ(traced(trace, "battle_victory").size(), 1u);
  EXPECT_EQ(traced(trace, "battle_end").size(), 1u);
}

TEST_F(BossScriptRun, TheFirstBossSparedRidesFourLapsAndLeaves) {
  const std::string trace = playedTwice("first_boss_spare", 100);
  EXPECT_EQ(ridesOf(trace), (std::vector<std::string>{"race", "loop", "race", "loop"}));
  const auto strikes = traced(trace, "battle_strike");
  // `all_of` also holds for an empty list, so a run without any strike line passes; what it rules
  // out is a strike that did damage.
  EXPECT_TRUE(std::all_of(strikes.begin(), strikes.end(), [](const Json& s) { return s["damage"] == 0; }))
      << "Zared held back: no blow landed";
  const auto defeats = traced(trace, "battle_defeat");
  ASSERT_EQ(defeats.size(), 1u);
  EXPECT_EQ(defeats[0]["fate"], 4);
  // Fate 4 can also come from the beating, so the HP left over is what tells the two endings
  // apart.
  EXPECT_GT(defeats[0]["hp"].get<double>(), 0);
  EXPECT_EQ(defeats[0]["outcome"], 0);
  EXPECT_EQ(lastValueOf(trace, "plot"), 22);
  std::vector<std::string> farewell;
  for (const Json& p : traced(trace, "page"))
    if (p["key"].get<std::string>().rfind("obj_dadodiboss_farewell_", 0) == 0) farewell.push_back(p["key"]);
  EXPECT_EQ(farewell.size(), 7u) << "his parting speech, page by page";
  const auto exits = traced(trace, "boss_exit");
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0]["gold"], 30) << "his farewell adds 10 gold";
  EXPECT_EQ(traced(trace, "battle_victory").size(), 1u);
}

TEST_F(BossScriptRun, TheFirstBossWinsAgainstAWeakParty) {
  // The recording of a losing script stops once the game over room is reached, and the replay runs
  // 300 frames past its last key.
  const std::string trace = playedTwice("first_boss_lose", 300);
  const auto over = traced(trace, "game_over");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0]["to"], "room_gameover");
  EXPECT_TRUE(traced(trace, "battle_defeat").empty());
  // This holds as well when `plot` is never written, since the value read is then 0.
  EXPECT_NE(lastValueOf(trace, "plot"), 22);
}

TEST_F(BossScriptRun, ThePrisonFightRunsItsEightLinesToTheBlackCover) {
  const std::string trace = playedTwice("prison_fight", 100);
  std::vector<double> patterns;
  for (const Json& a : traced(trace, "boss_attack")) patterns.push_back(a["pattern"]);
  // Seven patterns against the eight acts below: an attack follows each line but the last, which
  // leads to the handover instead.
  EXPECT_EQ(patterns, (std::vector<double>{20, 21, 20, 24, 24, 24, 24}));
  const auto acts = traced(trace, "boss_act");
  ASSERT_EQ(acts.size(), 8u);
  EXPECT_EQ(acts.back()["df"], -80);
  const auto handover = traced(trace, "boss_handover");
  ASSERT_EQ(handover.size(), 1u);
  EXPECT_EQ(handover[0]["con"], 52);
  EXPECT_TRUE(traced(trace, "battle_defeat").empty()) << "he is never beaten down";
  EXPECT_TRUE(traced(trace, "battle_menu").empty()) << "Zared alone never gets a menu";
}

TEST_F(BossScriptRun, TheCastleCheckersLosesItsCrownToSixBows) {
  const std::string trace = playedTwice("checkers_bows", 100);
  std::vector<double> crowns, modes;
  for (const Json& a : traced(trace, "boss_act")) crowns.push_back(a["crown"]);
  // Other kinds of attack may be traced too; the mode is read from the leaps alone.
  for (const Json& a : traced(trace, "boss_attack"))
    if (a["attack"] == "leap") modes.push_back(a["mode"]);
  // Each bow adds 18 to the crown, so the sixth brings it to 6 * 18 = 108, where it comes off.
  // That leaves five enemy turns between the bows, hence the five leap modes below.
  EXPECT_EQ(crowns, (std::vector<double>{18, 36, 54, 72, 90, 108}));
  EXPECT_EQ(modes, (std::vector<double>{0, 3, 1, 2, 0}));
  EXPECT_EQ(traced(trace, "boss_crown_off").size(), 1u);
  EXPECT_TRUE(traced(trace, "battle_defeat").empty()) << "no enemy is defeated: only the tension's gold";
  EXPECT_TRUE(traced(trace, "game_over").empty());
  // A global that was never traced would read as 0, so the 4 has to come from a write in this run.
  EXPECT_EQ(lastValueOf(trace, "flag[51]"), 4) << "no kill or spare counted";
}

TEST_F(BossScriptRun, TheCastleCheckersWinsAgainstAWeakParty) {
  const std::string trace = playedTwice("checkers_lose", 300);
  const auto over = traced(trace, "game_over");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0]["to"], "room_gameover");
  EXPECT_TRUE(traced(trace, "boss_crown_off").empty());
}

// The keys of the pages shown whose key starts with `prefix`, in order.
std::vector<std::string> pagesOf(const std::string& trace, const std::string& prefix) {
  std::vector<std::string> keys;
  // Repeats are kept: a page shown twice is listed twice, which the ear block's count relies on.
  for (const Json& p : traced(trace, "page"))
    if (p["key"].get<std::string>().rfind(prefix, 0) == 0) keys.push_back(p["key"]);
  return keys;
}

// The seven closing keys in the order they are read. An empty `version` gives
// `obj_dadodiboss3_closing_0` to `_6`, and `ears_` gives `obj_dadodiboss3_closing_ears_0` to `_6`.
// Both share the prefix the tests search by, so a page of the other ending would show up as a
// mismatch.
std::vector<std::string> closingPages(const std::string& version) {
  std::vector<std::string> keys;
  for (int i = 0; i < 7; ++i) keys.push_back("obj_dadodiboss3_closing_" + version + std::to_string(i));
  return keys;
}

// Each enemy leaves the battle once: the fight's end never defeats twice.
void eachEnemyLeftOnce(const std::string& trace) {
  std::vector<double> left;
  for (const Json& d : traced(trace, "battle_defeat")) left.push_back(d["enemy"]);
  // Sorted because either enemy may leave first. Comparing the whole list then catches a missing
  // enemy as well as a double one, such as {0, 1, 1}.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<double>{0, 1}));
  for (const Json& d : traced(trace, "battle_defeat")) EXPECT_EQ(d["fate"], 4) << "a scripted end, no kill";
}

TEST_F(BossScriptRun, TheForestDuoEndsOnDadodisFloorAfterOneHugeBlow) {
  const std::string trace = playedTwice("forest_duo_floor", 100);
  const auto strikes = traced(trace, "battle_strike");
  ASSERT_EQ(strikes.size(), 1u);
  // The strike line carries the full blow, while the floor line below carries the HP he is held
  // at: 200, a quarter of 800.
  EXPECT_GT(strikes[0]["damage"].get<double>(), 800) << "one hit larger than all his HP";
  const auto floor = traced(trace, "boss_hp_floor");
  ASSERT_EQ(floor.size(), 1u);
  EXPECT_EQ(floor[0]["hp"], 200);
  EXPECT_TRUE(traced(trace, "boss_attack").empty()) << "the enemy turn never starts";
  EXPECT_EQ(pagesOf(trace, "obj_dadodiboss3_closing_"), closingPages(""));
  eachEnemyLeftOnce(trace);
  EXPECT_EQ(traced(trace, "battle_victory").size(), 1u);
  // The ear block's ending sets this flag to 1; here it may be left unwritten, which reads as 0.
  EXPECT_NE(lastValueOf(trace, "flag[249]"), 1);
}

TEST_F(BossScriptRun, TheForestDuoEndsWhenZaredHasCoveredDadodisEarsTwice) {
  const std::string trace = playedTwice("forest_duo_ears", 100);
  // The same first page is expected once for each time his ears are covered, so the count is of
  // showings, not of different keys.
  EXPECT_EQ(pagesOf(trace, "obj_dadodiboss3_earblock_0").size(), 2u) << "the fourth and fifth talk";
  ASSERT_EQ(traced(trace, "boss_ear_block_end").size(), 1u);
  EXPECT_EQ(pagesOf(trace, "obj_dadodiboss3_closing_"), closingPages("ears_"));
  eachEnemyLeftOnce(trace);
  EXPECT_EQ(lastValueOf(trace, "flag[249]"), 1);
  std::vector<std::string> rides;
  // Filtered by boss, since a duo's trace can hold attacks of either enemy.
  for (const Json& a : traced(trace, "boss_attack"))
    if (a["boss"] == "obj_zaredenemy") rides.push_back(a["attack"]);
  // Five attacks for six talks: the sixth talk ends the fight before another enemy turn. After the
  // third attack the cycle starts again with the ride.
  EXPECT_EQ(rides, (std::vector<std::string>{"ride", "spades", "axes", "ride", "spades"}))
      << "Zared's three attacks in turn, one each enemy turn";
}

TEST_F(BossScriptRun, TheKingLeavesAfterHisFifteenthAttack) {
  const std::string trace = playedTwice("king_leaves", 100);
  std::vector<double> attacks;
  for (const Json& a : traced(trace, "boss_attack"))
    if (a["boss"] == "obj_king_boss") attacks.push_back(a["attack"]);
  // The first eleven attacks run in number order, then four earlier ones return as 7, 8, 10, 9.
  // That makes 11 + 4 = 15, the same count as `turns` in the `king_end` line.
  EXPECT_EQ(attacks, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 7, 8, 10, 9}));
  EXPECT_EQ(traced(trace, "boss_exit").size(), 1u) << "he leaves by the exit chain";
  const auto ends = traced(trace, "king_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["left"], 1);
  EXPECT_EQ(ends[0]["turns"], 15);
  // The writer keeps a seed only if this flag is 1 at the end, so a script that replays faithfully
  // must set it again.
  EXPECT_EQ(lastValueOf(trace, "flag[247]"), 1);
  EXPECT_EQ(lastValueOf(trace, "flag[51]"), 4) << "no kill or spare counted";
  EXPECT_TRUE(traced(trace, "game_over").empty());
  EXPECT_EQ(traced(trace, "battle_end").size(), 1u);
}

TEST_F(BossScriptRun, TheKingWinsAgainstAWeakParty) {
  const std::string trace = playedTwice("king_lose", 300);
  const auto over = traced(trace, "game_over");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0]["to"], "room_gameover");
  // `king_end` is expected only when he leaves, so a lost fight must trace none and must not set
  // his flag to 1.
  EXPECT_TRUE(traced(trace, "king_end").empty());
  EXPECT_NE(lastValueOf(trace, "flag[247]"), 1);
}

}  // namespace
}  // namespace korvanith::boss_test

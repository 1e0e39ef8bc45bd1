// The battle in the trace: its start, each phase in the frame it begins, the
// victory and the end.
#include "battle/battle_trace.hpp"

#include <algorithm>
#include <sstream>

#include "battle/battle_end.hpp"
#include "battle/turn_scripts.hpp"
#include "engine/trace/trace.hpp"
#include "tests/game/battle/battle_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::battle_test {
namespace {

using trace_test::Json;
using trace_test::traced;

TEST(BattleTrace, ShowsThePhasesAtTheirFrames) {
  BattleGame b;
  std::ostringstream out;
  b.game().trace().open(out);
  b.start();
  b.act(0, kActText);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().myfight, myfight::kFightBars); }));
  ASSERT_TRUE(b.stepUntil([&] { return b.inMenus(); }));  // no button: the bubbles run their time
  b.act(0, kActPraise);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }));
  b.spare(0);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().monster[0], 0); }));
  b.game().trace().close();

  std::vector<std::pair<std::string, int>> phases;
  for (const Json& j : traced(out.str(), "battle_phase")) phases.emplace_back(j["phase"], j["frame"].get<int>());
  ASSERT_GE(phases.size(), 8u) << out.str();
  const std::vector<std::string> firstTurn = {"menus", "act", "fight_bars", "talk", "bullets", "menus"};
  for (std::size_t i = 0; i < firstTurn.size(); ++i) EXPECT_EQ(phases[i].first, firstTurn[i]) << i;
  // The bars change the phase in their draw, which the trace notes in the
  // next frame: they close on their 76th frame (the automatic Zared strikes
  // on the 16th and holds them 60 more), and the bubbles' 90 frames begin
  // in the frame the talk is noted.
  EXPECT_EQ(phases[3].second - phases[2].second, 76) << "the bars with the automatic strike";
  EXPECT_EQ(phases[4].second - phases[3].second, 89) << "the bubbles' time";
  EXPECT_EQ(phases[5].second - phases[4].second, 11 + 140 + 15) << "attack, bullets, alarm 2";
  EXPECT_EQ(phases[6].first, "act");
  EXPECT_TRUE(std::any_of(phases.begin() + 8, phases.end(), [](const auto& p) { return p.first == "spells"; }))
      << "SPARE goes through the spell phase";
  const auto start = traced(out.str(), "battle_start");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0]["encounter"], 1);
}

TEST(BattleTrace, ShowsTheVictoryAndTheEnd) {
  BattleGame b;
  std::ostringstream out;
  b.game().trace().open(out);
  b.start();
  b.step(2);
  global().tension = 100;
  scr_wincombat();
  ASSERT_TRUE(b.confirmTextsUntil([&] { return !b.game().world().exists<obj_endbattle>() && !b.controller(); }));
  const auto victory = traced(out.str(), "battle_victory");
  ASSERT_EQ(victory.size(), 1u);
  EXPECT_EQ(victory[0]["gold"], 10);
  EXPECT_EQ(victory[0]["rewards"], true);
  const auto end = traced(out.str(), "battle_end");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0]["outcome"], 2);
  EXPECT_GT(end[0]["frame"].get<int>(), victory[0]["frame"].get<int>());
}

TEST(BattleTrace, NamesEveryPhase) {
  EXPECT_STREQ(phaseName(0, 0), "menus");
  EXPECT_STREQ(phaseName(3, 0), "act");
  EXPECT_STREQ(phaseName(4, 0), "spells");
  EXPECT_STREQ(phaseName(1, 0), "fight_bars");
  EXPECT_STREQ(phaseName(-1, 1), "talk");
  EXPECT_STREQ(phaseName(-1, 2), "bullets");
  EXPECT_STREQ(phaseName(7, -1), "victory");
  EXPECT_STREQ(phaseName(99, 99), "held");
  EXPECT_STREQ(phaseName(999, 999), "held");
}

}  // namespace
}  // namespace korvanith::battle_test

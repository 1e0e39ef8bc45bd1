// The battle autopilot on encounters of different kinds, started as the
// battle-test room starts them: one enemy, two of a kind, enemies whose
// acts differ; sparing leaves every enemy spared or pacified and the battle
// peaceful, killing leaves the battle violent. The automatic Zared of that
// room sits out, so that only the pilot's commands decide.
#include <gtest/gtest.h>

#include <ostream>

#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "tests/case_names.hpp"
#include "tests/game/story/playthrough/autopilot.hpp"

namespace korvanith::playthrough {
namespace {

struct Fight {
  const char* name;
  double encounter;
  Way way;
};
void PrintTo(const Fight& f, std::ostream* os) { *os << f.name; }

class AutopilotWins : public ::testing::TestWithParam<Fight> {};

TEST_P(AutopilotWins, TheBattleEndsTheWayItWasPlayed) {
  const Fight& c = GetParam();
  StoryGame g("room_battletest");
  global().encounterno = c.encounter;
  g.start();
  g.step(2);
  global().charmove[1] = 0;
  const double present[] = {global().monster[0], global().monster[1], global().monster[2]};
  Autopilot pilot(g, c.way);
  ASSERT_TRUE(pilot.win()) << "turns played: " << pilot.turnsPlayed();
  const double outcome = global().flag[flags::kLastBattleOutcome];
  if (c.way == Way::Kill) {
    EXPECT_EQ(outcome, 1);
  } else {
    EXPECT_GE(outcome, 2);
    for (std::size_t s = 0; s < 3; ++s) {
      if (present[s] != 1) continue;
      const double fate = global().flag[flags::kEnemyFateBase + s];
      EXPECT_TRUE(fate == 2 || fate == 3) << "slot " << s << " fate " << fate;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Encounters, AutopilotWins,
    ::testing::Values(Fight{"OneDiamondSpared", 4, Way::Spare}, Fight{"TwoRedozesSpared", 13, Way::Spare},
                      Fight{"ADiveravSpared", 16, Way::Spare}, Fight{"OneClubsSpared", 8, Way::Spare},
                      Fight{"OneDiamondKilled", 4, Way::Kill}, Fight{"TwoRedozesKilled", 13, Way::Kill}),
    test_names::byName);

// With the automatic Zared fighting beside the pilot (the field's
// encounters start with the party of three, as the field has it), sparing
// still kills nobody: the act that makes her miss comes before her blow.
class AutopilotBesideZared : public ::testing::TestWithParam<Fight> {};

TEST_P(AutopilotBesideZared, SparesEveryEnemyAndZaredKillsNone) {
  const Fight& c = GetParam();
  StoryGame g("room_battletest");
  global().encounterno = c.encounter;
  g.start();
  ASSERT_TRUE(zaredStrikesAlone());
  ASSERT_TRUE(Autopilot(g, Way::Spare).win());
  EXPECT_GE(global().flag[flags::kLastBattleOutcome], 2);
  EXPECT_EQ(global().flag[flags::kKills], 0);
  EXPECT_EQ(global().flag[flags::kAutoKills], 0);
}

INSTANTIATE_TEST_SUITE_P(FieldEncounters, AutopilotBesideZared,
                         ::testing::Values(Fight{"TwoRedozes", 13, Way::Spare}, Fight{"ThreeRedozes", 14, Way::Spare},
                                           Fight{"OneDareduru", 21, Way::Spare}, Fight{"ThreeDareduru", 22, Way::Spare},
                                           Fight{"ADareduruADiamondAndAZirer", 23, Way::Spare}),
                         test_names::byName);

// The same battle played twice goes the same way, frame for frame.
TEST(Autopilot, PlaysTheSameBattleTheSameWayTwice) {
  auto play = [] {
    StoryGame g("room_battletest");
    global().encounterno = 5;
    g.start();
    g.step(2);
    global().charmove[1] = 0;
    EXPECT_TRUE(winTheBattle(g));
    return g.frame();
  };
  const int first = play();
  EXPECT_EQ(play(), first);
}

}  // namespace
}  // namespace korvanith::playthrough

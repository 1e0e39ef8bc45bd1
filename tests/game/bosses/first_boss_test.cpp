// The first boss fight (encounter 2) played through the menus.
#include "battle/battle_state.hpp"
#include "bosses/dadodi/dadodi_bosses.hpp"
#include "frame/state/flags.hpp"
#include "tests/game/bosses/boss_fixture.hpp"

namespace korvanith::boss_test {
namespace {

constexpr const char* kDadodi = "obj_dadodiboss";

TEST(FirstBoss, ComplimentedEveryTurnHeRidesFourLapsAndLeaves) {
  BossGame b(kFirstBoss);
  b.start();
  for (int turn = 0; turn < 4; ++turn) {
    b.bossAct(kDadodi, 0, 3);
    // Three ways to stop: the menus, the end of the battle, or his leaving. He can be gone before
    // the battle counts as over, which is why a second wait follows the loop.
    ASSERT_TRUE(b.confirmTextsUntil(
        [&] { return b.inMenus() || b.battleOver() || !b.game().world().exists<obj_dadodiboss>(); }, 4000))
        << "turn " << turn;
    // Printed for whoever reads the log. The test does not check these values along the way, just
    // the flags and plot at the end.
    std::printf("turn %d hp %g mercy %g at %g gold %g\n", turn, global().monsterhp[0], battle().mercymod[0],
                global().monsterat[0], battle().monstergold[0]);
  }
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.battleOver(); }, 4000));
  EXPECT_EQ(global().plot, 22);
  EXPECT_EQ(global().flag[flags::kEnemyFateBase], 4);
  EXPECT_EQ(global().flag[flags::kLastBattleOutcome], 0);
  std::printf("gold %g\n", global().gold);
}

}  // namespace
}  // namespace korvanith::boss_test

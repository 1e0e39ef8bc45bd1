// The scripted prison fight (encounter 20): Zared alone and automatic.
#include "battle/battle_state.hpp"
#include "bosses/dadodi/dadodi_bosses.hpp"
#include "frame/state/flags.hpp"
#include "tests/game/bosses/boss_fixture.hpp"

namespace korvanith::boss_test {
namespace {

TEST(PrisonFight, PlaysItsEightLinesToTheBlackCover) {
  BossGame b(kPrisonFight);
  b.start();
  obj_dadodiboss2* d = nullptr;
  // The condition assigns d while it looks, so once it passes d points at the boss the next wait
  // reads from.
  ASSERT_TRUE(b.stepUntil([&] { return (d = b.game().world().first<obj_dadodiboss2>()) != nullptr; }));
  ASSERT_TRUE(b.confirmTextsUntil([&] { return d->actcon >= 3; }, 20000));
  // Printed for the reader of the test's output; the check itself is that actcon reaches 3 within
  // the step limit.
  std::printf("hp %g df %g turns %g zared %g\n", global().monsterhp[0], global().monsterdf[0], d->turns,
              global().hp[2]);
}

}  // namespace
}  // namespace korvanith::boss_test

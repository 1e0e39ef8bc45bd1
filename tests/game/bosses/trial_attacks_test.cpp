// The attacks no enemy of the chapter asks for, played from the battle-test
// room as `--room room_battletest --set encounterno=90 --set trialattack=N`
// plays them: the lone test enemy's bullet phase runs the pattern on trial,
// the optional boss's included, and the turn comes back to the menus.
#include <string>

#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/testing/trial_attack.hpp"
#include "engine/core/value.hpp"
#include "engine/object/object_registry.hpp"
#include "engine/state/globals.hpp"
#include "tests/case_names.hpp"
#include "tests/game/bosses/boss_fixture.hpp"

namespace korvanith::boss_test {
namespace {

void setTrial(double attack) {
  std::string error;
  ASSERT_TRUE(engine::setGlobalByName("trialattack=" + engine::asString(engine::Value(attack)), error)) << error;
}

bool inBullets() { return engine::req(global().mnfight, mnfight::kBullets); }

int countOf(BossGame& b, const char* object) {
  int n = 0;
  b.game().world().with(engine::ObjectRegistry::get().find(object), [&](engine::Instance&) { ++n; });
  return n;
}

struct PatternTrial {
  const char* name;
  double pattern;
  const char* object;  // what the pattern makes; null: nothing
};
void PrintTo(const PatternTrial& c, std::ostream* os) { *os << c.name; }

const PatternTrial kPatternTrials[] = {
    {"SlowMixedBombs", 45, "obj_suitbomb"},
    {"SwingingBigScythe", 55, "obj_bigscythe"},
    {"LineOfBigScythes", 56, "obj_bigscythe"},
    {"FasterBigScythe", 57, "obj_bigscythe"},
    {"FastestBigScythe", 58, "obj_bigscythe"},
    {"DiamondBombs", 47, "obj_suitbomb"},
    {"BigSlowSpadeRings", 66, "obj_spadering"},
    {"QuickSpadeRings", 67, "obj_spadering"},
    {"NoSuchPattern", 44, nullptr},
};

class TrialPattern : public ::testing::TestWithParam<PatternTrial> {};

TEST_P(TrialPattern, RunsInTheTestEnemysBulletPhaseAndTheTurnComesBack) {
  const PatternTrial& c = GetParam();
  BossGame b(kTrialEncounter);
  b.unhurt = true;
  setTrial(c.pattern);
  b.start();
  b.toMenus();
  b.defend();
  ASSERT_TRUE(
      b.stepUntil([] { return inBullets() && engine::Game::current().world().exists<obj_dbulletcontroller>(); }, 600));
  const obj_dbulletcontroller* d = b.game().world().first<obj_dbulletcontroller>();
  EXPECT_EQ(d->type, c.pattern);
  EXPECT_EQ(d->virer, 1);
  int most = 0;
  while (inBullets()) {
    b.step();
    if (c.object) most = std::max(most, countOf(b, c.object));
  }
  if (c.object)
    EXPECT_GE(most, 1) << c.object;
  else
    EXPECT_EQ(b.logged("no attack pattern 44"), 1);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 600)) << "the next turn opens";
}

INSTANTIATE_TEST_SUITE_P(Trials, TrialPattern, ::testing::ValuesIn(kPatternTrials), test_names::byName);

}  // namespace
}  // namespace korvanith::boss_test

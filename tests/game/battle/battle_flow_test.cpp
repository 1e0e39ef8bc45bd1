// Whole battles in the battle-test room, driven by the buttons: won by
// sparing, ended by the enemies running away, and the phases of one turn at
// their frames.
#include "battle/battle_end.hpp"
#include "battle/heroes/obj_attackpress.hpp"
#include "battle/soul/soul_objects.hpp"
#include "engine/input/input_script.hpp"
#include "frame/state/flags.hpp"
#include "tests/game/battle/battle_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::battle_test {
namespace {

bool battleOver(engine::Game& game) {
  return !game.world().exists<obj_battlecontroller>() && !game.world().exists<obj_endbattle>();
}

// The automatic Zared strikes the lowest enemy every turn; a poke first
// makes her miss it, so that both can be spared.
TEST(BattleFlow, SparingBothPlaceholdersWinsWithTheTensionGold) {
  BattleGame b;
  b.start();
  ASSERT_NE(b.controller(), nullptr);
  EXPECT_EQ(global().monster[0] + global().monster[1], 2);
  for (int enemy = 0; enemy < 2; ++enemy) {
    const auto slot = static_cast<std::size_t>(enemy);
    b.act(enemy, kActPoke);
    b.toMenus();
    EXPECT_EQ(battle().automiss[slot], 1);
    b.act(enemy, kActPraise);
    b.toMenus();
    EXPECT_GE(battle().mercymod[slot], 200);
    b.spare(enemy);
    ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().monster[slot], 0); }));
  }
  ASSERT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }));
  EXPECT_EQ(global().flag[flags::kLastBattleOutcome], 2);
  EXPECT_EQ(global().flag[flags::kEnemyFateBase], 2);
  EXPECT_EQ(global().flag[flags::kEnemyFateBase + 1], 2);
  EXPECT_EQ(global().flag[flags::kSpares], 2);
  EXPECT_EQ(global().fighting, 0);
  EXPECT_EQ(global().tension, 0) << "the end of the battle clears the tension";
  EXPECT_EQ(global().interact, 0);
  EXPECT_FALSE(b.game().world().exists<obj_monsterparent>());
}

TEST(BattleFlow, EnemiesThatRunAwayEndTheBattleAsSpared) {
  BattleGame b;
  b.start();
  for (int enemy = 0; enemy < 2; ++enemy) {
    b.act(enemy, kActShoo);
    const auto slot = static_cast<std::size_t>(enemy);
    ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().monster[slot], 0); })) << "enemy " << enemy;
    EXPECT_EQ(battle().mercymod[slot], 999);
    EXPECT_GT(global().monsterhp[slot], 0) << "the automatic Zared's strike does not kill it in one turn";
  }
  ASSERT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }));
  EXPECT_EQ(global().flag[flags::kLastBattleOutcome], 2);
  EXPECT_EQ(global().flag[flags::kSpares], 2);
}

TEST(BattleFlow, APartyThatNeverDodgesFallsAndTheGameIsOver) {
  BattleGame b;
  b.dodge = false;
  b.unhurt = false;
  b.start();
  int turns = 0;
  auto fallen = [&] { return b.game().roomName() == "room_gameover"; };
  b.act(0, kActPoke);  // the automatic Zared misses the first enemy from now on
  while (!fallen() && turns < 30) {
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || fallen(); }, 3000));
    if (fallen()) break;
    b.defend();
    ++turns;
    EXPECT_GE(global().tension, 40) << "defending gains tension";
  }
  EXPECT_TRUE(fallen());
  EXPECT_GE(turns, 2);
  EXPECT_LE(global().hp[1], 0);
  EXPECT_LE(global().hp[2], 0);
}

// The shipped input scripts, played as `korvanith --headless --room
// room_battletest --input tests/data/battle/NAME.input` plays them.
struct ScriptCase {
  const char* name;
  bool won;
  double outcome = 0;       // flag[50] afterwards
  std::size_t counter = 0;  // the fate counter that both enemies raised
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class ScriptedBattles : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptedBattles, EndTheBattleTestRoomsBattle) {
  BattleGame b;
  std::string error;
  const auto script = engine::InputScript::load(
      std::string(KORVANITH_DATA_DIR) + "/tests/data/battle/" + GetParam().name + ".input", error);
  ASSERT_TRUE(script) << error;
  b.game().setBeforeFrame([&](engine::Game& g) { script->apply(static_cast<long>(g.frame()), *g.input()); });
  b.start();
  b.dodge = false;  // the script steers the soul
  b.unhurt = false;
  // A headless run stops two frames after the script's last line.
  b.step(static_cast<int>(script->lastFrame()) + 2);
  if (!GetParam().won) {
    EXPECT_EQ(b.game().roomName(), "room_gameover");
    return;
  }
  EXPECT_TRUE(battleOver(b.game()));
  EXPECT_EQ(global().fighting, 0);
  EXPECT_EQ(global().flag[flags::kLastBattleOutcome], GetParam().outcome);
  EXPECT_EQ(global().flag[GetParam().counter], 2);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ScriptedBattles,
                         ::testing::Values(ScriptCase{"win", true, 2, flags::kSpares},
                                           ScriptCase{"runaway", true, 2, flags::kSpares},
                                           ScriptCase{"fight", true, 1, flags::kKills}, ScriptCase{"lose", false},
                                           ScriptCase{"dodge_then_fall", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith::battle_test

// The diamond enemies' marks in the field, from the chase enemy's touch to
// the end of the battle: each diamond leaving a battle of the first field
// room counts there, and the second field room remembers how its battle
// ended, written by the diamond that leaves last.
#include "battle/battle_end.hpp"
#include "frame/state/flags.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"

namespace korvanith::enemy_test {
namespace {

constexpr std::size_t kSecondFieldOutcome = 501;
constexpr double kComplimentEntry = 1;
constexpr double kAfterDadodisMeadowTalk = 34;

bool battleOver(engine::Game& game) {
  return !game.world().exists<obj_battlecontroller>() && !game.world().exists<obj_endbattle>();
}

// Walks right until the chase enemy's touch has started the battle.
void walkIntoTheBattle(BattleGame& b) {
  b.start();
  b.setKey(battle_test::kRight, true);
  ASSERT_TRUE(b.stepUntil([&] { return b.controller() != nullptr; }, 1200)) << "no battle started";
  b.setKey(battle_test::kRight, false);
  b.step(2);
}

// Compliments each diamond and spares it; Zared, if she is there, sits out.
void spareEveryDiamond(BattleGame& b) {
  for (std::size_t s = 0; s < 3; ++s) {
    if (!engine::req(global().monster[s], 1)) continue;
    global().charmove[1] = 0;
    b.act(static_cast<double>(s), kComplimentEntry);
    b.toMenus();
    global().charmove[1] = 0;
    b.spare(static_cast<double>(s));
    ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().monster[s], 0); }));
  }
}

TEST(DiamondFieldMarks, TheFirstFieldRoomCountsEachDiamondThatLeaves) {
  BattleGame b("room_field1");
  walkIntoTheBattle(b);
  ASSERT_EQ(global().encounterno, 4);
  spareEveryDiamond(b);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }));
  EXPECT_EQ(global().flag[flags::kFieldEnemiesBeaten], 1);
  EXPECT_EQ(global().flag[kSecondFieldOutcome], 0);
}

TEST(DiamondFieldMarks, TheSecondFieldRoomKeepsHowItsBattleEnded) {
  BattleGame b("room_field2");
  global().plot = kAfterDadodisMeadowTalk;  // his talk across the path would hold the walk
  walkIntoTheBattle(b);
  ASSERT_EQ(global().encounterno, 5);
  spareEveryDiamond(b);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }));
  EXPECT_EQ(global().flag[kSecondFieldOutcome], 2) << "spared";
  EXPECT_EQ(global().flag[flags::kFieldEnemiesBeaten], 0);
}

}  // namespace
}  // namespace korvanith::enemy_test

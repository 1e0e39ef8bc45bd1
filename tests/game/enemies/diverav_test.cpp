// The diverav: the press window of its blowing act (nine quick presses
// make it clean), the acts that spare a clean one or every clean one, its
// carrot thrower's drop speed, and the bush in the forest that lets one
// out on a walk past it.
#include <functional>

#include "battle/obj_battlecontroller.hpp"
#include "enemies/diamond/obj_diamondenemy.hpp"
#include "enemies/diverav/diverav_bullets.hpp"
#include "enemies/diverav/obj_diverav_bush.hpp"
#include "enemies/diverav/obj_diverav_enemy.hpp"
#include "frame/input/input_names.hpp"
#include "frame/state/flags.hpp"
#include "overworld/encounters/obj_chaseenemy.hpp"
#include "tests/game/encounters/field_fixture.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"

namespace korvanith::enemy_test {
namespace {

constexpr double kOne = 16, kTwo = 17, kBesideADiamond = 24;
constexpr double kBlow = 2, kBlowAll = 3;
using battle_test::kConfirm;

obj_diverav_enemy* diverav(EnemyBattle& b, std::size_t slot) { return dynamic_cast<obj_diverav_enemy*>(b.enemy(slot)); }

TEST(Diverav, TheWindowWaitsForTheFirstPressAndNineQuickPressesMakeItClean) {
  EnemyBattle b(kOne);
  b.benchZared();
  b.performAct(0, kBlow);
  obj_diverav_enemy* d = diverav(b, 0);
  EXPECT_EQ(d->blowing, 1);
  EXPECT_NE(global().msg[0].find(scr_get_input_name(4)), std::string::npos) << "names the confirm button";
  b.step(200);
  EXPECT_EQ(d->blowing, 1) << "no press yet: the window waits";
  EXPECT_EQ(d->blowtimer, 90);
  for (int press = 0; press < 8; ++press) b.tap(kConfirm);
  EXPECT_EQ(d->blown, 0) << "eight presses are not enough";
  b.tap(kConfirm);
  EXPECT_EQ(d->blown, 1);
  EXPECT_EQ(d->blowing, 0);
  EXPECT_EQ(battle().mercymod[0], 100);
  ASSERT_TRUE(b.stepUntil([] { return !engine::req(global().myfight, myfight::kAct); }, 10)) << "the turn goes on";
}

TEST(Diverav, BlowingAtACleanDiveravSparesIt) {
  EnemyBattle b(kOne);
  b.benchZared();
  diverav(b, 0)->blown = 1;
  b.performAct(0, kBlow);
  EXPECT_EQ(global().msg[0], text("obj_diverav_enemy_act_blow_clean"));
  ASSERT_TRUE(b.confirmTextsUntil([] { return engine::req(global().monster[0], 0); }));
  EXPECT_EQ(global().flag[flags::kSpares], 1);
}

TEST(Diverav, ZiriruBlowingWhenEveryDiveravIsCleanSparesThemAllButNotTheDiamond) {
  EnemyBattle b(kBesideADiamond);
  b.benchZared();
  diverav(b, 0)->blown = 1;
  b.performAct(0, kBlowAll);
  EXPECT_EQ(global().msg[0], text("obj_diverav_enemy_act_blow_all_clean"));
  ASSERT_TRUE(b.confirmTextsUntil([] { return engine::req(global().monster[0], 0); }));
  EXPECT_EQ(global().monster[1], 1) << "the diamond stays";
}

TEST(Diverav, ZiriruBlowingOpensAWindowInEveryDiverav) {
  EnemyBattle b(kTwo);
  b.benchZared();
  b.performAct(0, kBlowAll);
  EXPECT_EQ(diverav(b, 0)->bunnycount, 2);
  EXPECT_EQ(diverav(b, 1)->blowing, 1);
  for (int press = 0; press < 9; ++press) b.tap(kConfirm);
  EXPECT_EQ(diverav(b, 0)->blown, 1);
  // The acting diverav's window ends the act in the frame of the ninth press,
  // before the second one takes it; its window stays open for the next act phase.
  EXPECT_GT(diverav(b, 1)->blowamt, 80) << "the same presses count in both";
  EXPECT_EQ(diverav(b, 1)->blowing, 1);
}

TEST(Diverav, AtTheVictoryItKeepsItsPlace) {
  EnemyBattle b(kOne);
  global().myfight = myfight::kVictory;
  b.step();
  EXPECT_EQ(diverav(b, 0)->hspeed(), 0);
}

using field_test::FieldGame;

TEST(DiveravBush, AWalkPastItLetsTheDiveravOutWhichStartsItsBattle) {
  FieldGame g;
  g.startReal("room_forest_area0");
  obj_diverav_bush* bush = g.first<obj_diverav_bush>();
  ASSERT_NE(bush, nullptr);
  EXPECT_FALSE(bush->visible);
  g.hold(gametest::keys::kRight);
  for (int f = 0; f < 600 && g.frameOfStep("bush_sprung") < 0; ++f) g.step();
  ASSERT_GE(g.frameOfStep("bush_sprung"), 0) << "the bush never sprang";
  EXPECT_TRUE(bush->visible);
  obj_chaseenemy* out = g.first<obj_chaseenemy>();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->myencounter, kOne);
  g.release(gametest::keys::kRight);
  for (int f = 0; f < 600 && !g.game().world().exists<obj_battlecontroller>(); ++f) g.step();
  EXPECT_TRUE(g.game().world().exists<obj_battlecontroller>()) << "it reached the player";
  EXPECT_EQ(global().encounterno, kOne);
}

}  // namespace
}  // namespace korvanith::enemy_test

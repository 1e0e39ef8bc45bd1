// The practice battle against the training dummy, played through the menus
// in the battle-test room (Dava and Ziriru): the opening on the enemy side
// with its one bullet turn, then the five lessons, and the endings that cut
// the lesson short, each leaving the dummy defeated as a scripted fight and
// its mark in flag[205].
#include "enemies/tutorial/obj_dummyenemy.hpp"

#include "battle/battle_end.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "frame/state/flags.hpp"
#include "overworld/actor_scripts.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"

namespace korvanith::enemy_test {
namespace {

constexpr std::size_t kTutorialEnding = 205;
constexpr double kDummyAct = 1;  // the act list's entry of the dummy act

bool battleOver(engine::Game& game) {
  return !game.world().exists<obj_battlecontroller>() && !game.world().exists<obj_endbattle>();
}

class Practice : public ::testing::Test {
 protected:
  Practice() {
    global().encounterno = 3;
    b.start();
    b.step(2);  // the dummy's first step turns the battle to the enemy side
  }
  obj_dummyenemy* dummy() { return b.game().world().first<obj_dummyenemy>(); }
  // Through the opening: its pages, the bullet turn, the FIGHT lesson's pages.
  void throughTheOpening() {
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 3000));
    ASSERT_EQ(dummy()->plot, 1);
  }
  // A command of this turn, then on to the next command menus.
  void nextTurn() {
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || battleOver(b.game()); }, 3000));
  }

  BattleGame b;
};

TEST_F(Practice, OpensOnTheEnemySideWithOneBulletTurn) {
  EXPECT_EQ(global().char_[1], 3) << "Ziriru fights beside Dava";
  EXPECT_EQ(global().mnfight, mnfight::kTalk) << "no command menu first";
  EXPECT_EQ(global().msg[0], text("obj_dummyenemy_intro_0"));
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.game().world().exists<obj_dbulletcontroller>(); }, 600));
  EXPECT_EQ(b.game().world().first<obj_dbulletcontroller>()->type, 14);
  EXPECT_GE(battle().turntimer, 149) << "150, as the controller counts it down";
  throughTheOpening();
  EXPECT_EQ(battle().battlemsg[0], text("obj_dummyenemy_hint_fight"));
  EXPECT_EQ(global().flag[flags::kEnemyFateBase], 4);
}

TEST_F(Practice, TheFiveLessonsEndInASpare) {
  throughTheOpening();
  b.fight(0);
  ASSERT_TRUE(b.strikeOnTheSpot());
  nextTurn();
  EXPECT_EQ(dummy()->plot, 2) << "a hit ends the FIGHT lesson";
  b.defend();
  nextTurn();
  EXPECT_EQ(dummy()->plot, 3) << "DEFEND ends its lesson";
  EXPECT_EQ(battle().monsterstatus[0], 1) << "the dummy is TIRED";
  EXPECT_EQ(battle().charturn, 1) << "only Ziriru commands in his lesson";
  b.pressButton(button::kActOrMagic);
  b.pickEntry(0);
  b.pickTarget(0);
  nextTurn();
  EXPECT_EQ(dummy()->plot, 4) << "Ziriru's spell ends his lesson";
  b.act(0, kDummyAct);
  nextTurn();
  EXPECT_EQ(dummy()->plot, 5);
  EXPECT_EQ(battle().mercymod[0], 100);
  EXPECT_EQ(global().flag[kTutorialEnding], 1);
  const double kills = global().flag[flags::kKills], spares = global().flag[flags::kSpares];
  b.spare(0);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }, 3000));
  EXPECT_EQ(global().flag[kTutorialEnding], 1);
  EXPECT_EQ(global().flag[flags::kEnemyFateBase], 4) << "a scripted fight's fate";
  EXPECT_EQ(global().flag[flags::kKills], kills);
  EXPECT_EQ(global().flag[flags::kSpares], spares);
  EXPECT_EQ(global().flag[flags::kLastBattleOutcome], 0) << "the last battle's outcome stays";
}

TEST_F(Practice, SparingBeforeTheDummyActOnlyGetsARemark) {
  throughTheOpening();
  b.spare(0);
  nextTurn();
  EXPECT_EQ(dummy()->spare_command, 1);
  EXPECT_EQ(dummy()->plot, 1);
  EXPECT_TRUE(engine::req(global().monster[0], 1));
}

TEST_F(Practice, TheFifthDefendEndsTheTutorial) {
  throughTheOpening();
  for (int i = 0; i < 5 && !battleOver(b.game()); ++i) {
    b.defend();
    nextTurn();
  }
  EXPECT_TRUE(battleOver(b.game()));
  EXPECT_EQ(global().flag[kTutorialEnding], 5);
}

TEST_F(Practice, TheFifthItemEndsItWithoutAMark) {
  throughTheOpening();
  for (int i = 0; i < 5 && !battleOver(b.game()); ++i) {
    b.pressButton(button::kItem);
    b.pickEntry(0);
    b.pickTarget(0);
    nextTurn();
  }
  EXPECT_TRUE(battleOver(b.game()));
  EXPECT_EQ(global().flag[kTutorialEnding], 0);
}

TEST_F(Practice, TheDummyActInTheFightLessonMovesOnLikeAHit) {
  throughTheOpening();
  b.act(0, kDummyAct);
  nextTurn();
  EXPECT_EQ(dummy()->plot, 2);
  EXPECT_EQ(global().flag[kTutorialEnding], 1);
  EXPECT_EQ(battle().mercymod[0], 100);
  EXPECT_TRUE(b.game().world().first<obj_herodava>()->visible) << "Dava's body is back";
}

// A FIGHT whose bars run out without a press misses.
TEST_F(Practice, NineMissesEndTheFightLessonAndOneMoreEndsTheTutorial) {
  throughTheOpening();
  for (int miss = 0; miss < 9; ++miss) {
    b.fight(0);
    nextTurn();
  }
  EXPECT_EQ(dummy()->misstime, 9);
  EXPECT_EQ(dummy()->plot, 2) << "the ninth miss moves on to the DEFEND lesson";
  b.fight(0);
  nextTurn();
  EXPECT_TRUE(battleOver(b.game()));
  EXPECT_EQ(global().flag[kTutorialEnding], 6);
}

TEST_F(Practice, TheActWithZiriruAnswersByItsUsesAndBringsBothBack) {
  constexpr double kZiriruAct = 2;
  throughTheOpening();
  b.act(0, kZiriruAct);
  nextTurn();
  EXPECT_EQ(dummy()->r_hugtime, 1);
  EXPECT_EQ(dummy()->plot, 1) << "no lesson moves on";
  EXPECT_TRUE(b.game().world().first<obj_herodava>()->visible);
  EXPECT_TRUE(b.game().world().first<obj_heroziriru>()->visible);
  EXPECT_FALSE(b.game().world().exists<obj_marker>()) << "both stand-ins are gone";
}

TEST_F(Practice, AFightChosenForZiriruInHisLessonDoesNothing) {
  throughTheOpening();
  b.fight(0);
  ASSERT_TRUE(b.strikeOnTheSpot());
  nextTurn();
  b.defend();
  nextTurn();
  ASSERT_EQ(dummy()->plot, 3);
  bool bars = false;
  b.onFrame = [&] { bars = bars || engine::req(global().myfight, myfight::kFightBars); };
  b.fight(0);
  nextTurn();
  EXPECT_FALSE(bars) << "no FIGHT bars";
  EXPECT_EQ(dummy()->plot, 3);
}

}  // namespace
}  // namespace korvanith::enemy_test

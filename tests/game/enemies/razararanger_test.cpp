// The Razara ranger: its acts' pages and effects, the compliment whose long
// exchange shows once in the whole game and whose mercy comes only once its
// text is gone, and the sword throwers that stand in for the rangers while
// they attack.
#include "enemies/ranger/obj_dknight_slasher.hpp"
#include "enemies/ranger/obj_razararanger.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"

namespace korvanith::enemy_test {
namespace {

constexpr double kRangers = 28;
constexpr double kPose = 2, kCompliment = 3;
constexpr std::size_t kExchangeSeen = 503;

obj_razararanger* ranger(EnemyBattle& b, std::size_t slot) { return dynamic_cast<obj_razararanger*>(b.enemy(slot)); }

// The second ranger beaten, so that the first one's talk and panel line are
// the only ones of the turn.
void leaveOneRanger(EnemyBattle& b) {
  b.hit(1, 500);
  ASSERT_TRUE(b.stepUntil([] { return engine::req(global().monster[1], 0); }, 60));
}

bool actOver() { return !engine::req(global().myfight, myfight::kAct); }

TEST(RazaraRanger, PoseTiresItAndAddsHalfASpare) {
  EnemyBattle b(kRangers);
  b.performAct(0, kPose);
  EXPECT_EQ(global().msg[0], text("obj_razararanger_act_pose_0"));
  EXPECT_EQ(global().msg[1], text("obj_razararanger_act_pose_1"));
  EXPECT_EQ(battle().mercymod[0], 50);
  EXPECT_EQ(battle().monsterstatus[0], 1);
  EXPECT_EQ(battle().monstercomment[0], text("obj_razararanger_remark_posed"));
  EXPECT_EQ(battle().monsterstatus[1], 0) << "only the posed-at ranger tires";
}

TEST(RazaraRanger, TheFirstComplimentInTheGameIsTheLongExchangeAndItsMercyComesAfterTheText) {
  EnemyBattle b(kRangers);
  b.benchZared();
  leaveOneRanger(b);
  b.performAct(0, kCompliment);
  EXPECT_EQ(global().msg[0], text("obj_razararanger_act_first_0"));
  EXPECT_EQ(global().msg[9], text("obj_razararanger_act_first_6"));
  EXPECT_EQ(global().flag[kExchangeSeen], 1);
  EXPECT_EQ(ranger(b, 0)->complimented, 1);
  EXPECT_EQ(battle().mercymod[0], 0) << "not while the text is up";
  ASSERT_TRUE(b.confirmTextsUntil(actOver));
  EXPECT_EQ(battle().mercymod[0], 100);
  ASSERT_TRUE(b.stepUntil([] { return engine::req(global().mnfight, mnfight::kBullets); }));
  b.step(12);
  EXPECT_EQ(battle().battlemsg[0], text("obj_razararanger_spareable")) << "the panel's line knows the mercy";
}

TEST(RazaraRanger, ALaterComplimentIsTheShortTextAndARepeatIsAnsweredAsSuch) {
  EnemyBattle b(kRangers);
  b.benchZared();
  global().flag[kExchangeSeen] = 1;
  leaveOneRanger(b);
  b.performAct(0, kCompliment);
  EXPECT_EQ(global().msg[0], text("obj_razararanger_act_compliment"));
  ASSERT_TRUE(b.confirmTextsUntil([] { return engine::req(global().mnfight, mnfight::kTalk); }));
  b.step();
  const std::string answer = global().msg[0];
  EXPECT_TRUE(answer == text("obj_razararanger_talk_compliment_0") ||
              answer == text("obj_razararanger_talk_compliment_1"))
      << answer;
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 3000));
  b.performAct(0, kCompliment);
  EXPECT_EQ(global().msg[0], text("obj_razararanger_act_again_0"));
  EXPECT_EQ(ranger(b, 0)->complimented, 2);
  ASSERT_TRUE(b.confirmTextsUntil([] { return engine::req(global().mnfight, mnfight::kTalk); }));
  b.step();
  EXPECT_EQ(global().msg[0], text("obj_razararanger_talk_compliment_2"));
}

TEST(RazaraRanger, TiresAtHalfItsHp) {
  EnemyBattle b(kRangers);
  b.hit(0, 84);
  b.step();
  EXPECT_EQ(battle().monsterstatus[0], 0) << "86 of 170 is above half";
  b.hit(0, 1);
  b.step();
  EXPECT_EQ(battle().monsterstatus[0], 1);
  EXPECT_EQ(battle().monstercomment[0], text("obj_razararanger_remark"));
}

// Two rangers hide behind two throwers, which throw a sword each every 23
// frames at 0.85 of the speed, none in the phase's last 15 frames; the
// rangers show again when the throwers are swept away.
TEST(RazaraRanger, TwoThrowersStandInForTwoHiddenRangers) {
  EnemyBattle b(kRangers);
  b.act(0, 0);  // the check; Zared and Ziriru defend
  b.defend();
  b.defend();
  ASSERT_TRUE(b.confirmTextsUntil([] { return engine::req(global().mnfight, mnfight::kBullets); }));
  ASSERT_TRUE(b.stepUntil([&] { return b.game().world().count<obj_dknight_slasher>() == 2; }, 40));
  EXPECT_FALSE(b.enemy(0)->visible);
  EXPECT_FALSE(b.enemy(1)->visible);
  const obj_dknight_slasher* first = b.game().world().first<obj_dknight_slasher>();
  EXPECT_EQ(first->damage, 40);
  EXPECT_EQ(first->active, 0);
  std::vector<long> throws;
  const engine::InstanceId firstId = first->id;
  double lastThrown = 0;
  double lastSwordTimer = -1;
  while (b.game().world().exists<obj_dknight_slasher>()) {
    b.step();
    const auto* t = b.game().world().find<obj_dknight_slasher>(firstId);
    if (t && engine::req(t->thrown, 1) && engine::req(lastThrown, 0)) {
      throws.push_back(static_cast<long>(b.game().frame()));
      EXPECT_GT(battle().turntimer, 0);
      EXPECT_EQ(t->throwernumber, 2);
      lastSwordTimer = battle().turntimer;
    }
    lastThrown = t ? t->thrown : 0;
  }
  ASSERT_GE(throws.size(), 3u);
  for (std::size_t i = 1; i < throws.size(); ++i) EXPECT_EQ(throws[i] - throws[i - 1], 23) << "throw " << i;
  // A throw starts only above 15 frames left, and its sword leaves 11 frames later.
  EXPECT_GT(lastSwordTimer, 4);
  b.step();
  EXPECT_TRUE(b.enemy(0)->visible);
  EXPECT_TRUE(b.enemy(1)->visible);
}

}  // namespace
}  // namespace korvanith::enemy_test

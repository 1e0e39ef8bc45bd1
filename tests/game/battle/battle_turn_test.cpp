// One turn's phases at their frames, the panel's heights frame by frame,
// the victory's rewards and heals, and the revival of downed members at the
// start of a turn.
#include <cmath>
#include <map>

#include "battle/display/obj_dmgwriter.hpp"
#include "battle/soul/soul_objects.hpp"
#include "battle/turn_scripts.hpp"
#include "frame/state/flags.hpp"
#include "tests/game/battle/battle_fixture.hpp"

namespace korvanith::battle_test {
namespace {

using Phase = std::pair<double, double>;  // myfight, mnfight

TEST(BattleTurn, PhasesComeAtTheirFrames) {
  BattleGame b;
  std::map<Phase, long> firstFrame;
  long heartGone = -1;
  b.onFrame = [&] {
    const long frame = static_cast<long>(b.game().frame());
    firstFrame.emplace(Phase{global().myfight, global().mnfight}, frame);
    if (heartGone < 0 && firstFrame.count({myfight::kEnemies, mnfight::kBullets}) &&
        engine::req(b.controller()->reset, 1))
      heartGone = frame;
  };
  b.start();
  b.act(0, kActText);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(global().myfight, myfight::kFightBars); }));
  // From here no button is pressed: the bubbles run their whole time.
  ASSERT_TRUE(b.stepUntil([&] { return b.inMenus(); }));
  const long bars = firstFrame.at({myfight::kFightBars, mnfight::kPartySide});
  // Nobody chose FIGHT, but the automatic Zared strikes on the bars' 16th
  // frame and holds them 60 more: they close on their 76th, the first being
  // the frame they are made in.
  EXPECT_EQ(firstFrame.at({myfight::kEnemies, mnfight::kTalk}) - bars, 75) << "the bars with the automatic strike";
  EXPECT_EQ(firstFrame.at({myfight::kEnemies, mnfight::kBullets}) - bars, 75 + 90) << "the bubbles' 90 frames";
  // The attack comes on the 12th frame of the bullet phase and sets 140 frames.
  EXPECT_EQ(heartGone - bars, 165 + 11 + 140);
  EXPECT_EQ(static_cast<long>(b.game().frame()) - bars, 165 + 11 + 140 + 15) << "alarm 2, 15 frames later";
  EXPECT_LT(firstFrame.at({myfight::kAct, mnfight::kPartySide}), bars);
  EXPECT_FALSE(b.game().world().exists<obj_bulletgenparent>()) << "the spawners are swept";
  EXPECT_FALSE(b.game().world().exists<obj_heart>());
}

TEST(BattleTurn, ThePanelOpensAndClosesByItsTimeline) {
  BattleGame b;
  b.start();
  std::vector<double> heights;
  for (int f = 0; f < 12; ++f) {
    b.step();
    heights.push_back(b.controller()->bp);
  }
  EXPECT_EQ(heights, (std::vector<double>{30, 60, 90, 120, 133, 141, 145, 148, 150, 151, 152, 152}));
  EXPECT_EQ(b.controller()->intro, 0);

  // Without rewards the panel starts closing 30 frames after the victory.
  b.controller()->skipvictory = 1;
  scr_wincombat();
  std::vector<double> closing;
  int frames = 0;
  while (b.controller() && frames < 100) {
    b.step();
    ++frames;
    if (b.controller() && b.controller()->bp < 152) closing.push_back(b.controller()->bp);
    if (b.controller() && closing.size() == 1 && closing[0] == 122) {
      EXPECT_EQ(frames, 30);
    }
  }
  EXPECT_EQ(closing, (std::vector<double>{122, 92, 62, 26, -24}));
  EXPECT_EQ(frames, 35) << "the step that finds the panel closed ends the battle";
  EXPECT_EQ(global().gold, 0) << "no rewards";
}

struct GoldCase {
  const char* name;
  double enemyGold, tension, weapon, paid;
};

void PrintTo(const GoldCase& c, std::ostream* out) { *out << c.name; }

class VictoryGold : public ::testing::TestWithParam<GoldCase> {};

TEST_P(VictoryGold, AddsTheTensionAndTheWeaponBonus) {
  const GoldCase& c = GetParam();
  EXPECT_EQ(victoryGold(c.enemyGold, c.tension, c.weapon), c.paid);
}

INSTANTIATE_TEST_SUITE_P(Rewards, VictoryGold,
                         ::testing::Values(GoldCase{"tension_50", 100, 50, 1, 105},
                                           GoldCase{"weapon_8", 100, 50, 8, 110},
                                           GoldCase{"full_tension", 0, 250, 1, 25},
                                           GoldCase{"full_tension_on_37", 37, 250, 2, 62},
                                           GoldCase{"tension_below_ten", 12, 9, 8, 12}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BattleTurn, VictoryPaysTheEnemiesGoldAndHealsTheDowned) {
  BattleGame b;
  b.start();
  b.step(2);
  battle().monstergold[0] = 60;
  battle().monstergold[1] = 40;
  battle().monsterexp[0] = 3;
  global().tension = 50;
  global().charweapon[1] = 8;
  global().hp[1] = -5;  // Dava down, 90 maximum HP
  global().hp[3] = 0;   // Ziriru, not in the party
  scr_wincombat();
  EXPECT_EQ(global().flag[flags::kEnemyFateBase], 2) << "the enemies still present count as spared";
  b.step();
  EXPECT_EQ(global().gold, 110);
  EXPECT_EQ(global().xp, 3);
  EXPECT_EQ(global().hp[1], 11) << "round(90 / 8)";
  EXPECT_EQ(global().hp[3], 9) << "round(70 / 8), in the party or not";
  EXPECT_NE(battle().battlemsg[0].find("110"), std::string::npos) << battle().battlemsg[0];
  EXPECT_NE(battle().battlemsg[0].find("3"), std::string::npos);
  EXPECT_TRUE(anyWriter()) << "the victory text is up";
  EXPECT_EQ(b.controller()->victoried, 1);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.controller() == nullptr; }));
}

struct RevivalCase {
  const char* name;
  double hp, shownAfter;
  bool revived;
  double word;
};

void PrintTo(const RevivalCase& c, std::ostream* out) { *out << c.name; }

class TurnStartRevival : public ::testing::TestWithParam<RevivalCase> {};

TEST_P(TurnStartRevival, DownedMembersRiseByAnEighth) {
  const RevivalCase& c = GetParam();
  BattleGame b;
  b.start();
  b.step(2);
  GameState& g = global();
  g.hp[1] = c.hp;
  g.maxhp[1] = 90;
  g.chardead[0] = 1;
  g.charmove[0] = 0;
  g.charcantarget[0] = 0;
  scr_mnendturn();
  EXPECT_EQ(g.hp[1], c.shownAfter);
  EXPECT_EQ(g.chardead[0], c.revived ? 0 : 1);
  EXPECT_EQ(g.charmove[0], c.revived ? 1 : 0);
  auto* number = b.game().world().first<obj_dmgwriter>();
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->type, 3);
  EXPECT_EQ(number->specialmessage, c.word);
  if (!c.revived) {
    EXPECT_EQ(number->damage, 12);
    // Nobody else may choose (Zared is automatic): the turn goes straight on.
    EXPECT_EQ(g.myfight, myfight::kFightBars);
  } else {
    EXPECT_EQ(g.myfight, myfight::kMenus);
  }
}

INSTANTIATE_TEST_SUITE_P(Revival, TurnStartRevival,
                         ::testing::Values(RevivalCase{"minus_5_rises_to_15", -5, 15, true, numberword::kUp},
                                           RevivalCase{"minus_12_reaches_0_and_rises", -12, 15, true, numberword::kUp},
                                           RevivalCase{"minus_20_stays_down", -20, -8, false, numberword::kNone}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith::battle_test

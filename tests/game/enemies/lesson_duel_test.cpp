// The lesson as a duel (encounter 34), played through the menus in the
// battle-test room as `--room room_battletest --set encounterno=34` plays
// it: Dava alone against Ziriru beside the training dummy. The opening on
// Ziriru's side with his demonstration, whose words follow whether his shots
// touched Dava, then the endings, each of which makes both enemies
// spareable, and the spares that end the battle as a scripted fight.
#include <map>
#include <vector>

#include "battle/battle_end.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/soul/soul_objects.hpp"
#include "enemies/tutorial/obj_ziriruenemy.hpp"
#include "frame/state/flags.hpp"
#include "overworld/actor_scripts.hpp"
#include "tests/case_names.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"

namespace korvanith::enemy_test {
namespace {

constexpr std::size_t kTutorialEnding = 205;
constexpr double kDummySlot = 0, kZiriruSlot = 1;
constexpr double kHugEntry = 1;  // the act list's entry of the act on Ziriru

bool battleOver(engine::Game& game) {
  return !game.world().exists<obj_battlecontroller>() && !game.world().exists<obj_endbattle>();
}

class Duel : public ::testing::Test {
 protected:
  Duel() {
    global().encounterno = kLessonDuel;
    b.start();
    b.step(2);  // Ziriru's first step turns the battle to the enemy side
  }
  obj_ziriruenemy* ziriru() { return b.game().world().first<obj_ziriruenemy>(); }
  void throughTheOpening() {
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 3000));
  }
  void nextTurn() {
    ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus() || battleOver(b.game()); }, 3000));
  }

  BattleGame b;
};

TEST_F(Duel, OpensOnHisSideAndShowsTheSoulThreeShots) {
  EXPECT_EQ(global().char_[0], 1);
  EXPECT_EQ(global().char_[1], 0) << "Dava alone: Ziriru is on the other side";
  EXPECT_EQ(global().mnfight, mnfight::kTalk) << "no command menu first";
  EXPECT_EQ(global().msg[0], text("obj_ziriruenemy_intro_0"));
  ASSERT_NE(ziriru(), nullptr);
  EXPECT_EQ(ziriru()->myself, kZiriruSlot);
  b.dodge = false;  // the soul stays where it lands; held invulnerable, it is never hurt
  // Each shot: where it was made from the soul, and when.
  struct Shot {
    double dx, dy;
    long frame;
  };
  std::vector<Shot> shots;
  std::map<engine::InstanceId, bool> seen;
  b.onFrame = [&] {
    const obj_heart* soul = b.game().world().first<obj_heart>();
    b.game().world().with<obj_zirirubullet>([&](obj_zirirubullet& s) {
      if (seen[s.id] || !soul) return;
      seen[s.id] = true;
      shots.push_back({s.xstart - soul->x, s.ystart - soul->y, static_cast<long>(b.game().frame())});
    });
  };
  throughTheOpening();
  ASSERT_EQ(shots.size(), 3u) << "the soul dodged, so no second try";
  EXPECT_EQ(shots[0].dx, 150);
  EXPECT_EQ(shots[0].dy, 0);
  EXPECT_EQ(shots[1].dx, -150);
  EXPECT_EQ(shots[2].dx, 8);
  EXPECT_EQ(shots[2].dy, -150);
  EXPECT_EQ(shots[1].frame - shots[0].frame, 35);
  EXPECT_EQ(shots[2].frame - shots[1].frame, 35);
  EXPECT_EQ(ziriru()->plot, 1);
  EXPECT_EQ(ziriru()->attackcon, 92) << "his only bullet turn is over";
  EXPECT_EQ(battle().battlemsg[0], text("obj_ziriruenemy_hint_strike_one"));
  EXPECT_EQ(global().flag[30], 0) << "his portraits without the hood";
  EXPECT_EQ(global().flag[flags::kEnemyFateBase + 1], 4);
}

// A soul that stays where it landed is touched: he tries once more from
// above, remarks again, and lets one last shot run away from the soul.
TEST_F(Duel, AStillSoulIsHitAndHeTriesAgainThenShowsAShotThatRunsAway) {
  b.dodge = false;
  b.unhurt = false;
  double furthest = 0, awaySpeed = 0;
  bool awayPage = false;
  b.onFrame = [&] {
    if (obj_ziriruenemy* z = ziriru(); z && z->attackcon < 90) furthest = std::max(furthest, z->attackcon);
    awayPage = awayPage || global().msg[0] == text("obj_ziriruenemy_demo_away");
    b.game().world().with<obj_zirirubullet>([&](obj_zirirubullet& s) {
      if (engine::req(s.special, 1) && s.speed() != 0) awaySpeed = s.hspeed();
    });
  };
  const double hp = global().hp[1];
  throughTheOpening();
  EXPECT_LT(global().hp[1], hp);
  EXPECT_EQ(furthest, 12) << "both tries hit, then the shot that runs away";
  EXPECT_TRUE(awayPage);
  EXPECT_GT(awaySpeed, 0) << "made right of the soul, it flies off to the right";
  EXPECT_EQ(ziriru()->plot, 1);
}

// ---- the endings: the commands of each turn, from the first menu
enum class Do { kStrikeZiriru, kStrikeDummy, kMiss, kDefend, kHug };

struct Ending {
  const char* name;
  std::vector<Do> turns;
  double mark;  // flag[205]
};
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

const Ending kEndings[] = {
    {"StruckThreeTimes", {Do::kStrikeZiriru, Do::kStrikeZiriru, Do::kStrikeZiriru}, 3},
    {"HuggedTwice", {Do::kHug, Do::kHug}, 2},
    {"StruckTheDummyFourTimes", {Do::kStrikeDummy, Do::kStrikeDummy, Do::kStrikeDummy, Do::kStrikeDummy}, 4},
    {"DefendedFiveTimes", {Do::kDefend, Do::kDefend, Do::kDefend, Do::kDefend, Do::kDefend}, 5},
    {"MissedTenTimes", std::vector<Do>(10, Do::kMiss), 6},
};

class DuelEnding : public Duel, public ::testing::WithParamInterface<Ending> {};

TEST_P(DuelEnding, MakesBothSpareableAndTwoSparesEndTheBattle) {
  const Ending& e = GetParam();
  throughTheOpening();
  for (Do d : e.turns) {
    ASSERT_FALSE(battleOver(b.game()));
    switch (d) {
      case Do::kStrikeZiriru:
        b.fight(kZiriruSlot);
        ASSERT_TRUE(b.strikeOnTheSpot());
        break;
      case Do::kStrikeDummy:
        b.fight(kDummySlot);
        ASSERT_TRUE(b.strikeOnTheSpot());
        break;
      case Do::kMiss:
        b.fight(kDummySlot);  // the bars run out without a press
        break;
      case Do::kDefend:
        b.defend();
        break;
      case Do::kHug:
        b.act(kZiriruSlot, kHugEntry);
        break;
    }
    nextTurn();
  }
  EXPECT_EQ(global().flag[kTutorialEnding], e.mark);
  EXPECT_EQ(ziriru()->won, 1);
  EXPECT_GE(battle().mercymod[0], 99999);
  EXPECT_GE(battle().mercymod[1], 99999);
  const double kills = global().flag[flags::kKills], spares = global().flag[flags::kSpares];
  // Ziriru first: the dummy then lets the enemy turn go by on its own.
  b.spare(kZiriruSlot);
  nextTurn();
  ASSERT_FALSE(battleOver(b.game()));
  EXPECT_FALSE(b.game().world().exists<obj_ziriruenemy>());
  b.spare(kDummySlot);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return battleOver(b.game()); }, 3000));
  EXPECT_EQ(global().flag[kTutorialEnding], e.mark);
  EXPECT_EQ(global().flag[flags::kKills], kills) << "a scripted fight counts no kill";
  EXPECT_EQ(global().flag[flags::kSpares], spares + 2) << "a spare writes over the scripted mark, as for a boss";
}

INSTANTIATE_TEST_SUITE_P(Endings, DuelEnding, ::testing::ValuesIn(kEndings), test_names::byName);

// Before an ending the duel goes on: the first act on him only makes him
// blush and answer, and Dava's body is back after it.
TEST_F(Duel, TheFirstHugOnlyGetsAnAnswer) {
  throughTheOpening();
  bool blushed = false;
  const engine::SpriteIndex blush = b.game().sprites().find("spr_ziriru_enemy_blush");
  b.onFrame = [&] { blushed = blushed || (ziriru() && ziriru()->sprite_index == blush); };
  b.act(kZiriruSlot, kHugEntry);
  nextTurn();
  EXPECT_TRUE(blushed);
  EXPECT_EQ(ziriru()->hugtime, 1);
  EXPECT_EQ(ziriru()->won, 0);
  EXPECT_EQ(battle().mercymod[1], 0);
  EXPECT_NE(ziriru()->sprite_index, blush);
  EXPECT_TRUE(b.game().world().first<obj_herodava>()->visible);
  EXPECT_FALSE(b.game().world().exists<obj_marker>());
}

}  // namespace
}  // namespace korvanith::enemy_test

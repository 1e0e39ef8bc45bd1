// The King's roof played through as a player plays it: the approach, the
// King's battle outlasted, his betrayal and Zared's stand, then one of the
// two endings by the kill record; a lost battle and its short replay after
// the game over; and a later visit's hat scene, shown once.
#include <gtest/gtest.h>

#include "dialogue/box/obj_dialoguer.hpp"
#include "frame/state/flags.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/party_members.hpp"
#include "save/save_file/save_file.hpp"
#include "story/castle/king/obj_kingcutscene.hpp"
#include "tests/case_names.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith {
namespace {

using namespace story_test;

constexpr const char* kScene = "obj_kingcutscene";
constexpr const char* kRoof = "room_cc_kingbattle";
constexpr const char* kNextRoom = "room_cc_prefountain";
constexpr double kDava = 1, kZared = 2, kZiriru = 3;

// The roof entered with the whole party, just before the sequence.
class KingRoof : public StoryGame {
 public:
  explicit KingRoof(const std::string& lang = "en", double kills = 0, double autoKills = 0) : StoryGame(kRoof, lang) {
    GameState& g = global();
    g.plot = 234;
    g.char_ = {kDava, kZared, kZiriru};
    g.flag[flags::kKills] = kills;
    g.flag[flags::kAutoKills] = autoKills;
  }
  obj_kingcutscene* scene() { return game().world().first<obj_kingcutscene>(); }
  double con() { return scene() ? scene()->con : -1; }
  bool battleUp() { return game().world().exists<obj_battlecontroller>(); }

  // Defends every turn until the King runs out of attacks and leaves.
  bool outlastTheKing() {
    if (!readUntil([&] { return battleUp(); })) return false;
    for (int turn = 0; turn < 20 && battleUp(); ++turn) {
      if (!confirmTextsUntil([&] { return inMenus() || !battleUp(); }, 8000)) return false;
      for (int tries = 0; tries < 60 && battleUp() && engine::req(global().myfight, myfight::kMenus); ++tries) {
        if (inMenus()) defend();
        step();
      }
    }
    return !battleUp();
  }
  // The steps' first frames rise in the order given.
  void expectInOrder(const std::vector<double>& steps) {
    int last = -1;
    for (double s : steps) {
      const int f = frameOf(kScene, s);
      EXPECT_GT(f, last) << "step " << s;
      last = f;
    }
  }
};

struct Ending {
  const char* name;
  double kills, autoKills;
  const char* lang;
  bool killed;  // the ending after a kill
};
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class KingRoofEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(KingRoofEnding, PlaysFromTheApproachToTheNextRoom) {
  const Ending& c = GetParam();
  KingRoof g(c.lang, c.kills, c.autoKills);
  g.start();
  ASSERT_NE(g.scene(), nullptr);
  EXPECT_EQ(g.scene()->type, c.killed ? 0 : 1);
  bool heldAt2 = true;
  g.onFrame = [&] {
    const double s = g.con();
    if (s >= 76 && s < 700 && !engine::req(global().interact, 2)) heldAt2 = false;
  };
  ASSERT_TRUE(g.outlastTheKing());
  EXPECT_EQ(global().flag[flags::kKingLeft], 1);
  // The King's marker came back and went to where he stood.
  EXPECT_EQ(global().tempflag[tempflags::kKingBattleTried], 1);
  ASSERT_TRUE(g.readUntil([&] { return g.room() == kNextRoom; }, {}, 20000)) << "stuck at step " << g.con();
  g.onFrame = nullptr;
  EXPECT_TRUE(heldAt2) << "the player stays held at 2 from the battle to the end";
  EXPECT_TRUE(g.shown("obj_kingcutscene_79l_0")) << "he left by himself: the other first lines";
  if (c.killed) {
    g.expectInOrder({0, 8, 69.2, 70, 74, 76, 106, 145, 150, 191, 192, 227, 268, 286, 305});
    EXPECT_EQ(g.frameOf(kScene, 240), -1);
    EXPECT_EQ(global().flag[flags::kHatSceneShown], 1);
    EXPECT_EQ(global().flag[flags::kPortraitSet2], 2);
    EXPECT_TRUE(g.shown("obj_kingcutscene_172_6"));
  } else {
    g.expectInOrder({0, 8, 69.2, 70, 74, 76, 106, 145, 150, 191, 240, 250, 257, 378});
    EXPECT_EQ(g.frameOf(kScene, 192), -1);
    EXPECT_EQ(g.frameOf(kScene, 286), -1);
    EXPECT_EQ(global().flag[flags::kHatSceneShown], 0);
    EXPECT_TRUE(g.shown("obj_kingcutscene_172m_2"));
    EXPECT_FALSE(g.shown("obj_kingcutscene_172_6"));
    // The split comes 30 frames after the two spades, and 243 hands on to 250 in the same frame.
    EXPECT_EQ(g.frameOf(kScene, 250), g.frameOf(kScene, 243));
    EXPECT_EQ(g.frameOf(kScene, 350), g.frameOf(kScene, 257));
  }
  EXPECT_EQ(global().plot, 240);
  EXPECT_EQ(global().flag[flags::kPortraitSet1], 1);
  EXPECT_EQ(global().char_[0], kDava);
  EXPECT_EQ(global().char_[1], kZared);
  EXPECT_EQ(global().char_[2], 0) << "Ziriru stays behind";
  // The walk-in, Dadodi's walk and the waits of the full form.
  EXPECT_EQ(g.frameOf(kScene, 2) - g.frameOf(kScene, 0), 50);
  EXPECT_EQ(g.frameOf(kScene, 6.1) - g.frameOf(kScene, 5), 90);
  // Ziriru's walk to the King lasts its length over his speed, rounded up.
  EXPECT_GE(g.frameOf(kScene, 108) - g.frameOf(kScene, 106), 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, KingRoofEnding,
                         ::testing::Values(Ending{"AfterAKill", 1, 0, "en", true},
                                           Ending{"TwoKillsOnHerOwn", 0, 2, "en", true},
                                           Ending{"WithoutAKill", 0, 1, "en", false},
                                           Ending{"AfterAKillInJapanese", 1, 0, "ja", true},
                                           Ending{"WithoutAKillInJapanese", 0, 0, "ja", false}),
                         test_names::byName);

TEST(KingRoofLost, TheRetryReplaysTheApproachInItsShortForm) {
  KingRoof g;
  g.start();
  g.step();
  scr_tempsave();
  ASSERT_TRUE(g.readUntil([&] { return g.battleUp(); }));
  const int fullWalk = g.frameOf(kScene, 2) - g.frameOf(kScene, 0);
  // A weak party that does not dodge falls to the King.
  ASSERT_TRUE(g.loseTheBattle());
  const int back = g.frame();
  EXPECT_EQ(global().tempflag[tempflags::kKingBattleTried], 1);
  ASSERT_TRUE(g.retryInto(kRoof, 2000));
  bool boxOpened = false;
  g.onFrame = [&] {
    if (g.con() >= 0 && g.con() < 70 && g.game().world().exists<obj_dialoguer>()) boxOpened = true;
  };
  ASSERT_TRUE(g.stepUntil([&] { return g.battleUp(); }, 4000));
  g.onFrame = nullptr;
  EXPECT_FALSE(boxOpened) << "the short form shows none of its talk";
  std::vector<std::pair<double, int>> again;
  for (const auto& [s, f] : g.steps(kScene))
    if (f >= back) again.emplace_back(s, f);
  auto at = [&](double s) {
    for (const auto& [c, f] : again)
      if (c == s) return f;
    return -1;
  };
  EXPECT_EQ(at(8), -1) << "the King's first lines are left out";
  EXPECT_EQ(at(2) - at(0), fullWalk / 2);
  EXPECT_EQ(at(6.1) - at(5), 45);
  EXPECT_GT(at(70), at(69.2));
  EXPECT_EQ(global().plot, 235);
}

// A later visit: the stand of Ziriru, the walk right, and the hat once.
TEST(KingRoofLater, TheHatSceneOnceFromPlot243) {
  KingRoof g;
  GameState& s = global();
  s.plot = 243;
  s.char_ = {kDava, kZared, 0};
  g.start();
  g.step();
  ASSERT_NE(g.scene(), nullptr);
  EXPECT_EQ(g.con(), 700);
  // The walk ends where the scene takes the player over.
  g.walkTo(1950, 260, false);
  EXPECT_GE(g.player()->x, 1900);
  EXPECT_EQ(s.interact, 1);
  ASSERT_TRUE(g.readUntil([&] { return g.room() == kNextRoom; }, {}, 8000));
  g.expectInOrder({700, 701, 705, 286, 298, 305});
  EXPECT_EQ(s.plot, 244);
  EXPECT_EQ(s.flag[flags::kHatSceneShown], 0) << "a replay leaves the record as it stands";
  EXPECT_EQ(s.flag[flags::kPortraitSet2], 2);
  EXPECT_EQ(s.char_[1], kZared);
  // Back on the roof: the hat is not shown again.
  const int seen = static_cast<int>(g.steps(kScene).size());
  // Back through the fountain side's door, which stands right of x 1900.
  s.interact = 3;
  s.entrance = 2;
  g.game().gotoRoom(kRoof);
  g.step(60);
  ASSERT_NE(g.player(), nullptr);
  EXPECT_GE(g.player()->x, 1900);
  EXPECT_EQ(static_cast<int>(g.steps(kScene).size()), seen + 1) << "only the wait at 700";
  EXPECT_EQ(g.room(), kRoof);
  EXPECT_EQ(s.interact, 0);
}

TEST(KingRoofLater, WaitsBelowPlot243AndKeepsThePlayingSong) {
  KingRoof g;
  global().plot = 241;
  global().char_ = {kDava, kZared, 0};
  g.start();
  g.step();
  ASSERT_TRUE(g.walkTo(g.player()->x, 260, false));
  ASSERT_TRUE(g.walkTo(2000, 260));
  g.step(30);
  EXPECT_EQ(g.con(), 700);
  EXPECT_EQ(global().plot, 241);
}

}  // namespace
}  // namespace korvanith

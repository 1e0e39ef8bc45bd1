// The checkers of the field (room_field_checkersboss): Dadodi stops the
// party, the small checker is crowned and grows, and the fight begins, played
// from the command line with its steps at their frames; the fight won by
// bows, after which Zared leaves and Dava and Ziriru walk on alone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/real.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/field/checkers/obj_checker_animtest.hpp"
#include "tests/game/bosses/boss_fixture.hpp"
#include "tests/game/story/played_scene.hpp"

namespace korvanith {
namespace {

using namespace trace_test;
using Steps = std::vector<std::pair<double, int>>;

constexpr const char* kScene = "obj_checker_animtest";
constexpr const char* kRoom = "room_field_checkersboss";
constexpr double kZared = 2, kZiriru = 3;

// Dava with Ziriru and Zared, before the fight.
const std::vector<std::string> kBefore = {"plot=50", "char[1]=3", "char[2]=2"};

TEST(CheckersFieldScene, PlaysItsStepsAtTheirFramesAndStartsTheFight) {
  TestSession session("checkers-field");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, kRoom, kBefore, "checkers_field.input", 1420);
  // The walk in (28), the halt (15) and Dadodi's talk; three approaches of 3
  // and 15 frames each with their lines; the withdrawal (96), the pan (16)
  // and the talk; the checker's stroll, the chime and its tiles (30), the
  // crown (to its head, then 50), the shrink (then 60), the growth (40), the
  // boss (30) and Dadodi's line; the move to the battle place (20) and 10
  // frames more, and the same object waits out the battle (60).
  const Steps expected = {{1, 0},     {3, 28},    {5, 43},    {6, 307},   {8, 310},   {10, 325},  {6, 364},
                          {8, 367},   {10, 382},  {6, 420},   {8, 423},   {10, 438},  {11, 539},  {13, 635},
                          {15, 651},  {16, 931},  {18, 999},  {20, 1029}, {22, 1117}, {24, 1192}, {26, 1232},
                          {28, 1262}, {29, 1315}, {31, 1335}, {33, 1345}, {0, 1346},  {2, 1406}};
  EXPECT_EQ(played.steps(kScene), expected);
  const std::vector<Json> battles = traced(played.trace, "battle_start");
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(played.global("encounterno"), 12);
  EXPECT_EQ(played.global("specialbattle"), 3);
  EXPECT_EQ(played.dump["globals"]["flag"][std::to_string(flags::kBattleSong)], 1);
  EXPECT_EQ(played.global("plot"), 50) << "the plot moves only after the fight";
  bool turned = false;
  for (const Json& inst : played.dump["instances"])
    if (inst["object"] == kScene) turned = inst["fields"]["type"] == obj_checker_animtest::kAftermath;
  EXPECT_TRUE(turned) << "the scene became the aftermath when the fight began";
}

TEST(CheckersFieldScene, AfterTheFightNothingPlays) {
  TestSession session("checkers-field-after");
  const scene_test::PlayedScene played =
      scene_test::playFromCommandLine(session, kRoom, {"plot=60", "char[1]=3"}, "checkers_field.input", 400);
  EXPECT_TRUE(played.steps(kScene).empty());
  EXPECT_TRUE(traced(played.trace, "battle_start").empty());
  EXPECT_EQ(played.global("interact"), 0);
  for (const Json& inst : played.dump["instances"]) EXPECT_NE(inst["object"], kScene);
}

// The whole visit in the game itself: the scene, the fight won by bows, the
// aftermath and the hand-back.
class CheckersVisit : public battle_test::BattleGame {
 public:
  explicit CheckersVisit(double pairName = 0, double paid = 0) : BattleGame(kRoom) {
    global().plot = 50;
    global().char_[1] = kZiriru;
    global().char_[2] = kZared;
    global().flag[flags::kPairName] = pairName;
    global().flag[flags::kPuzzlePiecePaid] = paid;
    start();
  }
  obj_checker_animtest* scene() { return game().world().first<obj_checker_animtest>(); }
  // Steps without a key until the scene reaches `con` of the field scene.
  bool toStep(double con, int maxFrames = 600) {
    for (int f = 0; f < maxFrames; ++f) {
      if (scene() && engine::req(scene()->con, con)) return true;
      step();
    }
    return false;
  }
};

// Where the moves of the scene leave its actors: Dava's marker walked 28 and
// 96 frames at 5 px, Dadodi came 3 times 30 px closer and rode 20 frames up
// at 2 px, and the grown checker stands 18 px left of and 90 px above where
// its crown came down.
TEST(CheckersFieldScene, TheActorsStandWhereTheirMovesTakeThem) {
  CheckersVisit v;
  const obj_mainchara* player = v.game().world().first<obj_mainchara>();
  ASSERT_NE(player, nullptr);
  const double startY = player->y;
  ASSERT_TRUE(v.confirmTextsUntil([&] { return engine::req(v.scene()->con, 14); }, 1000));
  EXPECT_EQ(player->x, 620);
  EXPECT_TRUE(player->visible);
  EXPECT_EQ(v.game().world().find(v.scene()->k), nullptr) << "Dava's marker is gone";
  const engine::Instance* dadodi = v.game().world().find(v.scene()->l);
  ASSERT_NE(dadodi, nullptr);
  EXPECT_EQ(dadodi->x, 410);
  EXPECT_EQ(dadodi->y, startY - 40);
  ASSERT_TRUE(v.confirmTextsUntil([&] { return engine::req(v.scene()->con, 19); }, 1000));
  const double viewX = v.game().room().view.x;
  EXPECT_EQ(v.scene()->x, viewX + 480);
  std::vector<std::pair<double, double>> tiles;
  for (engine::InstanceId t : v.scene()->tile)
    if (const engine::Instance* flash = v.game().world().find(t)) tiles.emplace_back(flash->x, flash->y);
  EXPECT_EQ(tiles, (std::vector<std::pair<double, double>>{{880, 240}, {840, 280}, {800, 320}}));
  ASSERT_TRUE(v.confirmTextsUntil([&] { return engine::req(v.scene()->con, 27); }, 1000));
  EXPECT_EQ(v.scene()->x, viewX + 480 - 18);
  EXPECT_EQ(v.scene()->y, 360 + 2 - 90);
  EXPECT_EQ(v.scene()->sprite_index, v.game().sprites().get("spr_checkers_idle"));
}

struct PairNameCase {
  std::string name;
  double flag;
  const char* key;
};

void PrintTo(const PairNameCase& c, std::ostream* os) { *os << c.name; }

class CheckersPairName : public ::testing::TestWithParam<PairNameCase> {};

TEST_P(CheckersPairName, DadodiEndsHisSecondLineWithTheName) {
  CheckersVisit v(GetParam().flag);
  ASSERT_TRUE(v.toStep(5));
  v.step();
  EXPECT_EQ(global().msg[1], langTextOfTable(GetParam().key));
  EXPECT_EQ(v.scene()->name, GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(ByFlag, CheckersPairName,
                         ::testing::Values(PairNameCase{"None", 0, "obj_checker_animtest_name_0"},
                                           PairNameCase{"ThunderFangs", 1, "obj_checker_animtest_name_1"},
                                           PairNameCase{"BucketBuddies", 2, "obj_checker_animtest_name_2"},
                                           PairNameCase{"DoomSquad", 3, "obj_checker_animtest_name_3"},
                                           PairNameCase{"OutOfRange", 7, "obj_checker_animtest_name_0"}),
                         [](const ::testing::TestParamInfo<PairNameCase>& i) { return i.param.name; });

struct HandBackCase {
  std::string name;
  double paid;   // flag[215]
  double moved;  // flag[251] after the hand-back
};

void PrintTo(const HandBackCase& c, std::ostream* os) { *os << c.name; }

class CheckersHandBack : public ::testing::TestWithParam<HandBackCase> {};

TEST_P(CheckersHandBack, TheFightWonByBowsLeavesDavaAndZiriruInTheNextRoom) {
  CheckersVisit v(1, GetParam().paid);
  ASSERT_TRUE(v.confirmTextsUntil([&] { return v.game().world().exists<obj_battlecontroller>(); }, 3000));
  const double bow = actingOfBossAct("obj_checkers_enemy", 2);
  for (int turn = 0; turn < 12; ++turn) {
    if (!v.confirmTextsUntil([&] { return v.inMenus() || !v.game().world().exists<obj_battlecontroller>(); }, 4000))
      break;
    if (!v.inMenus()) break;
    v.act(0, bow - 1);
    for (int tries = 0; tries < 40 && engine::req(global().myfight, myfight::kMenus); ++tries) {
      v.step();
      if (v.inMenus() && battle().charturn > 0 && battle().charturn < 3) v.defend();
    }
  }
  ASSERT_FALSE(v.game().world().exists<obj_battlecontroller>()) << "six bows win the fight";
  ASSERT_TRUE(v.confirmTextsUntil([&] { return v.game().roomName() != kRoom; }, 8000)) << "the aftermath ends";
  EXPECT_EQ(v.game().roomName(), "room_field_forest");
  EXPECT_EQ(global().plot, 60);
  EXPECT_EQ(global().char_[0], 1);
  EXPECT_EQ(global().char_[1], kZiriru);
  EXPECT_EQ(global().char_[2], 0);
  EXPECT_EQ(global().flag[flags::kPuzzlePieceMoved], GetParam().moved);
  EXPECT_EQ(global().entrance, 1);
}

INSTANTIATE_TEST_SUITE_P(ByPayment, CheckersHandBack,
                         ::testing::Values(HandBackCase{"PuzzlePiecePaid", 1, 1}, HandBackCase{"NotPaid", 0, 0}),
                         [](const ::testing::TestParamInfo<HandBackCase>& i) { return i.param.name; });

}  // namespace
}  // namespace korvanith

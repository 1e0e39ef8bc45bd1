// Field bullets hurting the party: the whole-party field hit never takes a
// member below 1 HP and skips a loss of 1 or less; a hit freezes the player
// for 7 frames, slides the HP panel in and plays the hurt sound; the party
// is invulnerable for 40 frames after it; and a party left with nobody above
// 1 HP is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_state.hpp"
#include "engine/core/real.hpp"
#include "overworld/field_menus.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/hazards/field_damage.hpp"
#include "tests/case_names.hpp"
#include "tests/game/hazards/hazard_fixture.hpp"

namespace korvanith {
namespace {

using namespace hazard_test;

struct LossCase {
  const char* name;
  double hp, damage, loss;
};
void PrintTo(const LossCase& c, std::ostream* out) { *out << c.name; }
class FieldLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(FieldLoss, TakesTheBlowButLeavesOneHp) {
  const LossCase& c = GetParam();
  EXPECT_DOUBLE_EQ(fieldLoss(c.hp, c.damage), c.loss);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldLoss,
                         ::testing::ValuesIn(std::vector<LossCase>{
                             {"whole_blow", 100, 15, 15},
                             {"blow_that_leaves_exactly_one", 16, 15, 15},
                             {"cut_to_leave_one", 10, 15, 9},
                             {"cut_loss_of_two_kept", 3, 15, 2},
                             {"cut_loss_of_one_skipped", 2, 15, 0},
                             {"at_one_hp_nothing", 1, 15, 0},
                             {"member_down_nothing", -20, 15, 0},
                             {"blow_of_one_skipped", 50, 1, 0},
                             {"fraction_within_tolerance_of_one_skipped", 50, 1.000001, 0},
                         }),
                         [](const auto& p) { return std::string(p.param.name); });

// A room with the party of three, the player in battle mode.
void startInBattleMode(HazardGame& g, double dava, double zared, double ziriru) {
  g.startMade("room_dark1", kPlayer, 640, 480, [&] { partyOfThree(dava, zared, ziriru); });
  g.step();
  g.player()->battlemode = 1;
}

TEST(FieldHit, WholePartyLosesTheBlowFreezesThePlayerAndTurnsInvulnerable) {
  HazardGame g;
  startInBattleMode(g, 100, 10, 2);
  ASSERT_EQ(caterpillarGlobals().cinstance[1] != engine::kNoone, true) << "two followers";
  g.bulletOnHeart(15, 3);
  g.step();
  EXPECT_EQ(global().hp[1], 85);
  EXPECT_EQ(global().hp[2], 1) << "cut so that 1 HP is left";
  EXPECT_EQ(global().hp[3], 2) << "a loss of 1 is skipped";
  EXPECT_EQ(global().inv, 40);
  EXPECT_EQ(global().interact, 1) << "frozen";
  EXPECT_EQ(g.first<obj_darkcontroller>()->charcon, 1) << "the HP panel slides in";
  EXPECT_GE(g.plays("snd_hurt"), 1u);
  EXPECT_EQ(battle().charinstance[0], static_cast<double>(g.player()->id));
  EXPECT_EQ(battle().charinstance[1], static_cast<double>(caterpillarGlobals().cinstance[0]));
  EXPECT_EQ(g.player()->hurt, 1) << "the body of slot 0 is marked";
  // Each of the heart's three shapes touches the bullet; the first hit lands.
  const std::vector<Json> hits = g.traced("field_hit");
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_TRUE(hits[0]["landed"].get<bool>());
  EXPECT_FALSE(hits[1]["landed"].get<bool>());
  EXPECT_FALSE(hits[2]["landed"].get<bool>());
  g.step(6);
  EXPECT_EQ(global().interact, 1);
  g.step();
  EXPECT_EQ(global().interact, 0) << "freed 7 frames after the hit";
}

TEST(FieldHit, ATouchWhileInvulnerableHurtsNobodyButFreezesAgain) {
  HazardGame g;
  startInBattleMode(g, 100, 100, 100);
  obj_overworldbulletparent* b = g.bulletOnHeart(15, 3);
  g.step();
  ASSERT_EQ(global().hp[1], 85);
  // The heart is tested only while `inv` is below 0; a second bullet run by
  // hand in the same frame stands for a second shape touching.
  b->eventUser(5);
  EXPECT_EQ(global().hp[1], 85);
  EXPECT_EQ(g.player()->alarm[1], 7) << "the freeze is renewed";
  const std::vector<Json> hits = g.traced("field_hit");
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_FALSE(hits[3]["landed"].get<bool>());
  // Invulnerable for 40 frames of battle mode: the bullet, still on the
  // heart, lands again on the 41st.
  const int frames = g.stepUntil([] { return global().hp[1] < 85; }, 100);
  EXPECT_EQ(frames, 41);
}

TEST(FieldHit, AnInactiveBulletDoesNothing) {
  HazardGame g;
  startInBattleMode(g, 100, 100, 100);
  g.bulletOnHeart(15, 3)->active = 0;
  g.step(3);
  EXPECT_EQ(global().hp[1], 100);
  EXPECT_EQ(global().interact, 0);
  EXPECT_TRUE(g.traced("field_hit").empty());
}

TEST(FieldHit, NobodyAboveOneHpEndsTheGame) {
  HazardGame g;
  startInBattleMode(g, 16, 1, 1);
  g.bulletOnHeart(15, 3);
  g.step(2);
  EXPECT_EQ(global().hp[1], 1);
  EXPECT_EQ(g.game().roomName(), "room_gameover");
}

TEST(FieldHit, AMemberAboveOneHpKeepsTheGameGoing) {
  HazardGame g;
  startInBattleMode(g, 17, 1, 1);
  g.bulletOnHeart(15, 3);
  g.step(2);
  EXPECT_EQ(global().hp[1], 2);
  EXPECT_EQ(g.game().roomName(), "room_dark1");
}

}  // namespace
}  // namespace korvanith

namespace korvanith {
namespace {

using namespace hazard_test;

// The heart on the player's body: a box from (12, 40) to (27, 49) and a
// point below it, the lines from its lower corners to (19, 57). A bullet of
// 4 x 4 px at an offset from the player hits or misses.
struct ShapeCase {
  const char* name;
  double dx, dy;
  bool hits;
};
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }
class HeartShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(HeartShape, HitsWhereTheHeartIs) {
  const ShapeCase& c = GetParam();
  HazardGame g;
  g.startMade("room_dark1", kPlayer, 640, 480, [] { partyOfThree(100, 100, 100); });
  g.step();
  g.player()->battlemode = 1;
  obj_overworldbulletparent* b = g.bulletOnHeart(15, 3);
  b->x = kPlayerX + c.dx;
  b->y = kPlayerY + c.dy;
  b->image_xscale = b->image_yscale = 0.25;
  g.step();
  EXPECT_EQ(global().hp[1] < 100, c.hits);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeartShape,
                         ::testing::ValuesIn(std::vector<ShapeCase>{
                             {"middle_of_the_box", 18, 44, true},
                             {"the_point", 18, 55, true},
                             {"inside_the_left_line", 13, 50, true},
                             {"below_the_point", 18, 58, false},
                             {"left_of_the_box", 7, 44, false},
                             {"beside_the_point", 24, 56, false},
                             {"above_the_box", 18, 35, false},
                         }),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith

namespace korvanith {
namespace {

using namespace hazard_test;

// A bullet for party slot 0 on the heart, with the party's HP as given.
void startWithSpadeOnHeart(HazardGame& g, double dava, double zared, double ziriru) {
  g.startMade("room_dark1", kPlayer, 640, 480, [&] { partyOfThree(dava, zared, ziriru); });
  g.step();
  g.player()->battlemode = 1;
  global().battledf = {2, 2, 2};
  g.bulletOnHeart(15, 0);
}

TEST(FieldHitOnOneSlot, CostsTheBlowLessThreeTimesTheDefenceWithItsNumber) {
  HazardGame g;
  startWithSpadeOnHeart(g, 90, 100, 100);
  g.step();
  EXPECT_EQ(global().hp[1], 90 - 9);
  EXPECT_EQ(global().hp[2], 100);
  EXPECT_EQ(global().inv, 40);
  EXPECT_EQ(g.traced("create", "obj_dmgwriter").size(), 1u);
}

TEST(FieldHitOnOneSlot, AHitOnADownedLeaderGoesToAMemberWhoStands) {
  HazardGame g;
  startWithSpadeOnHeart(g, -10, 100, 100);
  g.step();
  EXPECT_EQ(global().hp[1], -10);
  EXPECT_EQ(global().hp[2] + global().hp[3], 200 - 9) << "one of the others took it";
  EXPECT_EQ(g.game().roomName(), "room_dark1");
}

TEST(FieldHitOnOneSlot, ReAimsOnlyAtMembersWhoseBodyIsInTheRoom) {
  HazardGame g;
  startWithSpadeOnHeart(g, -10, 100, 100);
  g.game().world().find(caterpillarGlobals().cinstance[0])->destroy();  // slot 1's body
  g.step();
  EXPECT_EQ(global().hp[2], 100);
  EXPECT_EQ(global().hp[3], 100 - 9);
}

TEST(FieldHitOnOneSlot, WithNobodyStandingTheHitIsSkippedFrameAfterFrame) {
  HazardGame g;
  startWithSpadeOnHeart(g, -10, -10, -10);
  g.step(5);
  EXPECT_EQ(global().hp[1], -10);
  EXPECT_EQ(global().hp[2], -10);
  EXPECT_EQ(global().hp[3], -10);
  EXPECT_LT(global().inv, 0) << "no hit landed";
  EXPECT_GE(g.traced("field_hit").size(), 5u) << "each frame ends";
}

TEST(FieldHit, EveryMembersLossShowsAsANumber) {
  HazardGame g;
  g.startMade("room_dark1", kPlayer, 640, 480, [] { partyOfThree(100, 10, 2); });
  g.step();
  g.player()->battlemode = 1;
  g.bulletOnHeart(15, 3);
  g.step();
  EXPECT_EQ(g.traced("create", "obj_dmgwriter").size(), 2u) << "Ziriru's loss of 1 was skipped";
}

}  // namespace
}  // namespace korvanith

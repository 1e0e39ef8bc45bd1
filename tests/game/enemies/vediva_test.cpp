// The vediva: its shuffled body, the rebuild puzzle picked with the menu
// button (only the order 1, 2, 3 fills the mercy; the act first throws the
// mercy away), the Zared duet, the slot rule of its attack, and the falling
// blocks that stack in the box and clear a full bottom row.
#include <functional>

#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/soul/bullet_box.hpp"
#include "battle/soul/obj_heart.hpp"
#include "enemies/vediva/obj_blockbullet_fall.hpp"
#include "enemies/vediva/obj_vediva_enemy.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"

namespace korvanith::enemy_test {
namespace {

// Encounter numbers: one vediva, and a battle whose slots 0 and 1 both hold one. Below them are
// entries of its act list.
constexpr double kOne = 18, kTwo = 19;
constexpr double kRebuild = 2, kDuet = 3;
constexpr int kMenuKey = 'C';

// Gives null when the slot holds another kind of enemy, so callers name a slot they know to hold a
// vediva.
obj_vediva_enemy* vediva(EnemyBattle& b, std::size_t slot) { return dynamic_cast<obj_vediva_enemy*>(b.enemy(slot)); }

// Looks at the middle pieces `part[1]` to `part[3]`. Piece 1 has two frames, 1 and 6, the latter
// shown after a rebuild in order, so 6, 2, 3 passes as well as 1, 2, 3, while 3, 1, 2 does not.
bool inOrder(const obj_vediva_enemy& v) {
  return (engine::req(v.part[1], 1) || engine::req(v.part[1], 6)) && engine::req(v.part[2], 2) &&
         engine::req(v.part[3], 3);
}

// Picks the middle pieces in `wanted` order (their frames), pressing the
// menu button when the wanted one floats within reach.
void pick(EnemyBattle& b, obj_vediva_enemy& v, const std::array<double, 3>& wanted) {
  // Picks are taken in stage 2 of `swaptime`; pressing before it would not choose a piece.
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(v.swaptime, 2); }, 60));
  for (int f = 0; f < 2000 && v.selecttotal < 3; ++f) {
    // The index counts from 0 and is negative when nothing is in reach, hence the test of `reach`
    // before it is used. The middle pieces start at `part[1]`, hence the + 1.
    const int reach = v.pieceInReach();
    // The number of picks so far is also the place of the next wanted piece: with 3, 1, 2 and one
    // pick made, `n` is 1 and the loop waits for piece 1.
    const auto n = static_cast<std::size_t>(v.selecttotal);
    // `threebuffer` is the wait after a pick. Pressing just when it is below zero keeps a press
    // from being lost, which would let the wanted piece drift past.
    if (reach >= 0 && v.threebuffer < 0 && engine::req(v.part[static_cast<std::size_t>(reach) + 1], wanted[n]))
      b.tap(kMenuKey);
    else
      b.step();
  }
  ASSERT_EQ(v.selecttotal, 3);
}

TEST(Vediva, NoStartingBodyIsInOrderAndItsHeadpartHoldsPieceOne) {
  for (int seed = 0; seed < 12; ++seed) {
    EnemyBattle b(kOne);
    // The seed is set after the battle has made its own vediva and before a new one is created, so
    // the body checked is shuffled from seeds 1 to 12.
    b.game().random().setSeed(static_cast<std::uint64_t>(seed) + 1);
    auto* v = b.game().world().create<obj_vediva_enemy>(0, 0);
    EXPECT_FALSE(inOrder(*v)) << "seed " << seed;
    // `headpart` is an index into `part`, not a frame: it must follow piece 1 wherever the shuffle
    // puts it.
    EXPECT_EQ(v->part[static_cast<std::size_t>(v->headpart)], 1) << "seed " << seed;
    v->destroy();
  }
}

TEST(Vediva, TheBodyAssemblesInSixteenFrames) {
  EnemyBattle b(kOne);
  obj_vediva_enemy* v = vediva(b, 0);
  // `swaptime` at 0 means the body is at rest, here for the first time; the later tests wait for
  // the same value after a rebuild.
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(v->swaptime, 0); }, 30));
  EXPECT_EQ(v->introtimer, 16);
}

TEST(Vediva, RebuildingInOrderFillsTheMercy) {
  EnemyBattle b(kOne);
  b.benchZared();
  // The mercy starts at 30 so that the 0 below proves a reset. Started from 0, the check would
  // pass even if the act left the mercy alone.
  battle().mercymod[0] = 30;
  b.performAct(0, kRebuild);
  obj_vediva_enemy* v = vediva(b, 0);
  EXPECT_EQ(battle().mercymod[0], 0) << "the act throws the mercy away";
  pick(b, *v, {1, 2, 3});
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(v->swaptime, 0); }, 200));
  EXPECT_EQ(v->part[1], 6) << "piece 1 shows it is in order";
  EXPECT_EQ(battle().mercymod[0], 100);
  // The page is written one frame after the pieces settle, so the text is read after another step.
  b.step();
  EXPECT_EQ(global().msg[0], text("obj_vediva_enemy_act_rebuilt"));
  ASSERT_TRUE(b.confirmTextsUntil([] { return engine::req(global().mnfight, mnfight::kTalk); }));
  b.step();
  EXPECT_EQ(global().msg[0], text("obj_vediva_enemy_talk_rebuilt"));
}

// The picks land in the body in the order they were made: 3, 1, 2 become `part[1]`, `part[2]` and
// `part[3]`. Piece 1 stays at frame 1 here, not 6, and the talk's text key ends with the number of
// the piece in `part[1]`.
TEST(Vediva, AnyOtherOrderStaysInTheBodyWithNoMercy) {
  EnemyBattle b(kOne);
  b.benchZared();
  b.performAct(0, kRebuild);
  obj_vediva_enemy* v = vediva(b, 0);
  pick(b, *v, {3, 1, 2});
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(v->swaptime, 0); }, 200));
  EXPECT_EQ(v->part[1], 3);
  EXPECT_EQ(v->part[2], 1);
  EXPECT_EQ(v->part[3], 2);
  EXPECT_EQ(battle().mercymod[0], 0);
  b.step();
  EXPECT_EQ(global().msg[0], text("obj_vediva_enemy_act_jumbled"));
  ASSERT_TRUE(b.confirmTextsUntil([] { return engine::req(global().mnfight, mnfight::kTalk); }));
  b.step();
  EXPECT_EQ(global().msg[0], text("obj_vediva_enemy_talk_top_3")) << "it talks of its new top piece";
}

// The menu button pressed on every second frame: picks are never sooner than
// 7 frames after the last.
TEST(Vediva, PicksAreAtLeastSevenFramesApart) {
  EnemyBattle b(kOne);
  b.benchZared();
  b.performAct(0, kRebuild);
  obj_vediva_enemy* v = vediva(b, 0);
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(v->swaptime, 2); }, 60));
  // -1 means no pick yet, so the first one has nothing to be measured against.
  long lastPick = -1;
  for (int f = 0; f < 2000 && v->selecttotal < 3; ++f) {
    const double before = v->selecttotal;
    // The key goes up on odd frames so that each even frame brings a new press and not a held key.
    // Presses are thus offered far more often than picks may happen.
    b.setKey(kMenuKey, (f % 2) == 0);
    b.step();
    if (v->selecttotal > before) {
      const long now = static_cast<long>(b.game().frame());
      if (lastPick >= 0) {
        EXPECT_GE(now - lastPick, 7);
      }
      lastPick = now;
    }
  }
  EXPECT_EQ(v->selecttotal, 3);
}

// Zared is not benched, as the duet needs him. The tiredness is there as soon as the act begins,
// with its pages still unread, and reaches all three slots.
TEST(Vediva, TheDuetTiresEveryEnemyAndAddsNoMercy) {
  EnemyBattle b(kTwo);
  b.performAct(0, kDuet);
  EXPECT_EQ(global().msg[0], text("obj_vediva_enemy_act_duet_0"));
  EXPECT_EQ(global().msg[3], text("obj_vediva_enemy_act_duet_last"));
  for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(battle().monsterstatus[s], 1) << "slot " << s;
  EXPECT_EQ(battle().mercymod[0], 0);
}

bool inBullets() { return engine::req(global().mnfight, mnfight::kBullets); }

TEST(Vediva, TheSecondOfTwoAlwaysDropsBlocks) {
  for (int turn = 0; turn < 4; ++turn) {
    EnemyBattle b(kTwo);
    b.game().random().setSeed(static_cast<std::uint64_t>(turn) + 1);
    b.benchZared();
    b.act(0, 0);
    b.defend();
    ASSERT_TRUE(b.confirmTextsUntil(inBullets));
    ASSERT_TRUE(b.stepUntil([&] { return engine::truthy(vediva(b, 1)->attacked); }, 30));
    std::vector<double> types;
    // The spawners are listed in the order the world visits them, and the second entry is taken as
    // the second vediva's. The first one's type is left unchecked.
    b.game().world().with<obj_dbulletcontroller>([&](obj_dbulletcontroller& d) { types.push_back(d.type); });
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[1], 27) << "turn " << turn;
  }
}

// The blocks of a falling-block attack, made by hand in a bullet phase whose
// own attack is stopped, on a spawner of pattern 27 that never spawns.
class FallingBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    b_.benchZared();
    b_.act(0, 0);
    b_.defend();
    ASSERT_TRUE(b_.confirmTextsUntil(inBullets));
    // The vediva's own attack must exist before it can be removed. Clearing earlier would let its
    // spawner appear afterwards and mix its blocks with the test's.
    ASSERT_TRUE(b_.stepUntil([&] { return engine::truthy(vediva(b_, 0)->attacked); }, 30));
    b_.game().world().with<obj_bulletparent>([](obj_bulletparent& x) { x.destroy(); });
    b_.game().world().with<obj_dbulletcontroller>([](obj_dbulletcontroller& d) { d.destroy(); });
    auto* rows = b_.game().world().create<obj_dbulletcontroller>(0, 0);
    rows->type = 27;
    // So far below zero that the few hundred frames of a test cannot bring the timer to a spawn.
    rows->btimer = -1e9;
    // No soul: a block that touches it would go.
    b_.game().world().with<obj_heart>([](obj_heart& h) { h.destroy(); });
    // Keeps the bullet phase from ending while the blocks fall and stack.
    battle().turntimer = 1e6;
  }
  // Makes a block that is placed by its column alone; its row is left as created, and it falls
  // from there.
  obj_blockbullet_fall* block(double column) {
    auto* k = b_.game().world().create<obj_blockbullet_fall>(0, 0);
    k->xpos = column;
    return k;
  }
  EnemyBattle b_{kOne};
};

// Rows count downwards to 0 at the floor, so a block resting on another has `ypos` -1. Six frames
// are enough for the second to drop that one row, far fewer than the 60 allowed for a whole fall.
TEST_F(FallingBlocks, RestOnTheFloorOrOnAnotherAndFallOnWhenTheOneBelowGoes) {
  obj_blockbullet_fall* first = block(0);
  b_.step(60);
  EXPECT_EQ(first->ypos, 0) << "on the floor";
  EXPECT_EQ(first->halt, 1);
  obj_blockbullet_fall* second = block(0);
  b_.step(60);
  EXPECT_EQ(second->ypos, -1) << "on the first";
  first->destroy();
  b_.step(6);
  EXPECT_EQ(second->ypos, 0) << "falls on";
  EXPECT_EQ(second->halt, 1) << "it had rested";
}

TEST_F(FallingBlocks, AFullBottomRowFadesAwayAndTheBlocksAboveDrop) {
  // Ids are kept and not pointers, because these blocks are destroyed during the test: `find` can
  // then answer null, where a pointer would dangle.
  const engine::InstanceId under = block(2)->id;
  b_.step(60);
  const engine::InstanceId above = block(2)->id;
  b_.step(60);
  std::vector<engine::InstanceId> row{under};
  // Column 2 already holds two blocks, so adding 0, 1 and 3 completes the row of four. The upper
  // block of column 2 is not part of it and should move from -1 to 0.
  for (double c : {0.0, 1.0, 3.0}) row.push_back(block(c)->id);
  b_.step(80);
  for (engine::InstanceId k : row) EXPECT_EQ(b_.game().world().find(k), nullptr) << "the full row is gone";
  auto* left = b_.game().world().find<obj_blockbullet_fall>(above);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->ypos, 0) << "the one above dropped a row";
}

}  // namespace
}  // namespace korvanith::enemy_test

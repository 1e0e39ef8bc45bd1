// The optional boss's patterns in a dispatcher marked `virer`, where the
// dispatcher itself decides: the rising diamonds stop without a box, and the
// finale's covers go with the dispatcher. The bullets themselves are tested
// beside the boss.
#include <vector>

#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "overworld/actor_scripts.hpp"
#include "tests/game/battle/soul_fixture.hpp"

namespace korvanith::soul_test {
namespace {

class VirerPatterns : public ::testing::Test {
 protected:
  VirerPatterns() {
    global().monster = {1, 0, 0};
    box = g.grownBox();
    g.soul();
    battle().turntimer = 1500;
  }
  obj_dbulletcontroller* attack(double type) {
    auto* d = g.world().create<obj_dbulletcontroller>(500, 200);
    d->type = type;
    d->virer = 1;
    d->damage = 50;
    d->target = 3;
    d->grazepoints = 4;
    return d;
  }

  SoulGame g;
  obj_growtangle* box = nullptr;
};

TEST_F(VirerPatterns, RisingDiamondsNeedTheBox) {
  attack(73);
  g.step(5);
  std::vector<obj_bulletparent*> diamonds;
  g.world().with<obj_bulletparent>([&](obj_bulletparent& b) { diamonds.push_back(&b); });
  ASSERT_EQ(diamonds.size(), 2u) << "every 4 frames";
  EXPECT_EQ(diamonds[0]->timepoints, 2);
  EXPECT_EQ(diamonds[0]->grazepoints, 5) << "damage and target only, then its time points";
  box->destroy();
  g.step(20);
  std::size_t after = 0;
  g.world().with<obj_bulletparent>([&](obj_bulletparent&) { ++after; });
  EXPECT_LE(after, 2u) << "nothing more without a box";
}

TEST_F(VirerPatterns, TheFinalesCoversGoWithTheDispatcher) {
  obj_dbulletcontroller* d = attack(77);
  g.step();
  ASSERT_TRUE(g.world().exists<obj_marker>());
  d->destroy();
  g.step();
  EXPECT_FALSE(g.world().exists<obj_marker>());
}

}  // namespace
}  // namespace korvanith::soul_test

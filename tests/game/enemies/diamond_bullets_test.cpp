// The diamond enemy's bullets: both go at once without a soul and are
// harmless while they form; the maker fires one diamond along the aim it
// locked; the vertical diamond starts in the band of the view and heads for
// the soul's row.
#include "enemies/suit_bullets/diamond_bullets.hpp"

#include "tests/game/battle/soul_fixture.hpp"

namespace korvanith::soul_test {
namespace {

TEST(DiamondBullets, WithoutASoulBothGoAtOnce) {
  SoulGame g;
  EXPECT_FALSE(g.world().create<obj_dbullet_maker>(100, 100)->alive());
  EXPECT_FALSE(g.world().create<obj_dbullet_vert>(100, 100)->alive());
}

TEST(DiamondBullets, TheMakerFormsThenFiresOnceAlongItsLockedAimAndFades) {
  SoulGame g;
  obj_heart* soul = g.soul();
  auto* maker = g.world().create<obj_dbullet_maker>(soul->x + 8, soul->y + 8 - 150);
  maker->damage = 33;
  const engine::InstanceId makerId = maker->id;
  g.step(11);
  EXPECT_EQ(maker->active, 0) << "forming: harmless";
  g.step();
  EXPECT_EQ(maker->active, 1);
  EXPECT_NEAR(maker->futuredir, 270, 1e-9) << "straight down at the soul";
  soul->x += 60;  // the aim is locked now
  g.step(4);
  std::vector<obj_regularbullet*> shots;
  g.world().with<obj_regularbullet>([&](obj_regularbullet& b) { shots.push_back(&b); });
  ASSERT_EQ(shots.size(), 1u) << "fired in its fifth active frame";
  EXPECT_NEAR(shots[0]->direction(), 270, 1e-9);
  EXPECT_NEAR(shots[0]->speed(), 6, 1e-9);
  EXPECT_EQ(shots[0]->damage, 33);
  g.step(15);
  EXPECT_FALSE(g.alive(makerId)) << "faded away after its shot";
}

TEST(DiamondBullets, TheVerticalDiamondStartsInTheViewsBandAndRisesToTheSoul) {
  SoulGame g;
  obj_heart* soul = g.soul();
  auto* high = g.world().create<obj_dbullet_vert>(100, -50);
  EXPECT_EQ(high->y, 20);
  auto* low = g.world().create<obj_dbullet_vert>(soul->x, 470);
  EXPECT_EQ(low->y, 460);
  g.step(12);
  EXPECT_EQ(low->active, 1);
  const double y = low->y;
  g.step(10);
  EXPECT_LT(low->y, y) << "the soul is above it: it comes up";
}

}  // namespace
}  // namespace korvanith::soul_test

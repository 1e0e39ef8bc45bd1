// The rest of the player's side of the bullet phase: the darkener, the
// soul's flights into the box and back, and the bullets' own rules (made
// without a soul, beyond the view, handed the spawner's values).
#include "battle/heroes/obj_heroparent.hpp"
#include "tests/game/battle/soul_fixture.hpp"

namespace korvanith::soul_test {
namespace {

// Steps the helpers of the bullet phase frame by frame and checks what they do to other objects:
// the box, the heroes, the soul and its graze box. Several checks sit on both sides of one frame,
// so an effect that comes early fails as surely as a late one. Where a step is expected to remove
// an object, the test keeps its instance id and asks the world about that, not a pointer. The
// bullet rules need a soul in the room before any bullet is made.
TEST(Darkener, DarkensOver15FramesThenShrinksTheBoxAndGoes) {
  SoulGame g;
  auto* hero = g.world().create<obj_herodava>(100, 100);
  auto* edge = g.world().create<obj_whiteedge>(0, 0);
  EXPECT_EQ(edge->image_alpha, 0);
  auto* dark = g.world().create<obj_darkener>(0, 0);
  const engine::InstanceId darkId = dark->id;
  EXPECT_FALSE(g.world().create<obj_darkener>(0, 0)->alive()) << "one at a time";
  obj_growtangle* box = g.grownBox();
  // Growing the box already took 15 frames, so this ends at frame 20 and shows that the darkening
  // stops at 15.
  g.step(5);
  EXPECT_EQ(dark->darkamt, 15);
  EXPECT_EQ(hero->darkify, 1);
  EXPECT_EQ(edge->image_alpha, 1);
  dark->darken = 0;
  g.step();
  EXPECT_EQ(box->growcon, growcon::kShrinking);
  EXPECT_EQ(hero->darkify, 0);
  EXPECT_EQ(dark->darkamt, 14);
  // The first frame brought 15 down to 14, so these 14 reach 0 and the darkener goes.
  g.step(14);
  EXPECT_FALSE(g.alive(darkId));
  EXPECT_EQ(edge->image_alpha, 0);
  EXPECT_TRUE(box->alive()) << "set shrinking as the darkener drew, it began a frame later";
  g.step();
  EXPECT_FALSE(g.world().exists<obj_growtangle>()) << "shrunk over 15 frames";
}

TEST(SoulFlight, TheSoulFliesFromDavaIntoTheBoxIn8Frames) {
  SoulGame g;
  g.world().create<obj_herodava>(80, 150);
  obj_moveheart* flying = scr_moveheart();
  EXPECT_EQ(flying->x, 90);
  EXPECT_EQ(flying->y, 190);
  EXPECT_EQ(flying->image_alpha, 0);
  g.step(3);
  EXPECT_GE(flying->image_alpha, 1) << "fully seen after 3 frames";
  // Seven frames have now passed and there must still be no soul; the eighth makes it.
  g.step(4);
  EXPECT_FALSE(g.world().exists<obj_heart>());
  g.step();
  obj_heart* soul = g.world().first<obj_heart>();
  ASSERT_NE(soul, nullptr);
  EXPECT_EQ(soul->x, kSoulX);
  EXPECT_EQ(soul->y, kSoulY);
  EXPECT_EQ(battle().sp, 4);
  EXPECT_NE(g.grazeBox(), nullptr);
}

TEST(SoulFlight, AHeartMarkerTakesTheSoulElsewhere) {
  SoulGame g;
  // No hero is made here, and the marker's x and y are taken as the landing point without any
  // offset.
  g.world().create<obj_heartmarker>(200, 120);
  scr_moveheart();
  g.step(8);
  obj_heart* soul = g.world().first<obj_heart>();
  ASSERT_NE(soul, nullptr);
  EXPECT_EQ(soul->x, 200);
  EXPECT_EQ(soul->y, 120);
}

TEST(SoulFlight, TheReturningSoulReachesDavaIn8FramesAndTheGrazeBoxGoesWithTheSoul) {
  SoulGame g;
  g.world().create<obj_herodava>(80, 150);
  obj_heart* soul = g.soul();
  g.step();
  const engine::InstanceId back = g.world().create<obj_returnheart>(soul->x, soul->y)->id;
  soul->destroy();
  g.step();
  EXPECT_EQ(g.grazeBox(), nullptr);
  g.step(6);
  EXPECT_TRUE(g.alive(back));
  g.step();
  EXPECT_FALSE(g.alive(back));
}

TEST(Bullets, ARegularBulletMadeWithoutASoulGoesAtOnce) {
  SoulGame g;
  EXPECT_FALSE(g.bullet(100, 100)->alive());
  g.soul();
  EXPECT_TRUE(g.bullet(100, 100)->alive());
}

TEST(Bullets, ARegularBulletGoesFortyPixelsBeyondTheViewUnlessKept) {
  SoulGame g;
  g.soul();
  const engine::InstanceId gone = g.bullet(-41, 100)->id;
  obj_regularbullet* kept = g.bullet(-41, 100);
  kept->wall_destroy = 0;
  // At -40 the bullet stays and at -41 it goes, so the limit itself still counts as inside.
  obj_regularbullet* edge = g.bullet(-40, 100);
  g.step();
  EXPECT_FALSE(g.alive(gone));
  EXPECT_TRUE(kept->alive());
  EXPECT_TRUE(edge->alive());
}

TEST(Bullets, DestroyOutsideGoesBeyondItsOwnSizeOrWhenThePhaseIsOver) {
  SoulGame g;
  g.soul();
  // The 16 pixel bullet at -15 still has one column in view, while at -17 it is wholly out.
  // Calling the function directly, without a step, keeps the 40 pixel rule out of this test.
  obj_regularbullet* near = g.bullet(-15, 100);
  scr_destroyoutside(*near);
  EXPECT_TRUE(near->alive());
  obj_regularbullet* far = g.bullet(-17, 100);
  scr_destroyoutside(*far);
  EXPECT_FALSE(far->alive());
  // The bullet that was just spared for its place now goes because of the phase alone.
  global().mnfight = mnfight::kPartySide;
  scr_destroyoutside(*near);
  EXPECT_FALSE(near->alive());
}

TEST(Bullets, InheritHandsTheSpawnersValuesAndClearsTheGraze) {
  SoulGame g;
  g.soul();
  obj_regularbullet* b = g.bullet(100, 100);
  b->grazed = 1;
  b->grazetimer = 4;
  BulletValues from;
  from.damage = 70;
  from.target = 2;
  from.grazepoints = 9;
  from.timepoints = 3;
  from.inv = 20;
  scr_bullet_inherit(from, b);
  EXPECT_EQ(b->damage, 70);
  EXPECT_EQ(b->target, 2);
  EXPECT_EQ(b->grazepoints, 9);
  EXPECT_EQ(b->timepoints, 3);
  EXPECT_EQ(b->inv, 20);
  EXPECT_EQ(b->grazed, 0);
  EXPECT_EQ(b->grazetimer, 0);
  scr_bullet_inherit(from, nullptr);  // nothing
}

}  // namespace
}  // namespace korvanith::soul_test

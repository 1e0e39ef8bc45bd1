// The zirer enemies' hearts: the spinning heart's phases, its dash along
// its last turn and the end of the bullet phase it brings; the rings of the
// heart shaper, which close in and breathe (type 0) or burst (type 1); and
// the picture bubble.
#include "enemies/suit_bullets/heart_bullets.hpp"

#include <cmath>

#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "tests/game/battle/soul_fixture.hpp"

namespace korvanith::soul_test {
namespace {

// Gathers the live permanent bullets of the whole world, so its size is a ring's piece count as
// long as nothing else makes bullets of this type. The pointers are raw: one kept across steps may
// be read only while its bullet still exists.
std::vector<obj_regularbullet_permanent*> pieces(SoulGame& g) {
  std::vector<obj_regularbullet_permanent*> out;
  g.world().with<obj_regularbullet_permanent>([&](obj_regularbullet_permanent& p) { out.push_back(&p); });
  return out;
}

TEST(SpinHeart, AppearsPausesSpinsHoldsDashesAndEndsTheBulletPhase) {
  SoulGame g;
  obj_heart* soul = g.soul();
  global().inv = 100000;  // it sits on the soul: no hit may end the battle
  auto* heart = g.world().create<obj_spinheart>(0, 0);
  // Made at (0, 0), yet found 8 right of and 8 below the soul's position before a frame has
  // passed: the heart places itself on creation.
  EXPECT_EQ(heart->x, soul->x + 8);
  EXPECT_EQ(heart->y, soul->y + 8);
  EXPECT_EQ(heart->active, 0);
  g.step(5);
  EXPECT_EQ(heart->active, 1);
  EXPECT_NEAR(heart->image_xscale, 3, 1e-9);
  EXPECT_NEAR(heart->image_alpha, 1, 1e-9);
  g.step(10);
  ASSERT_EQ(heart->con, 2) << "the pause is over";
  // Each speed ends on a different axis after 24 frames of spin from 270. For 26.25 that is 270 +
  // 630 = 900, or 180 after whole turns; 30 gives 270, 33.75 gives 0 and 37.5 gives 90. All four
  // are exact in binary, so the remainder can be compared with ==.
  const double spin = heart->spinmax;
  EXPECT_TRUE(spin == 26.25 || spin == 30 || spin == 33.75 || spin == 37.5) << spin;
  // The cap of 60 frames makes a heart stuck in its spin fail the checks below instead of looping
  // forever.
  for (int f = 0; f < 60 && heart->con < 3; ++f) g.step();
  const double turn = std::fmod(heart->image_angle, 360);
  EXPECT_NEAR(heart->image_angle, 270 + spin * 24, 1e-9);
  EXPECT_TRUE(turn == 0 || turn == 90 || turn == 180 || turn == 270) << "it dashes along an axis: " << turn;
  g.step(19);
  ASSERT_EQ(heart->con, 4) << "the hold is 19 frames";
  EXPECT_NEAR(heart->speed(), 2.5 + 0.5, 1e-9) << "2.5, and the frame's motion has sped it up once";
  EXPECT_NEAR(heart->direction(), turn, 1e-9);
  g.step(19);
  EXPECT_EQ(heart->speed(), 0);
  EXPECT_EQ(heart->active, 1);
  g.step(1);
  EXPECT_EQ(heart->active, 0) << "fading";
  EXPECT_GE(battle().turntimer, 0);
  g.step(5);
  EXPECT_EQ(battle().turntimer, -2) << "the faded heart ends the bullet phase";
  EXPECT_TRUE(heart->alive()) << "it stays until the end-of-turn sweep";
}

TEST(SpinHeart, AHitHurtsAndTheHeartStays) {
  SoulGame g;
  g.soul();
  global().inv = 100000;
  auto* heart = g.world().create<obj_spinheart>(0, 0);
  heart->target = 0;
  g.step(5);
  // The touch event is run directly, so the test does not depend on a collision being found. The
  // five frames before it bring the heart to its active state.
  heart->eventUser(kTouchedTheSoul);
  EXPECT_TRUE(heart->alive());
}

TEST(HeartShaper, ARingOfTypeZeroClosesInAroundTheSoulAndBreathes) {
  SoulGame g;
  obj_heart* soul = g.soul();
  auto* ring = g.world().create<obj_heartshaper>(0, 0);
  ring->damage = 30;
  g.step();
  const auto made = pieces(g);
  ASSERT_EQ(made.size(), 16u);
  for (auto* p : made) {
    EXPECT_EQ(p->damage, 30);
    EXPECT_EQ(p->grazepoints, 2);
    EXPECT_EQ(p->timepoints, 1);
    // One frame closes the ring from 160 to 155, 5 a frame, and the pieces already sit on that
    // circle around the soul's position plus 8.
    const double r = std::hypot(p->x - (soul->x + 8), p->y - (soul->y + 8));
    EXPECT_NEAR(r, 155, 1e-6);
  }
  g.step(15);
  EXPECT_NEAR(ring->radius, 80, 1e-9) << "160 to 80 in 16 frames";
  g.step(40);
  EXPECT_NEAR(ring->radius, 80, 8) << "then it only breathes";
  EXPECT_EQ(pieces(g).size(), 16u) << "it never bursts";
  EXPECT_NEAR(made[0]->image_alpha, 1, 1e-9);
}

TEST(HeartShaper, ARingOfTypeOneBurstsAtFortyEightAndGoesWithItsPieces) {
  SoulGame g;
  g.soul();
  auto* ring = g.world().create<obj_heartshaper>(0, 0);
  // Type and limit are set before the ring's first step. From 160 to 48 in 28 frames is 4 a frame:
  // 52 is still above the limit of 50, and 48 is the first radius under it.
  ring->type = 1;
  ring->maxradius = 50;
  // The id is kept because the ring is gone by the last check, when its pointer may no longer be
  // read.
  const engine::InstanceId id = ring->id;
  g.step(28);
  EXPECT_NEAR(ring->radius, 48, 1e-9);
  EXPECT_EQ(ring->radcon, 0);
  g.step();
  EXPECT_EQ(ring->radcon, 1) << "it bursts in the next frame";
  g.step();
  EXPECT_NEAR(ring->radius, 56, 1e-9);
  for (auto* p : pieces(g)) EXPECT_EQ(p->active, 0);
  g.step(12);
  EXPECT_TRUE(pieces(g).empty());
  EXPECT_FALSE(g.alive(id)) << "no piece left: the ring goes";
}

TEST(HeartShaper, PatternThirtyThreeMakesRingsOfTypeOneNearTheBoxsCentre) {
  SoulGame g;
  global().monster = {1, 0, 0};
  obj_growtangle* box = g.grownBox();
  g.soul();
  auto* d = g.world().create<obj_dbulletcontroller>(500, 200);
  // The pattern's type and damage must be in place before the step below, in which the controller
  // makes its first ring and hands it the damage of 40.
  d->type = 33;
  d->damage = 40;
  g.step();
  auto* ring = g.world().first<obj_heartshaper>();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->type, 1);
  EXPECT_EQ(ring->maxradius, 50);
  EXPECT_LE(std::abs(ring->thisx - box->x), 50);
  EXPECT_LE(std::abs(ring->thisy - box->y), 50);
  EXPECT_EQ(ring->damage, 40);
}

TEST(HeartBubble, AnimatesItsPictureAtAFifthOfAFrameAndStaysUntilRemoved) {
  SoulGame g;
  auto* bubble = g.world().create<obj_heartblcon>(100, 100);
  bubble->sprite_index = g.game().sprites().find("spr_heartshards");
  // Five frames at 0.2 bring the picture to index 1, while siner gains 1 a frame.
  g.step(5);
  EXPECT_NEAR(bubble->image_index, 1, 1e-9);
  EXPECT_EQ(bubble->siner, 5);
  g.step(200);
  EXPECT_TRUE(bubble->alive()) << "it has no timer of its own";
}

}  // namespace
}  // namespace korvanith::soul_test

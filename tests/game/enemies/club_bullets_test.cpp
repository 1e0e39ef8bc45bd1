// The clubs enemy's bullets: the club ball bursts into three slower balls
// only on the box; the dark club, harmless itself, stops and fires its
// volleys of three at the soul, then leaves an after-image; the patterns
// that make dark clubs place them on alternating sides.
#include "enemies/suit_bullets/club_bullets.hpp"

#include <algorithm>

#include "battle/display/effects.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "tests/game/battle/soul_fixture.hpp"

namespace korvanith::soul_test {
namespace {

// Collects the living instances of exactly `T`; the index test leaves out objects of a derived
// type. The pointers hold only while the instances live, so gather them again after stepping.
template <typename T>
std::vector<T*> all(SoulGame& g) {
  std::vector<T*> out;
  g.world().with<T>([&](T& i) {
    if (i.objectIndex() == engine::objectId<T>()) out.push_back(&i);
  });
  return out;
}

TEST(ClubBullets, TheBallBurstsIntoThreeSlowerBallsOnlyOnTheBox) {
  SoulGame g;
  g.soul();
  auto* ball = g.world().create<obj_clubsbullet>(600, kBoxY);
  ball->setDirection(180);
  ball->setSpeed(12);
  ball->damage = 30;
  ball->target = 1;
  // The id is kept because the ball is destroyed when it bursts, and an id can still be asked
  // about afterwards.
  const engine::InstanceId id = ball->id;
  g.step(3);
  EXPECT_TRUE(g.alive(id)) << "no box yet: it flies on";
  g.grownBox();
  // The ball flies left at 12 pixels a frame, and 60 frames bound the wait for it to meet the box.
  for (int f = 0; f < 60 && g.alive(id); ++f) g.step();
  ASSERT_FALSE(g.alive(id)) << "it never met the box";
  std::vector<obj_regularbullet*> balls = all<obj_regularbullet>(g);
  ASSERT_EQ(balls.size(), 3u);
  // Sorting by direction makes the checks independent of the order in which the balls were made.
  // They fan out by 25 degrees on each side of 180.
  std::sort(balls.begin(), balls.end(), [](auto* a, auto* b) { return a->direction() < b->direction(); });
  EXPECT_NEAR(balls[0]->direction(), 155, 1e-9);
  EXPECT_NEAR(balls[0]->speed(), 4, 1e-9);
  EXPECT_NEAR(balls[1]->direction(), 180, 1e-9);
  // The middle ball keeps half of the burst ball's speed of 12, the outer two a third.
  EXPECT_NEAR(balls[1]->speed(), 6, 1e-9);
  EXPECT_NEAR(balls[2]->direction(), 205, 1e-9);
  EXPECT_NEAR(balls[2]->speed(), 4, 1e-9);
  for (obj_regularbullet* b : balls) {
    EXPECT_EQ(b->damage, 30);
    EXPECT_EQ(b->target, 1);
    EXPECT_EQ(b->grazepoints, 3);
    EXPECT_EQ(b->timepoints, 2);
  }
}

// One type of dark club with its expected timing. Frames count from 1 at the club's first step,
// and `goneAt` is the frame on which it must have disappeared.
struct VolleyCase {
  const char* name;
  double type;
  std::vector<int> volleyFrames;
  int goneAt;
  double speed;
};

void PrintTo(const VolleyCase& c, std::ostream* out) { *out << c.name; }

class DarkClubVolleys : public ::testing::TestWithParam<VolleyCase> {};

TEST_P(DarkClubVolleys, FireThreeAtTheSoulAndLeaveAnAfterimage) {
  const VolleyCase& c = GetParam();
  SoulGame g;
  g.soul();
  // The offset of 8 leads to the soul's centre, and the club is placed 200 pixels straight above
  // it.
  auto* club = g.world().create<obj_clubsbullet_dark>(kSoulX + 8, kSoulY + 8 - 200);
  club->type = c.type;
  club->damage = 50;
  EXPECT_EQ(club->active, 0) << "its own touch never hurts";
  const engine::InstanceId id = club->id;
  std::vector<int> volleys;
  std::size_t before = 0;
  for (int f = 1; f <= c.goneAt && g.alive(id); ++f) {
    g.step();
    const std::size_t now = all<obj_regularbullet>(g).size();
    if (now > before) volleys.push_back(f);
    // A frame may add three balls or none. The counts are unsigned, so a ball lost on the way
    // would show up as a huge difference and fail too.
    EXPECT_EQ(now - before, now > before ? 3u : 0u) << "frame " << f;
    before = now;
  }
  EXPECT_EQ(volleys, c.volleyFrames);
  EXPECT_FALSE(g.alive(id));
  EXPECT_TRUE(g.world().exists<obj_afterimage>());
  for (obj_regularbullet* b : all<obj_regularbullet>(g)) {
    EXPECT_NEAR(b->speed(), c.speed, 1e-9);
    EXPECT_EQ(b->damage, 50);
  }
}

// Type 0 fires every 4 frames and type 2 every 2. In both, the club is gone 2 frames after its
// third volley: 23 and 25, 24 and 26.
INSTANTIATE_TEST_SUITE_P(Types, DarkClubVolleys,
                         ::testing::Values(VolleyCase{"three_volleys", 0, {15, 19, 23}, 25, 4},
                                           VolleyCase{"fanning_volleys", 2, {20, 22, 24}, 26, 5}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ClubBullets, PatternFourSendsDarkClubsFromBelowOnAlternateSides) {
  SoulGame g;
  global().monster = {1, 0, 0};
  g.grownBox();
  obj_heart* soul = g.soul();
  auto* d = g.world().create<obj_dbulletcontroller>(500, 200);
  // The pattern's type and damage are set before the first step, which already makes a club.
  d->type = 4;
  d->damage = 40;
  g.step();
  std::vector<obj_clubsbullet_dark*> clubs = all<obj_clubsbullet_dark>(g);
  ASSERT_EQ(clubs.size(), 1u);
  EXPECT_GT(clubs[0]->x, soul->x + 8) << "the first from the lower right";
  EXPECT_GT(clubs[0]->y, soul->y + 8);
  EXPECT_EQ(clubs[0]->damage, 40);
  g.step(30);  // the first has gone by now: each lives 25 frames
  // The new club is appended behind the first, so `clubs[1]` is the second one made. The first has
  // been destroyed and now only counts towards the size.
  for (obj_clubsbullet_dark* c : all<obj_clubsbullet_dark>(g)) clubs.push_back(c);
  ASSERT_EQ(clubs.size(), 2u);
  const double sx = soul->x + 8, sy = soul->y + 8;
  EXPECT_LT(clubs[1]->x, sx) << "the second from the lower left";
  EXPECT_GT(clubs[1]->y, sy);
  EXPECT_EQ(clubs[1]->damage, 40);
}

TEST(ClubBullets, PatternThreeSendsThemFromBelowAndAboveInTurn) {
  SoulGame g;
  global().monster = {1, 0, 0};
  g.grownBox();
  obj_heart* soul = g.soul();
  auto* d = g.world().create<obj_dbulletcontroller>(500, 200);
  d->type = 3;
  // The first club comes on step 1 and the second on step 21. As each lives 25 frames, both are
  // still there to be compared.
  g.step(21);
  const auto clubs = all<obj_clubsbullet_dark>(g);
  ASSERT_EQ(clubs.size(), 2u) << "one every 20 frames, the first at once";
  const double sy = soul->y + 8;
  EXPECT_GT(clubs[0]->y, sy) << "the first from below";
  EXPECT_LT(clubs[1]->y, sy) << "the second from above";
}

}  // namespace
}  // namespace korvanith::soul_test

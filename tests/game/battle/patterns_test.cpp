// The attack pattern dispatcher: its pacing (btimer from 99, the enemies'
// ratio fixed at its creation, the king's delay), what the regular patterns
// make and where, what they hand down, and the patterns that act on every
// regular bullet of the room.
#include "battle/patterns/obj_dbulletcontroller.hpp"

#include "engine/object/object_registry.hpp"
#include "tests/game/battle/pattern_probes.hpp"
#include "tests/game/battle/soul_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::soul_test {
namespace {

using trace_test::Json;

// Order matters in these tests: global().monster must be set before attack(), since a dispatcher
// fixes its ratio when created, and a needed probe must be registered before the step in which a
// pattern looks for that object.
class Patterns : public ::testing::Test {
 protected:
  // One enemy in battle, unless a test says otherwise.
  Patterns() {
    global().monster = {1, 0, 0};
    g.grownBox();
    soul = g.soul();
    // Opened after the box and the soul exist, so that the creations it records are those of the
    // test itself. The tests that go through every creation rely on this.
    g.openTrace();
  }
  // A btimer of 99 is past the patterns' intervals, so they act on their first step; -1000 keeps
  // one from spawning during a short test while its other effects go on. Damage 40 and target 1
  // are the values to look for in the bullets made.
  obj_dbulletcontroller* attack(double type, double btimer = 99) {
    auto* d = g.world().create<obj_dbulletcontroller>(500, 200);
    d->type = type;
    d->btimer = btimer;
    d->damage = 40;
    d->target = 1;
    return d;
  }
  // The frames in which objects of `object` were made, and where.
  std::vector<Json> made(const std::string& object) { return trace_test::traced(g.trace(), "create", object); }
  std::vector<int> framesOf(const std::string& object) { return trace_test::framesOf(made(object)); }
  // The probes made as `object`, in creation order.
  std::vector<PatternProbe*> probes(engine::ObjectId object) {
    std::vector<PatternProbe*> out;
    // The cast holds only for ids that come from probeFor, whose factory makes PatternProbe
    // objects. NEED_PROBE skips the test before such an id could belong to a real object.
    g.world().with(object, [&](engine::Instance& i) { out.push_back(static_cast<PatternProbe*>(&i)); });
    return out;
  }
  // Derived objects are found as well: asked for obj_bulletparent, it also returns probes.
  template <typename T>
  std::vector<T*> all() {
    std::vector<T*> out;
    g.world().with<T>([&](T& i) { out.push_back(&i); });
    return out;
  }

  SoulGame g;
  obj_heart* soul = nullptr;
};

TEST_F(Patterns, DiamondMakersComeOnTheFirstStepAndKeepTheRatioOfTheirStart) {
  global().monster = {1, 1, 1};
  obj_dbulletcontroller* d = attack(0);
  EXPECT_DOUBLE_EQ(d->ratio, 2.3);
  const int first = static_cast<int>(g.game().frame());
  g.step(30);
  global().monster = {1, 0, 0};  // two of the three leave
  g.step(60);
  const std::vector<int> frames = framesOf("obj_dbullet_maker");
  // With steps numbered from 0, makers come at 0, 28, 56 and 84 of the 90. Had the ratio followed
  // the two enemies leaving after step 30, the later gaps would shrink to 12.
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0], first) << "btimer 99 spawns on the first step";
  for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 28) << "12 x 2.3 = 27.6";
  for (const Json& m : made("obj_dbullet_maker")) {
    // The soul's aim point is 8 pixels right of and below its position.
    const double sx = soul->x + 8, sy = soul->y + 8;
    const double r = std::hypot(m["x"].get<double>() - sx, m["y"].get<double>() - sy);
    EXPECT_TRUE(m["y"].get<double>() < sy) << "above the soul";
    // Makers keep at least 140 pixels from the aim point, except where their height is held at 40,
    // which can bring them closer.
    EXPECT_TRUE(r >= 140 - 1e-9 || m["y"].get<double>() == 40) << r;
  }
}

TEST_F(Patterns, TheRatioFollowsTheEnemiesInBattleWhenTheDispatcherIsMade) {
  global().monster = {1, 1, 0};
  EXPECT_DOUBLE_EQ(attack(0)->ratio, 1.6);
  // The enemy is in the second place here, which shows that enemies are counted and the place does
  // not matter. One, two and three give 1, 1.6 and 2.3.
  global().monster = {0, 1, 0};
  EXPECT_DOUBLE_EQ(attack(0)->ratio, 1);
}

TEST_F(Patterns, TheKingsDelayedSideSpadesComeOnThe17thStepFromAlternateSides) {
  // Starting at -8, 17 steps bring the timer to 9, which is also the spacing of the spades that
  // follow.
  obj_dbulletcontroller* d = attack(21, -8);
  d->side = 1;
  const int first = static_cast<int>(g.game().frame());
  g.step(16);
  EXPECT_TRUE(made("obj_regularbullet").empty());
  // Makes 26 steps in all, so the second spade, 9 after the 17th, is made in the very last one.
  g.step(10);
  const auto spades = made("obj_regularbullet");
  ASSERT_EQ(spades.size(), 2u);
  EXPECT_EQ(spades[0]["frame"].get<int>() - first, 16) << "the 17th step";
  EXPECT_EQ(spades[1]["frame"].get<int>() - spades[0]["frame"].get<int>(), 9);
  EXPECT_EQ(spades[0]["x"], 560) << "side 1: from the right";
  EXPECT_EQ(spades[1]["x"], 80) << "then from the left";
  for (const Json& s : spades) {
    EXPECT_GE(s["y"].get<double>(), kBoxY - 74);
    EXPECT_LE(s["y"].get<double>(), kBoxY + 74);
  }
  const auto bullets = all<obj_regularbullet>();
  ASSERT_EQ(bullets.size(), 2u);
  // The second spade is checked because it has lived for a single step: its alpha has had just one
  // increase.
  EXPECT_EQ(bullets[1]->damage, 40);
  EXPECT_EQ(bullets[1]->target, 1);
  EXPECT_NEAR(bullets[1]->image_alpha, 0.2, 1e-9) << "it fades in by 0.2 a step from 0";
  EXPECT_EQ(bullets[1]->friction, -0.1);
}

TEST_F(Patterns, SideSpadesFadeInEveryRegularBulletOfTheRoom) {
  obj_regularbullet* other = g.bullet(600, 20);
  other->image_alpha = 0;
  // The dispatcher makes nothing in three steps from this btimer, so the change in alpha can only
  // be the fade, here on a bullet it did not make: 3 x 0.2 = 0.6.
  attack(23, -1000);
  g.step(3);
  EXPECT_NEAR(other->image_alpha, 0.6, 1e-9);
}

TEST_F(Patterns, TheTutorialsSmallBulletsFlyInFromTheRightEvery10Frames) {
  obj_dbulletcontroller* d = attack(14);
  // Bullets come on steps 1, 11 and 21, so 25 steps show three.
  g.step(25);
  const auto bullets = made("obj_regularbullet");
  ASSERT_EQ(bullets.size(), 3u);
  for (const Json& b : bullets) {
    EXPECT_EQ(b["x"], 660);
    EXPECT_GE(b["y"].get<double>(), d->miny);
    EXPECT_LE(b["y"].get<double>(), d->maxy);
  }
  EXPECT_EQ(bullets[1]["frame"].get<int>() - bullets[0]["frame"].get<int>(), 10);
  EXPECT_EQ(all<obj_regularbullet>()[0]->hspeed(), -8);
}

TEST_F(Patterns, FallingSpadesPassOnlyDamageAndTarget) {
  obj_dbulletcontroller* d = attack(20);
  // Differs from the bullet's own 5, so a value handed down by mistake would show below.
  d->grazepoints = 3;
  d->timepoints = 3;
  g.step();
  const auto spades = all<obj_regularbullet>();
  ASSERT_EQ(spades.size(), 1u);
  EXPECT_EQ(spades[0]->grazepoints, 5) << "its own graze values: 5 tension a first graze";
  EXPECT_EQ(spades[0]->damage, 40);
  EXPECT_EQ(spades[0]->image_angle, 270);
  EXPECT_EQ(spades[0]->gravity, 0.3);
  // Gravity is added before the move, so the first fall is 3.3 pixels, from -20 to -16.7.
  EXPECT_EQ(spades[0]->y, 3 - 20 + 0.3) << "from the view's top - 20, falling from 3 a frame";
}

TEST_F(Patterns, DadodisSpadesPartAroundTheSoul) {
  attack(24, -1000);
  // Straight over the soul's aim point, 50 pixels above the soul.
  obj_regularbullet* b = g.bullet(soul->x + 8 + 5, soul->y - 50);
  g.step();
  // The two rules add 0.4 and 0.25 to the speed. With the 12 pixel shift the bullet ends 5 + 12 +
  // 0.65 = 17.65 pixels right of the aim point.
  EXPECT_NEAR(b->hspeed(), 0.4 + 0.25, 1e-9) << "pushed away on both rules";
  EXPECT_NEAR(b->x, soul->x + 8 + 5 + 12 + 0.65, 1e-9) << "12 pixels aside, then its new speed";
}

TEST_F(Patterns, TheBlockGridMakesFourFadingBlocksThatSpeedUpAcross) {
  global().monster = {1, 1, 0};
  attack(26);
  g.step();
  const auto blocks = all<obj_regularbullet>();
  ASSERT_EQ(blocks.size(), 4u);
  for (obj_regularbullet* b : blocks) {
    EXPECT_NEAR(b->image_alpha, 0.1, 1e-9);
    EXPECT_EQ(b->friction, -0.1) << "two enemies in battle";
    // Unlike the falling spades, which keep their own 5, these blocks take the dispatcher's graze
    // value too.
    EXPECT_EQ(b->grazepoints, 1) << "all the dispatcher's values";
  }
  // One step gave 0.1, so four more give 0.5.
  g.step(4);
  EXPECT_NEAR(blocks[0]->image_alpha, 0.5, 1e-9);
}

TEST_F(Patterns, PatternsOfTheOptionalBossNeedItsMark) {
  // All five start at btimer 99, so a pattern that ignored the missing mark would have acted at
  // once.
  for (double type : {45.0, 46.0, 61.0, 70.0, 77.0}) attack(type);
  g.step(30);
  // The dispatchers' own creations are in the trace as well, which is why each entry is compared
  // with their name instead of expecting an empty list.
  for (const Json& c : trace_test::traced(g.trace(), "create"))
    EXPECT_EQ(c["object"], "obj_dbulletcontroller") << "nothing made without virer 1";
  EXPECT_EQ(soul->wspeed, 4);
}

// A number no pattern has makes nothing, and the log says so once for that
// number however many dispatchers ask for it and however long they run; a
// pattern of the optional boss without its mark is no unknown number.
TEST_F(Patterns, AnUnknownPatternMakesNothingAndIsLoggedOnce) {
  for (double type : {44.0, 44.0, 90.0, 66.0}) attack(type);
  g.step(40);
  for (const Json& c : trace_test::traced(g.trace(), "create")) EXPECT_EQ(c["object"], "obj_dbulletcontroller");
  EXPECT_EQ(g.logged("no attack pattern 44"), 1);
  EXPECT_EQ(g.logged("no attack pattern 90"), 1);
  EXPECT_EQ(g.logged("no attack pattern 66"), 0);
}

TEST_F(Patterns, TheClubsEnemysDarkClubsComeFromBelowOnAlternateSides) {
  NEED_PROBE(obj_clubsbullet_dark);
  attack(4);
  g.step(31);
  const auto clubs = probes(obj_clubsbullet_dark_probe);
  ASSERT_EQ(clubs.size(), 2u);
  const double sx = soul->x + 8, sy = soul->y + 8;
  EXPECT_GT(clubs[0]->x, sx) << "the first from the lower right";
  EXPECT_LT(clubs[1]->x, sx);
  for (PatternProbe* c : clubs) {
    EXPECT_GT(c->y, sy);
    EXPECT_EQ(c->friction, 1);
    EXPECT_EQ(c->damage, 40);
  }
  // Directions are in degrees anticlockwise from the right, so 135 is up and to the left, from the
  // lower right towards the soul.
  EXPECT_NEAR(clubs[0]->direction(), 135, 1e-9) << "back towards the soul";
}

TEST_F(Patterns, ACarrotThrowerIsMadeOnceAndASecondRequestSendsRabbits) {
  NEED_PROBE(obj_carrotthrower);
  NEED_PROBE(obj_rabbitbullet);
  // Only the id is kept, since this dispatcher removes itself in its first step. The second one
  // stays, so its pointer can be used.
  const engine::InstanceId first = attack(32)->id;
  g.step();
  EXPECT_FALSE(g.alive(first));
  EXPECT_EQ(g.world().count(obj_carrotthrower_probe), 1);
  obj_dbulletcontroller* second = attack(32);
  // Finding a thrower already there, the second dispatcher spends this step changing its type to
  // 30; the rabbit comes in the step after.
  g.step();
  EXPECT_TRUE(second->alive());
  EXPECT_EQ(second->type, 30);
  g.step();
  EXPECT_EQ(g.world().count(obj_rabbitbullet_probe), 1);
}

TEST_F(Patterns, TheFakeDuoHidesTheRealPairAndThrowsAxesUntilTheLastTenFrames) {
  NEED_PROBE(obj_axebullet);
  battle().turntimer = 100;
  obj_dbulletcontroller* d = attack(85);
  g.step();
  ASSERT_EQ(all<obj_bulletparent>().size(), 3u) << "two figures and an axe";
  // The dispatcher keeps the ids of its two figures, so they are looked up in the world, and the
  // assertion stops the test before a missing one is used.
  engine::Instance* bike = g.world().find(d->dadodiprop);
  engine::Instance* rival = g.world().find(d->zaredprop);
  ASSERT_TRUE(bike && rival);
  EXPECT_EQ(static_cast<obj_bulletparent*>(bike)->active, 0);
  EXPECT_EQ(bike->image_xscale, 2);
  EXPECT_EQ(g.world().count(obj_axebullet_probe), 1);
  // The second axe comes within 28 steps of the start, so the 40 steps run later would be enough
  // for a third if the throwing went on.
  g.step(27);
  EXPECT_EQ(g.world().count(obj_axebullet_probe), 2);
  battle().turntimer = 10;
  g.step(40);
  EXPECT_EQ(g.world().count(obj_axebullet_probe), 2) << "no axe in the last ten frames";
  EXPECT_FALSE(bike->visible);
  EXPECT_FALSE(rival->visible);
}

TEST_F(Patterns, PuzzlePiecePairsAlternateAndTheFastestMarkEveryPiece) {
  NEED_PROBE(obj_puzzlebullet);
  attack(81);
  // Long enough for two pairs: one on the first step and one within the next 30.
  g.step(31);
  const auto pieces = probes(obj_puzzlebullet_probe);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0]->fields["side"], 3) << "vertical first";
  EXPECT_EQ(pieces[1]->fields["side"], 1);
  EXPECT_EQ(pieces[2]->fields["side"], 2) << "then horizontal";
  EXPECT_EQ(pieces[3]->fields["side"], 0);
  attack(83);
  g.step();
  // The loop takes in the four pieces of pattern 81 too, so the mark must reach pieces that the
  // new dispatcher did not make.
  for (PatternProbe* p : probes(obj_puzzlebullet_probe)) EXPECT_EQ(p->fields["virer"], 1);
}

}  // namespace
}  // namespace korvanith::soul_test

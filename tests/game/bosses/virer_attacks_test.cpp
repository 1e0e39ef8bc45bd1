// The Virer's attack objects on their own, in a bullet phase with the box
// and the soul: the suit bombs and what each suit bursts into, the heart
// burst that goes once far outside the view (so bursts never gather over a
// long fight), the spade rings, the portals, the carousel's far side, the
// scythe cross, the finale's falling scythes and their hit, and the
// carousel backdrop with the reduced-flashing switch.
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "battle/battle_state.hpp"
#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "bosses/virer/virer_boss.hpp"
#include "bosses/virer/virer_bullets.hpp"
#include "tests/case_names.hpp"
#include "tests/game/battle/soul_fixture.hpp"

namespace korvanith::soul_test {
namespace {

// Each test makes one object, or an obj_dbulletcontroller with a type and virer set to 1, steps
// the world by hand and counts what is alive. The fixture supplies the grown box, the soul and a
// long turn timer, so the phase does not run out under a test. Fields such as type and damage are
// set after create and before the first step, since objects act on them while stepping. Expected
// frame numbers count from that first step. The parameterized suites take their numbers from the
// tables above them, and the backdrop tests do without the fixture.
class VirerAttacks : public ::testing::Test {
 protected:
  VirerAttacks() {
    global().monster = {1, 0, 0};
    box = g.grownBox();
    soul = g.soul();
    battle().turntimer = 3000;
    global().inv = 1e9;  // no hit lands: the party outlasts every test
  }
  template <typename T>
  int count() {
    return g.world().count<T>();
  }
  // Looks the sprite up once by name, then compares indices over the live obj_collidebullet
  // instances. A heart burst is not one of these, so it is not counted itself, though the hearts
  // it makes are. Spades that have already gone are missing too, so tests that need a total keep
  // their own set of ids.
  int bulletsWith(const char* sprite) {
    int n = 0;
    const engine::SpriteIndex s = g.game().sprites().find(sprite);
    g.world().with<obj_collidebullet>([&](obj_collidebullet& b) { n += b.sprite_index == s ? 1 : 0; });
    return n;
  }

  SoulGame g;
  // Both point into g's world, so they are of use only while g lives; they start null because the
  // constructor body fills them in.
  obj_growtangle* box = nullptr;
  obj_heart* soul = nullptr;
};

// ---- suit bombs
struct BombCase {
  const char* name;
  double suit;
  const char* sprite;  // what it bursts into
  int shots;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of its
// type. With it a failure names the case instead of dumping the struct's bytes. The other case
// structs follow the same pattern.
void PrintTo(const BombCase& c, std::ostream* os) { *os << c.name; }

const BombCase kBombs[] = {
    {"SpadeBurstsIntoTwelveSpades", 0, "spr_spadebullet", 12},
    {"DiamondBurstsIntoThreeDiamonds", 1, "spr_diamondbullet", 3},
    {"HeartBurstsIntoFourHearts", 2, "spr_heartbullet", 4},
    {"ClubBurstsIntoThreeClubs", 3, "spr_clubsbullet", 3},
};

class SuitBomb : public VirerAttacks, public ::testing::WithParamInterface<BombCase> {};

TEST_P(SuitBomb, FallsTwentyToThirtySixFramesAndBursts) {
  const BombCase& c = GetParam();
  auto* bomb = g.world().create<obj_suitbomb>(200, -20);
  bomb->type = c.suit;
  bomb->damage = 40;
  // Created at -20 but already at -80 before any step: creation itself lifts the bomb by 60, and
  // the fall below is measured from there.
  EXPECT_EQ(bomb->y, -80);
  int frames = 0;
  // States 0 and 1 are the time before the burst. The count includes the step on which con leaves
  // 1, which is why the upper bound is 37 for a fall of at most 36 frames. The limit of 60 turns a
  // bomb that never bursts into a failure instead of an endless loop.
  while (engine::req(bomb->con, 0) || engine::req(bomb->con, 1)) {
    g.step();
    ++frames;
    ASSERT_LT(frames, 60);
  }
  EXPECT_GE(frames, 20);
  EXPECT_LE(frames, 37);
  // With 20 frames counted the bomb should be near -80 + 10 * 19 = 110. The 10.5 leaves room for
  // one frame's fall either way, plus rounding.
  EXPECT_NEAR(bomb->y, -80 + 10 * (frames - 1), 10.5) << "10 pixels a frame until it stops";
  EXPECT_EQ(bomb->active, 0) << "the bomb itself never hurts";
  g.step(2);
  EXPECT_EQ(bulletsWith(c.sprite), c.shots);
  // The bomb hands its own damage on to each bullet it bursts into; 40 was set on the bomb alone.
  g.world().with<obj_collidebullet>([](obj_collidebullet& b) { EXPECT_EQ(b.damage, 40); });
  g.step(45);
  EXPECT_FALSE(g.world().exists<obj_suitbomb>()) << "gone 40 frames after its burst";
}

// A TEST_P body runs only through an instantiation like this one, and byName supplies the test
// names from the cases.
INSTANTIATE_TEST_SUITE_P(Suits, SuitBomb, ::testing::ValuesIn(kBombs), test_names::byName);

TEST_F(VirerAttacks, MixedBombsAreHeartsOneTimeInSixteen) {
  auto* d = g.world().create<obj_dbulletcontroller>(500, 200);
  d->type = 46;
  d->virer = 1;
  std::map<double, int> suits;
  constexpr int kMade = 3200;
  for (int i = 0; i < kMade; ++i) {
    // Pushing the timer up to 99 before each step makes a bomb due at once, so 3200 steps give
    // 3200 draws without waiting out the interval.
    d->btimer = 99;
    g.step();
    g.world().with<obj_suitbomb>([&](obj_suitbomb& bomb) {
      suits[bomb.type] += 1;
      // Destroyed in the frame it was made, so the next step counts only its own new bomb and none
      // lives long enough to burst.
      bomb.destroy();
    });
  }
  // One in sixteen of 3200 is 200 hearts, and five in sixteen is 1000 of each other suit, which
  // adds up to 3200. The margins are a little over four standard deviations (about 14 and 26), so
  // an unlucky seed hardly ever fails while a wrong share does.
  EXPECT_NEAR(suits[2], kMade / 16, 60);
  for (double other : {0.0, 1.0, 3.0}) EXPECT_NEAR(suits[other], kMade * 5 / 16, 110) << other;
}

TEST_F(VirerAttacks, HeartBurstsNeverGatherOverALongFight) {
  // Heart bombs every 20 frames for the length of many turns, the soul
  // standing still: every burst flies past it and out of the view.
  auto* d = g.world().create<obj_dbulletcontroller>(500, 200);
  d->type = 49;
  d->virer = 1;
  std::map<engine::InstanceId, int> born;
  int most = 0, oldest = 0;
  constexpr int kFrames = 240 * 12;
  for (int f = 0; f < kFrames; ++f) {
    // The timer is put back every frame; otherwise the turn would run down within the 2880 frames
    // and the end of the phase would clear the bursts, hiding a leak.
    battle().turntimer = 3000;
    g.step();
    most = std::max(most, count<obj_heartbomb_blast>());
    g.world().with<obj_heartbomb_blast>([&](obj_heartbomb_blast& h) {
      // emplace keeps the first frame stored for an id and ignores later ones, so f minus that
      // value is the burst's age. The map also ends up with one entry for each burst ever seen.
      born.emplace(h.id, f);
      oldest = std::max(oldest, f - born[h.id]);
      const double vx = g.game().room().view.x, vy = g.game().room().view.y;
      // The limits lie 110 pixels outside a 640 by 480 view: 750 is 640 + 110 and 590 is 480 +
      // 110. They are taken from the view's corner each frame, so a moved view does not upset
      // them.
      EXPECT_TRUE(h.x >= vx - 110 && h.x <= vx + 750 && h.y >= vy - 110 && h.y <= vy + 590)
          << "at " << h.x << ", " << h.y;
    });
  }
  EXPECT_GT(born.size(), 100u) << "one burst for each heart bomb";
  // The two limits belong together: with a bomb every 20 frames and a life under 150, at most
  // about 150 / 20 = 7.5 bursts overlap, hence 8 below. Slower bursts or a shorter interval would
  // need both changed.
  EXPECT_LT(oldest, 150) << "each burst goes once far outside the view";
  EXPECT_LE(most, 8) << "only the bursts of the last few bombs are alive";
  EXPECT_LE(bulletsWith("spr_heartbullet"), 4 * most);
}

TEST_F(VirerAttacks, AHeartBurstIsHarmlessAndNeverGrazed) {
  auto* h = g.world().create<obj_heartbomb_blast>(soul->x + 120, soul->y + 8);
  EXPECT_EQ(h->active, 0);
  EXPECT_FALSE(h->isA<obj_collidebullet>()) << "the graze box looks at touchable bullets only";
  EXPECT_TRUE(h->isA<obj_bulletparent>()) << "the end of the bullet phase takes it away";
  g.step(12);
  EXPECT_EQ(bulletsWith("spr_heartbullet"), 4);
}

// ---- spade rings
TEST_F(VirerAttacks, AFastRingReleasesASpadePerFrameAndGoes) {
  auto* ring = g.world().create<obj_spadering>(box->x, box->y);
  ring->maxspade = 4;
  ring->special = 1;
  g.step();
  ASSERT_EQ(bulletsWith("spr_spadebullet"), 4);
  g.world().with<obj_collidebullet>([&](obj_collidebullet& s) {
    // The spades have already moved by the time the step returns, so their previous position is
    // measured; the 27 allows for flight within that first frame.
    EXPECT_NEAR(std::hypot(s.xprevious - box->x, s.yprevious - box->y), 300, 27) << "made 300 out, flying in";
  });
  // Sixteen steps have now run and one spade is loose. Two more release the second and third, and
  // the nineteenth releases the fourth, on which the ring destroys itself. Gravity above zero is
  // what marks a released spade.
  g.step(15);
  int released = 0;
  g.world().with<obj_collidebullet>([&](obj_collidebullet& s) { released += s.gravity > 0 ? 1 : 0; });
  EXPECT_EQ(released, 1) << "the first at frame 15";
  g.step(2);
  EXPECT_TRUE(g.world().exists<obj_spadering>());
  g.step(1);
  EXPECT_FALSE(g.world().exists<obj_spadering>()) << "one a frame; it goes with its last spade";
  EXPECT_EQ(bulletsWith("spr_spadebullet"), 4) << "its spades fly on";
}

// The ring types by their spawner's type: how often a ring comes, its
// spades, their size and their pull.
struct RingCase {
  const char* name;
  double type;
  int every, spades;
  double size, grav;
};
void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

const RingCase kRingCases[] = {
    {"TenSpadesEverySixtyFrames", 65, 60, 10, 1, 0.4},
    {"SixBigSpadesEveryThirtyFramesPulledHard", 66, 30, 6, 1.5, 3},
    {"FourSpadesEveryTwentyFrames", 67, 20, 4, 1, 0.2},
    {"MirroredTenEveryFiftyFourFrames", 68, 54, 10, 1, 0.45},
};

class SpadeRingType : public VirerAttacks, public ::testing::WithParamInterface<RingCase> {};

TEST_P(SpadeRingType, ComesOnTheFirstFrameAndEveryIntervalWithItsSpades) {
  const RingCase& c = GetParam();
  auto* d = g.world().create<obj_dbulletcontroller>(500, 200);
  d->type = c.type;
  d->virer = 1;
  d->damage = 30;
  // Every spade seen so far: some pass through the soul and go.
  std::set<engine::InstanceId> seen;
  double pull = 0;
  const engine::SpriteIndex spade = g.game().sprites().find("spr_spadebullet");
  auto watch = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      g.step();
      g.world().with<obj_collidebullet>([&](obj_collidebullet& s) {
        if (s.sprite_index != spade) return;
        // insert reports true only for an id not met before, so size and damage are checked once
        // for each spade, on the first frame it is seen.
        if (seen.insert(s.id).second) {
          EXPECT_EQ(s.image_xscale, c.size);
          EXPECT_EQ(s.damage, 30);
        }
        // The largest gravity seen is kept, because spades still held in the ring have none and
        // would hide the value if the last reading were used.
        pull = std::max(pull, s.gravity);
      });
    }
  };
  // Two frames are needed before the first ring's spades can be counted. For the 60-frame type
  // that gives 10 spades after 2 steps, still 10 after 61 and 20 after 62, so an interval one
  // frame off in either direction fails.
  watch(2);
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.spades)) << "the first ring on the spawner's first frame";
  watch(c.every - 1);
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.spades)) << "no second ring before the interval";
  watch(1);
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(2 * c.spades));
  EXPECT_EQ(pull, c.grav) << "what pulls a released spade";
}

INSTANTIATE_TEST_SUITE_P(Types, SpadeRingType, ::testing::ValuesIn(kRingCases), test_names::byName);

// The two bomb types no attack of the Virer asks for.
TEST_F(VirerAttacks, TheSlowMixedBombsComeEveryEighteenFramesAndTheDiamondBombsEveryTwelve) {
  // A wanted suit of -1 stands for a mix, where the suit is left unchecked; the diamond type must
  // give suit 1 each time.
  for (auto [type, every, wantedSuit] : {std::tuple{45.0, 18, -1.0}, std::tuple{47.0, 12, 1.0}}) {
    auto* d = g.world().create<obj_dbulletcontroller>(500, 200);
    d->type = type;
    d->virer = 1;
    // Bombs come on frames 1, 1 + every and 1 + 2 * every, so with 18 that is 1, 19 and 37. The
    // first is still there to be counted, since a bomb falls for at least 20 frames and stays 40
    // more after bursting.
    g.step(1 + 2 * every);
    EXPECT_EQ(count<obj_suitbomb>(), 3) << type;
    // The suit is copied under a name of its own because a lambda could not capture a structured
    // binding before C++20.
    g.world().with<obj_suitbomb>([&, suit = wantedSuit](obj_suitbomb& bomb) {
      if (suit >= 0) {
        EXPECT_EQ(bomb.type, suit);
      }
      // Bombs and spawner both go before the second round, or its count of three would include
      // leftovers from the first.
      bomb.destroy();
    });
    d->destroy();
  }
}

// ---- portals
struct PortalCase {
  const char* name;
  double type;
  const char* sprite;
  int shots;
};
void PrintTo(const PortalCase& c, std::ostream* os) { *os << c.name; }

const PortalCase kPortals[] = {
    {"OneDiamond", 0, "spr_diamondbullet", 1},
    {"FiveSpades", 1, "spr_spadebullet", 5},
    {"TheEntranceFiresNothing", 66, "spr_spadebullet", 0},
};

class VirerPortal : public VirerAttacks, public ::testing::WithParamInterface<PortalCase> {};

TEST_P(VirerPortal, OpensFiresAndCloses) {
  const PortalCase& c = GetParam();
  auto* p = g.world().create<obj_virer_teleport>(box->x + 150, box->y);
  p->type = c.type;
  // The type must be set before this first step, as it decides what the portal fires. The test
  // follows one life: full width by frame 5, the shots out by frame 13, gone by frame 33.
  g.step(5);
  EXPECT_EQ(p->image_xscale, 2) << "wide open after five frames";
  g.step(8);
  EXPECT_EQ(bulletsWith(c.sprite), c.shots);
  EXPECT_EQ(p->active, 0);
  g.step(20);
  EXPECT_FALSE(g.world().exists<obj_virer_teleport>());
}

TEST_F(VirerAttacks, PortalsStopOpeningAsTheTurnEnds) {
  auto* d = g.world().create<obj_dbulletcontroller>(500, 200);
  d->type = 70;
  d->virer = 1;
  d->damage = 50;
  // 30 is the last timer value at which a portal still opens; the loop below holds it at 29, just
  // under the limit.
  battle().turntimer = 30;
  g.step();
  ASSERT_EQ(count<obj_virer_teleport>(), 1);
  g.world().with<obj_virer_teleport>([](obj_virer_teleport& p) {
    EXPECT_EQ(p.type, 1);
    EXPECT_EQ(p.active, 0);
    EXPECT_EQ(p.damage, 50) << "it hands its values to what it fires";
  });
  battle().turntimer = 29;
  for (int f = 0; f < 60; ++f) {
    g.step();
    // Held at 29 so the phase cannot end during these 60 frames. The portal then has to disappear
    // by closing, not by the sweep of bullets at the end of a turn.
    battle().turntimer = 29;
  }
  EXPECT_EQ(count<obj_virer_teleport>(), 0) << "the first has closed and no other opened";
}

INSTANTIATE_TEST_SUITE_P(Portals, VirerPortal, ::testing::ValuesIn(kPortals), test_names::byName);

// ---- carousel and scythes
TEST_F(VirerAttacks, AHorseOnTheFarSideNeverHurts) {
  auto* h = g.world().create<obj_carouselbullet>(box->x + 150, box->y);
  h->siner = 0;
  int nearHarmful = 0;
  for (int f = 0; f < 400; ++f) {
    g.step();
    // A positive depth puts the horse behind, on the far half of its circle. The 400 frames cover
    // both halves, and the count of harmful near frames keeps the test from passing with a horse
    // that never hurts at all.
    const bool far = h->depth > 0;
    if (far) {
      EXPECT_EQ(h->active, 0) << "frame " << f;
    }
    if (!far && h->active > 0) ++nearHarmful;
    if (f < 24) {
      EXPECT_EQ(h->active, 0) << "still fading in";
    }
  }
  EXPECT_GT(nearHarmful, 0);
}

TEST_F(VirerAttacks, TheSwingingCrossBuildsFourAndSwingsItsFirstBlade65FramesOn) {
  auto* d = g.world().create<obj_dbulletcontroller>(500, 200);
  d->type = 76;
  d->virer = 1;
  d->damage = 60;
  g.step();
  ASSERT_EQ(count<obj_centerscythe>(), 4);
  int kings = 0;
  g.world().with<obj_centerscythe>([&](obj_centerscythe& s) {
    kings += s.king > 0 ? 1 : 0;
    EXPECT_EQ(s.damage, 60);
  });
  EXPECT_EQ(kings, 1);
  // The same 4 comes off both sides of the comparisons, so only the growth matters: no new blade
  // through step 65, exactly one more on step 66.
  const int bladesBefore = bulletsWith("spr_virer_scythebody") - 4;
  g.step(64);
  EXPECT_EQ(bulletsWith("spr_virer_scythebody") - 4, bladesBefore);
  g.step(1);
  EXPECT_EQ(bulletsWith("spr_virer_scythebody") - 4, bladesBefore + 1);
}

// ---- falling scythes
struct ScytheHitCase {
  const char* name;
  std::array<double, 3> hp, after;
};
void PrintTo(const ScytheHitCase& c, std::ostream* os) { *os << c.name; }

// The first case averages (30 + 20 + 0) / 3, about 16.7, so each hero keeps 0.7: 21 and 14. In the
// second, -30 counts as 0 and the average is 45 / 3 = 15; taken as it stands it would be 5 and
// fall on the low side. There 5 * 0.7 = 3.5 becomes 4, and the downed hero's -30 stays untouched.
const ScytheHitCase kScytheHits[] = {
    {"AHighAverageKeepsSevenTenths", {30, 20, 0}, {21, 14, 0}},
    {"NegativeHpCountsAsNothing", {40, 5, -30}, {28, 4, -30}},
};

class LaserScytheHit : public VirerAttacks, public ::testing::WithParamInterface<ScytheHitCase> {};

TEST_P(LaserScytheHit, KeepsAShareWhileTheAverageIsTenOrMore) {
  const ScytheHitCase& c = GetParam();
  GameState& gs = global();
  gs.char_ = {1, 2, 3};
  // Heroes sit at indices 1 to 3, hence i + 1. The fixture's huge inv is still in force, so these
  // cases also show that the share is taken whether or not an ordinary hit could land.
  for (std::size_t i = 0; i < 3; ++i) gs.hp[i + 1] = c.hp[i];
  obj_laserscythe::hitParty(124);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(gs.hp[i + 1], c.after[i]) << "hero " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Hits, LaserScytheHit, ::testing::ValuesIn(kScytheHits), test_names::byName);

// ---- big scythes, by their spawner's type
struct BigScytheCase {
  const char* name;
  double type;
  double fromBox;     // how far left of the box it is made
  double anglespeed;  // how fast it turns
  double damage;      // 30: the spawner's; 124: its own
  int made;           // in 60 frames
};
void PrintTo(const BigScytheCase& c, std::ostream* os) { *os << c.name; }

const BigScytheCase kBigScythes[] = {
    {"OneThatSwings", 55, 200, -8, 30, 1},
    {"ALineThatRunsOffEvery29Frames", 56, 250, -8, 30, 3},
    {"OneThatTurnsFaster", 57, 140, -12, 30, 1},
    {"OneThatTurnsFastestWithItsOwnValues", 58, 150, -17, 124, 1},
};

class BigScythe : public VirerAttacks, public ::testing::WithParamInterface<BigScytheCase> {};

TEST_P(BigScythe, IsMadeLeftOfTheBoxTurningAtItsSpeed) {
  const BigScytheCase& c = GetParam();
  auto* d = g.world().create<obj_dbulletcontroller>(500, 200);
  d->type = c.type;
  d->virer = 1;
  d->damage = 30;
  g.step();
  ASSERT_EQ(count<obj_bigscythe>(), 1) << "the first on the spawner's first frame";
  obj_bigscythe* s = g.world().first<obj_bigscythe>();
  EXPECT_EQ(s->xstart, box->x - c.fromBox);
  EXPECT_EQ(s->ystart, box->y);
  EXPECT_EQ(s->damage, c.damage);
  // The damage of 124 doubles as the sign of a scythe with its own values, which then gives 10
  // graze points instead of the spawner's 1.
  EXPECT_EQ(s->grazepoints, engine::req(c.damage, 124) ? 10 : 1) << "its own, or the spawner's";
  EXPECT_EQ(s->active, 1) << "harmful while it fades in";
  EXPECT_EQ(s->image_alpha, 0);
  const double angle = s->image_angle;
  if (engine::req(c.type, 56)) {
    EXPECT_GE(angle, 0);
    EXPECT_LT(angle, 90);
    EXPECT_EQ(s->type, 3);
    // Negative friction adds speed each frame, which is how the line of scythes gathers pace and
    // runs off.
    EXPECT_EQ(s->friction, -0.25);
  } else {
    EXPECT_GE(angle, 270);
    EXPECT_LT(angle, 390);
  }
  g.step();
  EXPECT_NEAR(s->image_angle, angle + c.anglespeed, 1e-9);
  EXPECT_NEAR(s->image_alpha, 0.1, 1e-9);
  // This brings the total to 60 steps. One scythe every 29 frames means frames 1, 30 and 59, so
  // three; the other types make one and no more.
  g.step(58);
  EXPECT_EQ(count<obj_bigscythe>(), c.made);
}

INSTANTIATE_TEST_SUITE_P(Types, BigScythe, ::testing::ValuesIn(kBigScythes), test_names::byName);

// Pulled back whenever it is more than 100 pixels off the box's centre, a
// scythe let go at rest 200 to its left swings across to 200 on its right and
// back, on and on; one that runs straight on never comes back.
TEST_F(VirerAttacks, ABigScytheSwingsAcrossTheBoxAndBack) {
  auto* swinging = g.world().create<obj_bigscythe>(box->x - 200, box->y);
  auto* upAndDown = g.world().create<obj_bigscythe>(box->x, box->y - 200);
  upAndDown->type = 1;
  // Type 3 is made directly and not by a spawner, so it has no friction set and keeps its speed of
  // 1: 300 frames take it from 250 left of the box to 50 right of it.
  auto* straight = g.world().create<obj_bigscythe>(box->x - 250, box->y);
  straight->type = 3;
  straight->setHspeed(1);
  double left = swinging->x, right = swinging->x, top = upAndDown->y, bottom = upAndDown->y;
  int crossings = 0;
  for (int f = 0; f < 300; ++f) {
    const bool wasLeft = swinging->x < box->x;
    g.step();
    left = std::min(left, swinging->x);
    right = std::max(right, swinging->x);
    top = std::min(top, upAndDown->y);
    bottom = std::max(bottom, upAndDown->y);
    // A crossing is a change of side between the start and the end of one step, so a scythe that
    // swung over once and stayed there would count only 1.
    crossings += wasLeft != (swinging->x < box->x) ? 1 : 0;
    EXPECT_EQ(swinging->y, box->y);
  }
  EXPECT_GE(left, box->x - 200 - 1e-9);
  EXPECT_NEAR(right, box->x + 200, 10);
  EXPECT_GE(crossings, 4) << "to and fro";
  EXPECT_GE(top, box->y - 200 - 1e-9);
  EXPECT_NEAR(bottom, box->y + 200, 10);
  EXPECT_EQ(straight->hspeed(), 1) << "no pull on a scythe that does not swing";
  EXPECT_EQ(straight->x, box->x - 250 + 300);
}

// A big scythe stays when it hurts, and it can be grazed again 3 frames
// after each graze.
TEST_F(VirerAttacks, ABigScytheStaysWhenItHitsAndIsGrazedAfreshEveryThreeFrames) {
  auto* s = g.world().create<obj_bigscythe>(soul->x + 8, soul->y + 8);
  // Without turning, the blade keeps its angle over the soul, so the overlap does not change from
  // frame to frame.
  s->anglespeed = 0;
  s->damage = 20;
  // Undoes the fixture's protection, without which no hit would land and the HP check would fail.
  global().inv = -1;
  const double hp = global().hp[1];
  g.step();
  EXPECT_LT(global().hp[1], hp) << "it hurt";
  EXPECT_TRUE(s->alive());
  s->grazed = 1;
  g.step(2);
  EXPECT_EQ(s->grazed, 1);
  g.step();
  EXPECT_EQ(s->grazed, 0);
}

TEST_F(VirerAttacks, ALowAverageTakesTheScythesDamage) {
  GameState& gs = global();
  gs.char_ = {1, 2, 3};
  gs.hp[1] = 10;
  gs.hp[2] = 5;
  gs.hp[3] = 0;
  gs.inv = -1;
  // The average is (10 + 5 + 0) / 3 = 5, below the limit of 10, so the damage is dealt as a hit.
  // That needs inv cleared first, unlike the share in the cases above.
  obj_laserscythe::hitParty(124);
  EXPECT_LT(gs.hp[1], 10);
  EXPECT_LT(gs.hp[2], 5);
}

TEST_F(VirerAttacks, AFallingScytheBurstsIntoAColumnThatCanBeGrazedAgain) {
  auto* d = g.world().create<obj_dbulletcontroller>(500, 200);
  d->type = 0;
  auto* s = g.world().create<obj_laserscythe>(100, -60);
  // 1 marks a graze not yet counted. The step adds 0.2 to the spawner's made and moves the mark to
  // 2, so the same graze is not paid twice; bursting sets it back to 0.
  s->grazed = 1;
  g.step();
  EXPECT_DOUBLE_EQ(d->made, 0.2) << "its first graze brings the entrance nearer";
  EXPECT_EQ(s->grazed, 2);
  int frames = 0;
  while (engine::req(s->burst, 0) && frames < 100) {
    g.step();
    ++frames;
  }
  ASSERT_EQ(s->burst, 1);
  EXPECT_EQ(s->grazed, 0) << "the column can be grazed once more";
  EXPECT_EQ(s->y, 0);
  EXPECT_EQ(s->active, 0);
  g.step(2);
  EXPECT_EQ(s->active, 1) << "harmful from 16 wide";
  g.step(12);
  EXPECT_FALSE(g.world().exists<obj_laserscythe>());
}

TEST_F(VirerAttacks, TheFinaleRainsScythesToTheEntranceAndEndsTheTurn) {
  auto* d = g.world().create<obj_dbulletcontroller>(500, 200);
  d->type = 77;
  d->virer = 1;
  double portalType = -1;
  int shotsAtTheEntrance = 0, mostScythes = 0;
  // Runs until the spawner reaches its last state, with 3000 frames as a stop if it never does;
  // the checks on throws and timer then fail.
  for (int f = 0; f < 3000 && !engine::req(d->special, 4); ++f) {
    g.step();
    mostScythes = std::max(mostScythes, count<obj_laserscythe>());
    g.world().with<obj_virer_teleport>([&](obj_virer_teleport& p) {
      portalType = p.type;
      // Overwritten on every frame a portal is alive, so the value left is from the portal's last
      // frame, when anything it fired would have shown. A portalType still at -1 would mean that
      // none came.
      shotsAtTheEntrance = bulletsWith("spr_diamondbullet") + bulletsWith("spr_spadebullet");
    });
  }
  EXPECT_EQ(d->throws, 30);
  EXPECT_EQ(battle().turntimer, 11);
  EXPECT_EQ(portalType, 66) << "the Virer enters";
  EXPECT_EQ(shotsAtTheEntrance, 0) << "and fires nothing";
  EXPECT_GT(mostScythes, 1);
  g.step(40);
  EXPECT_FALSE(g.world().exists<obj_laserscythe>()) << "every scythe bursts into its column and goes";
}

// ---- the carousel backdrop
struct BackdropCase {
  const char* name;
  double reducedFlashing;
  bool strips;
};
void PrintTo(const BackdropCase& c, std::ostream* os) { *os << c.name; }

const BackdropCase kBackdrops[] = {
    {"TurnsAndFadesIn", 0, true},
    {"StaysOffWithFewerFlashes", 1, false},
};

class VirerBackdrop : public ::testing::TestWithParam<BackdropCase> {};

TEST_P(VirerBackdrop, FollowsTheReducedFlashingSwitch) {
  const BackdropCase& c = GetParam();
  SoulGame g;
  global().flag[virer::kReducedFlashing] = c.reducedFlashing;
  auto* bg = g.world().create<obj_virerbg_triangle_real>(0, 0);
  bg->on = 1;
  // advance is called directly, so the backdrop moves by exactly 60 of its own frames with no
  // other object stepping. At one pixel a frame bgx reaches 60.
  for (int f = 0; f < 60; ++f) bg->advance();
  EXPECT_EQ(bg->bgalpha > 0.99, c.strips);
  EXPECT_EQ(bg->rot > 0, c.strips) << "the rings turn only while it is on";
  if (c.strips) {
    EXPECT_NEAR(bg->rotspeed, 1, 1e-9) << "ramped up to 1 over 10 frames";
    EXPECT_NEAR(bg->bgx, 60, 1e-9);
  }
  // Set above the normal 1 by hand: the ramp may raise the speed to 1 but must not pull a higher
  // one down, and this holds with the backdrop switched off too.
  bg->rotspeed = 2;
  bg->advance();
  EXPECT_EQ(bg->rotspeed, 2) << "a faster turn set by a hit stays";
}

INSTANTIATE_TEST_SUITE_P(Switch, VirerBackdrop, ::testing::ValuesIn(kBackdrops), test_names::byName);

TEST(VirerBackdropColours, MixDarkBlueTowardGrey) {
  // Blue is in the high byte. From the first colour to the second it drops from 122 to 96 while
  // green and red rise from 6 to 32, so blue plus either one stays 128.
  EXPECT_EQ(obj_virerbg_triangle_real::dkblue(), (122u << 16) | (6u << 8) | 6u);
  EXPECT_EQ(obj_virerbg_triangle_real::dkblue2(), (96u << 16) | (32u << 8) | 32u);
}

}  // namespace
}  // namespace korvanith::soul_test

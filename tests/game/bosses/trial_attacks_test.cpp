// The attacks no enemy of the chapter asks for, played from the battle-test
// room as `--set trialattack=N` plays them: in encounter 90 the lone test
// enemy's bullet phase runs the pattern on trial, the optional boss's
// included; in the King's fight (encounter 40) his every attack is the
// variant on trial, and each ends its bullet phase itself.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/testing/trial_attack.hpp"
#include "bosses/king/king_bosses.hpp"
#include "engine/core/value.hpp"
#include "engine/object/object_registry.hpp"
#include "engine/state/globals.hpp"
#include "tests/case_names.hpp"
#include "tests/game/bosses/boss_fixture.hpp"

namespace korvanith::boss_test {
namespace {

// Sets the global by name from text, in the same form as the command line's `trialattack=N`. The
// tests call it before start. A failed ASSERT leaves only this helper, not the test that called
// it.
void setTrial(double attack) {
  std::string error;
  ASSERT_TRUE(engine::setGlobalByName("trialattack=" + engine::asString(engine::Value(attack)), error)) << error;
}

bool inBullets() { return engine::req(global().mnfight, mnfight::kBullets); }

// Looks the type up by its name, so the table below can name its objects as plain strings.
int countOf(BossGame& b, const char* object) {
  int n = 0;
  b.game().world().with(engine::ObjectRegistry::get().find(object), [&](engine::Instance&) { ++n; });
  return n;
}

// One pattern and the object its bullet phase must produce. The number is a double because it is
// compared with the controller's type.
struct PatternTrial {
  const char* name;
  double pattern;
  const char* object;  // what the pattern makes; null: nothing
};
void PrintTo(const PatternTrial& c, std::ostream* os) { *os << c.name; }

// Several rows make the same object, so the count of objects cannot tell them apart; the test also
// compares the controller's type with the row's number.
const PatternTrial kPatternTrials[] = {
    {"SlowMixedBombs", 45, "obj_suitbomb"},
    {"SwingingBigScythe", 55, "obj_bigscythe"},
    {"LineOfBigScythes", 56, "obj_bigscythe"},
    {"FasterBigScythe", 57, "obj_bigscythe"},
    {"FastestBigScythe", 58, "obj_bigscythe"},
    {"DiamondBombs", 47, "obj_suitbomb"},
    {"BigSlowSpadeRings", 66, "obj_spadering"},
    {"QuickSpadeRings", 67, "obj_spadering"},
    {"NoSuchPattern", 44, nullptr},
};

class TrialPattern : public ::testing::TestWithParam<PatternTrial> {};

TEST_P(TrialPattern, RunsInTheTestEnemysBulletPhaseAndTheTurnComesBack) {
  const PatternTrial& c = GetParam();
  BossGame b(kTrialEncounter);
  b.unhurt = true;
  setTrial(c.pattern);
  b.start();
  b.toMenus();
  b.defend();
  ASSERT_TRUE(
      b.stepUntil([] { return inBullets() && engine::Game::current().world().exists<obj_dbulletcontroller>(); }, 600));
  // Read at once, before another step can end the phase and remove the controller.
  const obj_dbulletcontroller* d = b.game().world().first<obj_dbulletcontroller>();
  EXPECT_EQ(d->type, c.pattern);
  EXPECT_EQ(d->virer, 1);
  int most = 0;
  while (inBullets()) {
    b.step();
    // Keeps the highest count seen, because the objects may be gone again by the time the phase
    // ends.
    if (c.object) most = std::max(most, countOf(b, c.object));
  }
  // The one row without an object is pattern 44, which is why the log text can name that number
  // outright. The phase must still end and the menus return.
  if (c.object)
    EXPECT_GE(most, 1) << c.object;
  else
    EXPECT_EQ(b.logged("no attack pattern 44"), 1);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 600)) << "the next turn opens";
}

INSTANTIATE_TEST_SUITE_P(Trials, TrialPattern, ::testing::ValuesIn(kPatternTrials), test_names::byName);

// ---- the King's variants
constexpr double kKingFight = 40;

// The King's fight with every attack the trial's, played up to his first
// attack: every member defends.
void toTheKingsAttack(BossGame& b, double attack) {
  // The trial number is set before start, and the loop then makes members 1 and 2 defend as their
  // menus open. On return the menu phase is over but the attack may not have begun, so callers
  // wait for its object.
  b.unhurt = true;
  setTrial(attack);
  b.start();
  b.toMenus();
  b.defend();
  for (int tries = 0; tries < 40 && engine::req(global().myfight, myfight::kMenus); ++tries) {
    b.step();
    if (b.inMenus() && battle().charturn > 0 && battle().charturn < 3) b.defend();
  }
}

// The bullet phase ended by the attack itself, and the menus back.
void endsByItself(BossGame& b) {
  // Call this while the bullet phase is still running. If the phase is already over, no timer is
  // read, the 999 stays and the check below fails.
  double lowest = 999;
  ASSERT_TRUE(b.stepUntil(
      [&] {
        // Follows the timer down through the phase, so its lowest value tells whether it ran out
        // or the phase was cut off with time left.
        if (inBullets()) lowest = std::min(lowest, battle().turntimer);
        return !inBullets();
      },
      3000));
  EXPECT_LE(lowest, 3) << "the attack set the turn's end itself";
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.inMenus(); }, 2000)) << "the next turn opens";
}

// The wave chain of the last variant swings faster and calms over its last
// ten frames, each keeping 0.8 of the swing before it.
TEST(TrialKingAttack, TheCalmingWaveChainSwingsFastAndDiesDown) {
  BossGame b(kKingFight);
  toTheKingsAttack(b, 12);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.game().world().exists<obj_wavechain>(); }, 1200));
  obj_wavechain* wave = b.game().world().first<obj_wavechain>();
  EXPECT_EQ(wave->type, 3);
  std::vector<double> spadesAt;
  int spades = 0;
  double widest = 0;
  while (obj_wavechain* before = b.game().world().first<obj_wavechain>()) {
    // The id is taken before the step because the instance may not outlive it.
    const engine::InstanceId id = before->id;
    b.step();
    // A chain destroyed in the step is gone, not merely dead: look it up again.
    obj_wavechain* w = b.game().world().find<obj_wavechain>(id);
    // Measures only in stage 2, the swinging part; other stages have no swing to compare.
    if (!w || !engine::req(w->stage, 2)) continue;
    int now = 0;
    b.game().world().with<obj_regularbullet>([&](obj_regularbullet&) { ++now; });
    // A rise in the number of bullets marks a new spade, and the chain's own counter s is noted at
    // that moment. The differences between these notes give the spacing.
    if (now > spades) spadesAt.push_back(w->s);
    spades = now;
    const obj_chainking* t = b.game().world().first<obj_chainking>();
    if (!t) continue;
    // How far the thrower stands from his resting height, above or below.
    const double off = std::abs(t->y - w->resty);
    if (w->timer < 210) widest = std::max(widest, off);
    if (w->timer >= 210 && w->timer < 220) {
      // The limit shrinks by a fifth each frame from the full swing of 80: 64 at timer 210, 51.2
      // at 211 and about 8.6 at 219.
      EXPECT_LE(off, 80 * std::pow(0.8, w->timer - 209) + 1e-9) << "frame " << w->timer;
    }
  }
  EXPECT_NEAR(widest, 80, 1);
  ASSERT_GE(spadesAt.size(), 3u);
  EXPECT_EQ(spadesAt[1] - spadesAt[0], 14) << "a spade every 14 frames";
  endsByItself(b);
}

// One drag variant with what it should show: the spiked border or not, the number of spades, and
// the lengths of its pulls and rests in frames.
struct DragTrial {
  const char* name;
  double attack, type;
  bool spikes;
  int spades;
  int move, pause;  // frames of each pull and each rest
};
void PrintTo(const DragTrial& c, std::ostream* os) { *os << c.name; }

// The two spiked variants share a pull of 26 frames and differ in their rests, 7 against 3. The
// open one pulls for 31, rests for 20 and lays 25 spades.
const DragTrial kDragTrials[] = {
    {"SpadeFieldWithoutWalls", 13, 0, false, 25, 31, 20},
    {"ShortRests", 14, 3, true, 0, 26, 7},
    {"ShortestRests", 15, 4, true, 0, 26, 3},
};

class TrialDragChain : public ::testing::TestWithParam<DragTrial> {};

TEST_P(TrialDragChain, DragsTheBoxWithItsPacesAndWallsAndEndsItsPhase) {
  const DragTrial& c = GetParam();
  BossGame b(kKingFight);
  toTheKingsAttack(b, c.attack);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.game().world().exists<obj_finalchain>(); }, 1200));
  obj_finalchain* chain = b.game().world().first<obj_finalchain>();
  EXPECT_EQ(chain->type, c.type);
  EXPECT_EQ(chain->maxtimer, 200);
  // Waits for the dragging stage, by which time the border and the spades are in place to be
  // counted.
  ASSERT_TRUE(b.stepUntil([&] { return chain->stage >= 3; }, 300));
  int spikes = 0, spades = 0;
  const engine::SpriteIndex border = b.game().sprites().find("spr_battlebg_spikes");
  // Border and spades are the same object type, so the sprite decides which of the two counters
  // goes up.
  b.game().world().with<obj_regularbullet_permanent>(
      [&](obj_regularbullet_permanent& p) { (p.sprite_index == border ? spikes : spades) += 1; });
  EXPECT_EQ(spikes, c.spikes ? 1 : 0);
  EXPECT_EQ(spades, c.spades);
  // The lengths of its pulls and rests, but the last, which the end cuts.
  std::vector<int> pulls, rests;
  // The value of moving names the state: 1 is a pull, 2 a rest. A length is noted when the state
  // changes.
  double state = chain->moving;
  int run = 0;
  const engine::InstanceId chainId = chain->id;
  while (b.game().world().exists<obj_finalchain>() && engine::req(chain->stage, 3)) {
    b.step();
    // The chain can be destroyed by the step, so it is looked up by id before its fields are read
    // again.
    if (!b.game().world().find<obj_finalchain>(chainId)) break;
    if (engine::req(chain->moving, state)) {
      ++run;
      continue;
    }
    // run counts the frames after the one that began the state, hence the one added. A rest of 3
    // frames gives run 2 when the change comes.
    if (engine::req(state, 1)) pulls.push_back(run + 1);
    if (engine::req(state, 2)) rests.push_back(run + 1);
    state = chain->moving;
    run = 0;
  }
  // Makes sure there are rests to compare, since the loop over them would pass unnoticed on an
  // empty list.
  ASSERT_GE(rests.size(), 2u);
  for (int p : pulls) EXPECT_EQ(p, c.move);
  for (int r : rests) EXPECT_EQ(r, c.pause);
  endsByItself(b);
}

INSTANTIATE_TEST_SUITE_P(Trials, TrialDragChain, ::testing::ValuesIn(kDragTrials), test_names::byName);

// One bouncer variant: how far its walls are moved inwards, its top speed, how many frames it
// holds that speed, and whether it must keep near the diagonals.
struct BounceTrial {
  const char* name;
  double attack, type;
  double wallsIn, top;
  int hold;
  bool diagonal;
};
void PrintTo(const BounceTrial& c, std::ostream* os) { *os << c.name; }

const BounceTrial kBounceTrials[] = {
    {"KeptNearTheDiagonals", 16, 1, 0, 5.2, 90, true},
    {"ADartingBox", 17, 2, 50, 5.2, 70, false},
    {"TheFastestBox", 18, 4, 50, 7, 90, false},
};

class TrialBouncer : public ::testing::TestWithParam<BounceTrial> {};

TEST_P(TrialBouncer, SpeedsUpAtOnceHoldsAndEndsItsPhase) {
  const BounceTrial& c = GetParam();
  BossGame b(kKingFight);
  toTheKingsAttack(b, c.attack);
  ASSERT_TRUE(b.confirmTextsUntil([&] { return b.game().world().exists<obj_growtangle_bouncer>(); }, 1200));
  obj_growtangle_bouncer* bouncer = b.game().world().first<obj_growtangle_bouncer>();
  EXPECT_EQ(bouncer->type, c.type);
  b.step(2);
  const double vx = b.game().room().view.x, vy = b.game().room().view.y;
  // The walls are measured from the view. With wallsIn 50 the left one lies at 190 and the bottom
  // one at 270 from the view's corner.
  EXPECT_EQ(bouncer->wallleft, vx + 140 + c.wallsIn);
  EXPECT_EQ(bouncer->wallbottom, vy + 320 - c.wallsIn);
  EXPECT_GT(bouncer->speed(), 0.1 + 1e-9) << "no wait: it speeds up from its second frame";
  double fastest = 0, offDiagonal = 0;
  int held = 0;
  const engine::InstanceId bouncerId = bouncer->id;
  // Runs until the bouncer is gone, with the same lookup by id after the step as in the drag test.
  while (b.game().world().exists<obj_growtangle_bouncer>()) {
    b.step();
    if (!b.game().world().find<obj_growtangle_bouncer>(bouncerId)) break;
    fastest = std::max(fastest, bouncer->speed());
    if (engine::req(bouncer->stage, 3)) {
      ++held;
      // Leaves out the first 30 frames of holding, then keeps the larger of the two speeds along
      // the axes. The direction has that long to settle.
      if (held > 30) offDiagonal = std::max({offDiagonal, std::abs(bouncer->hspeed()), std::abs(bouncer->vspeed())});
    }
  }
  EXPECT_GE(fastest, c.top - 1e-9);
  // The upper limit leaves room for less than one more 0.2 step above the top, so 5.2 may be
  // passed but 5.4 may not be reached.
  EXPECT_LT(fastest, c.top + 0.2);
  EXPECT_EQ(held, c.hold);
  if (c.diagonal) {
    // At speed 5.2 an exact diagonal gives about 3.68 along each axis, while flight straight along
    // one axis would give 5.2 and fail.
    EXPECT_LT(offDiagonal, 4.2 + 0.2) << "neither of its speeds stays at 4.2 or beyond";
  }
  endsByItself(b);
}

INSTANTIATE_TEST_SUITE_P(Trials, TrialBouncer, ::testing::ValuesIn(kBounceTrials), test_names::byName);

}  // namespace
}  // namespace korvanith::boss_test

// The redoze: its bursts by how many redozes still attack, its sleep and
// the hit that wakes it, the lullaby; and its ambush in the field, sprung by
// a walk past it, with its chase speeds and the still picture it stays
// from `plot` 150.
#include <algorithm>
#include <functional>
#include <map>
#include <ostream>

#include "battle/heroes/obj_heroparent.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "enemies/redoze/obj_redoze_appear.hpp"
#include "enemies/redoze/obj_redoze_enemy.hpp"
#include "tests/game/encounters/field_fixture.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"

namespace korvanith::enemy_test {
namespace {

// Encounter numbers: 13 starts two redozes, 14 starts three.
constexpr double kTwo = 13, kThree = 14;
constexpr double kDoze = 2, kLullaby = 3;
// The flag that counts ambushes. Its value before an ambush sets the chase's top speed and, for
// the first two, the encounter.
constexpr std::size_t kAmbushes = 502;

// Gives null when the slot's enemy is gone or is no redoze, so a caller that steps the battle in
// between must check it.
obj_redoze_enemy* redoze(EnemyBattle& b, std::size_t slot) { return dynamic_cast<obj_redoze_enemy*>(b.enemy(slot)); }
bool inBullets() { return engine::req(global().mnfight, mnfight::kBullets); }

// In the rows below `maxshot` is 6 less the number of attackers: three make 3 bursts each, one
// alone makes 5. A lone attacker also fires 3 shots a burst instead of 2.
struct BurstCase {
  const char* name;
  double encounter;
  int spareable;     // redozes from slot 0 on with full mercy before the turn
  double attackers;  // `redozetotal`
  double bursts;     // `maxshot`
  int shotsPerBurst;
  double turn;  // the bullet phase's length
};

// Lets a failing case print its name rather than the raw bytes of the struct.
void PrintTo(const BurstCase& c, std::ostream* out) { *out << c.name; }

class RedozeBursts : public ::testing::TestWithParam<BurstCase> {};

TEST_P(RedozeBursts, AreFewerAndShorterTheMoreRedozesAttack) {
  const BurstCase& c = GetParam();
  EnemyBattle b(c.encounter);
  b.benchZared();
  // Full mercy has to be there before the commands are given, since the redozes count their
  // attackers when the bullet phase begins. With one of three at 100, `redozetotal` becomes 2.
  for (int s = 0; s < c.spareable; ++s) battle().mercymod[static_cast<std::size_t>(s)] = 100;
  b.act(0, 0);
  b.defend();
  ASSERT_TRUE(b.confirmTextsUntil(inBullets));
  // The totals and the eye's state are read only once the first redoze has marked its attack;
  // before that they need not belong to this turn.
  ASSERT_TRUE(b.stepUntil([&] { return engine::truthy(redoze(b, 0)->attacked); }, 30));
  // The short turn of 10 is compared exactly. The full one gets a lower bound of 100.
  if (c.turn < 150) {
    EXPECT_EQ(battle().turntimer, c.turn) << "the short turn of no attack";
  } else {
    EXPECT_GT(battle().turntimer, 100);
  }
  // Encounter 13 leaves slot 2 empty, so the slots are taken from the living monsters and not
  // assumed to be three.
  std::vector<std::size_t> slots;
  for (std::size_t s = 0; s < 3; ++s)
    if (engine::req(global().monster[s], 1)) slots.push_back(s);
  // Shots are told from the counters alone: a change in either one counts as a shot, and a rise of
  // `totalshotcount` closes the burst. With three shots a burst, the third change must be the one
  // that raises the total; the count then starts again from 0.
  std::map<std::size_t, std::pair<double, double>> last;
  std::map<std::size_t, int> shotsSinceBurst, bursts;
  for (std::size_t s : slots) {
    obj_redoze_enemy* r = redoze(b, s);
    EXPECT_EQ(r->redozetotal, c.attackers) << "slot " << s;
    EXPECT_EQ(r->maxshot, c.bursts) << "slot " << s;
    EXPECT_EQ(r->eyecon, static_cast<int>(s) < c.spareable ? 0 : 20) << "a spareable redoze does not shoot";
    last[s] = {r->shotcount, r->totalshotcount};
  }
  while (inBullets() && b.game().world().exists<obj_redoze_enemy>()) {
    b.step();
    for (std::size_t s : slots) {
      obj_redoze_enemy* r = redoze(b, s);
      // A redoze that left during the phase is skipped, and its counts so far still go to the
      // checks at the end.
      if (!r) continue;
      const std::pair<double, double> now{r->shotcount, r->totalshotcount};
      if (now == last[s]) continue;
      ++shotsSinceBurst[s];
      if (now.second > last[s].second) {
        // In the row where none attacks the expected number is 0, so a finished burst fails here,
        // having at least one shot.
        EXPECT_EQ(shotsSinceBurst[s], c.shotsPerBurst) << "slot " << s << " burst " << now.second;
        shotsSinceBurst[s] = 0;
        ++bursts[s];
      }
      last[s] = now;
    }
  }
  for (std::size_t s : slots) {
    // `maxshot` is a ceiling, not an exact count; an attacker must still finish at least one
    // burst.
    EXPECT_LE(bursts[s], c.bursts) << "slot " << s;
    if (static_cast<int>(s) >= c.spareable) {
      EXPECT_GT(bursts[s], 0) << "slot " << s << " shot";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bursts, RedozeBursts,
                         ::testing::Values(BurstCase{"three_attack", kThree, 0, 3, 3, 2, 150},
                                           BurstCase{"two_of_three_attack", kThree, 1, 2, 4, 2, 150},
                                           BurstCase{"one_attacks_alone", kTwo, 1, 1, 5, 3, 150},
                                           BurstCase{"none_attack", kTwo, 2, 0, 6, 0, 10}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(RedozeEnemy, DozeSleepsAndAHitWakesItAndTakesTheSleepsMercy) {
  EnemyBattle b(kTwo);
  b.performAct(0, kDoze);
  EXPECT_EQ(redoze(b, 0)->sleeping, 1);
  EXPECT_EQ(battle().mercymod[0], 100);
  b.step();
  EXPECT_EQ(redoze(b, 0)->eyecon, 999);
  // A hit of 5 is enough to wake it. The sleep's whole mercy goes with it, from 100 back to 0, so
  // it can no longer be spared for having slept.
  b.hit(0, 5);
  b.step();
  EXPECT_EQ(redoze(b, 0)->sleeping, 0);
  EXPECT_EQ(battle().mercymod[0], 0);
  EXPECT_EQ(redoze(b, 0)->eyecon, 999) << "awake, the eye waits for the next attack";
}

TEST(RedozeEnemy, TheLullabyTiresEveryoneAndWithOthersLeftPutsZaredToSleep) {
  EnemyBattle b(kThree);
  b.performAct(0, kLullaby);
  EXPECT_EQ(global().msg[0], text("obj_redoze_enemy_act_lullaby"));
  EXPECT_FALSE(b.game().world().first<obj_heroziriru>()->visible) << "a marker sings in his place";
  // The song is marked on all three at once, while the sleep, the mercy and the tired status are
  // checked after the text has closed.
  for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(redoze(b, s)->lullabied, 1) << "slot " << s;
  ASSERT_TRUE(b.confirmTextsUntil([] { return !engine::req(global().myfight, myfight::kAct); }));
  EXPECT_TRUE(b.game().world().first<obj_heroziriru>()->visible);
  // Only the redoze sung to is checked for sleep and its 100 mercy; the tired status and remark
  // reach all three slots.
  EXPECT_EQ(redoze(b, 0)->sleeping, 1);
  EXPECT_EQ(battle().mercymod[0], 100);
  for (std::size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(battle().monsterstatus[s], 1) << "slot " << s;
    EXPECT_EQ(battle().monstercomment[s], text("obj_redoze_enemy_remark_sleepy")) << "slot " << s;
  }
  EXPECT_EQ(global().charcond[1], kCondAsleep) << "Zared, in party slot 1";
}

TEST(RedozeEnemy, WithOneRedozeLeftTheLullabyLetsZaredBeAndTheNextPlaysTheOtherSong) {
  EnemyBattle b(kTwo);
  b.hit(1, 500);
  ASSERT_TRUE(b.stepUntil([] { return engine::req(global().monster[1], 0); }, 60));
  // Stands for a lullaby already sung. The act flips the mark, from 0 to 1 in the test above and
  // from 1 to 0 here, which is how the two songs take turns.
  redoze(b, 0)->lullabied = 1;
  b.performAct(0, kLullaby);
  ASSERT_TRUE(b.confirmTextsUntil([] { return !engine::req(global().myfight, myfight::kAct); }));
  EXPECT_NE(global().charcond[1], kCondAsleep);
  EXPECT_EQ(redoze(b, 0)->lullabied, 0);
}

using field_test::FieldGame;

// The condition is tested before each step and once more at the end, so one that already holds
// costs no frame and one met by the last step still counts.
bool stepFieldUntil(FieldGame& g, const std::function<bool()>& done, int maxFrames) {
  for (int f = 0; f < maxFrames && !done(); ++f) g.step();
  return done();
}

// Walking right through the checker field past the hidden redoze.
TEST(RedozeAmbush, SpringsOnTheWalkPastItAndStartsThreeRedozesInTheCheckerField) {
  FieldGame g;
  g.startReal("room_field_checkers5");
  ASSERT_NE(g.first<obj_redoze_appear>(), nullptr);
  g.hold(gametest::keys::kRight);
  ASSERT_TRUE(stepFieldUntil(
      g, [&] { return g.game().world().exists<obj_battlecontroller>(); }, 900))
      << "the battle never began";
  g.release(gametest::keys::kRight);
  // A step that never happened is given as frame -1, so 0 or more means the redoze did wake.
  EXPECT_GE(g.frameOfStep("ambush_wake"), 0);
  std::vector<trace_test::Json> ambush;
  for (const auto& step : g.encounterSteps())
    if (step["step"] == "ambush") ambush.push_back(step);
  ASSERT_EQ(ambush.size(), 1u);
  EXPECT_EQ(ambush[0]["encounter"], kThree) << "always three here";
  EXPECT_EQ(global().encounterno, kThree);
  EXPECT_EQ(global().flag[kAmbushes], 1);
  g.step();
  EXPECT_EQ(g.first<obj_redoze_appear>(), nullptr);
}

TEST(RedozeAmbush, FromPlot150ItNeverMoves) {
  FieldGame g;
  g.startReal("room_field_checkers5", [] { global().plot = 150; });
  g.hold(gametest::keys::kRight);
  g.step(300);
  obj_redoze_appear* a = g.first<obj_redoze_appear>();
  ASSERT_NE(a, nullptr);
  // State 99 is the still picture. It must hold after 300 frames of walking right, with no wake
  // step recorded.
  EXPECT_EQ(a->con, 99);
  EXPECT_EQ(g.frameOfStep("ambush_wake"), -1);
}

// An `encounter` of 0 means the battle is left unchecked.
struct SpeedCase {
  const char* name;
  double ambushes;  // flag[502] before
  double top;       // the speed it stops rising at
  double encounter;
};

void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.name; }

class RedozeChase : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(RedozeChase, RisesByTwoUpToItsLimitAndPicksItsBattleByTheAmbushesBefore) {
  const SpeedCase& c = GetParam();
  FieldGame g;
  // The redoze starts 200 straight below the player and no key is held, so the chase runs against
  // a standing target.
  g.startMade("room_dark1", "inst obj_redoze_appear 100 300\ninst obj_mainchara 100 100\n", 640, 1200,
              [&] { global().flag[kAmbushes] = c.ambushes; });
  obj_redoze_appear* a = g.first<obj_redoze_appear>();
  ASSERT_NE(a, nullptr);
  // Reaching the player removes the redoze, so its id is looked up before the pointer is read
  // again.
  const engine::InstanceId id = a->id;
  ASSERT_TRUE(stepFieldUntil(
      g, [&] { return engine::req(a->con, 7); }, 120));
  // Up to 13 frames are sampled. Rising by 2 from 2, the highest limit, 14, is reached on the
  // seventh, which leaves frames in which a speed past the limit would show.
  std::vector<double> speeds{a->speed()};  // the chase's first frame
  for (int f = 0; f < 12; ++f) {
    g.step();
    if (!g.game().world().find(id)) break;
    speeds.push_back(a->speed());
  }
  ASSERT_GE(speeds.size(), 3u);
  EXPECT_EQ(speeds[0], 2);
  EXPECT_EQ(speeds[1], 4);
  EXPECT_LE(*std::max_element(speeds.begin(), speeds.end()), c.top);
  ASSERT_TRUE(stepFieldUntil(
      g, [&] { return !g.game().world().find(id); }, 200))
      << "it never reached the player";
  // The counter goes up by one for the ambush just sprung, so the next one finds a different
  // limit: 14 with none before, 12 with one, 10 with two.
  EXPECT_EQ(global().flag[kAmbushes], c.ambushes + 1);
  if (c.encounter > 0) {
    EXPECT_EQ(global().encounterno, c.encounter);
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, RedozeChase,
                         ::testing::Values(SpeedCase{"first_ambush", 0, 14, kTwo},
                                           SpeedCase{"second_ambush", 1, 12, kThree},
                                           SpeedCase{"later_ambush", 2, 10, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvanith::enemy_test

// The dareduru: the puzzle-piece pairs that every dareduru of a battle
// shares (one spawner a turn, its pattern by how many dareduru there are),
// the pieces that lock when they meet, the hit on one that takes the mercy
// of all, its acts, and its lines, none of which may carry the writer's
// mood code, since the mood flag is its struck switch.
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>

#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "enemies/dareduru/obj_dareduruenemy.hpp"
#include "enemies/dareduru/obj_puzzlebullet.hpp"
#include "enemies/regular/enemy_profiles.hpp"
#include "frame/state/flags.hpp"
#include "tests/game/enemies/enemy_fixture.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::enemy_test {
namespace {

// Encounter 22 fills all three slots with dareduru, while 23 has a single one in slot 0 beside two
// other enemies.
constexpr double kOne = 21, kThree = 22, kMixed = 23;
constexpr double kStretch = 2, kSoothe = 3;

// A plain function without captures, so it can be handed directly to stepUntil and
// confirmTextsUntil as their condition.
bool inBullets() { return engine::req(global().mnfight, mnfight::kBullets); }

// Every party member's command this turn: the leader checks, the others defend.
void quietTurn(EnemyBattle& b) {
  // The check is used because it leaves mercy and status alone, so the turn itself does not
  // disturb what a test measures.
  b.act(0, 0);
  for (int member = 1; member < 3; ++member) {
    // Three ways out before defending: neither menus nor bullets came within 60 frames, the
    // bullets have already begun because nobody else had a command to give, or, on the next line,
    // the menu is the leader's own. Defending in that last case would spend a command of the
    // leader.
    if (!b.stepUntil([&] { return b.inMenus() || inBullets(); }, 60) || inBullets()) return;
    if (engine::req(battle().charturn, 0)) return;
    b.defend();
  }
}

struct PairCase {
  const char* name;
  double encounter;
  int beaten;         // dareduru beaten before the turn (slots 1, 2 ...)
  double pattern;     // the shared spawner's type
  long every;         // frames between two pairs
  double startTimer;  // the pieces' `timer` when made
  double virer;       // the pieces' `virer` after their pair
  bool alternates;    // vertical and horizontal pairs by turns
};

void PrintTo(const PairCase& c, std::ostream* out) { *out << c.name; }

class DareduruPairs : public ::testing::TestWithParam<PairCase> {};

// Runs one quiet turn up to the first piece, checks the shared spawner, then watches 100 frames
// and notes when new pieces appear and which way their pairs lie.
TEST_P(DareduruPairs, ComeFromOneSpawnerByHowManyDareduruAreInTheBattle) {
  const PairCase& c = GetParam();
  EnemyBattle b(c.encounter);
  b.benchZared();
  // Beating starts at slot 1 so that slot 0 survives, since the check on tellme takes slot 0 as
  // the maker of the spawner. With one beaten out of three, slots 0 and 2 are left and pattern 82
  // is expected.
  for (int i = 1; i <= c.beaten; ++i) b.hit(static_cast<std::size_t>(i), 500);
  ASSERT_TRUE(b.stepUntil([&] { return b.inMenus(); }, 200));
  quietTurn(b);
  ASSERT_TRUE(b.confirmTextsUntil(inBullets));
  ASSERT_TRUE(b.stepUntil([&] { return b.game().world().exists<obj_puzzlebullet>(); }, 60));
  int spawners = 0;
  b.game().world().with<obj_dbulletcontroller>([&](obj_dbulletcontroller& d) {
    // Needed for encounter 23, where other enemies may have controllers of their own. The return
    // ends this one visit, and the walk goes on to the next controller.
    if (d.type < 80 || d.type > 84) return;  // the other enemies' own attacks
    ++spawners;
    EXPECT_EQ(d.type, c.pattern);
    EXPECT_EQ(d.grazepoints, 4);
    EXPECT_EQ(d.timepoints, 2);
    EXPECT_EQ(d.damage, 25);
  });
  EXPECT_EQ(spawners, 1) << "the first dareduru to attack makes the turn's one spawner";
  // With a single dareduru there is nobody but slot 0, so this checks nothing in those two cases.
  b.game().world().with<obj_dareduruenemy>([&](obj_dareduruenemy& d) {
    if (&d != b.enemy(0)) {
      EXPECT_EQ(d.tellme, 1) << "the others found it";
    }
  });
  // pairs and vertical get one entry per pair, at the same index, while seen remembers the ids of
  // pieces already counted so that a piece living for many frames counts once.
  std::vector<long> pairs;
  std::vector<bool> vertical;
  std::set<engine::InstanceId> seen;
  // The first pair is already there at f = 0. At 30 frames apart the window holds pairs at 0, 30,
  // 60 and 90; at 26 it holds four as well, and at 19 it holds six, all above the three required
  // below.
  for (int f = 0; f < 100; ++f) {
    bool made = false;
    b.game().world().with<obj_puzzlebullet>([&](obj_puzzlebullet& p) {
      // insert reports true just for an id not met before. Timer and side are read from the first
      // new piece of a frame, before the next step can move its timer on.
      if (seen.insert(p.id).second) {
        if (!made) {
          EXPECT_EQ(p.timer, c.startTimer) << "as the spawner started it";
          vertical.push_back(engine::req(p.side, 3) || engine::req(p.side, 1));
        }
        made = true;
      }
    });
    // Both pieces of a pair appear in the same frame and so give one entry. If they came in
    // different frames, the gaps checked below would no longer match.
    if (made) pairs.push_back(static_cast<long>(b.game().frame()));
    b.step();
  }
  ASSERT_GE(pairs.size(), 3u);
  for (std::size_t i = 1; i < pairs.size(); ++i) EXPECT_EQ(pairs[i] - pairs[i - 1], c.every) << "pair " << i;
  if (c.alternates) {
    // Pair 0 must be vertical, pair 1 horizontal, pair 2 vertical again.
    for (std::size_t i = 0; i < vertical.size(); ++i) EXPECT_EQ(vertical[i], i % 2 == 0) << "pair " << i;
  }
  b.game().world().with<obj_puzzlebullet>([&](obj_puzzlebullet& p) { EXPECT_EQ(p.virer, c.virer); });
}

// The single dareduru of encounter 23 shares its battle with two other enemies.
INSTANTIATE_TEST_SUITE_P(Pairs, DareduruPairs,
                         ::testing::Values(PairCase{"one_dareduru", kOne, 0, 81, 30, 0, 0, true},
                                           PairCase{"two_dareduru", kThree, 1, 82, 26, 10, 0, false},
                                           PairCase{"three_dareduru", kThree, 0, 83, 19, 15, 1, false},
                                           PairCase{"one_among_others", kMixed, 0, 81, 30, 0, 0, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Dareduru, TwoLaunchedPiecesLockWhenTheyMeetStayAndFade) {
  EnemyBattle b(kOne);
  b.benchZared();
  ASSERT_TRUE(b.stepUntil([&] { return b.inMenus(); }, 200));
  quietTurn(b);
  ASSERT_TRUE(b.confirmTextsUntil(inBullets));
  ASSERT_TRUE(b.stepUntil([&] { return b.game().world().count<obj_puzzlebullet>() >= 2; }, 60));
  obj_puzzlebullet* a = b.game().world().nth<obj_puzzlebullet>(0);
  obj_puzzlebullet* c = b.game().world().nth<obj_puzzlebullet>(1);
  // Ids outlive their pieces: the last check looks for ida once the piece is gone, when its
  // pointer may no longer be read.
  const engine::InstanceId ida = a->id, idc = c->id;
  ASSERT_TRUE(b.stepUntil([&] { return engine::req(b.game().world().find<obj_puzzlebullet>(ida)->locked, 1); }, 90));
  a = b.game().world().find<obj_puzzlebullet>(ida);
  c = b.game().world().find<obj_puzzlebullet>(idc);
  EXPECT_EQ(c->locked, 1) << "both lock";
  EXPECT_EQ(a->speed(), 0);
  EXPECT_GT(std::fabs(a->y - c->y), 28) << "pushed apart";
  // Counted from the lock: still active after 11 steps, inactive after 12, and gone from the world
  // after 17.
  b.step(11);
  EXPECT_EQ(a->active, 1) << "in sight 11 frames";
  b.step(1);
  EXPECT_EQ(a->active, 0) << "then fading";
  b.step(5);
  EXPECT_EQ(b.game().world().find<obj_puzzlebullet>(ida), nullptr);
}

TEST(Dareduru, OneHitTakesTheMercyOfAllAndTheyTalkOfIt) {
  EnemyBattle b(kThree);
  b.benchZared();
  // Equal mercy in all slots shows that a hit on slot 1 for just 5 damage empties the other two as
  // well.
  for (std::size_t s = 0; s < 3; ++s) battle().mercymod[s] = 60;
  b.hit(1, 5);
  b.step();
  for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(battle().mercymod[s], 0) << "slot " << s;
  EXPECT_EQ(global().flag[flags::kTextMood], 1);
  auto* struck = dynamic_cast<obj_dareduruenemy*>(b.enemy(1));
  auto* witness = dynamic_cast<obj_dareduruenemy*>(b.enemy(0));
  // traitorp separates the one hit (1) from those who saw it (2), which decides the line they
  // speak. The talk uses it up, while the mood flag lasts until the attack and keeps the hurt look
  // going.
  EXPECT_EQ(struck->traitorp, 1);
  EXPECT_EQ(witness->traitorp, 2);
  b.step(40);
  EXPECT_EQ(witness->idleLook(), witness->hurtsprite) << "every dareduru looks hurt";
  ASSERT_TRUE(b.stepUntil([&] { return b.inMenus(); }, 200));
  quietTurn(b);
  std::string struckLine, witnessLine;
  ASSERT_TRUE(b.confirmTextsUntil([] { return engine::req(global().mnfight, mnfight::kTalk); }));
  b.step();
  EXPECT_EQ(struck->traitorp, 0);
  EXPECT_EQ(witness->traitorp, 0);
  // Copied because msg is shared and later text may replace it. Either of the two witness lines
  // passes, so the test does not depend on which was picked.
  const std::string last = global().msg[0];  // slot 2, a witness, talks last
  EXPECT_TRUE(last == text("obj_dareduruenemy_talk_witness_0") || last == text("obj_dareduruenemy_talk_witness_1"))
      << last;
  ASSERT_TRUE(b.stepUntil(inBullets, 200));
  EXPECT_EQ(witness->idleLook(), witness->hurtsprite) << "until the attack";
  b.step(12);
  EXPECT_EQ(global().flag[flags::kTextMood], 0) << "the attack clears the switch";
  EXPECT_NE(witness->idleLook(), witness->hurtsprite);
}

TEST(Dareduru, StretchFillsEveryDareduruAfterItsPageAndAnswersInItsBubble) {
  EnemyBattle b(kThree);
  b.performAct(0, kStretch);
  EXPECT_EQ(global().msg[0], text("obj_dareduruenemy_act_stretch"));
  EXPECT_EQ(battle().mercymod[2], 0) << "not while the page is up";
  // Stops at the first sign of mercy instead of the end of the act, so the bubble is still open
  // and can be checked.
  ASSERT_TRUE(b.confirmTextsUntil([] { return engine::truthy(battle().mercymod[0]); }));
  for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(battle().mercymod[s], 100) << "slot " << s;
  EXPECT_TRUE(b.game().world().exists<obj_battleblcon>()) << "its bubble";
  EXPECT_EQ(global().myfight, myfight::kAct) << "the turn waits for the bubble";
  ASSERT_TRUE(b.confirmTextsUntil([] { return !engine::req(global().myfight, myfight::kAct); }));
}

TEST(Dareduru, SootheMakesZaredMissEveryEnemy) {
  EnemyBattle b(kMixed);
  b.performAct(0, kSoothe);
  EXPECT_EQ(global().msg[0], text("obj_dareduruenemy_act_soothe_many"));
  // Slots 1 and 2 are not dareduru here, yet they get the same automiss and remark.
  for (std::size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(battle().automiss[s], 1) << "slot " << s;
    EXPECT_EQ(battle().monstercomment[s], text("obj_dareduruenemy_remark_soothed")) << "slot " << s;
  }
}

TEST(Dareduru, TiresAfterTwentyHpOfDamage) {
  EnemyBattle b(kOne);
  // Damage adds up over hits: 19 is one short and leaves the status at 0, and 1 more makes 20 and
  // tires it.
  b.hit(0, 19);
  b.step();
  EXPECT_EQ(battle().monsterstatus[0], 0);
  b.hit(0, 1);
  b.step();
  EXPECT_EQ(battle().monsterstatus[0], 1);
}

nlohmann::json langFile(const std::string& lang) {
  std::ifstream in(std::string(KORVANITH_DATA_DIR) + "/lang/lang_" + lang + ".json");
  // With exceptions off, a missing or broken file gives a discarded value instead of throwing, and
  // the is_object check in the test then fails with the language's name.
  return nlohmann::json::parse(in, nullptr, false);
}

// Its struck switch is the writer's mood flag: a mood code in any of its
// lines would flip it.
TEST(Dareduru, NoneOfItsLinesCarriesAMoodCode) {
  int lines = 0;
  for (const std::string lang : {"en", "ja"}) {
    const nlohmann::json texts = langFile(lang);
    ASSERT_TRUE(texts.is_object()) << lang;
    for (const auto& [key, value] : texts.items()) {
      // Searching backwards from position 0 can match at the start alone, which makes this a
      // prefix test.
      if (key.rfind("obj_dareduruenemy_", 0) != 0) continue;
      ++lines;
      EXPECT_EQ(value.get<std::string>().find("\\M"), std::string::npos) << lang << " " << key;
    }
  }
  // At least 56 lines over both languages. Without this floor, a renamed prefix would skip every
  // key and the test would pass without checking a line.
  EXPECT_GE(lines, 2 * 28);
}

}  // namespace
}  // namespace korvanith::enemy_test

// Spells and items in battle: retargeting, the damage spells' arithmetic,
// Rough Blast's flight and its timed press, the two items that act with
// their line (with item 3 removed by its id), the items lost when a spare
// ends the battle early, and a battle won by Zared's blasts.
#include <sstream>

#include "battle/heroes/obj_heroparent.hpp"
#include "battle/heroes/rough_blast.hpp"
#include "battle/heroes/spell_effects.hpp"
#include "engine/trace/trace.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "party/inventory/dark_lists.hpp"
#include "tests/case_names.hpp"
#include "tests/game/battle/battle_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::battle_test {
namespace {

// Caster numbers are party slots counted from 0, and charmove and chartarget are indexed the same
// way. hp and charauto go by character id instead, so Dava's HP is hp[1] and Zared's automatic
// flag is charauto[2].
constexpr double kDava = 0, kZared = 1;
constexpr double kRoughBlast = 4;  // Zared's spell
constexpr double kPebble = 3, kGuide = 4, kCandy = 1;
constexpr double kTypeDiamond = 5, kTypeClubs = 7;

// The test room's battle with Zared choosing for herself.
class Spells : public ::testing::Test {
 protected:
  // The records are changed while the battle runs but before toMenus, so that Zared gets her
  // choice in the turn that follows. Tension is raised in both records so that no test has to earn
  // any before it picks a spell.
  void SetUp() override {
    b.start();
    b.step(2);
    global().charauto[2] = 0;
    global().charmove[1] = 1;
    global().tension = 500;
    battle().temptension.fill(500);
    b.toMenus();
  }
  // The count comes back in the caller's itemcount, so each call makes a fresh PartyCaller and no
  // earlier count carries over.
  int items(double id) {
    PartyCaller self;
    scr_itemcheck(id, self);
    return static_cast<int>(self.itemcount);
  }
  BattleGame b;
};

struct RetargetCase {
  const char* name;
  std::array<double, 3> present;
  double star;
  int expected;  // -1 none
};
void PrintTo(const RetargetCase& c, std::ostream* out) { *out << c.name; }

class Retarget : public Spells, public ::testing::WithParamInterface<RetargetCase> {};

// The search begins at the chosen slot itself and goes round past the last one: star 2 with just
// slot 0 present gives 0. An empty result is turned into -1 to compare with the table.
TEST_P(Retarget, TakesTheNextPresentEnemyInSlotOrder) {
  global().monster = GetParam().present;
  const auto e = scr_retarget_spell(GetParam().star);
  EXPECT_EQ(e ? static_cast<int>(*e) : -1, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Retarget,
                         ::testing::Values(RetargetCase{"the chosen enemy is there", {1, 1, 0}, 1, 1},
                                           RetargetCase{"the next one after it", {0, 1, 1}, 0, 1},
                                           RetargetCase{"slot zero after slot two", {1, 0, 0}, 2, 0},
                                           RetargetCase{"nobody left", {0, 0, 0}, 1, -1}),
                         test_names::byName);

// The fourth argument of roughBlastDamage is the automiss, which brings any blow to 0. The 159 for
// 1 and 14 against no defence is the base damage the flight tests below expect in the trace, so a
// change to the formula has to be carried there too.
TEST(SpellArithmetic, DamageOfTheStrikeSpellAndRoughBlast) {
  EXPECT_EQ(roughBlastDamage(1, 14, 0, 0, false), 159);
  EXPECT_EQ(roughBlastDamage(1, 14, 0, 1, false), 0) << "automiss";
  EXPECT_EQ(roughBlastDamage(1, 14, 2, 0, true), 6 + 182 - 12);
  EXPECT_EQ(roughBlastDamage(0.5, 10, 0.5, 0, false), 111) << "taken up";
  EXPECT_EQ(strikeSpellDamage(10, 2, 0), 94);
  EXPECT_EQ(strikeSpellDamage(10, 2, 1), 0);
  // A defence above the blow hits for 0; it never heals the enemy.
  EXPECT_EQ(strikeSpellDamage(1, 50, 0), 0);
  EXPECT_EQ(roughBlastDamage(1, 1, 100, 0, false), 0);
  EXPECT_EQ(roughBlastDamage(1, 1, 100, 0, true), 0);
}

// `early` is the bolt timer at the arrival less the timer at the press, so a press at arrival - 3
// looks up 3 and gives 20. The bonus falls in uneven steps, and -1 stands for no press, which must
// give 0.
struct BonusCase {
  const char* name;
  double early, bonus;
};
void PrintTo(const BonusCase& c, std::ostream* out) { *out << c.name; }
class BlastBonus : public ::testing::TestWithParam<BonusCase> {};
TEST_P(BlastBonus, ByTheFramesBeforeArrival) { EXPECT_EQ(roughBlastBonus(GetParam().early), GetParam().bonus); }
INSTANTIATE_TEST_SUITE_P(Table, BlastBonus,
                         ::testing::Values(BonusCase{"on the arrival", 0, 30}, BonusCase{"one early", 1, 28},
                                           BonusCase{"two early", 2, 22}, BonusCase{"three early", 3, 20},
                                           BonusCase{"four early", 4, 13}, BonusCase{"five early", 5, 11},
                                           BonusCase{"six early", 6, 10}, BonusCase{"seven early", 7, 0},
                                           BonusCase{"no press", -1, 0}),
                         test_names::byName);

// Casts Rough Blast from Zared at enemy 0 and steps until the bolt arrives,
// pressing confirm in the step after which the bolt timer is `pressAt`
// (none when negative). Gives the damage dealt, from the trace.
class RoughBlast : public Spells {
 protected:
  // The spell is cast straight through scr_spell, without the menus, so the target has to be put
  // in chartarget first. The 120 steps cover the swing and the flight. When the trace holds no
  // blast the result is a null value, which a test should rule out before reading fields from it.
  nlohmann::json blast(double pressAt, double secondPressAt = -1) {
    std::ostringstream out;
    b.game().trace().open(out);
    battle().chartarget[1] = 0;
    scr_spell(kRoughBlast, kZared);
    for (int f = 0; f < 120; ++f) {
      obj_roughblast_bolt* bolt = b.game().world().first<obj_roughblast_bolt>();
      // The key is set before the step that moves the timer on, hence the + 1: for pressAt 3,
      // confirm goes down while the timer still shows 2. Once arrivaltime is no longer negative,
      // nothing more is pressed.
      const bool press = bolt && bolt->arrivaltime < 0 &&
                         (engine::req(bolt->bolttimer + 1, pressAt) || engine::req(bolt->bolttimer + 1, secondPressAt));
      b.setKey(kConfirm, press);
      b.step();
      // Letting go after each step keeps a press one step long, so that secondPressAt makes a new
      // press and not a held key.
      b.setKey(kConfirm, false);
    }
    b.game().trace().close();
    // Each cast replaces the text of the one before, so goodTiming speaks of the latest blast
    // alone.
    trace_ = out.str();
    const auto lines = trace_test::traced(trace_, "battle_rough_blast");
    return lines.empty() ? nlohmann::json() : lines[0];
  }
  bool goodTiming() const { return trace_.find("snd_timing_good") != std::string::npos; }
  std::string trace_;
};

TEST_F(RoughBlast, WithoutAPressItDealsItsBaseDamage) {
  const double hp = global().monsterhp[0];
  const auto line = blast(-1);
  ASSERT_FALSE(line.is_null());
  EXPECT_EQ(line["base"], 159);
  EXPECT_EQ(line["damage"], 159);
  EXPECT_EQ(global().monsterhp[0], hp - 159);
  EXPECT_FALSE(goodTiming());
}

TEST_F(RoughBlast, APressOnTheArrivalGivesThirtyAndTheGoodSound) {
  // The flight is the same every time: measure it, then press on its arrival.
  global().monsterhp[0] = 999;
  // The 999 HP set above must last through both casts, 159 for the measuring one and 189 for the
  // timed one, or the second would find no enemy in slot 0.
  const double arrival = blast(-1)["arrival"];
  ASSERT_GE(arrival, 4) << "the flight is long enough to press in";
  const auto line = blast(arrival);
  EXPECT_EQ(line["press"], arrival);
  EXPECT_EQ(line["damage"], 159 + 30);
  EXPECT_TRUE(goodTiming());
}

TEST_F(RoughBlast, ThreeFramesEarlyGivesTwentyWithoutTheSound) {
  const auto probe = blast(-1);
  const double arrival = probe["arrival"];
  // The measuring cast struck the enemy with its ordinary HP, so its HP and its presence are put
  // back before the cast that counts.
  global().monsterhp[0] = 999;
  global().monster[0] = 1;
  const auto line = blast(arrival - 3);
  EXPECT_EQ(line["damage"], 159 + 20);
  EXPECT_FALSE(goodTiming());
}

TEST_F(RoughBlast, AnEarlyPressIsIgnoredAndALaterOneCounts) {
  global().monsterhp[0] = 999;
  const double arrival = blast(-1)["arrival"];
  // Two presses are made in one flight. Had the first been taken, the trace would give 3 as the
  // press; the full 30 also shows that an ignored press does not use up the chance for a later
  // one.
  const auto line = blast(3, arrival);
  EXPECT_EQ(line["press"], arrival) << "the press at timer 3 did not count";
  EXPECT_EQ(line["damage"], 159 + 30);
}

TEST_F(RoughBlast, NoBoltWhenTheEnemyIsGoneBeforeTheSwingsTenthFrame) {
  const double hp = global().monsterhp[1];
  battle().chartarget[1] = 1;
  scr_spell(kRoughBlast, kZared);
  b.step(3);
  b.game().world().with<obj_monsterparent>([](obj_monsterparent& m) {
    if (engine::req(m.myself, 1)) m.destroy();
  });
  bool bolt = false;
  for (int f = 0; f < 60; ++f) {
    b.step();
    // The sighting is kept from step to step, since a bolt could come and go within the 60 frames
    // and be missed by a single look at the end.
    bolt = bolt || b.game().world().exists<obj_roughblast_bolt>();
  }
  EXPECT_FALSE(bolt);
  EXPECT_EQ(global().monsterhp[1], hp) << "no damage";
  EXPECT_TRUE(heroInSlot(kZared)->visible) << "Zared is shown again";
}

TEST_F(RoughBlast, OnAnEnemyWithAutomissItStartsAtZero) {
  battle().automiss[0] = 1;
  EXPECT_EQ(blast(-1)["base"], 0);
}

TEST_F(Spells, ThePebbleCharmsADiamondAndOneCopyGoesByItsId) {
  GameState& g = global();
  g.monstertype[1] = kTypeDiamond;
  g.item.fill(0);
  g.item[0] = kCandy;
  g.item[1] = kPebble;
  g.item[2] = kCandy;
  g.item[3] = kPebble;
  // The caster chose the pebble in cell 1; a later member's item has since
  // moved the list, so that cell now holds candy.
  g.bmenucoord[bmenu::kItems][0] = 0;
  scr_spelltext(command::kItemBase + kPebble, kDava);
  EXPECT_EQ(battle().mercymod[1], 200);
  EXPECT_EQ(battle().mercymod[0], 0);
  EXPECT_EQ(items(kPebble), 1) << "one pebble went";
  EXPECT_EQ(items(kCandy), 2) << "the candy under the cursor stayed";
  EXPECT_NE(g.msg[1].find(g.monstername[1]), std::string::npos);
  // Two more uses follow with one pebble left: the first takes it, and the second finds none and
  // must leave the candy alone.
  scr_spelltext(command::kItemBase + kPebble, kDava);
  scr_spelltext(command::kItemBase + kPebble, kDava);
  EXPECT_EQ(items(kPebble), 0);
  EXPECT_EQ(items(kCandy), 2) << "with no pebble left, nothing else goes";
}

TEST_F(Spells, WithoutADiamondThePebbleStays) {
  global().item[0] = kPebble;
  scr_spelltext(command::kItemBase + kPebble, kDava);
  EXPECT_EQ(items(kPebble), 1);
  EXPECT_EQ(global().msg[1], scr_zq_get_lang_string("scr_spelltext_item_3_nothing"));
}

TEST_F(Spells, TheGuideTiresADiamondAndRaisesTheClubsMercyOnceATurn) {
  global().monstertype[0] = kTypeDiamond;
  global().monstertype[1] = kTypeClubs;
  scr_spelltext(command::kItemBase + kGuide, kDava);
  scr_spelltext(command::kItemBase + kGuide, kDava);
  EXPECT_EQ(battle().monsterstatus[0], 1);
  EXPECT_EQ(battle().monstercomment[0], scr_zq_get_lang_string("scr_spelltext_item_4_comment"));
  // A second use that added again would have made this 100.
  EXPECT_EQ(battle().mercymod[1], 50) << "twice in one turn, once";
  EXPECT_EQ(global().item[0], kCandy) << "the guide is never used up";
}

// Dava's spare is played out before Zared's item and ends the battle, but the item leaves the list
// as soon as the last choice is made. The 40 steps after the victory give a late candy time to
// show in Dava's HP.
TEST_F(Spells, ItemsChosenAfterASpareThatEndsTheBattleAreLost) {
  GameState& g = global();
  // One enemy is left, and it is ready to be spared.
  g.monster[1] = 0;
  battle().mercymod[0] = 100;
  g.hp[1] = 20;
  const int candies = items(kCandy);
  b.spare(0);
  b.pressButton(button::kItem);
  b.pickEntry(0);
  b.pickTarget(kDava);
  EXPECT_EQ(items(kCandy), candies - 1) << "the choices' end commits the item";
  ASSERT_TRUE(b.confirmTextsUntil([&] { return engine::req(g.myfight, myfight::kVictory); }));
  b.step(40);
  EXPECT_EQ(g.hp[1], 20) << "the candy was never eaten";
  EXPECT_EQ(items(kCandy), candies - 1) << "and it is not given back";
}

TEST_F(Spells, ZaredsBlastsWinTheBattle) {
  std::ostringstream out;
  b.game().trace().open(out);
  for (int enemy = 0; enemy < 2; ++enemy) {
    b.defend();
    b.pressButton(button::kActOrMagic);
    b.pickEntry(0);
    b.pickTarget(enemy);
    // The wait also ends on the enemy's fall, because no menus open again once the last one is
    // gone.
    ASSERT_TRUE(b.confirmTextsUntil(
        [&] { return b.inMenus() || engine::req(global().monster[static_cast<std::size_t>(enemy)], 0); }, 3000));
  }
  ASSERT_TRUE(b.confirmTextsUntil([&] { return !b.game().world().exists<obj_battlecontroller>(); }, 3000))
      << "myfight " << global().myfight << " mnfight " << global().mnfight << " monsters " << global().monster[0]
      << global().monster[1] << " hp " << global().monsterhp[0] << " " << global().monsterhp[1];
  b.game().trace().close();
  EXPECT_EQ(global().flag[flags::kLastBattleOutcome], 1);
  EXPECT_EQ(global().flag[flags::kKills], 2);
  // Two casts and two defeats together show that one blast was enough for each enemy.
  EXPECT_EQ(trace_test::traced(out.str(), "battle_spell").size(), 2u);
  EXPECT_EQ(trace_test::traced(out.str(), "battle_defeat").size(), 2u);
}

}  // namespace
}  // namespace korvanith::battle_test

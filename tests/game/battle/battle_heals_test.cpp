// Healing in battle: the heal rule that the battle shares with the field
// menu, the battle's own amounts for each item, the healing spells, what a
// heal shows on a hero, and the item-use report.
#include <sstream>

#include "battle/display/obj_dmgwriter.hpp"
#include "battle/heroes/battle_heals.hpp"
#include "battle/heroes/item_effects.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/heroes/spell_effects.hpp"
#include "battle/mercy/flash_effects.hpp"
#include "engine/trace/trace.hpp"
#include "party/heal/heal.hpp"
#include "tests/case_names.hpp"
#include "tests/game/battle/battle_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith::battle_test {
namespace {

// Healing functions are called straight on a started battle, without going through the menu keys,
// and the outcome is read from their return values, the shared party and battle state, the objects
// in the room and the trace. Two tables feed the parameterised tests, one for the plain heal rule
// and one for the items, while single tests cover the spells, the numbers on screen and the
// report. HP is kept by character number but the scripts take party slots, so a heal on slot 0 is
// read back from hp[1] and one on slot 1 from hp[2].
constexpr double kDava = 0, kZared = 1;  // party slots of the test room

// The test room's battle, in Dava's command menu.
class Heals : public ::testing::Test {
 protected:
  void SetUp() override {
    b.start();
    b.toMenus();
  }
  // Takes the character number, not the party slot: 1 for Dava in slot 0, 2 for Zared in slot 1.
  void setHero(std::size_t hero, double hp, double maxhp) {
    global().hp[hero] = hp;
    global().maxhp[hero] = maxhp;
  }
  BattleGame b;
};

// `gained` is the real change in HP, not the amount asked: from 50 of 90 a heal of 60 stops at 90
// and gains 40, while a revival from -30 to 15 gains 45 out of a heal of 40.
struct HealCase {
  const char* name;
  double hp, maxhp, amount;
  double hpAfter, gained;
  bool revived;
};
void PrintTo(const HealCase& c, std::ostream* out) { *out << c.name; }

class HealRule : public Heals, public ::testing::WithParamInterface<HealCase> {};

TEST_P(HealRule, RaisesCapsAndRevives) {
  const HealCase& c = GetParam();
  setHero(1, c.hp, c.maxhp);
  // The slot is marked as down in every case, the living heroes' too. Their flags must then stay
  // as they are, which shows that a revival is decided by the HP and not by `chardead`.
  global().charmove[0] = 0;
  global().charcantarget[0] = 0;
  global().chardead[0] = 1;
  EXPECT_EQ(scr_heal(kDava, c.amount), c.gained);
  EXPECT_EQ(global().hp[1], c.hpAfter);
  EXPECT_EQ(global().chardead[0], c.revived ? 0 : 1);
  EXPECT_EQ(global().charcantarget[0], c.revived ? 1 : 0);
  EXPECT_EQ(global().charmove[0], c.revived ? 1 : 0);
}

// Reaching zero is enough to rise, and the hero is then lifted to at least a sixth of the maximum:
// -40 + 40 = 0 becomes 90 / 6 = 15, while -10 + 40 = 30 is above 15 and stays. With a maximum of
// 100 the sixth is 16.67, taken up to 17, so the gain from -1 is 18.
INSTANTIATE_TEST_SUITE_P(
    Cases, HealRule,
    ::testing::Values(HealCase{"a living hero heals up to its maximum", 50, 90, 60, 90, 40, false},
                      HealCase{"a hero above its maximum is left alone", 100, 90, 40, 100, 0, false},
                      HealCase{"a small heal leaves a downed hero down", -55, 90, 40, -15, 40, false},
                      HealCase{"a downed hero reaching ten rises to a sixth", -30, 90, 40, 15, 45, true},
                      HealCase{"a downed hero reaching exactly zero rises to a sixth", -40, 90, 40, 15, 55, true},
                      HealCase{"a downed hero past a sixth keeps what it reached", -10, 90, 40, 30, 40, true},
                      HealCase{"the sixth is taken up to a whole number", -1, 100, 1, 17, 18, true}),
    test_names::byName);

// Dava uses the item on Zared, so `davaAfter` tells a heal of one hero (he stays at 10) from a
// party heal.
struct ItemCase {
  const char* name;
  double item;
  double zaredHp, zaredMax;
  double zaredAfter, davaAfter;  // Dava starts at 10 of 90
  double spelldelay;
};
void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.name; }

class BattleItem : public Heals, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(BattleItem, HealsByTheBattlesOwnAmount) {
  const ItemCase& c = GetParam();
  setHero(1, 10, 90);
  setHero(2, c.zaredHp, c.zaredMax);
  // Targets are stored under the slot of the one who acts, so entry 0 is Dava's target.
  battle().chartarget[0] = kZared;
  scr_spell(command::kItemBase + c.item, kDava);
  EXPECT_EQ(global().hp[2], c.zaredAfter);
  EXPECT_EQ(global().hp[1], c.davaAfter);
  EXPECT_EQ(battle().spelldelay, c.spelldelay);
}

// Zared's maximum leaves room above the healed HP, so that the cap cannot hide a wrong amount;
// only the revival at full ends on it. The delay goes with the kind of item: 15 for one hero, 20
// for the party, 10 when nobody is healed.
INSTANTIATE_TEST_SUITE_P(
    Items, BattleItem,
    ::testing::Values(ItemCase{"ember candy heals forty", 1, 50, 120, 90, 10, 15},
                      ItemCase{"revive dust brings a downed hero back at full", 2, -45, 90, 90, 10, 15},
                      ItemCase{"revive dust heals half a living heros maximum", 2, 10, 110, 65, 10, 15},
                      ItemCase{"the shiny pebble heals nobody", 3, 10, 120, 10, 10, 10},
                      ItemCase{"the field guide heals nobody", 4, 10, 120, 10, 10, 10},
                      ItemCase{"crumb cake heals twenty", 5, 10, 120, 30, 10, 15},
                      ItemCase{"grand tart heals the party a hundred and sixty", 6, 10, 200, 170, 90, 20},
                      ItemCase{"whirl pie heals the party eighty", 7, 10, 120, 90, 90, 20},
                      ItemCase{"moss tea heals seventy", 8, 10, 120, 80, 10, 15},
                      ItemCase{"lumpy bun heals fifty in battle", 9, 10, 120, 60, 10, 15},
                      ItemCase{"stale cracker heals four", 10, 10, 120, 14, 10, 15},
                      ItemCase{"trail mix heals the party thirty", 11, 10, 120, 40, 40, 20},
                      ItemCase{"spicy jerky heals zared ninety", 12, 10, 120, 100, 10, 15},
                      ItemCase{"honey milk heals zared thirty", 13, 10, 120, 40, 10, 15},
                      ItemCase{"old elixir heals five hundred", 14, 10, 900, 510, 10, 15},
                      ItemCase{"hearth bread heals sixty in battle", 15, 10, 120, 70, 10, 15}),
    test_names::byName);

// The second argument is a party slot, and the amount follows the character standing in it: once
// character 3 is in slot 2, the jerky gives 60 there against Dava's 10.
TEST_F(Heals, JerkyAndMilkHealDavaByHisOwnAmounts) {
  setHero(1, 1, 200);
  EXPECT_EQ(battleItemHeal(12, kDava), 10);
  EXPECT_EQ(battleItemHeal(13, kDava), 80);
  global().char_[2] = 3;  // Ziriru in slot 2
  EXPECT_EQ(battleItemHeal(12, 2), 60);
  EXPECT_EQ(battleItemHeal(13, 2), 30);
}

TEST_F(Heals, TheHealingSpellsGoByMagic) {
  setHero(1, 1, 200);
  setHero(2, 1, 200);
  // Magic is read from the caster's slot, here Zared's. With 7, Mend gives 35 (1 to 36) and Group
  // Mend 28 to each hero (36 to 64, 1 to 29), all far below the maximum of 200.
  battle().battlemag[1] = 7;
  battle().chartarget[1] = kDava;
  scr_spell(2, kZared);
  EXPECT_EQ(global().hp[1], 36) << "Mend heals five times the magic";
  EXPECT_EQ(battle().spelldelay, 15);
  scr_spell(6, kZared);
  EXPECT_EQ(global().hp[1], 64) << "Group Mend heals four times the magic";
  EXPECT_EQ(global().hp[2], 29);
  EXPECT_EQ(battle().spelldelay, 15);
}

TEST_F(Heals, TheNumberShowsTheAmountAskedTheFullWordAndStacksUp) {
  setHero(2, 100, 120);
  obj_heroparent* zared = heroInSlot(kZared);
  ASSERT_NE(zared, nullptr);
  // The first heal fills Zared from 100 to 120, so the second gains nothing, yet it still makes a
  // number of its own and raises `tu` again.
  scr_healitemspell(kZared, 40);
  scr_healitemspell(kZared, 5);
  std::vector<obj_dmgwriter*> numbers;
  b.game().world().with<obj_dmgwriter>([&](obj_dmgwriter& n) { numbers.push_back(&n); });
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[0]->damage, 40) << "the amount asked, not the 20 gained";
  EXPECT_EQ(numbers[0]->type, numbertype::kHeal);
  EXPECT_EQ(numbers[0]->delay, 8);
  EXPECT_EQ(numbers[0]->specialmessage, numberword::kFull);
  EXPECT_EQ(numbers[0]->y - numbers[1]->y, 20) << "the second number stands higher";
  EXPECT_EQ(zared->tu, 2);
  EXPECT_TRUE(b.game().world().exists<obj_healanim>());
}

TEST_F(Heals, APartyHealSkipsTheEmptySlot) {
  setHero(1, 10, 90);
  setHero(2, 10, 120);
  scr_healallitemspell(30);
  EXPECT_EQ(global().hp[1], 40);
  EXPECT_EQ(global().hp[2], 40);
  // An empty slot holds no character number, so a heal that did not skip it would show up in
  // hp[0].
  EXPECT_EQ(global().hp[0], 0) << "nobody in slot 2";
  EXPECT_EQ(battle().spelldelay, 20);
}

TEST_F(Heals, HealingItemsReportTheItemUseAndTheOthersDoNot) {
  std::ostringstream out;
  b.game().trace().open(out);
  battle().chartarget[0] = kZared;
  // Items 3 and 4 are the two that heal nobody, so they leave neither a trophy report nor a heal
  // in the trace.
  for (double item : {1, 3, 4, 9}) scr_spell(command::kItemBase + item, kDava);
  b.game().trace().close();
  const auto reports = trace_test::traced(out.str(), "trophy");
  ASSERT_EQ(reports.size(), 2u) << "items 1 and 9 only";
  // The argument is the same for both items, so it is not the number of the item used.
  for (const auto& r : reports) EXPECT_EQ(r["argument"], 9);
  EXPECT_EQ(trace_test::traced(out.str(), "battle_heal").size(), 2u);
}

}  // namespace
}  // namespace korvanith::battle_test

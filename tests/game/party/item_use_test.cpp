// Using things from the dark-world menu, and the heal rule the battle
// shares: heal amounts, who remarks, texts that close the menu, and the
// numbers and remarks shown at the hero boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/box/obj_dialoguer.hpp"
#include "frame/state/flags.hpp"
#include "party/party_services.hpp"
#include "tests/game/party/party_fixture.hpp"

namespace korvanith {
namespace {

using party_test::PartyGame;
using party_test::text;

// The remarks showing, in creation order.
std::vector<std::string> remarks(PartyGame& g) {
  std::vector<std::string> out;
  g.game().world().with<obj_menuwriter>([&out](obj_menuwriter& w) { out.push_back(w.msg); });
  return out;
}

// A party of all three, with everyone 100 below the maximum, in the open menu.
void woundedParty(PartyGame& g) {
  scr_getchar(2);
  scr_getchar(3);
  GameState& s = global();
  s.interact = 5;
  // Each hero misses exactly 60 HP, which makes the cap visible: a heal of 80 can raise HP by 60
  // only.
  for (std::size_t h = 1; h <= 3; ++h) s.hp[h] = s.maxhp[h] - 60;
  (void)g;
}

// One item fed to one hero, with the HP gained and the text keys of the remarks in the order they
// must appear.
struct FeedCase {
  const char* name;
  double item, slot;  // the slot fed: 0 Dava, 1 Zared, 2 Ziriru
  double healed;
  std::vector<std::string> remarkKeys;
};
// Lets GoogleTest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const FeedCase& c) { return out << c.name; }
class FieldItem : public ::testing::TestWithParam<FeedCase> {};

TEST_P(FieldItem, HealsItsAmountAndTheRightHeroesRemark) {
  PartyGame g;
  woundedParty(g);
  const FeedCase& c = GetParam();
  GameState& s = global();
  // The menu selects by party slot while hp is indexed by hero number, so the slot goes through
  // char_ first.
  const auto hero = static_cast<std::size_t>(s.char_[static_cast<std::size_t>(c.slot)]);
  const double before = s.hp[hero];
  s.charselect = c.slot;
  PartyCaller self;
  scr_itemuse(c.item, self);
  EXPECT_EQ(self.usable, 1);
  EXPECT_EQ(s.hp[hero] - before, c.healed);
  std::vector<std::string> expected;
  for (const std::string& k : c.remarkKeys) expected.push_back(text(k));
  // Compares the order as well as the texts: with candy, Zared's remark comes before Ziriru's even
  // when Ziriru is the one fed.
  EXPECT_EQ(remarks(g), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Items, FieldItem,
    ::testing::Values(
        FeedCase{"JerkyOnDava", 12, 0, 20, {}},
        FeedCase{"JerkyOnZared", 12, 1, 60, {"item_remark_zared_self_12"}},  // 80, capped at the 60 missing
        FeedCase{"JerkyOnZiriru", 12, 2, 50, {"item_remark_ziriru_self_12"}},
        FeedCase{"CandyOnZiriru", 1, 2, 40, {"item_remark_zared_other_1", "item_remark_ziriru_self_1"}},
        FeedCase{"CandyOnZared", 1, 1, 40, {"item_remark_zared_self_1"}},
        FeedCase{"DustOnZared", 2, 1, 55, {"item_remark_zared_self_2", "item_remark_ziriru_other_2"}},
        FeedCase{"CakeOnZared", 5, 1, 20, {}}),
    [](const ::testing::TestParamInfo<FeedCase>& p) { return std::string(p.param.name); });

TEST(FieldItems, OnlyZiriruRemarksOnCandyWithoutZared) {
  PartyGame g;
  scr_getchar(3);
  global().interact = 5;
  // Zared never joined, so Ziriru stands in slot 1, right behind Dava, and not in slot 2 as in the
  // full party.
  global().charselect = 1;
  PartyCaller self;
  scr_itemuse(1, self);
  EXPECT_EQ(remarks(g), (std::vector<std::string>{text("item_remark_ziriru_self_1")}));
}

TEST(FieldItems, RevivingDustHealsHalfTheMaximumRoundedUp) {
  // 90 halves evenly to 45; 71 gives 35.5, which must become 36. Starting from 0 HP makes the HP
  // afterwards equal to the amount healed.
  for (const double maxhp : {90.0, 71.0}) {
    SCOPED_TRACE(maxhp);
    PartyGame g;
    global().maxhp[1] = maxhp;
    global().hp[1] = 0;
    global().charselect = 0;
    PartyCaller self;
    scr_itemuse(2, self);
    EXPECT_EQ(global().hp[1], std::ceil(maxhp / 2));
  }
}

TEST(FieldItems, APartyHealShowsANumberOnEveryBox) {
  PartyGame g;
  scr_getchar(3);
  global().interact = 5;
  // The list is indexed by hero number from 1, so all three heroes stand at 10, including hero 2,
  // who is absent. Item 11 gives 30, so the two present reach 40.
  global().hp = {0, 10, 10, 10};
  // Slots run from 0 to 2; 3 stands for the whole party here.
  global().charselect = 3;
  PartyCaller self;
  scr_itemuse(11, self);
  EXPECT_EQ(self.usable, 1);
  EXPECT_EQ(global().hp[1], 40);
  EXPECT_EQ(global().hp[3], 40);
  EXPECT_EQ(global().hp[2], 10);  // not in the party
  std::vector<double> xs;
  g.game().world().with<obj_healwriter>([&xs](obj_healwriter& w) {
    xs.push_back(w.x);
    EXPECT_EQ(w.healamt, 30);
  });
  // One number for each box in use, placed 70 to the right of the boxes at 106 and 326. The boxes
  // go by slot, so hero 3 has the second.
  EXPECT_EQ(xs, (std::vector<double>{106 + 70, 326 + 70}));
  EXPECT_EQ(remarks(g), (std::vector<std::string>{text("item_remark_ziriru_self_11")}));
}

TEST(FieldItems, TheGuideClosesTheMenuAndStays) {
  PartyGame g;
  global().interact = 5;
  global().menuno = 1;
  // Set beforehand so that the check for 0 shows the item's text really cleared it.
  g.menu()->charcon = 1;
  global().charselect = 3;
  PartyCaller self;
  scr_itemuse(4, self);
  // Items that heal leave usable at 1; the guide leaves 0, which marks it as not used up.
  EXPECT_EQ(self.usable, 0);
  EXPECT_EQ(global().interact, 6);
  EXPECT_EQ(global().menuno, -1);
  EXPECT_EQ(g.menu()->charcon, 0);
  EXPECT_EQ(global().typer, 6);
  EXPECT_EQ(global().msg[0], text("item_use_4_0"));
  EXPECT_EQ(g.count<obj_dialoguer>(), 1);
}

TEST(FieldItems, ThePebbleAndTheEmptyKeyCellDoNothing) {
  PartyGame g;
  global().interact = 5;
  PartyCaller self;
  // Starts at 1, so the 0 below can only have been written by the call.
  self.usable = 1;
  scr_itemuse(3, self);
  EXPECT_EQ(self.usable, 0);
  scr_itemuse(300, self);
  scr_itemuse(303, self);
  scr_itemuse(99, self);
  EXPECT_EQ(global().interact, 5);
  EXPECT_EQ(g.count<obj_dialoguer>(), 0);
}

// Key items are used by their number plus 300, so 313 is key item 13. One game serves all four
// rounds because flag 280 carries the stage between them: it goes 0, 1, 2 and then stays at 2, so
// the third and fourth uses show the same text.
TEST(KeyItems, TheEggsTextShortensWithEachUseAndStaysShort) {
  PartyGame g;
  const std::vector<std::vector<std::string>> firstPages = {
      {"keyitem_use_13_0_0", "keyitem_use_13_0_3"}, {"keyitem_use_13_1_0", "keyitem_use_13_1_1"},
      {"keyitem_use_13_2_0", "keyitem_use_13_2_0"}, {"keyitem_use_13_2_0", "keyitem_use_13_2_0"}};
  const std::vector<double> flagAfter = {1, 2, 2, 2};
  for (std::size_t use = 0; use < firstPages.size(); ++use) {
    SCOPED_TRACE(use);
    global().interact = 5;
    PartyCaller self;
    scr_itemuse(313, self);
    EXPECT_EQ(global().interact, 6);
    EXPECT_EQ(global().msg[0], text(firstPages[use][0]));
    // The second key of a pair is a later page: page 3 on the first use, page 1 on the second.
    // From the third use on, only the opening page is checked.
    if (use == 0) {
      EXPECT_EQ(global().msg[3], text(firstPages[use][1]));
    } else if (use == 1) {
      EXPECT_EQ(global().msg[1], text(firstPages[use][1]));
    }
    EXPECT_EQ(global().flag[280], flagAfter[use]);
  }
}

TEST(KeyItems, ThePhoneHoldsThePlayerAndTheShellHums) {
  PartyGame g;
  global().interact = 5;
  PartyCaller self;
  scr_itemuse(301, self);
  EXPECT_EQ(global().interact, 1);
  EXPECT_EQ(global().menuno, -1);
  EXPECT_EQ(global().msg[0], text("keyitem_use_1_0"));
  EXPECT_EQ(g.count<obj_dialoguer>(), 1);
  // The phone has already changed the state to 1, so the open menu is put back before the shell is
  // used.
  global().interact = 5;
  scr_itemuse(302, self);
  EXPECT_EQ(global().interact, 6);
  EXPECT_EQ(global().msg[0], text("keyitem_use_2_0"));
}

TEST(Heal, TheSharedRule) {
  struct Case {
    const char* name;
    double hp, maxhp, amount, after, gained;
    bool revived;
  };
  // 80 + 40 stops at 90, a gain of 10, but 120 over a maximum of 90 is not cut down. A hero at or
  // below 0 who ends above it is raised to a sixth of the maximum, rounded up: -30 + 40 = 10
  // becomes 15, and 0 + 5 with a maximum of 71 becomes 12. The gain counts that lift too, hence
  // 45.
  for (const Case c : {Case{"BelowMaximum", 80, 90, 40, 90, 10, false},
                       Case{"AboveMaximum", 120, 90, 40, 120, 0, false},
                       Case{"StillDown", -55, 90, 40, -15, 40, false},
                       Case{"RaisedToASixth", -30, 90, 40, 15, 45, true},
                       Case{"FromZero", 0, 71, 5, 12, 12, true}}) {
    SCOPED_TRACE(c.name);
    PartyGame g;
    global().hp[1] = c.hp;
    global().maxhp[1] = c.maxhp;
    // Marked as down in every case, even at 80 HP, to show that the marks are cleared only when
    // the heal carries HP from 0 or below to above 0.
    global().chardead[0] = 1;
    global().charmove[0] = 0;
    EXPECT_EQ(scr_heal(0, c.amount), c.gained);
    EXPECT_EQ(global().hp[1], c.after);
    EXPECT_EQ(global().chardead[0], c.revived ? 0 : 1);
    EXPECT_EQ(global().charmove[0], c.revived ? 1 : 0);
  }
}

TEST(Heal, TheFieldSpellHealsAHundredAndShowsIt) {
  PartyGame g;
  scr_getchar(3);
  global().charselect = 1;
  scr_spell_overworld(2);
  // HP stops at the maximum, yet the number shown is the spell's full 100.
  EXPECT_EQ(global().hp[3], global().maxhp[3]);
  int numbers = 0;
  g.game().world().with<obj_healwriter>([&numbers](obj_healwriter& w) {
    ++numbers;
    EXPECT_EQ(w.healamt, 100);
  });
  EXPECT_EQ(numbers, 1);
  // Spell 3 has no effect in the field, so the count stays at the one number from before.
  scr_spell_overworld(3);
  EXPECT_EQ(g.count<obj_healwriter>(), 1);
}

TEST(Heal, NumbersFadeAndRemarksGoWhenTheMenuCloses) {
  PartyGame g;
  scr_getchar(2);
  global().interact = 5;
  g.menu()->threebuffer = 1000;  // the stand-in menu stays open
  scr_healitem(1, 40);
  // Within one frame a second remark for the same slot replaces the first, while a remark for
  // another slot stands beside it.
  scr_itemcomment(1, "first");
  scr_itemcomment(1, "second");
  scr_itemcomment(0, "third");
  g.step();
  EXPECT_EQ(remarks(g), (std::vector<std::string>{"second", "third"}));
  // A frame has passed since the others, so this one clears the remarks of both slots, not just
  // its own.
  scr_itemcomment(0, "newer");
  g.step();
  EXPECT_EQ(remarks(g), (std::vector<std::string>{"newer"}));
  g.step(13);  // 15 frames so far: the number lives for 16
  EXPECT_EQ(g.count<obj_healwriter>(), 1);
  g.step();
  EXPECT_EQ(g.count<obj_healwriter>(), 0);
  // Remarks live only while the menu state 5 lasts, so one frame in another state removes them.
  global().interact = 0;
  g.step();
  EXPECT_TRUE(remarks(g).empty());
  global().interact = 5;
  // With this flag set no remark is created at all, which is why the check needs no frame in
  // between.
  global().flag[flags::kNoItemComments] = 1;
  scr_itemcomment(0, "hidden");
  EXPECT_TRUE(remarks(g).empty());
}

}  // namespace
}  // namespace korvanith

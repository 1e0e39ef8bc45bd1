// Joining and leaving the party, the menu's party count, the world switch
// both ways, the new game's derived tables and what the dump shows.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "party/party_services.hpp"
#include "tests/game/party/party_fixture.hpp"

namespace korvanith {
namespace {

using party_test::PartyGame;
using party_test::text;
using Party = Reals<kPartySlots>;

// A join takes the first slot that holds 0 and never asks whether the hero is already there: with
// {1, 2, 0}, joining 2 fills the last slot and gives {1, 2, 2}. With no 0 left, a join changes
// nothing.
TEST(PartyMembers, JoiningFillsTheFirstEmptySlotEvenWithADuplicate) {
  PartyGame g;
  GameState& s = global();
  s.char_ = {1, 2, 0};
  scr_getchar(2);
  EXPECT_EQ(s.char_, (Party{1, 2, 2}));  // intended: scenes rebuild the party with scr_losechar first
  scr_getchar(3);
  EXPECT_EQ(s.char_, (Party{1, 2, 2}));  // full
  // Filled slots are counted, not different heroes, so {1, 2, 2} gives 3.
  EXPECT_EQ(g.menu()->chartotal, 3);
  s.char_ = {2, 1, 3};
  scr_losechar();
  EXPECT_EQ(s.char_, (Party{2, 0, 0}));  // the leader stays, whoever it is
  s.char_ = {1, 2, 3};
  scr_losechar();
  // Slots follow the order of the calls: from {1, 0, 0}, 3 and then 2 give {1, 3, 2}.
  scr_getchar(3);
  scr_getchar(2);
  EXPECT_EQ(s.char_, (Party{1, 3, 2}));
}

// havechar and charpos are indexed by the hero's id less one, while the value in charpos is a
// slot. With the party {1, 3, 0}, hero 3 is havechar[2], and charpos[2] is 1.
TEST(PartyMembers, TheMenusCountFollowsThePartyAndKeepsAGoneHerosOldSlot) {
  PartyGame g;
  GameState& s = global();
  // Values other than 0, so that the reset done by the join can be seen.
  s.faceaction = {7, 7, 7};
  scr_getchar(3);
  obj_darkcontroller& m = *g.menu();
  EXPECT_EQ(m.chartotal, 2);
  EXPECT_EQ(m.havechar, (std::array<double, 3>{1, 0, 1}));
  EXPECT_EQ(m.charpos[0], 0);
  EXPECT_EQ(m.charpos[2], 1);
  EXPECT_EQ(s.faceaction, (Party{0, 0, 0}));
  // The menu is left as if open deep in a page; losing the party must clear all of it, since a
  // remembered selection could point at a hero who has gone.
  s.submenu = 12;
  s.charselect = 1;
  s.submenucoord.fill(4);
  scr_losechar();
  EXPECT_EQ(m.chartotal, 1);
  // havechar has to be read before charpos: hero 3 is gone here, yet charpos[2] still names slot
  // 1.
  EXPECT_EQ(m.havechar, (std::array<double, 3>{1, 0, 0}));
  EXPECT_EQ(m.charpos[2], 1);  // left as it was
  EXPECT_EQ(s.submenu, 0);
  EXPECT_EQ(s.charselect, -1);
  for (double c : s.submenucoord) EXPECT_EQ(c, 0);
  // Unlike the havechar array, this takes the hero's id itself.
  EXPECT_EQ(scr_havechar(1), 1);
  EXPECT_EQ(scr_havechar(3), 0);
}

// The faces are reset only where a controller exists, so the 7s survive both calls here, while
// charselect goes to -1 with or without one.
TEST(PartyMembers, WithoutAMenuControllerOnlyTheSlotsAndTheMenuStateChange) {
  PartyGame g("room_davaroom", false);
  GameState& s = global();
  s.faceaction = {7, 7, 7};
  scr_getchar(2);
  EXPECT_EQ(s.char_, (Party{1, 2, 0}));
  scr_losechar();
  EXPECT_EQ(s.char_, (Party{1, 0, 0}));
  EXPECT_EQ(s.faceaction, (Party{7, 7, 7}));
  EXPECT_EQ(s.charselect, -1);
}

// hp and maxhp are hero 1's values before the switch, lhp the light value expected after it.
struct LightHpCase {
  const char* name;
  double hp, maxhp, lhp;
};
// Lets a failing case be reported by its name.
std::ostream& operator<<(std::ostream& out, const LightHpCase& c) { return out << c.name; }
class LightHp : public ::testing::TestWithParam<LightHpCase> {};

// All or nothing: ceil(hp / maxhp) x lmaxhp, kept within 1 .. lmaxhp.
TEST_P(LightHp, IsFullWhileDavaStandsElseOne) {
  PartyGame g;
  GameState& s = global();
  s.hp[1] = GetParam().hp;
  s.maxhp[1] = GetParam().maxhp;
  s.lmaxhp = 20;
  // 7 is neither 1 nor 20, the two possible results, so a switch that leaves lhp untouched fails
  // every case.
  s.lhp = 7;
  scr_become_light();
  EXPECT_EQ(s.lhp, GetParam().lhp);
}

// With lmaxhp 20: 1 of 90 rounds up to 1 and gives 20; 200 of 90 rounds up to 3, which makes 60
// and is cut to 20; -45 of 90 rounds up to 0 and is raised to 1. A maximum of 0 gives 1 as well.
INSTANTIATE_TEST_SUITE_P(
    WorldSwitch, LightHp,
    ::testing::Values(LightHpCase{"OneOfNinety", 1, 90, 20}, LightHpCase{"Full", 90, 90, 20},
                      LightHpCase{"AboveMaximum", 200, 90, 20}, LightHpCase{"Zero", 0, 90, 1},
                      LightHpCase{"Down", -45, 90, 1}, LightHpCase{"NoMaximum", 5, 0, 1}),
    [](const ::testing::TestParamInfo<LightHpCase>& p) { return std::string(p.param.name); });

TEST(WorldSwitch, BecomingDarkChangesOnlyTheWorld) {
  PartyGame g;
  // A copy, not a reference, because the switch writes to the same global state.
  const GameState before = global();
  scr_become_dark();
  EXPECT_EQ(global().darkzone, 1);
  EXPECT_EQ(global().item, before.item);
  EXPECT_EQ(global().hp, before.hp);
  EXPECT_EQ(global().litem, before.litem);
  EXPECT_EQ(global().lweapon, before.lweapon);
}

// Starting with the new game's key item, 2 and 13 are added; the switch then fills the light list
// with 5, 8 and 11 in that order. Item 11 depends on key item 13: once 13 is removed, the next
// switch takes 11 out again.
TEST(WorldSwitch, BecomingLightGivesTheLightTwinsOnceAndTakesTheEggAway) {
  PartyGame g;
  GameState& s = global();
  s.darkzone = 1;
  PartyCaller self;
  scr_keyitemget(2, self);
  scr_keyitemget(13, self);
  scr_become_light();
  EXPECT_EQ(s.darkzone, 0);
  EXPECT_EQ(s.litem[0], 5);
  EXPECT_EQ(s.litem[1], 8);
  EXPECT_EQ(s.litem[2], 11);
  EXPECT_EQ(s.litemname[1], text("litem_name_8"));
  scr_become_light();  // twice in a row: nothing more
  EXPECT_EQ(scr_litemcheck(5, self), 1);
  // A count of 1, with the fourth cell still 0, shows that the second switch added no further
  // copy.
  EXPECT_EQ(self.itemcount, 1);
  EXPECT_EQ(s.litem[3], 0);
  scr_keyitemremove(13, self);
  scr_become_light();
  EXPECT_EQ(scr_litemcheck(11, self), 0);
  EXPECT_EQ(s.litem[2], 0);
}

TEST(WorldSwitch, AFullLightListSimplyGetsNoPouch) {
  PartyGame g;
  GameState& s = global();
  // No 5 is in the list, so the switch has one to give but finds the first eight cells taken. The
  // ninth is no room for an item: it goes in as 0 and comes out as 999, and the other eight must
  // not move.
  s.litem = {1, 2, 3, 4, 6, 7, 8, 3, 0};
  scr_become_light();
  EXPECT_EQ(s.litem, (Reals<kLightCells>{1, 2, 3, 4, 6, 7, 8, 3, 999}));
}

TEST(WorldSwitch, TheLightWeaponFollowsDavasDarkWeapon) {
  struct Case {
    double dark, light;
  };
  for (const Case c : {Case{1, 2}, Case{5, 6}, Case{8, 7}, Case{4, 6}}) {
    SCOPED_TRACE(c.dark);
    PartyGame g;
    // Weapon 6 and strength 3 are the starting point: dark weapon 1 must turn the 6 into 2 and
    // dark weapon 8 must turn it into 7, while 5 and 4 end on 6. The strength has to drop from 3
    // to 1 in all four cases.
    global().lweapon = 6;
    global().lwstrength = 3;
    global().charweapon[1] = c.dark;
    scr_become_light();
    EXPECT_EQ(global().lweapon, c.light);
    EXPECT_EQ(global().lwstrength, 1);
  }
}

TEST(NewGame, TheDerivedTablesComeFromTheRealTables) {
  PartyGame g;
  const PartyState& p = partyState();
  const GameState& s = global();
  EXPECT_EQ(s.keyitem[0], 1);
  EXPECT_EQ(s.phone[0], 201);
  EXPECT_EQ(s.phonename[0], text("gamestart_phonename_201"));
  // A new game carries no items, and an empty cell still has readable texts: a blank name, dashes
  // and the value 0.
  for (std::size_t i = 0; i < kListCells; ++i) {
    EXPECT_EQ(p.itemnameb[i], " ");
    EXPECT_EQ(p.itemdescb[i], "---");
    EXPECT_EQ(p.itemvalue[i], 0);
  }
  // Spell tables are indexed by hero, then by place in that hero's list. An unused place holds the
  // record of spell 0, with a blank name and cost -1, so a cost below 0 means no spell.
  EXPECT_EQ(p.spellname[1][0], text("spell_name_7"));
  EXPECT_EQ(p.spellcost[2][0], 125);  // Rough Blast
  EXPECT_EQ(p.spellcost[3][0], 40);   // pacify
  EXPECT_EQ(p.spellcost[3][1], 80);   // heal one ally
  EXPECT_EQ(p.spellusable[3][1], 1);
  EXPECT_EQ(p.spelltarget[3][0], 2);
  EXPECT_EQ(p.spelldescb[0][0], text("spell_descb_0"));
  EXPECT_EQ(p.spellname[0][0], " ");
  EXPECT_EQ(p.spellcost[1][1], -1);
  EXPECT_EQ(s.charname[2], "Zared");
  EXPECT_EQ(s.charname[3], "Ziriru");
}

TEST(NewGame, RoughBlastCostsLessWithWeaponSeven) {
  PartyGame g;
  // scr_spellinfo looks at the weapon when it is called, so its answer follows the change at once.
  // The spellcost table is a stored result, which scr_spellinfo_all has to rebuild before it is
  // read.
  EXPECT_EQ(scr_spellinfo(4).cost, 125);
  global().charweapon[2] = 7;
  EXPECT_EQ(scr_spellinfo(4).cost, 100);
  scr_spellinfo_all();
  EXPECT_EQ(partyState().spellcost[2][0], 100);
}

// Bonuses are indexed by hero, then by piece: 0 the weapon, 1 and 2 the two armours. Hero 1 with
// weapon 8 and armour 5 gets attack 4 from piece 0, and attack 1 with defence 2 from piece 1.
TEST(Equipment, TheBonusesFollowWhatEachHeroWears) {
  PartyGame g;
  GameState& s = global();
  s.charweapon = {0, 8, 7, 10};
  s.chararmor1 = {0, 5, 0, 3};
  s.chararmor2 = {0, 0, 7, 0};
  PartyCaller self;
  scr_weaponinfo_mine(self);
  scr_armorinfo_mine(self);
  EXPECT_EQ(s.itemat[1][0], 4);
  EXPECT_EQ(s.itemat[2][0], 5);
  EXPECT_EQ(s.itemmag[2][0], 4);
  EXPECT_EQ(s.itemmag[3][0], 2);
  EXPECT_EQ(s.itembolts[1][0], 1);
  EXPECT_EQ(s.itemat[1][1], 1);
  EXPECT_EQ(s.itemdf[1][1], 2);
  EXPECT_EQ(s.itemgrazesize[3][1], 20);
  EXPECT_EQ(s.itemdf[2][2], 2);
  EXPECT_EQ(s.itemmag[2][2], 2);
  for (std::size_t piece = 0; piece < 4; ++piece) {
    EXPECT_EQ(s.itemat[0][piece], 0);
    EXPECT_EQ(s.itemdf[0][piece], 0);
  }
  // The names and abilities go into the caller's record, indexed by hero; an empty armour place
  // gives a blank name.
  EXPECT_EQ(self.charweapon.name[1], text("weapon_name_8"));
  EXPECT_EQ(self.charweapon.ability[1], text("weapon_ability_8"));
  EXPECT_EQ(self.chararmor1.name[3], text("armor_name_3"));
  EXPECT_EQ(self.chararmor2.name[1], " ");
}

TEST(Equipment, WeaponOnesRemarkForZaredChangesWithTheStory) {
  PartyGame g;
  // The remark changes exactly at plot 30, so both sides of the edge are tried.
  global().plot = 29;
  EXPECT_EQ(scr_weaponinfo(1).message2, text("weapon_remark_zared_early_1"));
  global().plot = 30;
  EXPECT_EQ(scr_weaponinfo(1).message2, text("weapon_remark_zared_1"));
  const GearRecord none = scr_armorinfo(0);
  EXPECT_EQ(none.message2, text("armor_remark_zared_0"));
  // The two empty records differ: the three values add up to 2 for armour 0 but to 0 for weapon 0.
  EXPECT_EQ(none.char1 + none.char2 + none.char3, 2);
  EXPECT_EQ(scr_armorinfo(4).message3, text("armor_remark_ziriru_4"));  // no ambush scene here
  EXPECT_EQ(scr_weaponinfo(0).char1 + scr_weaponinfo(0).char2 + scr_weaponinfo(0).char3, 0);
  // Items end at 15, so 16 yields the blank record. It is asked for twice but logged once.
  EXPECT_EQ(scr_iteminfo(16).itemnameb, " ");
  EXPECT_EQ(scr_iteminfo(16).itemtarget, 0);
  EXPECT_EQ(g.logLines("no item 16"), 1);
}

TEST(Dump, ShowsThePartyAndWhatItCarries) {
  PartyGame g;
  PartyCaller self;
  scr_getchar(2);
  scr_itemget(1, self);
  scr_armorget(5, self);
  const auto dump = nlohmann::json::parse(g.game().dumpJson());
  const auto& party = dump["globals"]["party"];
  ASSERT_TRUE(party.is_object()) << dump["globals"].dump().substr(0, 200);
  // The party is {1, 2, 0}, and the empty slot is left out of the dump.
  ASSERT_EQ(party["members"].size(), 2u);
  EXPECT_EQ(party["members"][0]["name"], "Dava");
  EXPECT_EQ(party["members"][0]["weapon"], text("weapon_name_1"));
  EXPECT_EQ(party["members"][1]["name"], "Zared");
  EXPECT_EQ(party["items"][0]["name"], text("item_name_1"));
  EXPECT_EQ(party["keyitems"][0]["name"], text("keyitem_name_1"));
  EXPECT_EQ(party["armors"][0]["name"], text("armor_name_5"));
  EXPECT_EQ(party["phone"][0]["id"], 201);
  EXPECT_EQ(dump["globals"]["itemnameb"][0], text("item_name_1"));
  EXPECT_TRUE(dump["globals"].contains("menuno"));
  EXPECT_TRUE(dump["globals"].contains("battledf"));
}

}  // namespace
}  // namespace korvanith

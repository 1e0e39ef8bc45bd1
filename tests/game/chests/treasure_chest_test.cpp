// The treasure chest as the player opens it: the thing goes into its list,
// the found and stored pages show, the flag and the trophy count it; a full
// list leaves the thing inside and shuts the chest again; an emptied chest
// stays open and empty (also the other chest of a shared flag), with the
// party's remarks where the room has them; gold needs no free cell.
#include <gtest/gtest.h>

#include <string>

#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "overworld/chests/obj_treasure_room.hpp"
#include "party/tables/records.hpp"
#include "tests/case_names.hpp"
#include "tests/game/encounters/field_fixture.hpp"

namespace korvanith {
namespace {

using namespace field_test;

// The dark player at (100, 100) faces right onto the chest at (140, 140).
std::string chestRoom(const std::string& extra = "") {
  return "inst obj_treasure_room 140 140\n" + extra + "inst obj_mainchara 100 100\n";
}

void open(FieldGame& g) {
  global().facing = 1;
  g.step(6);  // the confirm lockout of a new room, or after a talk, runs out
  g.press(kConfirm);
}

void fill(Reals<kInventoryCells>& list) {
  for (std::size_t cell = 0; cell + 1 < list.size(); ++cell) list[cell] = 1;
}

TEST(TreasureChest, OpenedWithRoomTheThingGoesIntoItsList) {
  FieldGame g;
  g.startMade("room_forest_area2A", chestRoom());  // weapon 9, flag 108
  // The trophy manager of a run, as the start-up makes it, counting as on PlayStation.
  g.game().world().create<obj_event_manager>(0, 0)->enable_trophies();
  auto* chest = g.first<obj_treasure_room>();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->image_index, 0) << "shut";
  EXPECT_EQ(chest->image_xscale, 2);
  open(g);
  const GameState& s = global();
  EXPECT_EQ(s.weapon[0], 9);
  EXPECT_EQ(s.flag[108], 1);
  EXPECT_EQ(s.flag[flags::kChestsOpened], 1) << "counted for the chest trophy";
  EXPECT_EQ(chest->image_index, 1);
  EXPECT_EQ(chest->talked, 1);
  EXPECT_EQ(s.interact, 1);
  const std::string name = scr_weaponinfo(9).name;
  EXPECT_EQ(s.msg[0], scr_zq_get_subst_string(scr_zq_get_lang_string("obj_treasure_room_found"), {name}));
  EXPECT_EQ(s.msg[1], scr_zq_get_subst_string(scr_zq_get_lang_string("obj_treasure_room_stored"),
                                              {name, scr_zq_get_lang_string("obj_treasure_room_kind_weapon")}));
  EXPECT_EQ(g.traced("sound", "snd_chestopen").size(), 1u);
  ASSERT_TRUE(g.confirmThroughTalk());
  g.step(2);
  EXPECT_EQ(s.interact, 0) << "the talk is over";
  EXPECT_EQ(chest->image_index, 1) << "an emptied chest stays open";
  open(g);
  EXPECT_EQ(s.msg[0], scr_zq_get_lang_string("obj_treasure_room_empty"));
  EXPECT_EQ(s.weapon[1], 0) << "nothing more came out";
}

TEST(TreasureChest, WithoutRoomItShutsAgainAndKeepsTheThing) {
  FieldGame g;
  g.startMade("room_forest_area2A", chestRoom());
  fill(global().weapon);
  auto* chest = g.first<obj_treasure_room>();
  open(g);
  const GameState& s = global();
  EXPECT_EQ(s.flag[108], 0);
  EXPECT_EQ(chest->noroom, 1);
  EXPECT_EQ(chest->close, 1);
  EXPECT_EQ(chest->image_index, 1) << "open while the page shows";
  EXPECT_EQ(s.msg[1], scr_zq_get_subst_string(scr_zq_get_lang_string("obj_treasure_room_noroom"),
                                              {scr_zq_get_lang_string("obj_treasure_room_kind_weapon")}));
  ASSERT_TRUE(g.confirmThroughTalk());
  g.step(2);
  EXPECT_EQ(chest->image_index, 0) << "shut again once the talk is over";
  EXPECT_EQ(chest->close, 0);
  global().weapon[3] = 0;  // a free cell
  open(g);
  EXPECT_EQ(s.weapon[3], 9);
  EXPECT_EQ(s.flag[108], 1);
  EXPECT_EQ(chest->talked, 2);
}

TEST(TreasureChest, GoldNeedsNoFreeCellAndShowsOnePage) {
  FieldGame g;
  g.startMade("room_forest_area4", chestRoom(), 1280, 1440);  // the upper chest: 40 gold, flag 110
  fill(global().item);
  global().gold = 5;
  open(g);
  const GameState& s = global();
  EXPECT_EQ(s.gold, 45);
  EXPECT_EQ(s.flag[110], 1);
  const std::string amount = "40" + scr_zq_get_lang_string("obj_treasure_room_gold_unit");
  EXPECT_EQ(s.msg[0], scr_zq_get_subst_string(scr_zq_get_lang_string("obj_treasure_room_found"), {amount}) + "%");
  EXPECT_EQ(s.msg[0].substr(s.msg[0].size() - 2), "/%") << "the box closes after the found page";
}

TEST(TreasureChest, EmptyingOneChestOfASharedFlagEmptiesTheOther) {
  FieldGame g;
  // The right-hand chest of the dancers' clearing (x at least half the width).
  g.startMade("room_forest_dancers1", "inst obj_treasure_room 940 140\ninst obj_mainchara 900 100\n", 1600, 1440);
  open(g);
  EXPECT_EQ(global().flag[116], 1);
  EXPECT_EQ(global().keyitem[0], 6);
  ASSERT_TRUE(g.confirmThroughTalk());
  g.enterMade("room_forest_secret1", chestRoom());
  EXPECT_EQ(g.first<obj_treasure_room>()->image_index, 1) << "it stands open";
  open(g);
  EXPECT_EQ(global().msg[0], scr_zq_get_lang_string("obj_treasure_room_empty"));
  EXPECT_EQ(global().keyitem[1], 0);
}

struct EmptyChestCase {
  const char* name;
  const char* room;
  double itemflag;
  Reals<kPartySlots> party;
  std::vector<const char*> pages;  // by page, "" for a face prefix
};
void PrintTo(const EmptyChestCase& c, std::ostream* os) { *os << c.name; }

class EmptyChest : public ::testing::TestWithParam<EmptyChestCase> {};

TEST_P(EmptyChest, SaysWhatItsRoomAndTheParty) {
  const EmptyChestCase& c = GetParam();
  FieldGame g;
  g.startMade(c.room, chestRoom());
  global().flag[static_cast<std::size_t>(c.itemflag)] = 1;
  global().char_ = c.party;
  open(g);
  for (std::size_t page = 0; page < c.pages.size(); ++page) {
    if (std::string(c.pages[page]).empty()) continue;
    EXPECT_EQ(global().msg[page], scr_zq_get_lang_string(c.pages[page])) << "page " << page;
  }
  EXPECT_EQ(g.traced("sound", "snd_chestopen").size(), 0u) << "an empty chest makes no opening sound";
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, EmptyChest,
    ::testing::Values(
        EmptyChestCase{"PlainRoom", "room_forest_area2A", 108, {1, 0, 0}, {"obj_treasure_room_empty"}},
        EmptyChestCase{"MazeHasItsOwnLine", "room_field_maze", 104, {1, 3, 0}, {"obj_treasure_room_empty_maze"}},
        EmptyChestCase{
            "ForestArea3AHasItsOwnLine", "room_forest_area3A", 109, {1, 3, 0}, {"obj_treasure_room_empty_area3a"}},
        EmptyChestCase{
            "DancersWithoutZiriruOneLine", "room_forest_dancers1", 107, {1, 2, 0}, {"obj_treasure_room_empty"}},
        EmptyChestCase{"DancersWithZiriru",
                       "room_forest_dancers1",
                       107,
                       {1, 3, 0},
                       {"obj_treasure_room_empty_remark", "", "obj_treasure_room_empty_ziriru"}},
        EmptyChestCase{"CastleFloorWithZaredToo",
                       "room_cc_4f",
                       114,
                       {1, 2, 3},
                       {"obj_treasure_room_empty_remark_both", "", "obj_treasure_room_empty_ziriru_both", "",
                        "obj_treasure_room_empty_zared_both"}}),
    test_names::byName);

TEST(TreasureChest, ThePrisonChestStandsOnlyWhileTheRewardWaits) {
  for (const double reward : {0.0, 1.0, 2.0}) {
    SCOPED_TRACE(reward);
    FieldGame g;
    g.startMade("room_field1", "");
    global().flag[242] = reward;
    g.enterMade("room_cc_prison_previrer", chestRoom());
    auto* chest = g.first<obj_treasure_room>();
    if (reward == 0) {
      EXPECT_EQ(chest, nullptr);
      continue;
    }
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->itemtype, reward == 1 ? "weapon" : "armor");
  }
}

}  // namespace
}  // namespace korvanith

// The shop machine as a player meets it: the greeting, buying (and failing
// to buy for money and for room), selling, talk, and leaving back to the
// field, frame by frame where the guards and the writers' lifetimes matter.
#include <cmath>

#include "engine/core/real.hpp"

#include "frame/audio/sound_ref.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "party/inventory/caches.hpp"
#include "party/party_state.hpp"
#include "tests/case_names.hpp"
#include "tests/game/shops/shop_fixture.hpp"
#include "tests/game/trace/trace_lines.hpp"

namespace korvanith {
namespace {

using namespace shop_test;
using namespace trace_test;
using namespace shop_state;

// Plays the shops through key taps and checks the machine's menu, cursors and messages, together
// with the globals and the trace it leaves. Gold, lists, plot and flags that a test needs at entry
// are set between making the ShopGame and calling start, because start enters the room. A tap
// normally runs two further frames, which lets the confirm guard run out; passing 0 shows the
// state right after the press. Expected lines are looked up by key in the language table, so a
// reworded text does not break a test.
std::string text(const std::string& key) { return langTextOfTable(key); }

TEST(ShopMachine, OpensOnTheGreetingWithItsStockAndMusic) {
  ShopGame s;
  s.start(true);
  ShopMachine& shop = s.shop();
  EXPECT_DOUBLE_EQ(shop.menu, kMain);
  EXPECT_DOUBLE_EQ(shop.minimenuy, 220);
  EXPECT_EQ(s.line(), text("obj_shop1_greeting_first"));
  EXPECT_DOUBLE_EQ(global().typer, 6);
  EXPECT_EQ(shop.shopitemname[0], text("item_name_1"));
  // Row 0's own price; the others are their records'.
  EXPECT_EQ(std::vector<double>(shop.buyvalue.begin(), shop.buyvalue.end()), (std::vector<double>{40, 70, 100, 200}));
  // Both arrays go by stock row: row 2 gives defence and row 3, the weapon, gives attack.
  EXPECT_DOUBLE_EQ(shop.itemdef[2], 1);
  EXPECT_DOUBLE_EQ(shop.itematk[3], 2);
  EXPECT_EQ(shop.canequip[3], (std::array<double, 4>{0, 1, 0, 0}));
  std::vector<Json> plays;
  // The trace also holds other actions on this sound, such as gain and stop, so the plays are
  // picked out before counting. Exactly one play at frame 0 means the music starts with the room
  // and is not started again.
  for (const Json& j : traced(s.trace(), "sound", "shop1.ogg"))
    if (j["action"] == "play") plays.push_back(j);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0]["frame"], 0);
  EXPECT_DOUBLE_EQ(plays[0]["pitch"].get<double>(), 0.95);
  // Cancel does nothing in the main menu.
  s.tap(kCancel);
  EXPECT_DOUBLE_EQ(shop.menu, kMain);
}

TEST(ShopMachine, AConfirmIsGuardedForTheRestOfItsFrameAndTwoMore) {
  ShopGame s;
  s.start();
  ShopMachine& shop = s.shop();
  s.tap(kConfirm, 0);  // Buy
  EXPECT_DOUBLE_EQ(shop.menu, kBuy);
  EXPECT_DOUBLE_EQ(shop.onebuffer, 1);
  EXPECT_DOUBLE_EQ(shop.mainmessage, 1);
  // The greeting's writer went and the buy question's came in the same pass.
  EXPECT_EQ(s.writers(), 1);
  EXPECT_EQ(s.line(), text("obj_shop1_buy_question"));
  // The frame after: guard 1 at the start; a press now is not taken.
  s.game().input()->setKey(kConfirm, true);
  s.step();
  EXPECT_DOUBLE_EQ(shop.menu, kBuy);
  EXPECT_DOUBLE_EQ(shop.onebuffer, 0);
  // Let go first, so that the next tap is a new press and not the held one. By then the guard has
  // run 1, 0, -1 and the press is taken.
  s.game().input()->setKey(kConfirm, false);
  s.step();
  EXPECT_DOUBLE_EQ(shop.onebuffer, -1);
  s.tap(kConfirm, 0);
  EXPECT_DOUBLE_EQ(shop.menu, kBuyConfirm);
  EXPECT_EQ(s.writers(), 0);  // the confirmation draws its own texts
}

TEST(ShopMachine, ThePreviewRisesFrameByFrameAndFallsOnTheExitRow) {
  ShopGame s;
  s.start();
  ShopMachine& shop = s.shop();
  // Held for the first step only, and stepped by hand because a tap would run several frames
  // between readings.
  s.game().input()->setKey(kConfirm, true);
  std::vector<double> ys;
  for (int i = 0; i < 18; ++i) {
    s.step();
    s.game().input()->setKey(kConfirm, false);
    ys.push_back(shop.minimenuy);
  }
  // The slide starts in the frame of the press itself, 220 to 192, and slows as it rises: 28 a
  // frame, then 18 from 164, 10 from 110 and 5 from 50. The repeated 20 at the end shows that it
  // stops there.
  EXPECT_EQ(ys, (std::vector<double>{192, 164, 146, 128, 110, 100, 90, 80, 70, 60, 50, 45, 40, 35, 30, 25, 20, 20}));
  // The keeper stepped aside: -12, -24, -32, -40, then 4 a frame to -80.
  EXPECT_DOUBLE_EQ(s.field().shopcharx, -80);
  // Up from row 0 wraps round to row 4, the one after the four stock rows.
  s.tap(kUp, 0);  // the exit row
  EXPECT_DOUBLE_EQ(shop.menuc[1], 4);
  EXPECT_DOUBLE_EQ(shop.minimenuy, 20);  // the slide ran before the cursor moved
  s.step();
  // The fall is much quicker than the rise: 20 to 60 in one frame, and 200 after four more.
  EXPECT_DOUBLE_EQ(shop.minimenuy, 60);
  s.step(4);
  EXPECT_DOUBLE_EQ(shop.minimenuy, 200);
  // Leaving by the exit row keeps the box where it is; cancel puts it back.
  s.step(2);
  s.tap(kConfirm);
  EXPECT_DOUBLE_EQ(shop.menu, kMain);
  EXPECT_DOUBLE_EQ(shop.minimenuy, 200);
  s.step(2);
  // Enters the buy menu again, so that cancel can be compared with the exit row: cancel sets the
  // box to 220 and the cursor to row 0.
  s.tap(kConfirm);
  s.tap(kCancel);
  EXPECT_DOUBLE_EQ(shop.menu, kMain);
  EXPECT_DOUBLE_EQ(shop.minimenuy, 220);
  EXPECT_DOUBLE_EQ(shop.menuc[1], 0);
}

// One purchase and its outcome. The sidemessage number also picks the keeper's line: 1 thanks, 3
// too little money, 4 no room. The gold is what the player holds before and after, so a refused
// purchase has the same number twice.
struct BuyCase {
  const char* name;
  double gold;
  int row;
  int filled;  // cells of the row's list filled beforehand
  double sidemessage, goldAfter;
  bool added;
};

void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }

class ShopBuy : public testing::TestWithParam<BuyCase> {};

// Walks the whole path for each case: main menu, buy list, down to the row, confirmation, yes.
// Refusals also come back to the buy list, so the message, gold, list and sound tell them apart.
TEST_P(ShopBuy, PaysOrSaysWhyNot) {
  const BuyCase& c = GetParam();
  ShopGame s;
  GameState& g = global();
  g.gold = c.gold;
  const bool weapon = c.row == 3;
  // The fillers are ids other than the one on sale, so a bought piece can be told from what was
  // there. The list has to be filled before start.
  for (int i = 0; i < c.filled; ++i) (weapon ? g.weapon : g.item)[static_cast<std::size_t>(i)] = weapon ? 1 : 3;
  s.start(true);
  s.tap(kConfirm);  // Buy
  ShopMachine& shop = s.shop();
  ASSERT_DOUBLE_EQ(shop.menu, kBuy);
  for (int i = 0; i < c.row; ++i) s.tap(kDown);
  s.tap(kConfirm);  // the row
  ASSERT_DOUBLE_EQ(shop.menu, kBuyConfirm);
  EXPECT_DOUBLE_EQ(shop.menuc[2], 0);  // always opens on yes
  s.tap(kConfirm);
  EXPECT_DOUBLE_EQ(shop.menu, kBuy);
  EXPECT_DOUBLE_EQ(shop.sidemessage, c.sidemessage);
  EXPECT_DOUBLE_EQ(g.gold, c.goldAfter);
  const auto& list = weapon ? g.weapon : g.item;
  const double stock = shop.item[static_cast<std::size_t>(c.row)];
  // A purchase lands in the first empty cell, which is the one numbered by the filled count: with
  // 11 filled it is cell 11, the last. With 12 filled there is no such cell, so the index is held
  // at 11 and the second test makes the answer false.
  const bool has = list[static_cast<std::size_t>(std::min(c.filled, 11))] == stock && c.filled < 12;
  EXPECT_EQ(has, c.added);
  // A refusal makes no purchase sound, so the sound counts as proof of a sale.
  EXPECT_EQ(traced(s.trace(), "sound", kShopPurchaseSound).size(), c.added ? 1u : 0u);
  // In the order of the sidemessage numbers, which index it; a line put in between would shift the
  // rest.
  static const char* kLines[] = {"buy_question", "buy_thanks", "buy_declined", "buy_no_money", "buy_no_room"};
  EXPECT_EQ(s.line(), text(std::string("obj_shop1_") + kLines[static_cast<int>(c.sidemessage)]));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopBuy,
                         testing::Values(BuyCase{"exact money", 40, 0, 0, 1, 0, true},
                                         BuyCase{"one gold short", 39, 0, 0, 3, 39, false},
                                         BuyCase{"item list full", 500, 0, 12, 4, 500, false},
                                         BuyCase{"weapon list full with money", 500, 3, 12, 4, 500, false},
                                         BuyCase{"weapon with room", 500, 3, 11, 1, 300, true}),
                         test_names::byName);

TEST(ShopMachine, DecliningOrCancellingAPurchaseChangesNothing) {
  ShopGame s;
  global().gold = 100;
  s.start();
  ShopMachine& shop = s.shop();
  // The confirmation opens on yes, so a single down reaches no.
  s.taps({kConfirm, kConfirm, kDown});  // Buy, row 0, then "no"
  ASSERT_DOUBLE_EQ(shop.menuc[2], 1);
  s.tap(kConfirm);
  EXPECT_DOUBLE_EQ(shop.menu, kBuy);
  EXPECT_DOUBLE_EQ(shop.sidemessage, 2);
  s.step(2);
  // The second way out: cancel in the confirmation ends like a no, with the same message and
  // nothing paid.
  s.taps({kConfirm, kCancel});
  EXPECT_DOUBLE_EQ(shop.menu, kBuy);
  EXPECT_DOUBLE_EQ(shop.sidemessage, 2);
  EXPECT_DOUBLE_EQ(global().gold, 100);
  EXPECT_DOUBLE_EQ(global().item[0], 0);
}

// Into the sell menu and one of its lists (0 items, 1 weapons, 2 armours).
void openSellList(ShopGame& s, int list) {
  // Counts on the main menu with its cursor on the top row, where one down reaches Sell; elsewhere
  // the same keys land on another row.
  s.taps({kDown, kConfirm});
  for (int i = 0; i < list; ++i) s.tap(kDown);
  s.tap(kConfirm);
}

TEST(ShopSell, AnItemPaysHalfItsValueAndTheLaterItemsMoveUp) {
  ShopGame s;
  GameState& g = global();
  g.item[0] = 1;  // 25, sells for 13
  g.item[1] = 8;
  g.item[2] = 4;  // worth 1: cannot be sold
  // The ids were written straight into the list, so the item information is brought up to date
  // before the shop reads it.
  scr_iteminfo_all();
  s.start(true);
  ShopMachine& shop = s.shop();
  openSellList(s, 0);
  ASSERT_DOUBLE_EQ(shop.menu, kSellItems);
  EXPECT_EQ(s.line(), text("obj_shop1_sell_items_question"));
  // The index of the last row, not a count: three items give 2.
  EXPECT_DOUBLE_EQ(shop.menumax, 2);
  s.tap(kConfirm);
  ASSERT_DOUBLE_EQ(shop.menu, kConfirmItems);
  // Half of 25 is 12.5, and the shop rounds it up.
  EXPECT_DOUBLE_EQ(shop.sellvalue, 13);
  s.tap(kConfirm);
  EXPECT_DOUBLE_EQ(g.gold, 13);
  // The items close the gap, so 1, 8, 4 becomes 8, 4, 0 and the cursor's row now holds item 8.
  EXPECT_EQ((std::vector<double>{g.item[0], g.item[1], g.item[2]}), (std::vector<double>{8, 4, 0}));
  EXPECT_DOUBLE_EQ(shop.menu, kSellItems);
  EXPECT_DOUBLE_EQ(shop.menuc[11], 0);  // the same row, now the next item
  EXPECT_DOUBLE_EQ(shop.sidemessage2, 1);
  EXPECT_EQ(s.line(), text("obj_shop1_sell_thanks"));
  // The field guide is worth 1: no price, the refusal, nothing sold.
  s.step(2);
  s.taps({kDown, kConfirm});
  EXPECT_DOUBLE_EQ(shop.menu, kSellItems);
  EXPECT_DOUBLE_EQ(shop.sidemessage2, 3);
  EXPECT_EQ(s.line(), text("obj_shop1_sell_refuse_item"));
  EXPECT_DOUBLE_EQ(g.item[1], 4);
  // Still the one sound from the sale; the refusal adds none.
  EXPECT_EQ(traced(s.trace(), "sound", kShopPurchaseSound).size(), 1u);
}

TEST(ShopSell, TheOnlyItemSoldEmptiesTheListWhichThenStaysShut) {
  ShopGame s;
  global().item[0] = 8;
  scr_iteminfo_all();
  s.start();
  ShopMachine& shop = s.shop();
  openSellList(s, 0);
  s.taps({kConfirm, kConfirm});
  // With nothing left to show, the sale goes back to the choice of lists instead of the item list,
  // and the message is the sold-out one.
  EXPECT_DOUBLE_EQ(shop.menu, kSell);
  EXPECT_DOUBLE_EQ(shop.sidemessage, 1);
  EXPECT_EQ(s.line(), text("obj_shop1_sell_sold_out"));
  EXPECT_DOUBLE_EQ(global().gold, 35);
  s.step(2);
  // The cursor is still on the items row, so this tries to open the list that has just become
  // empty. The menu stays and the message changes from 1 to 2.
  s.tap(kConfirm);
  EXPECT_DOUBLE_EQ(shop.menu, kSell);
  EXPECT_DOUBLE_EQ(shop.sidemessage, 2);
  EXPECT_EQ(s.line(), text("obj_shop1_sell_empty"));
}

TEST(ShopSell, TheLastOfSixItemsMovesTheCursorAndTheViewUp) {
  ShopGame s;
  for (std::size_t i = 0; i < 6; ++i) global().item[i] = 1;
  scr_iteminfo_all();
  s.start();
  ShopMachine& shop = s.shop();
  openSellList(s, 0);
  for (int i = 0; i < 5; ++i) s.tap(kDown);
  EXPECT_DOUBLE_EQ(shop.menuc[11], 5);
  // The view shows five rows: with the cursor on row 5 its first row is 1, so rows 1 to 5 are
  // seen.
  EXPECT_DOUBLE_EQ(shop.pagemax, 1);
  s.taps({kConfirm, kConfirm});
  // Row 5 no longer exists after the sale. The cursor drops to 4, and the view goes back to 0
  // because five items fit without scrolling.
  EXPECT_DOUBLE_EQ(shop.menuc[11], 4);
  EXPECT_DOUBLE_EQ(shop.pagemax, 0);
  EXPECT_DOUBLE_EQ(global().item[5], 0);
}

TEST(ShopSell, HeldDownRepeatsOnThe8thFrameThenEveryOther) {
  ShopGame s;
  for (std::size_t i = 0; i < 12; ++i) global().weapon[i] = 1;
  s.start();
  ShopMachine& shop = s.shop();
  openSellList(s, 1);
  ASSERT_DOUBLE_EQ(shop.menu, kSellWeapons);
  // Set directly and kept down, since a tap would let go of it; twelve weapons leave room for the
  // cursor to run.
  s.game().input()->setKey(kDown, true);
  std::vector<double> rows;
  for (int i = 0; i < 12; ++i) {
    s.step();
    rows.push_back(shop.menuc[12]);
  }
  s.game().input()->setKey(kDown, false);
  // The press moves at once to row 1, the first repeat comes on frame 8, and the next ones on
  // frames 10 and 12.
  EXPECT_EQ(rows, (std::vector<double>{1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 4}));
  EXPECT_DOUBLE_EQ(shop.pagemax, 0);
}

TEST(ShopSell, ASoldWeaponLeavesAHoleThatCannotBeSold) {
  ShopGame s;
  GameState& g = global();
  g.weapon[0] = 5;  // 200, sells for 100
  g.weapon[1] = 6;
  s.start();
  ShopMachine& shop = s.shop();
  openSellList(s, 1);
  s.taps({kConfirm, kConfirm});
  EXPECT_DOUBLE_EQ(g.gold, 100);
  // Unlike items, weapons keep their cells: cell 0 becomes empty, weapon 6 stays in cell 1 and the
  // cursor stays on the hole.
  EXPECT_DOUBLE_EQ(g.weapon[0], 0);
  EXPECT_DOUBLE_EQ(g.weapon[1], 6);
  EXPECT_DOUBLE_EQ(shop.menuc[12], 0);
  EXPECT_EQ(shop.caller.weapons.name[0], " ");
  s.step(2);
  s.tap(kConfirm);  // the hole
  EXPECT_DOUBLE_EQ(shop.menu, kSellWeapons);
  // Gear has its own refusal, 4, where an item that cannot be sold gives 3.
  EXPECT_DOUBLE_EQ(shop.sidemessage2, 4);
  EXPECT_EQ(s.line(), text("obj_shop1_sell_refuse_gear"));
  EXPECT_DOUBLE_EQ(g.gold, 100);
  // The confirmation keeps the choice last taken in it: decline once, and
  // the next opens on "no".
  s.step(2);
  // Down to weapon 6, confirm to open the confirmation, down to no, confirm to decline.
  s.taps({kDown, kConfirm, kDown, kConfirm});
  EXPECT_DOUBLE_EQ(shop.sidemessage2, 2);
  s.step(2);
  s.tap(kConfirm);
  EXPECT_DOUBLE_EQ(shop.menu, kConfirmWeapons);
  // The choice is still on no, while the buy confirmation opens on yes each time.
  EXPECT_DOUBLE_EQ(shop.menuc[16], 1);
  s.tap(kCancel);
  EXPECT_DOUBLE_EQ(shop.menu, kSellWeapons);
  EXPECT_DOUBLE_EQ(g.weapon[1], 6);
}

// Into the talk list and onto a row.
void talkAbout(ShopGame& s, int row) {
  // Counts on the main menu with its cursor on the top row, two rows above Talk.
  s.taps({kDown, kDown, kConfirm});
  for (int i = 0; i < row; ++i) s.tap(kDown);
  s.tap(kConfirm);
}

TEST(ShopTalk, EveryTopicReadsToItsEndAndTheListKeepsItsRow) {
  struct Topic {
    int row;
    std::size_t pages;
  };
  for (const Topic t : {Topic{0, 5}, Topic{1, 5}, Topic{2, 5}, Topic{3, 3}}) {
    SCOPED_TRACE(t.row);
    ShopGame s;
    s.start();
    ShopMachine& shop = s.shop();
    talkAbout(s, t.row);
    ASSERT_DOUBLE_EQ(shop.menu, kText);
    // Topics are numbered from 3 here, so row 2 becomes 5.
    EXPECT_DOUBLE_EQ(shop.sell, t.row + 3);
    EXPECT_EQ(s.readText(), static_cast<int>(t.pages));
    // The last page's confirm closes the writer; the shop needs one more pass to notice that and
    // go back to the list.
    s.step();
    EXPECT_DOUBLE_EQ(shop.menu, kTalk);
    EXPECT_DOUBLE_EQ(shop.menuc[3], t.row);
    EXPECT_DOUBLE_EQ(shop.selling, 0);
  }
}

TEST(ShopTalk, TopicZerosFirstPageWaitsAndTheTopicsFillTheBuffer) {
  ShopGame s;
  s.start();
  talkAbout(s, 0);
  // The table's first page has no wait code of its own, so the shop adds it; page 4 is used just
  // as the table gives it.
  EXPECT_EQ(global().msg[0], text("obj_shop1_topic_0_0") + "/");
  EXPECT_EQ(global().msg[4], text("obj_shop1_topic_0_4"));
}

TEST(ShopTalk, TheKeeperGivesTheKeyHandleOnceAfterTheCellDoorTalked) {
  struct Stage {
    double boss;
    const char* lastKey;
    std::size_t pages;
  };
  ShopGame s;
  GameState& g = global();
  g.flag[flags::kOptionalBoss] = 0;
  s.start();
  talkAbout(s, 3);
  EXPECT_EQ(s.readText(), 3);
  EXPECT_DOUBLE_EQ(g.keyitem[0], 1);  // only the phone
  // Changed while the shop stays open: the lines are chosen when the topic is picked, not on
  // entering the room. The cursor is still on row 3, so one confirm asks again.
  g.flag[flags::kOptionalBoss] = 1;
  s.step();
  s.tap(kConfirm);
  EXPECT_EQ(g.msg[13], text("obj_shop1_topic_3_gift_13"));
  // Checked before any page is read: the flag is set and the key item given as the topic is
  // picked, not when its text ends.
  EXPECT_DOUBLE_EQ(g.flag[flags::kShopKeeperGift], 1);
  EXPECT_DOUBLE_EQ(g.keyitem[1], 4);
  EXPECT_DOUBLE_EQ(g.writersnd[0], snd_asset("snd_itemget"));
  EXPECT_EQ(s.readText(), 14);
  s.step();
  s.tap(kConfirm);  // again: the lines after the gift, and no second key
  EXPECT_EQ(g.msg[0], text("obj_shop1_topic_3_after_gift_0"));
  EXPECT_EQ(s.readText(), 3);
  EXPECT_DOUBLE_EQ(g.keyitem[2], 0);
  // From here the topic has its fight lines, which go before the lines after the gift even though
  // the gift flag is still set.
  g.flag[flags::kOptionalBoss] = 6;
  s.step();
  s.tap(kConfirm);
  EXPECT_EQ(g.msg[0], text("obj_shop1_topic_3_fight_0"));
  EXPECT_EQ(s.readText(), 8);
}

TEST(ShopTalk, LabelsMarkWhatIsNew) {
  // The labels expected for the two flags. At boss 1 without the gift, row 3 is marked as new; at
  // 5 with the gift it keeps that label but loses the mark; at 7 both rows get later labels and
  // are marked again.
  struct Case {
    double boss, gift;
    ShopRole row2, row3;
    bool marked2, marked3;
  };
  for (const Case c : {Case{0, 0, ShopRole::TopicLabel2, ShopRole::TopicLabel3, false, false},
                       Case{1, 0, ShopRole::TopicLabel2, ShopRole::TopicLabel3Gift, false, true},
                       Case{5, 1, ShopRole::TopicLabel2, ShopRole::TopicLabel3Gift, false, false},
                       Case{7, 1, ShopRole::TopicLabel2Later, ShopRole::TopicLabel3Last, true, true}}) {
    SCOPED_TRACE(c.boss);
    ShopGame s;
    global().flag[flags::kOptionalBoss] = c.boss;
    global().flag[flags::kShopKeeperGift] = c.gift;
    s.start();
    // The protected label, reached through a member pointer: casting the
    // shop to a class it is not would be undefined.
    struct Peek : obj_shop1 {
      // Naming the member through Peek is what makes the protected access legal. The pointer's
      // type still belongs to the class that declares the function, so it can be applied to the
      // real shop.
      static auto label() { return &Peek::topicLabel; }
    };
    bool m2 = false, m3 = false;
    const obj_shop1& shop = s.field();
    EXPECT_EQ((shop.*Peek::label())(2, m2), c.row2);
    EXPECT_EQ((shop.*Peek::label())(3, m3), c.row3);
    EXPECT_EQ(m2, c.marked2);
    EXPECT_EQ(m3, c.marked3);
  }
}

TEST(ShopLeave, TheFarewellThenTheFadeTheStreamsAndTheExitRoom) {
  ShopGame s;
  global().flag[flags::kMusicVolume] = 1;
  s.start(true);
  ShopMachine& shop = s.shop();
  // Up from the top row wraps round to Exit, the last row of the main menu.
  s.taps({kUp, kConfirm});  // Exit
  ASSERT_DOUBLE_EQ(shop.menu, kText);
  EXPECT_DOUBLE_EQ(shop.sell, kSellFarewell);
  EXPECT_EQ(s.line(), text("obj_shop1_farewell_0"));
  EXPECT_EQ(s.readText(), 1);
  // The number of the frame about to run, which is the leaving pass itself; the later times are
  // counted from it.
  const int closed = static_cast<int>(s.game().frame());
  s.step();  // the pass that finds the writer gone
  EXPECT_DOUBLE_EQ(shop.selling, 2);
  EXPECT_DOUBLE_EQ(global().interact, 3);
  EXPECT_DOUBLE_EQ(global().entrance, 24);
  // Runs past the room change, which comes 40 frames after the leaving pass.
  s.step(45);
  EXPECT_EQ(s.game().roomName(), "room_field_shop1");
  EXPECT_DOUBLE_EQ(global().facing, 0);

  const std::string trace = s.trace();
  const int left = closed;  // the frame of the leaving pass
  const auto fades = traced(trace, "sound", "shop1.ogg");
  // The frame checks in the loop run only for matching lines, so these two make a missing fade or
  // stop fail as well.
  bool faded = false, stopped = false;
  for (const Json& j : fades) {
    if (j["action"] == "gain" && j["frames"] == 30 && j["gain"] == 0) {
      EXPECT_EQ(j["frame"].get<int>(), left);
      faded = true;
    }
    if (j["action"] == "stop") {
      // The stream ends eight frames after its 30-frame fade is over and two frames before the
      // room changes.
      EXPECT_EQ(j["frame"].get<int>(), left + 38);
      stopped = true;
    }
  }
  EXPECT_TRUE(faded);
  EXPECT_TRUE(stopped);
  const auto rooms = traced(trace, "room");
  // The entry into the shop and the one change out of it.
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[1]["frame"].get<int>(), left + 40);
  EXPECT_EQ(rooms[1]["entrance"], 24);
  EXPECT_EQ(framesOf(traced(trace, "create", "obj_fadeout")), std::vector<int>{left});
  EXPECT_EQ(framesOf(traced(trace, "create", "obj_persistentfadein")), std::vector<int>{left + 40});
}

TEST(CastleShop, FriendlyFromPlot175) {
  // The two plot values lie on either side of the limit: 174 still gives the regular greeting and
  // 175 the friendly one.
  struct Case {
    double plot;
    double friendly;
    const char* greeting;
  };
  for (const Case c : {Case{174, 0, "obj_shop2_greeting_first"}, Case{175, 1, "obj_shop2_greeting_first_friendly"}}) {
    SCOPED_TRACE(c.plot);
    ShopGame s("room_shop2");
    global().plot = c.plot;
    // Set to something other than 0, so that the check below proves the shop clears it on entry.
    global().fe = 3;
    s.start(true);
    EXPECT_DOUBLE_EQ(s.castle().friendly, c.friendly);
    EXPECT_DOUBLE_EQ(global().fe, 0);
    EXPECT_EQ(s.line(), text(c.greeting));
    bool played = false;
    for (const Json& j : traced(s.trace(), "sound", "cool_shop.ogg"))
      if (j["action"] == "play") played = engine::req(j["pitch"].get<double>(), 1);
    EXPECT_TRUE(played);
    for (double w : s.castle().worm_image) EXPECT_TRUE(w >= 0 && w <= 4);
  }
}

TEST(CastleShop, FriendlyTopicsReplaceTheLinesOfTheirNumbers) {
  ShopGame s("room_shop2");
  global().plot = 200;
  s.start();
  talkAbout(s, 1);
  const GameState& g = global();
  // The regular lines fill the buffer and the friendly ones go over them by page number. Friendly
  // pages 0 to 2 replace the first three, so regular page 3 remains and four pages are read.
  EXPECT_EQ(g.msg[0], text("obj_shop2_topic_1_friendly_0"));
  EXPECT_EQ(g.msg[2], text("obj_shop2_topic_1_friendly_2"));
  EXPECT_EQ(g.msg[3], text("obj_shop2_topic_1_3"));  // kept
  EXPECT_EQ(s.readText(), 4);
}

TEST(CastleShop, APreviewOfWeapon6ComparesOnlyForZared) {
  ShopGame s("room_shop2");
  global().char_ = {1, 2, 3};
  s.start();
  ShopMachine& shop = s.shop();
  // The columns go by character number, so column 0 stays 0 and a party of 1, 2 and 3 fills the
  // others. Row 1 fits character 2 alone, row 2 character 3 alone, and row 3 all three.
  EXPECT_EQ(shop.canequip[1], (std::array<double, 4>{0, 0, 1, 0}));
  EXPECT_EQ(shop.canequip[2], (std::array<double, 4>{0, 0, 0, 1}));
  EXPECT_EQ(shop.canequip[3], (std::array<double, 4>{0, 1, 1, 1}));
  EXPECT_DOUBLE_EQ(shop.itemmagic[2], 2);
}

}  // namespace
}  // namespace korvanith

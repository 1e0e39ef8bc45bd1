// The sell side of the shop machine: the sell menu (state 10), the three
// lists (11 to 13) and their confirmations (15 to 17).
#include <cmath>

#include "dialogue/box/obj_dialoguer.hpp"
#include "engine/core/real.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "party/inventory/caches.hpp"
#include "party/inventory/dark_lists.hpp"
#include "party/party_state.hpp"
#include "party/shops/shop_draw.hpp"
#include "party/shops/shop_layout.hpp"
#include "party/shops/shop_machine.hpp"

namespace korvanith {

using namespace shop_state;
using namespace shop_layout;
namespace draw = shop_draw;

namespace {

constexpr double kCells = static_cast<double>(kListCells);
constexpr double kRepeatAt = 8;     // the held frame of the first repeat
constexpr double kRepeatAgain = 6;  // the counter after a repeat: one every 2nd frame

// The list states are 11 to 13 and the confirmations 15 to 17, in the same order. The fixed
// distance of 4 lets listOf turn 16 back into 12, so new states must keep both runs aligned.
bool isList(double menu) { return engine::rge(menu, kSellItems) && engine::rle(menu, kSellArmours); }
bool isConfirm(double menu) { return engine::rge(menu, kConfirmItems) && engine::rle(menu, kConfirmArmours); }
// The list a list or confirmation state shows.
double listOf(double menu) { return isConfirm(menu) ? menu - (kConfirmItems - kSellItems) : menu; }
bool itemList(double list) { return engine::req(list, kSellItems); }
// Tests for items and weapons only; any other value counts as armour, so callers pass a list
// state, not a confirmation.
StockKind kindOf(double list) {
  return itemList(list) ? StockKind::Item : engine::req(list, kSellWeapons) ? StockKind::Weapon : StockKind::Armour;
}
// Clamping before the cast keeps a negative or too large cell from reading outside the inventory
// arrays.
std::size_t cellIndex(double cell) { return static_cast<std::size_t>(engine::clamp(cell, 0, kCells - 1)); }
// What a sale pays: half the record's value, rounded up.
double sellPrice(double value) { return std::ceil(value / 2); }

}  // namespace

// The phases are separate tests, and each callee checks `menu` again, so calling a phase in the
// wrong state does nothing.
void ShopMachine::scr_shopmenu(int phase, engine::Graphics* g) {
  if (phase == 0) previewBox(g);
  if (phase == 4) sellLists(g);
  if (phase == 5) sellConfirmInput();
}

// ---------------------------------------------------------------- state 10

void ShopMachine::sellMenu(engine::Graphics* g) {
  if (!engine::req(menu, kSell)) return;
  // Each list starts again at its top row when entered from here; pagemax is cleared on the press
  // below, so cursor and view start together.
  menuc[11] = menuc[12] = menuc[13] = 0;
  menumax = 3;
  scr_zq_set_draw_font("mainbig");
  const ShopRole rows[] = {ShopRole::SellItems, ShopRole::SellWeapons, ShopRole::SellArmours, ShopRole::SellExit};
  for (int i = 0; i < 4; ++i) draw::text(g, kListTextX, rowY(i), line(rows[i]));
  draw::heart(game(), kListHeartX, rowY(menuc[10]) + kHeartDrop);
  static constexpr ShopRole kLines[] = {ShopRole::SellQuestion, ShopRole::SellSoldOut, ShopRole::SellEmpty};
  // keepLine writes only while no writer exists. Changing sidemessage alone therefore leaves the
  // old line on screen, which is why the branches below call removeWriter.
  keepLine(line(kLines[static_cast<std::size_t>(engine::clamp(sidemessage, 0, 2))]), kRightTextX, kLineY);

  // A press counts only once the buffer has fallen below 0. Setting it to 2 stops the same press
  // from being taken again by the list that may open in this pass.
  if (button1_p() && engine::rlt(onebuffer, 0)) {
    pagemax = 0;
    sidemessage2 = 0;
    onebuffer = 2;
    removeWriter();
    const double row = menuc[10];
    if (engine::rlt(row, 3)) {
      // Rows 0 to 2 map straight onto states 11 to 13: row 1, weapons, gives 12. Row 3 is the
      // exit.
      const double list = kSellItems + row;
      const bool empty = engine::req(emptyCells(kindOf(list)), kCells);
      // A list with nothing in it is not entered. The menu stays in state 10 and, its writer gone,
      // says the "empty" line instead.
      if (empty) sidemessage = 2;
      refreshList(list);
      if (!empty) menu = list;
    } else {
      menu = kMain;
    }
  } else if (button2_p() && engine::rlt(twobuffer, 0) && engine::rlt(onebuffer, 0)) {
    twobuffer = 2;
    removeWriter();
    menu = kMain;
  }
}

void ShopMachine::sellListLine() {
  if (!isList(menu)) return;
  // The later tests override the earlier ones: the question for the list is the default, and a
  // nonzero sidemessage2 replaces it with the keeper's answer to the last action.
  ShopRole role = ShopRole::SellItemsQuestion;
  if (engine::req(menu, kSellWeapons)) role = ShopRole::SellWeaponsQuestion;
  if (engine::req(menu, kSellArmours)) role = ShopRole::SellArmoursQuestion;
  if (engine::req(sidemessage2, 1)) role = ShopRole::SellThanks;
  if (engine::req(sidemessage2, 2)) role = ShopRole::SellDeclined;
  if (engine::req(sidemessage2, 3)) role = ShopRole::SellRefuseItem;
  if (engine::req(sidemessage2, 4)) role = ShopRole::SellRefuseGear;
  keepLine(line(role), kRightTextX, kLineY);
}

// ---------------------------------------------------------------- states 11 to 13 (phase 4)

void ShopMachine::sellLists(engine::Graphics* g) {
  // The list is also drawn during its confirmation, with listOf finding the right cursor, but
  // movement and buttons work only in the list state itself.
  if (!isList(menu) && !isConfirm(menu)) return;
  const double list = listOf(menu);
  double& cursor = menuc[static_cast<std::size_t>(list)];
  if (isList(menu)) {
    // Items are treated as packed at the front, so the last row is the count less one: three items
    // give 2, and none gives 0 instead of -1. Weapons and armours may have holes, so there the
    // cursor can reach every cell.
    menumax = itemList(list) ? std::max(0.0, kCells - 1 - emptyCells(StockKind::Item)) : kCells - 1;
    moveListCursor(list);
  }

  scr_zq_set_draw_font("mainbig");
  for (int i = 0; i < kShownRows; ++i) {
    // The loop counts screen rows and pagemax is the first cell in view, so pagemax 2 puts cell 2
    // on row 0.
    const int cell = static_cast<int>(pagemax) + i;
    if (cell >= static_cast<int>(kListCells)) break;
    const std::string name = listName(list, cell);
    // A name of a single space marks an empty cell.
    if (name == " ") {
      draw::text(g, kListTextX, rowY(i), "--------", draw::kDarkGrey);
      continue;
    }
    draw::text(g, kListTextX, rowY(i), name);
    const double value = listValue(list, cell);
    // A value of 1 or less shows no price, matching the refusal below. A value of 5 shows $3,
    // since the half is rounded up.
    if (value > 1) draw::text(g, kListPriceX, rowY(i), "$" + draw::number(sellPrice(value)));
  }
  draw::heart(game(), kListHeartX, rowY(cursor - pagemax) + kHeartDrop);

  if (isList(menu)) {
    if (button1_p() && engine::rlt(onebuffer, 0)) {
      const double value = listValue(list, static_cast<int>(cellIndex(cursor)));
      // A piece worth 1 or less is refused: the state stays and sidemessage2 picks the refusal
      // line, 3 for items and 4 for gear.
      if (value > 1)
        menu = list + (kConfirmItems - kSellItems);
      else
        sidemessage2 = itemList(list) ? 3 : 4;
      // The price and the list are stored for the confirmation, which pays out sellvalue and
      // returns to tempmenu on cancel.
      sellvalue = sellPrice(value);
      tempmenu = list;
      onebuffer = 2;
      removeWriter();
    } else if (button2_p() && engine::rlt(twobuffer, 0) && engine::rlt(onebuffer, 2)) {
      sidemessage = 0;
      menu = kSell;
      twobuffer = 2;
      removeWriter();
    }
  }
  scr_shopmorearrow(g);
  scrollMarks(g, list);
}

// Moves the cursor by fresh presses or by holding, and scrolls the view just enough to keep it
// between pagemax and the last shown row.
void ShopMachine::moveListCursor(double list) {
  double& cursor = menuc[static_cast<std::size_t>(list)];
  const bool downHeld = engine::truthy(down_h()), upHeld = engine::truthy(up_h());
  if (downHeld) {
    hold_down += 1;
    hold_up = 0;
  } else {
    hold_down = 0;
  }
  // With both keys held, this block clears hold_down, and the block above has already cleared
  // hold_up, which restarts at 1 each frame. Neither then reaches the repeat.
  if (upHeld) {
    hold_up += 1;
    hold_down = 0;
  } else {
    hold_up = 0;
  }
  bool down = engine::truthy(down_p()), up = engine::truthy(up_p());
  // At 8 the held key acts like a press and the counter drops to 6, then climbs through 7 to 8
  // again, which gives the step every second frame.
  if (hold_down >= kRepeatAt) {
    down = true;
    hold_down = kRepeatAgain;
  }
  if (hold_up >= kRepeatAt) {
    up = true;
    hold_up = kRepeatAgain;
  }
  // The cursor stops at either end without wrapping. One row of scrolling is enough, because a
  // pass moves it at most one row in each direction.
  if (down && cursor < menumax) {
    cursor += 1;
    if (cursor > pagemax + kShownRows - 1) pagemax += 1;
  }
  if (up && cursor > 0) {
    cursor -= 1;
    if (cursor < pagemax) pagemax -= 1;
  }
}

void ShopMachine::scr_shopmorearrow(engine::Graphics*) {
  // Both arrows share this offset with opposite signs, so they swing outwards and inwards
  // together, by up to 3 pixels.
  const double bob = 3 * std::sin(cur_jewel / 12);
  const engine::SpriteIndex arrow = game().sprites().get("spr_morearrow");
  if (pagemax > 0) game().drawSpriteExt(arrow, 0, kArrowX, kUpArrowY - bob, 1, -1, 0, draw::kWhite, 1);
  if (pagemax + kShownRows >= kCells) return;
  const double list = listOf(menu);
  // With items packed, an empty first cell below the view means nothing follows. Gear gets no such
  // test, since a piece may lie beyond a hole.
  if (itemList(list) && engine::req(global().item[cellIndex(pagemax + kShownRows)], 0)) return;
  game().drawSpriteExt(arrow, 0, kArrowX, kDownArrowY + bob, 1, 1, 0, draw::kWhite, 1);
}

void ShopMachine::scrollMarks(engine::Graphics* g, double list) {
  const bool items = itemList(list);
  // The list's last row: for a confirmation the list's, as it was when it was left.
  const double last = items ? std::max(0.0, kCells - 1 - emptyCells(StockKind::Item)) : kCells - 1;
  // A short item list needs no marks, and leaving here also keeps `last` from being 0 in the
  // division below.
  if (items && last <= kShownRows - 1) return;
  const double cursor = menuc[static_cast<std::size_t>(list)];
  for (int i = 0; i <= static_cast<int>(last); ++i) {
    double half = kMarkHalf;
    // Empty gear cells get a slightly smaller mark, and the cursor's cell a clearly larger one.
    if (!items && listName(list, i) == " ") half -= 1;
    if (engine::req(cursor, i)) half += 3;
    // Spreads the marks evenly: the first lies at kMarksTop and the last exactly kMarksSpan below
    // it, whatever the count.
    const double markY = kMarksTop + i * kMarksSpan / last;
    draw::fill(g, kMarksX - half, markY - half, kMarksX + half, markY + half, draw::kWhite);
  }
}

// ---------------------------------------------------------------- states 15 to 17

void ShopMachine::drawSellConfirm(engine::Graphics* g) {
  if (!isConfirm(menu)) return;
  // The cursor comes from the confirmation's own entry, 15 to 17, so the list's cursor still
  // points at the piece on offer.
  drawConfirmation(g, line(ShopRole::SellConfirm), sellvalue, line(ShopRole::SellSuffix), line(ShopRole::SellYes),
                   line(ShopRole::SellNo), menuc[static_cast<std::size_t>(menu)]);
}

void ShopMachine::sellConfirmInput() {
  if (!isConfirm(menu)) return;
  menumax = 1;
  if (button2_p() && engine::rlt(twobuffer, 0)) {
    // The writer was removed on entering the confirmation, so sellListLine can type the "declined"
    // line once the list is back.
    menu = tempmenu;
    sidemessage2 = 2;
    onebuffer = 2;
    twobuffer = 2;
    return;
  }
  if (!button1_p() || !engine::rlt(onebuffer, 0) || !engine::rlt(twobuffer, 0)) return;
  const double list = listOf(menu);
  if (engine::req(menuc[static_cast<std::size_t>(menu)], 1)) {
    sidemessage2 = 2;
    menu = list;
    return;
  }
  GameState& gs = global();
  snd_play(kShopPurchaseSound);
  gs.gold += sellvalue;
  double& cursor = menuc[static_cast<std::size_t>(list)];
  // The list did not move while the question was open, so its cursor still names the cell that
  // sellvalue was worked out for.
  const std::size_t cell = cellIndex(cursor);
  if (itemList(list)) {
    // The shift comes before the refresh, so the cached names and prices match the new order.
    // Selling cell 0 of three leaves the cursor in place on the next item; selling cell 2 leaves
    // that cell empty, and the cursor steps back to 1.
    scr_itemshift(static_cast<double>(cell), 0);
    scr_iteminfo_all();
    // The last item went: the cursor, and the view if it was scrolled, move up.
    if (engine::req(gs.item[cell], 0) && cursor > 0) {
      cursor -= 1;
      if (pagemax > 0) pagemax -= 1;
    }
  } else {
    // A sold piece leaves a hole.
    (engine::req(list, kSellWeapons) ? gs.weapon : gs.armor)[cell] = 0;
    // Names and prices are cached in `caller`, so without this the sold piece would still be
    // listed.
    refreshList(list);
  }
  // Counted after the removal: when the last piece went, control returns to the sell menu with its
  // "sold out" line, otherwise to the list with thanks.
  if (engine::req(emptyCells(kindOf(list)), kCells)) {
    menu = kSell;
    sidemessage = 1;
  } else {
    menu = list;
    sidemessage2 = 1;
  }
}

// ---------------------------------------------------------------- the lists' names and prices

double ShopMachine::listValue(double list, int cell) const {
  // Values come from caches, not from the inventory itself, so they are only as fresh as the last
  // refreshList or scr_iteminfo_all.
  const std::size_t i = cellIndex(cell);
  if (itemList(list)) return partyState().itemvalue[i];
  return engine::req(list, kSellWeapons) ? caller.weapons.value[i] : caller.armors.value[i];
}

std::string ShopMachine::listName(double list, int cell) const {
  const std::size_t i = cellIndex(cell);
  if (itemList(list)) return partyState().itemnameb[i];
  return engine::req(list, kSellWeapons) ? caller.weapons.name[i] : caller.armors.name[i];
}

// Must follow any change to a list's contents before listName or listValue is used again.
void ShopMachine::refreshList(double list) {
  if (itemList(list))
    scr_iteminfo_all();
  else if (engine::req(list, kSellWeapons))
    scr_weaponinfo_all(caller);
  else
    scr_armorinfo_all(caller);
}

}  // namespace korvanith

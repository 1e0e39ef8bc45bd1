// The item page as drawn: the three options, the two columns of names, the
// heart, and the description or toss question over the top row.
#include <cmath>

#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_common.hpp"
#include "engine/core/real.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "party/darkmenu/dark_menu.hpp"
#include "party/darkmenu/menu_draw.hpp"
#include "party/inventory/caches.hpp"
#include "party/party_state.hpp"
#include "party/tables/records.hpp"

namespace korvanith {
namespace {

using namespace menu_colours;

constexpr double kOptionKeyItems = 2;
constexpr double kHeartBeforeName = 26;

// Horizontal offsets from xx. The options stand 120 apart in both layouts, and the heart in
// drawItemPage counts on that spacing.
struct ItemLayout {
  double boxLeft, boxRight;
  double optionX[3];
  double columnX[2];
};
constexpr ItemLayout kEnglish{60, 580, {180, 300, 420}, {146, 356}};
constexpr ItemLayout kJapanese{36, 604, {158, 278, 398}, {92, 356}};

// Makes any stored coordinate a valid index into the twelve cells.
std::size_t cellIndex(double cell) { return static_cast<std::size_t>(engine::clamp(engine::round(cell), 0, 11)); }
// Two cells to a row: cell 7 is in row 3.
double rowOf(std::size_t cell) { return std::floor(static_cast<double>(cell) / 2); }

}  // namespace

// Draws the frame, the options and the parts for the current submenu, then one of two lists: key
// items or ordinary ones. The option under the heart picks the list, so it changes as soon as the
// heart moves, before anything is confirmed.
void DarkMenu::drawItemPage() {
  const GameState& g = global();
  const ItemLayout& L = japanese() ? kJapanese : kEnglish;
  menuBlack(xx + L.boxLeft + 10, yy + 90, xx + L.boxRight - 10, yy + 360);
  scr_darkbox(cur_jewel, xx + L.boxLeft, yy + 80, xx + L.boxRight, yy + 370);
  scr_zq_set_draw_font("mainbig");

  // The coordinates are read by submenu number: 1 for the options, 2 for the cursor shared by use
  // and toss, 4 for the key items.
  const double option = g.submenucoord[1];
  const bool onOptions = in(submenus::kItemOptions);
  const std::string options[] = {scr_zq_get_lang_string("obj_darkcontroller_item_use"),
                                 scr_zq_get_lang_string("obj_darkcontroller_item_toss"),
                                 scr_zq_get_lang_string("obj_darkcontroller_item_key")};
  for (std::size_t i = 0; i < 3; ++i) {
    const bool chosen = engine::req(option, static_cast<double>(i));
    // While the options have the cursor they are all white and the heart marks the choice. Further
    // in, the chosen one turns orange and the others grey.
    const std::uint32_t colour = onOptions ? kWhite : (chosen ? kOrange : kGrey);
    menuText(xx + L.optionX[i], yy + 110, options[i], colour);
  }
  // For option 2 in English this is 180 - 25 + 240 = 395, just left of the word at 420.
  if (onOptions) menuHeart(xx + L.optionX[0] - 25 + 120 * option, yy + 120);

  const std::size_t cell = cellIndex(g.submenucoord[2]);
  const bool list = in(submenus::kItemUseList) || in(submenus::kItemTossList);
  // The description stays up while a target is chosen. The toss question is not in this test
  // because it uses the same line.
  if (list || in(submenus::kItemTarget) || in(submenus::kItemWholeParty))
    drawDescriptionLine(xx, yy, caller.itemdesc[cell]);
  // Cell 7 is column 1, row 3: the English heart is at xx + 356 - 26 and yy + 162 + 90.
  if (list) menuHeart(xx + L.columnX[cell % 2] - kHeartBeforeName, yy + 162 + 30 * rowOf(cell));
  if (in(submenus::kTossQuestion)) {
    const std::string name = partyState().itemname[cell];
    const std::string ask = scr_zq_get_lang_string("obj_darkcontroller_item_toss_ask");
    // In Japanese the item's name comes before the question, otherwise after it.
    drawDescriptionLine(xx, yy, japanese() ? name + ask + "?" : ask + name + "?");
  }

  if (engine::req(option, kOptionKeyItems)) {
    // Refreshed on each draw, before the names, descriptions and usable marks are read.
    scr_keyiteminfo_all(caller);
    const bool inList = in(submenus::kKeyItemList);
    const std::size_t keyCell = cellIndex(g.submenucoord[4]);
    for (std::size_t i = 0; i < 12; ++i) {
      std::uint32_t colour = onOptions ? kGrey : kWhite;
      // Key items that cannot be used stand out only once the list itself is entered.
      if (inList && !engine::req(caller.keyitemusable[i], 1)) colour = kLightGrey;
      menuTextShadowed(xx + L.columnX[i % 2], yy + 152 + 30 * rowOf(i), caller.keyitemname[i], colour,
                       static_cast<std::uint32_t>(boxes.bcolor));
    }
    if (inList) {
      menuHeart(xx + L.columnX[keyCell % 2] - kHeartBeforeName, yy + 162 + 30 * rowOf(keyCell));
      drawDescriptionLine(xx, yy, caller.keyitemdesc[keyCell]);
    }
    // The ordinary items below belong to the other two options.
    return;
  }
  // Called ahead of the loop that reads the names.
  scr_itemname();
  for (std::size_t i = 0; i < 12; ++i)
    menuTextShadowed(xx + L.columnX[i % 2], yy + 152 + 30 * rowOf(i), partyState().itemname[i],
                     onOptions ? kGrey : kWhite, static_cast<std::uint32_t>(boxes.bcolor));
}

}  // namespace korvanith

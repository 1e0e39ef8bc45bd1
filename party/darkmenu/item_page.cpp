// The item page: use, toss or key items; a list of twelve cells in two
// columns; and the party member or the whole party an item is used on.
#include <cmath>

#include "dialogue/box/face_prefix.hpp"
#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/real.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "party/darkmenu/dark_menu.hpp"
#include "party/darkmenu/menu_sounds.hpp"
#include "party/heal/heal.hpp"
#include "party/inventory/caches.hpp"
#include "party/inventory/dark_lists.hpp"
#include "party/item_use.hpp"
#include "party/tables/records.hpp"

namespace korvanith {
namespace {

constexpr double kOptionKeyItems = 2, kOptions = 3;
// Two columns and six rows: the last row is cells 10 and 11.
constexpr double kLastCell = 11, kLastRowFirstCell = 10;
constexpr double kTargetOne = 1, kTargetParty = 2;
constexpr double kTrophyItemUsedUp = 9;
constexpr double kGiftItem = 4;  // Ziriru's gift
constexpr double kZiriru = 3;
constexpr double kZiriruFace = 2, kZiriruStyle = 31, kDarkTextStyle = 6;

// Reads 0, the mark of an empty cell, outside 0 to 11. The grid can therefore probe a neighbour
// such as 10 + 2 without a range check of its own.
double cellAt(const Reals<kInventoryCells>& list, double cell) {
  if (!(cell >= 0 && cell <= kLastCell)) return 0;
  return list[static_cast<std::size_t>(cell)];
}
bool holds(const Reals<kInventoryCells>& list, double cell) { return !engine::req(cellAt(list, cell), 0); }

// Ziriru's remark when his gift is tossed, by how often it has been.
void ziriruGiftRemark(PartyCaller& caller) {
  // Fills the messages, face and typer first and makes the box last. The counter goes from 0 to 1
  // to 2 and stays there, so the third remark is the one that repeats.
  GameState& g = global();
  double& times = g.flag[flags::kGiftTossed];
  // Clears the lines of earlier dialogue, which could otherwise follow these shorter ones.
  g.msg.fill("");
  g.fc = 0;
  g.fe = 0;
  g.typer = kDarkTextStyle;
  if (engine::req(times, 0)) {
    g.msg[0] = scr_zq_get_lang_string("obj_darkcontroller_gift_tossed_0_0");
    // The numbering of the lines skips 1 here and 6 below, the numbers handed to scr_zirface and
    // scr_noface.
    scr_zirface(1, 0);
    g.msg[2] = scr_zq_get_lang_string("obj_darkcontroller_gift_tossed_0_1");
    g.msg[3] = scr_zq_get_lang_string("obj_darkcontroller_gift_tossed_0_2");
    g.msg[4] = scr_zq_get_lang_string("obj_darkcontroller_gift_tossed_0_3");
    g.msg[5] = scr_zq_get_lang_string("obj_darkcontroller_gift_tossed_0_4");
    scr_noface(6);
    g.msg[7] = scr_zq_get_lang_string("obj_darkcontroller_gift_tossed_0_5");
    // Only the first toss calls scr_itemget for the gift.
    scr_itemget(kGiftItem, caller);
    times = 1;
  } else if (engine::req(times, 1)) {
    g.msg[0] = scr_zq_get_lang_string("obj_darkcontroller_gift_tossed_1_0");
    scr_zirface(1, 9);
    g.msg[2] = scr_zq_get_lang_string("obj_darkcontroller_gift_tossed_1_1");
    g.msg[3] = scr_zq_get_lang_string("obj_darkcontroller_gift_tossed_1_2");
    g.msg[4] = scr_zq_get_lang_string("obj_darkcontroller_gift_tossed_1_3");
    times = 2;
  } else {
    // A single line with no face change in between, so style and face are set directly.
    g.typer = kZiriruStyle;
    g.fc = kZiriruFace;
    g.fe = 9;
    g.msg[0] = scr_zq_get_lang_string("obj_darkcontroller_gift_tossed_2_0");
  }
  obj_dialoguer* box = d_make();
  if (box) box->free = 1;
}

}  // namespace

// The cursor moves before a confirm is looked at, so a confirm acts on the cell just reached. Each
// step tests the submenu anew because the one before may have changed it: cancelling in the grid
// leads to the options, which then run in the same frame with twobuffer holding the press off. The
// use and toss lists share one cursor, the coordinate of kItemUseList.
void DarkMenu::itemPage() {
  const GameState& g = global();
  if (in(submenus::kItemUseList) || in(submenus::kItemTossList)) itemGridMoves(g.item, submenus::kItemUseList);
  if (in(submenus::kKeyItemList)) {
    itemGridMoves(g.keyitem, submenus::kKeyItemList);
    if (in(submenus::kKeyItemList)) keyItemConfirm();
  }
  if (in(submenus::kItemTossList)) itemListConfirm(true);
  if (in(submenus::kItemUseList)) itemListConfirm(false);
  if (in(submenus::kItemOptions)) itemOptions();
}

// The grid: cell = 2 x row + column, six rows. Sideways moves only onto a
// cell that holds something, or back to the left column; down two cells,
// or from the right column to the next row's left cell; up two cells.
void DarkMenu::itemGridMoves(const Reals<kInventoryCells>& list, double cursor) {
  double& cell = coord(cursor);
  // Even cells are in the left column: cell 4 is row 2, left; cell 5 is row 2, right.
  const bool leftColumn = engine::req(std::fmod(cell, 2), 0);
  // With two columns, left and right do the same thing: change to the other one.
  if (left_p() > 0.5 || right_p() > 0.5) {
    if (leftColumn && holds(list, cell + 1)) {
      cell += 1;
      movenoise = 1;
    } else if (!leftColumn) {
      cell -= 1;
      movenoise = 1;
    }
  }
  if (down_p() > 0.5 && engine::rlt(cell, kLastRowFirstCell)) {
    if (holds(list, cell + 2)) {
      cell += 2;
      // From the right column with nothing below, the last item may still be at the start of the
      // next row: from cell 3, with 5 empty and 4 filled, the cursor goes to 4.
      movenoise = 1;
    } else if (!leftColumn && holds(list, cell + 1)) {
      cell += 1;
      movenoise = 1;
    }
  }
  // From the top row, cells 0 and 1, there is nowhere to go, and the test keeps the cell from
  // turning negative.
  if (up_p() > 0.5 && engine::rge(cell, 2)) {
    cell -= 2;
    movenoise = 1;
  }
  if (button2_p() && engine::rlt(self.twobuffer, 0)) {
    cancelnoise = 1;
    self.twobuffer = 2;
    deschaver = 0;
    global().submenu = submenus::kItemOptions;
  }
}

// Only opens the next step, a question or a choice of target; using and tossing happen in
// useChosenItem and tossChosenItem.
void DarkMenu::itemListConfirm(bool toss) {
  GameState& g = global();
  double& cell = coord(submenus::kItemUseList);
  if (toss) {
    if (button1_p() && engine::rlt(onebuffer, 0)) {
      selectnoise = 1;
      onebuffer = 3;
      g.submenu = submenus::kTossQuestion;
    }
  } else if (button1_p() && engine::rlt(onebuffer, 0) && engine::rlt(self.twobuffer, 0)) {
    onebuffer = 3;
    // An item whose target is neither one member nor the party leaves the submenu as it is,
    // without a sound.
    const double target = scr_iteminfo(cellAt(g.item, cell)).itemtarget;
    if (engine::req(target, kTargetOne)) {
      selectnoise = 1;
      g.submenu = submenus::kItemTarget;
    } else if (engine::req(target, kTargetParty)) {
      selectnoise = 1;
      g.submenu = submenus::kItemWholeParty;
    }
  }
  // After a confirm that opened another submenu, the cursor is left alone.
  if (!in(toss ? submenus::kItemTossList : submenus::kItemUseList)) return;
  // The list got shorter under the cursor.
  if (!holds(g.item, cell)) {
    // After the last of several items has gone, the cursor steps back one cell per call: from 5 to
    // 4. An empty cell 0 means that nothing is left, so the page returns to its options.
    if (engine::rle(cell, 0)) {
      g.submenu = submenus::kItemOptions;
      deschaver = 0;
      onebuffer = 2;
      self.twobuffer = 2;
    } else {
      cell -= 1;
    }
  }
}

void DarkMenu::itemOptions() {
  GameState& g = global();
  double& option = coord(submenus::kItemOptions);
  moveWrapped(option, kOptions, left_p() > 0.5, right_p() > 0.5);
  if (button1_p()) {
    // Options 0, 1 and 2 open submenus 2, 3 and 4: the use, toss and key item lists.
    g.submenu = option + 2;
    deschaver = 1;
    if (engine::req(option, kOptionKeyItems)) {
      selectnoise = 1;
    } else {
      scr_itemdesc(caller);
      // An empty first cell is taken to mean an empty bag, which relies on the items being kept
      // without gaps. The submenu set above is then taken back and no sound is asked for.
      if (engine::req(g.item[0], 0)) {
        g.submenu = submenus::kItemOptions;
        deschaver = 0;
      } else {
        selectnoise = 1;
      }
    }
    return;
  }
  if (button2_p() && engine::rlt(onebuffer, 0) && engine::rlt(self.twobuffer, 0)) cancelToTopRow();
}

void DarkMenu::keyItemConfirm() {
  GameState& g = global();
  if (!(button1_p() && engine::rlt(onebuffer, 0))) return;
  onebuffer = 2;
  self.twobuffer = 1;
  const double cell = coord(submenus::kKeyItemList);
  // Run before the lookup so that the usable marks match the key items now held.
  scr_keyiteminfo_all(caller);
  const auto i = static_cast<std::size_t>(engine::clamp(cell, 0, kLastCell));
  if (engine::req(caller.keyitemusable[i], 1)) {
    // The party is selected only for the length of the call; -1 clears the selection again.
    g.charselect = kWholePartySelected;
    // Key items go through the same scr_itemuse as ordinary ones; the added base keeps their ids
    // apart.
    scr_itemuse(g.keyitem[i] + kKeyItemCodeBase, caller);
    g.charselect = -1;
  } else {
    snd_play(menu_sounds::kRefuse);
  }
}

// Using the item under the cursor on `charselect` (a slot, or the party).
void DarkMenu::useChosenItem() {
  GameState& g = global();
  const double cell = coord(submenus::kItemUseList);
  // Has to come before the test of caller.usable, which decides whether the item is used up or
  // stays in the bag.
  scr_itemuse(cellAt(g.item, cell), caller);
  if (engine::req(caller.usable, 1)) {
    reportTrophy(kTrophyItemUsedUp);
    scr_itemshift(cell, 0);
  }
  // Follows the shift, because the descriptions are kept by cell and the cells may now hold other
  // items.
  scr_itemdesc(caller);
  // Needs the submenu and charselect as they were during the use, so it stands before both are
  // reset.
  if (in(submenus::kItemTarget)) {
    const double slot = g.charselect;
    if (slot >= 0 && slot < static_cast<double>(kPartySlots)) g.faceaction[static_cast<std::size_t>(slot)] = 0;
  }
  g.submenu = submenus::kItemUseList;
  g.charselect = -1;
}

void DarkMenu::tossChosenItem() {
  GameState& g = global();
  snd_play(menu_sounds::kToss);
  onebuffer = 2;
  g.faceaction.fill(0);
  const double cell = coord(submenus::kItemUseList);
  // Remembered before the shift, after which this cell no longer holds the tossed item.
  const double tossed = cellAt(g.item, cell);
  scr_itemshift(cell, 0);
  scr_itemdesc(caller);
  g.charselect = -1;
  g.submenu = submenus::kItemTossList;
  // Only the second and third party slots are looked at.
  const bool ziriruFollows = engine::req(g.char_[1], kZiriru) || engine::req(g.char_[2], kZiriru);
  if (engine::req(tossed, kGiftItem) && ziriruFollows) {
    g.interact = 1;
    // The menu is closed before the remark opens its dialogue box.
    scr_closemenu();
    ziriruGiftRemark(caller);
  }
}

}  // namespace korvanith

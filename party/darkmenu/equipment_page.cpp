// The equipment page: a hero, one of its three places, then an entry of the
// spare weapons or armours, which changes places with the worn piece.
#include "engine/core/real.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "party/darkmenu/dark_menu.hpp"
#include "party/darkmenu/equip_rules.hpp"
#include "party/darkmenu/menu_sounds.hpp"
#include "party/heal/heal.hpp"
#include "party/inventory/caches.hpp"

namespace korvanith {
namespace {

constexpr double kPlaces = 3;
// Twelve entries in six rows: the last window starts at 11 - 6 + 1 = 6.
constexpr double kLastEntry = 11, kLastFirstShown = 6, kShownRows = 6;
// Falling back from 8 to 6 makes the next repeat come two frames later.
constexpr double kRepeatAt = 8, kRepeatAfter = 6;
constexpr double kTrophyWeaponEquipped = 26, kTrophyArmourEquipped = 14;
constexpr double kZared = 2, kZiriru = 3;

// A held direction counts as pressed on its press and, once held 8 frames,
// every second frame after.
bool repeated(bool pressed, bool held, double& hold) {
  // Releasing the key clears the count, so the next hold waits the full eight frames again.
  if (!held) {
    hold = 0;
    return pressed;
  }
  hold += 1;
  if (engine::rge(hold, kRepeatAt)) {
    hold = kRepeatAfter;
    return true;
  }
  return pressed;
}

// A slot outside the party gives 0, which mayTake refuses for any piece.
double heroInSlot(double slot) {
  if (!(slot >= 0 && slot < static_cast<double>(kPartySlots))) return 0;
  return global().char_[static_cast<std::size_t>(engine::round(slot))];
}

}  // namespace

// Both armour places show the same list and share one scroll position, so their cursors must
// agree. The direction of the copy depends on the current submenu: call this while g.submenu still
// names, or already names, an armour list. Elsewhere it does nothing.
void DarkMenu::scr_dmenu_armor_selection_match() {
  if (in(submenus::kArmor1List))
    coord(submenus::kArmor2List) = coord(submenus::kArmor1List);
  else if (in(submenus::kArmor2List))
    coord(submenus::kArmor1List) = coord(submenus::kArmor2List);
}

// The deepest state runs first, so a confirm that goes one level down is not handled again by that
// level in the same frame. Going back up does reach the next handler at once; there the buffers
// just set to 2 or more hold the same press off.
void DarkMenu::equipmentPage() {
  if (in(submenus::kWeaponList) || in(submenus::kArmor1List) || in(submenus::kArmor2List)) equipList();
  if (in(submenus::kEquipPiece)) equipPiece();
  if (in(submenus::kEquipHero)) equipHero();
}

void DarkMenu::equipHero() {
  GameState& g = global();
  double& slot = coord(submenus::kEquipHero);
  moveOverParty(slot, left_p() > 0.5, right_p() > 0.5);
  g.charselect = slot;
  if (button1_p() && engine::rlt(onebuffer, 0)) {
    selectnoise = 1;
    deschaver = 1;
    // Choosing a hero starts again at the weapon place.
    coord(submenus::kEquipPiece) = 0;
    g.submenu = submenus::kEquipPiece;
    onebuffer = 2;
    return;
  }
  if (button2_p() && engine::rlt(self.twobuffer, 0)) cancelToTopRow();
}

void DarkMenu::equipPiece() {
  GameState& g = global();
  double& place = coord(submenus::kEquipPiece);
  moveWrapped(place, kPlaces, up_p() > 0.5, down_p() > 0.5);
  if (button1_p() && engine::rlt(onebuffer, 0)) {
    selectnoise = 1;
    onebuffer = 2;
    // Needs the three list submenus to be numbered in the order of the places: place 2 gives
    // kWeaponList + 2, the second armour list. takeListEntry subtracts the same base to get the
    // place back.
    g.submenu = submenus::kWeaponList + place;
    scr_dmenu_armor_selection_match();
    return;
  }
  if (button2_p() && engine::rlt(self.twobuffer, 0)) {
    cancelnoise = 1;
    deschaver = 0;
    self.twobuffer = 2;
    g.submenu = submenus::kEquipHero;
  }
}

void DarkMenu::equipList() {
  GameState& g = global();
  double& cursor = coord(g.submenu);
  // The first entry shown: one scroll position for weapons, another for both armour lists.
  double& first = pagemax[in(submenus::kWeaponList) ? 0 : 1];
  if (repeated(up_p() > 0.5, up_h() > 0.5, hold_up)) {
    if (engine::rgt(cursor, 0)) {
      cursor -= 1;
      movenoise = 1;
    }
    // Scrolls when the cursor leaves the window at the top: with first 3, moving from 3 to 2 makes
    // first 2.
    if (engine::rlt(cursor, first)) {
      first -= 1;
      movenoise = 1;
    }
  }
  if (repeated(down_p() > 0.5, down_h() > 0.5, hold_down) && engine::rlt(cursor, kLastEntry)) {
    movenoise = 1;
    cursor += 1;
    // With first 0 the window ends at 5, so stepping to 6 makes first 1.
    if (engine::rgt(cursor, first + kShownRows - 1) && engine::rlt(first, kLastFirstShown)) first += 1;
  }
  if (button1_p() && engine::rlt(onebuffer, 0)) {
    takeListEntry();
    return;
  }
  if (button2_p() && engine::rlt(self.twobuffer, 0)) {
    cancelnoise = 1;
    hold_up = hold_down = 0;
    self.twobuffer = 2;
    // Has to run before g.submenu changes, or it would no longer see which armour list was open.
    scr_dmenu_armor_selection_match();
    g.submenu = submenus::kEquipPiece;
  }
}

void DarkMenu::takeListEntry() {
  GameState& g = global();
  // Set before the outcome is known, so a refused piece holds off the next confirm as well.
  onebuffer = 5;
  const double slot = coord(submenus::kEquipHero);
  const double hero = heroInSlot(slot);
  const bool weapon = in(submenus::kWeaponList);
  const double place = g.submenu - submenus::kWeaponList;
  const double cell = coord(g.submenu);
  const auto& list = weapon ? g.weapon : g.armor;
  // Read before the exchange, which puts the formerly worn id in this cell. The record and the
  // remark below therefore describe the piece being taken.
  const double id = list[static_cast<std::size_t>(engine::clamp(engine::round(cell), 0, kLastEntry))];
  const GearRecord entry = weapon ? scr_weaponinfo(id) : scr_armorinfo(id);
  // Chosen before mayTake is asked, so the hero's remark is passed on after a refusal too; other
  // heroes get a single space.
  std::string remark = " ";
  if (engine::req(hero, kZared)) remark = entry.message2;
  if (engine::req(hero, kZiriru)) remark = entry.message3;
  if (mayTake(entry, hero)) {
    hold_up = hold_down = 0;
    snd_play(menu_sounds::kEquip);
    const double nowWorn = exchangeWithList(hero, place, cell);
    // These calls follow the exchange because both the list and the worn place now hold different
    // ids.
    if (weapon) {
      scr_weaponinfo_all(caller);
      scr_weaponinfo_mine(caller);
    } else {
      scr_armorinfo_all(caller);
      scr_armorinfo_mine(caller);
    }
    self.twobuffer = 2;
    if (!weapon) scr_dmenu_armor_selection_match();
    g.submenu = submenus::kEquipPiece;
    // Swapping in an empty cell only takes the old piece off and leaves id 0, which earns no
    // trophy.
    if (!engine::req(nowWorn, 0)) reportTrophy(weapon ? kTrophyWeaponEquipped : kTrophyArmourEquipped);
  } else {
    snd_play(menu_sounds::kRefuse);
  }
  scr_itemcomment(slot, remark);
}

}  // namespace korvanith

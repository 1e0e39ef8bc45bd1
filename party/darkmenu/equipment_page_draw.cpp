// The equipment page as drawn: the hero, the three worn places, the stats
// with the preview of the entry under the cursor, and the list.
#include <cmath>

#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_common.hpp"
#include "engine/core/real.hpp"
#include "engine/core/value.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "party/darkmenu/dark_menu.hpp"
#include "party/darkmenu/equip_rules.hpp"
#include "party/darkmenu/menu_draw.hpp"

namespace korvanith {
namespace {

using namespace menu_colours;

// Moves the left edge and most of the contents; the right edge stays, so the panel grows 22 wider.
constexpr double kJapaneseShift = -22;
constexpr double kRowGap = 30, kListGap = 27, kStatGap = 25, kShownRows = 6;

// Only a positive number needs a sign added: 3 becomes "+3", 0 stays "0", and a negative one
// brings its own minus.
std::string signedNumber(double v) { return (v > 0 ? "+" : "") + menuNumber(v); }

std::uint32_t changeColour(double change) {
  if (engine::rgt(change, 0)) return kYellow;
  if (engine::rlt(change, 0)) return kRed;
  return kWhite;
}

bool blank(const std::string& text) { return text.empty() || text == " "; }

// Clamps to a party slot, where the function of the same name in the page's input code answers 0
// for a slot out of range.
double heroInSlot(double slot) {
  const auto s = static_cast<std::size_t>(engine::clamp(engine::round(slot), 0, kPartySlots - 1));
  return global().char_[s];
}

}  // namespace

// Paints from back to front: the panel, the worn places, the list, then the description and the
// stats. Ids come from the GameState, while names, icons and abilities come from the caller's
// caches, so those caches must be refreshed whenever an id changes. The stats are the plain totals
// unless a list is open, when previewEntry supplies them.
void DarkMenu::drawEquipmentPage() {
  const GameState& g = global();
  const bool ja = japanese();
  const double dx = ja ? kJapaneseShift : 0;
  const double x0 = xx + dx, y0 = yy;
  menuBlack(xx + 60 + dx, yy + 90, xx + 580, yy + 410);
  scr_darkbox(cur_jewel, xx + 50 + dx, yy + 80, xx + 590, yy + 420);
  menuWhiteBar(x0 + 270, y0 + 90, x0 + 272, y0 + 226);
  menuWhiteBar(xx + 60 + dx, y0 + 221, xx + 580, y0 + 223);
  menuWhiteBar(x0 + 318, y0 + 221, x0 + 320, y0 + 410);

  const double place = g.submenucoord[static_cast<std::size_t>(submenus::kEquipPiece)];
  // Decided by the chosen place and not by the submenu, so the matching list is already visible
  // while a hero or a place is being picked. Once a list is open the two agree, because equipPiece
  // derives the submenu from this place.
  const bool armourList = !engine::req(place, kWeaponPlace);
  const engine::SpriteIndex captions = scr_zq_get_sprite("spr_dmenu_captions");
  menuSprite(captions, 0, x0 + 105, y0 + 94, 2);
  menuSprite(captions, 1, x0 + 365, y0 + 94, 2);
  menuSprite(captions, 4, x0 + 129, y0 + 227, 2);
  menuSprite(captions, armourList ? 2 : 3, x0 + 389, y0 + 227, 2);

  scr_zq_set_draw_font("mainbig");
  const double slot = g.submenucoord[static_cast<std::size_t>(submenus::kEquipHero)];
  // Counted up once per draw, so the speed of the heart animation follows the number of draws.
  menusiner += 1;
  drawHeroArea(x0, y0, slot, in(submenus::kEquipHero), menusiner);

  const double hero = heroInSlot(slot);
  // Clamped because it indexes the worn caches below whatever number the slot holds.
  const auto h = static_cast<std::size_t>(engine::clamp(hero, 0, kHeroCount - 1));
  // The worn places.
  const WornCache* worn[] = {&caller.charweapon, &caller.chararmor1, &caller.chararmor2};
  const std::string empty[] = {scr_zq_get_lang_string("obj_darkcontroller_equip_no_weapon"),
                               scr_zq_get_lang_string("obj_darkcontroller_equip_no_armor1"),
                               scr_zq_get_lang_string("obj_darkcontroller_equip_no_armor2")};
  for (std::size_t p = 0; p < 3; ++p) {
    const double y = y0 + 126 + kRowGap * static_cast<double>(p);
    const bool cursorHere = in(submenus::kEquipPiece) && engine::req(place, static_cast<double>(p));
    if (cursorHere) {
      menuHeart(x0 + 292, y + 8);
    } else {
      // The weapon row takes the hero's own number as its icon frame; both armour rows share one
      // icon.
      menuIcon(x0 + 290, y + 6, p == 0 ? hero : menu_icons::kArmour);
    }
    // Asks the state for the id instead of testing the cached name, so an empty place shows its
    // own text whatever the cache holds.
    if (engine::req(wornAt(hero, static_cast<double>(p)), 0)) {
      menuText(x0 + 345, y, empty[p], kDarkGrey);
    } else {
      menuIcon(x0 + 318, y + 6, worn[p]->icon[h]);
      menuText(x0 + 345, y, worn[p]->name[h], kWhite);
    }
  }

  // The list of spare pieces, six entries from the first shown.
  const GearCache& list = armourList ? caller.armors : caller.weapons;
  // The same two scroll positions that equipList moves.
  const double first = pagemax[armourList ? 1 : 0];
  const bool inList = in(submenus::kWeaponList) || in(submenus::kArmor1List) || in(submenus::kArmor2List);
  // With no list open, -1 matches no row and no heart is drawn.
  const double cursor = inList ? g.submenucoord[static_cast<std::size_t>(g.submenu)] : -1;
  const Reals<kInventoryCells>& ids = armourList ? g.armor : g.weapon;
  for (double r = 0; r < kShownRows; r += 1) {
    // Row r shows cell first + r: with first 6 the rows cover cells 6 to 11.
    const auto i = static_cast<std::size_t>(engine::clamp(first + r, 0, 11));
    const double y = y0 + 252 + kListGap * r;
    if (engine::req(ids[i], 0)) {
      menuText(x0 + 372, y, "---------", kDarkGrey);
    } else {
      const Reals<kListCells>* takers[] = {&list.char1, &list.char2, &list.char3};
      // The range test must stand before the lookup: for hero 0, h - 1 would wrap round to a huge
      // index.
      const bool may = hero >= 1 && hero <= 3 && engine::req((*takers[h - 1])[i], 1);
      const std::uint32_t colour = may ? kWhite : kGrey;
      menuIcon(x0 + 346, y + 6, list.icon[i], colour);
      menuText(x0 + 372, y, list.name[i], colour);
    }
    // Compared by cell and not by row: cursor 7 with first 4 puts the heart in row 3, at y0 + 252
    // + 81 + 8.
    if (inList && engine::req(cursor, first + r)) menuHeart(x0 + 326, y + 8);
  }
  if (inList) {
    engine::Graphics* gfx = menuGraphics();
    // One square per cell, 10 apart, as a scroll bar over all twelve. The cursor is tested first,
    // so its square stays the largest even on an empty cell; other empty cells get the smallest.
    // Without a Graphics the loop ends at once.
    for (double e = 0; e < 12 && gfx; e += 1) {
      const double cy = y0 + 266 + 10 * e;
      double half = 2;
      if (engine::req(e, cursor))
        half = 5;
      else if (engine::req(ids[static_cast<std::size_t>(e)], 0))
        half = 1;
      gfx->setColour(kWhite);
      gfx->drawRectangle(x0 + 567 - half, cy - half, x0 + 567 + half - 1, cy + half - 1, false);
    }
    // Swings between -3 and 3. One arrow subtracts it and the other adds it, so they move apart
    // and together.
    const double bob = 3 * std::sin(cur_jewel / 12);
    // The arrow points down; drawn upside down above the bar.
    engine::Game& game = self.game();
    const engine::SpriteIndex arrow = game.sprites().get("spr_morearrow");
    // Each arrow appears only while there are entries beyond that end; 6 is the last scroll
    // position.
    if (engine::rgt(first, 0)) game.drawSpriteExt(arrow, 0, x0 + 559, y0 + 254 - bob, 1, -1, 0, kWhite, 1);
    if (engine::rlt(first, 6)) game.drawSpriteExt(arrow, 0, x0 + 559, y0 + 384 + bob, 1, 1, 0, kWhite, 1);
  }

  // The description over the top row.
  const auto c = static_cast<std::size_t>(engine::clamp(cursor, 0, 11));
  // The cursor's -1 outside a list has become 0 in c, so c means something only while a list is
  // open, and it is used only then.
  if (in(submenus::kEquipPiece))
    drawDescriptionLine(xx, yy, worn[static_cast<std::size_t>(engine::clamp(place, 0, 2))]->desc[h]);
  if (in(submenus::kWeaponList)) drawDescriptionLine(xx, yy, caller.weapons.desc[c]);
  if (in(submenus::kArmor1List) || in(submenus::kArmor2List)) drawDescriptionLine(xx, yy, caller.armors.desc[c]);

  // The stats, with the preview of the entry under the cursor.
  const StatTotals totals = heroTotals(hero);
  // Outside a list this stays as it is: the plain totals, with `allowed` false, which keeps the
  // numbers white.
  EquipPreview preview;
  preview.shown = totals;
  // A real place only while a list is open; it is read only in that case.
  const double listPlace = g.submenu - submenus::kWeaponList;
  if (inList) {
    const GearRecord entry = armourList ? scr_armorinfo(ids[c]) : scr_weaponinfo(ids[c]);
    preview = previewEntry(hero, listPlace, entry,
                           worn[static_cast<std::size_t>(engine::clamp(listPlace, 0, 2))]->ability[h]);
  }
  const double icons[] = {menu_icons::kAt, menu_icons::kDf, menu_icons::kMag};
  const std::string labels[] = {scr_zq_get_lang_string("obj_darkcontroller_stat_at"),
                                scr_zq_get_lang_string("obj_darkcontroller_stat_df"),
                                scr_zq_get_lang_string("obj_darkcontroller_stat_mag")};
  const double shown[] = {preview.shown.at, preview.shown.df, preview.shown.mag};
  const double change[] = {preview.change.at, preview.change.df, preview.change.mag};
  for (std::size_t s = 0; s < 3; ++s) {
    const double y = y0 + 252 + kStatGap * static_cast<double>(s);
    menuIcon(x0 + 72, y + 6, icons[s]);
    menuText(x0 + 98, y, labels[s], kWhite);
    // A piece the hero may not take leaves both the numbers and their colour untouched.
    const std::uint32_t colour = preview.allowed ? changeColour(change[s]) : kWhite;
    std::string value = menuNumber(shown[s]);
    // Only the AT row of a weapon gets the difference spelled out after the total, and not in
    // Japanese. A change of 0 is appended too, without a sign.
    if (s == 0 && preview.allowed && !armourList && !ja)
      value += scr_zq_get_subst_string(scr_zq_get_lang_string("obj_darkcontroller_equip_at_change"),
                                       {signedNumber(change[s])});
    menuText(x0 + 222, y, value, colour);
  }
  for (std::size_t p = 0; p < 3; ++p) {
    // The ability rows carry on below the three stats: the first is at y0 + 252 + 75.
    const double y = y0 + 252 + kStatGap * static_cast<double>(p + 3);
    std::string ability = worn[p]->ability[h];
    double icon = worn[p]->abilityicon[h];
    std::uint32_t colour = kWhite;
    // With a list open, the abilities are dimmed except in the row of the place being filled. That
    // row shows the entry's ability instead, coloured by how it compares, provided the hero may
    // take the piece.
    if (inList) {
      colour = kDarkGrey;
      if (preview.allowed && engine::req(listPlace, static_cast<double>(p))) {
        ability = list.ability[c];
        icon = list.abilityicon[c];
        colour = preview.ability == AbilityChange::Same      ? kWhite
                 : preview.ability == AbilityChange::Differs ? kYellow
                                                             : kRed;
      }
    }
    // A lost ability means that the entry's text is blank, so the loss shows up here as the "no
    // ability" text in red.
    if (blank(ability)) {
      menuText(x0 + 98, y, scr_zq_get_lang_string("obj_darkcontroller_equip_no_ability"),
               colour == kRed ? kRed : kDarkGrey);
      continue;
    }
    menuIcon(x0 + 72, y + 6, icon, colour == kDarkGrey ? kDarkGrey : kOrange);
    menuText(x0 + 98, y, ability, colour);
  }
}

}  // namespace korvanith

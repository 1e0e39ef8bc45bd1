// The power page as drawn: the hero with its description, its stats and
// traits, and its spells with their TP cost.
#include <cmath>

#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_common.hpp"
#include "engine/core/real.hpp"
#include "engine/core/value.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "party/darkmenu/dark_menu.hpp"
#include "party/darkmenu/equip_rules.hpp"
#include "party/darkmenu/menu_draw.hpp"
#include "party/party_state.hpp"

namespace korvanith {
namespace {

using namespace menu_colours;

// Moves the page's contents 15 pixels left in Japanese. The box's left edge moves by twice that
// while its right edge stays, so the box grows 30 pixels wider.
constexpr double kJapaneseShift = -15;
// powerPage rolls a real up to 100 and takes it up to a whole number, so 99 and 100 pass: about 2
// moves in 100.
constexpr double kRareRoll = 99;
constexpr double kLastSpellRow = 5;
constexpr double kDava = 1, kZared = 2, kZiriru = 3;
constexpr double kStarScarf = 10, kKnitScarf = 9;

// A hero outside the three gives an empty text, so an empty party slot shows no description.
std::string heroDescription(double hero) {
  const GameState& g = global();
  if (engine::req(hero, kDava)) {
    // The flag is asked before the plot, so once it is 1 it wins at whatever plot value.
    if (engine::req(g.flag[flags::kDavaThirdDescription], 1))
      return scr_zq_get_lang_string("obj_darkcontroller_power_desc_dava_2");
    if (engine::rge(g.plot, 30)) return scr_zq_get_lang_string("obj_darkcontroller_power_desc_dava_1");
    return scr_zq_get_lang_string("obj_darkcontroller_power_desc_dava_0");
  }
  if (engine::req(hero, kZared)) {
    if (engine::rge(g.plot, 154)) return scr_zq_get_lang_string("obj_darkcontroller_power_desc_zared_1");
    return scr_zq_get_lang_string("obj_darkcontroller_power_desc_zared_0");
  }
  if (engine::req(hero, kZiriru)) {
    // Index 3 is this hero's own number, so the text follows the weapon the hero carries now.
    if (engine::req(g.charweapon[3], kKnitScarf))
      return scr_zq_get_lang_string("obj_darkcontroller_power_desc_ziriru_1");
    if (engine::req(g.charweapon[3], kStarScarf))
      return scr_zq_get_lang_string("obj_darkcontroller_power_desc_ziriru_2");
    return scr_zq_get_lang_string("obj_darkcontroller_power_desc_ziriru_0");
  }
  return {};
}

double gutsOf(double hero) {
  if (engine::req(hero, kDava)) return 1;
  if (engine::req(hero, kZared)) return 2;
  return 0;
}

}  // namespace

// Draws from the state powerPage keeps: the hero's slot, the spell row and dograndom. The black
// ground and the frame go first because everything after them is painted on top. Nothing here
// changes the choice; the one field it writes is the animation counter.
void DarkMenu::drawPowerPage() {
  const GameState& g = global();
  const PartyState& p = partyState();
  const bool ja = japanese();
  const double dx = ja ? kJapaneseShift : 0;
  const double x0 = xx + dx, y0 = yy;
  // The left edge takes 2 * dx but the right edge none: in Japanese the black runs from xx + 30 to
  // xx + 580, otherwise from xx + 60.
  menuBlack(xx + 60 + 2 * dx, yy + 90, xx + 580, yy + 410);
  scr_darkbox(cur_jewel, xx + 50 + 2 * dx, yy + 80, xx + 590, yy + 420);
  menuWhiteBar(xx + 60 + 2 * dx, y0 + 216, xx + 580, y0 + 218);
  menuWhiteBar(x0 + 294, y0 + 220, x0 + 296, y0 + 410);

  const engine::SpriteIndex captions = scr_zq_get_sprite("spr_dmenu_captions");
  menuSprite(captions, 0, x0 + 80, y0 + 94, 2);
  menuSprite(captions, 4, x0 + 117, y0 + 222, 2);
  menuSprite(captions, 5, x0 + 377, y0 + 222, 2);
  menuSprite("spr_dmenu_captions", 6, x0 + 306, y0 + 232, 1);

  // The font must be set before the description is wrapped, since wrapToWidth measures in the
  // current font.
  scr_zq_set_draw_font("mainbig");
  const double slot = g.submenucoord[static_cast<std::size_t>(submenus::kPowerHero)];
  // Counts draws, not game steps: a second call in one frame would run the hero area's animation
  // at double speed.
  menusiner += 1;
  drawHeroArea(x0, y0, slot, in(submenus::kPowerHero), menusiner);
  const double hero = g.char_[static_cast<std::size_t>(engine::clamp(engine::round(slot), 0, kPartySlots - 1))];
  // The clamped copy is for indexing the spell tables; the comparisons below use the hero's number
  // as it is.
  const auto h = static_cast<std::size_t>(engine::clamp(hero, 0, kHeroCount - 1));
  if (engine::Graphics* gfx = menuGraphics()) {
    gfx->setColour(kWhite);
    // Wrapped at 300 pixels, the text runs from x0 + 262 to x0 + 562 at most, inside the black's
    // right edge.
    gfx->drawTextExt(x0 + 262, y0 + 112, wrapToWidth(*gfx, heroDescription(hero), 300), 32, -1);
  }

  // Stats and traits.
  // The Japanese rows stand further apart; they start a little higher so
  // that the sixth (guts) still ends inside the box's black.
  const double gap = ja ? 28 : 25, firstRow = ja ? 246 : 250;
  // The y of a stat row counted from 0. Row 5 is at 250 + 25 * 5 = 375, or 246 + 28 * 5 = 386 in
  // Japanese, with the black ending at 410.
  auto rowY = [&](double r) { return y0 + firstRow + gap * r; };
  const StatTotals totals = heroTotals(hero);
  const double statIcons[] = {menu_icons::kAt, menu_icons::kDf, menu_icons::kMag};
  const double values[] = {totals.at, totals.df, totals.mag};
  const std::string labels[] = {scr_zq_get_lang_string("obj_darkcontroller_stat_at"),
                                scr_zq_get_lang_string("obj_darkcontroller_stat_df"),
                                scr_zq_get_lang_string("obj_darkcontroller_stat_mag")};
  for (std::size_t s = 0; s < 3; ++s) {
    menuIcon(x0 + 72, rowY(static_cast<double>(s)) + 6, statIcons[s]);
    menuText(x0 + 98, rowY(static_cast<double>(s)), labels[s], kWhite);
    menuText(x0 + 236, rowY(static_cast<double>(s)), menuNumber(values[s]), kWhite);
  }
  // The roll is kept from the last move between heroes and not made here, so the rare row does not
  // flicker from frame to frame.
  const bool rare = engine::rge(dograndom, kRareRoll);
  // Names start at 98 and values at 236, which leaves 138 pixels: at 0.8 a name 170 pixels wide
  // takes 136.
  const double squeeze = ja ? 1 : 0.8;
  if (engine::req(hero, kDava)) {
    if (rare) {
      menuText(x0 + 98, rowY(3), scr_zq_get_lang_string("obj_darkcontroller_trait_dava_rare"), kWhite);
      // The frame steps on each time threebuffer falls by another 30: -45 gives frame 1, -60 gives
      // frame 2.
      menuSprite("spr_dog_sleep", std::floor(-self.threebuffer / 30), x0 + 236, rowY(3) + 2, 1);
    } else {
      menuText(x0 + 98, rowY(3), scr_zq_get_lang_string("obj_darkcontroller_trait_dava_0"), kDarkGrey);
    }
    menuText(x0 + 98, rowY(4), scr_zq_get_lang_string("obj_darkcontroller_trait_dava_1"), kDarkGrey);
  } else if (engine::req(hero, kZared)) {
    menuIcon(x0 + 72, rowY(3) + 6, menu_icons::kNerve);
    menuText(x0 + 98, rowY(3), scr_zq_get_lang_string("obj_darkcontroller_trait_zared_0"), kWhite);
    // The same plot value, 154, also switches this hero's description above, so keep the two in
    // step.
    menuText(x0 + 236, rowY(3), engine::rge(g.plot, 154) ? "99" : "100", kWhite);
    menuIcon(x0 + 72, rowY(4) + 6, menu_icons::kNerve);
    menuTextScaled(x0 + 98, rowY(4), scr_zq_get_lang_string("obj_darkcontroller_trait_zared_1"), kWhite, squeeze);
    menuText(x0 + 236, rowY(4), engine::req(g.flag[flags::kPairName], 1) ? "101" : "100", kWhite);
  } else if (engine::req(hero, kZiriru)) {
    menuIcon(x0 + 72, rowY(3) + 6, rare ? menu_icons::kRare : menu_icons::kKind);
    menuText(x0 + 98, rowY(3),
             rare ? scr_zq_get_lang_string("obj_darkcontroller_trait_ziriru_rare")
                  : scr_zq_get_lang_string("obj_darkcontroller_trait_ziriru_0"),
             kWhite);
    menuText(x0 + 236, rowY(3), rare ? "1" : "100", kWhite);
    menuIcon(x0 + 72, rowY(4) + 6, menu_icons::kRibbon);
    menuTextScaled(x0 + 98, rowY(4), scr_zq_get_lang_string("obj_darkcontroller_trait_ziriru_1"), kWhite, squeeze);
    // The second ribbon comes with the star scarf; the icons stand 20 pixels apart, at x0 + 236
    // and x0 + 256.
    const double ribbons = engine::req(g.charweapon[3], kStarScarf) ? 2 : 1;
    for (double r = 0; r < ribbons; r += 1) menuIcon(x0 + 236 + 20 * r, rowY(4) + 6, menu_icons::kRibbon);
  }
  menuIcon(x0 + 72, rowY(5) + 6, menu_icons::kGuts);
  menuText(x0 + 98, rowY(5), scr_zq_get_lang_string("obj_darkcontroller_trait_guts"), kWhite);
  for (double k = 0; k < gutsOf(hero); k += 1) menuIcon(x0 + 236 + 20 * k, rowY(5) + 6, menu_icons::kGuts);

  // Spells.
  for (std::size_t r = 0; r <= static_cast<std::size_t>(kLastSpellRow); ++r) {
    // An empty place is skipped but keeps its height, since y comes from r. powerPage's cursor
    // does not step down onto a place holding 0.
    if (engine::req(g.spell[h][r], 0)) continue;
    const double y = y0 + 250 + 25 * static_cast<double>(r);
    // The cost test matches spellTooDear: a cost equal to the present TP is still castable. White
    // does not promise a target choice, as powerPage also asks for a spelltarget of 1.
    const bool castable = engine::req(p.spellusable[h][r], 1) && !engine::rgt(p.spellcost[h][r], g.tension);
    const std::uint32_t colour = castable ? kWhite : kGrey;
    // The cost as a share of the full TP bar: 80 of 250 shows 32%. A maximum of 0 shows 0% instead
    // of dividing by it.
    const double percent = g.maxtension > 0 ? engine::round(p.spellcost[h][r] / g.maxtension * 100) : 0;
    menuText(x0 + 376, y, menuNumber(std::max(0.0, percent)) + "%", colour, 2);
    menuText(x0 + 390, y, p.spellname[h][r], colour);
  }
  const double row = g.submenucoord[static_cast<std::size_t>(submenus::kSpellList)];
  // The heart sits 8 pixels below the top of its spell's row, so 258 and 25 must follow the 250
  // and 25 of the spell rows.
  if (in(submenus::kSpellList)) menuHeart(x0 + 300, y0 + 258 + 25 * row);
  // The description stays up while a target is being chosen. The row is rounded and clamped here
  // because it indexes the table directly.
  if (in(submenus::kSpellList) || in(submenus::kSpellTarget))
    drawDescriptionLine(xx, yy,
                        p.spelldesc[h][static_cast<std::size_t>(engine::clamp(engine::round(row), 0, kLastSpellRow))]);
}

}  // namespace korvanith

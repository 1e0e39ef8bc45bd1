// The buy preview box (scr_shopmenu phase 0): the chosen row's description
// and, for a weapon or an armour, what it would change for each hero of the
// party.
#include <cmath>
#include <cstdint>

#include "dialogue/box/obj_dialoguer.hpp"
#include "engine/core/real.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "party/shops/shop_draw.hpp"
#include "party/shops/shop_layout.hpp"
#include "party/shops/shop_machine.hpp"

namespace korvanith {

using namespace shop_state;
using namespace shop_layout;
namespace draw = shop_draw;

namespace {

// These are offsets from the corner of one hero's panel, so the same set serves each party slot.
constexpr double kIconX = 36, kNumberX = 56, kSecondLineY = 18;
// The frames of the stat icons.
constexpr double kIconAt = 0, kIconMag = 1, kIconDf1 = 2, kIconDf2 = 3;

// Any number but 2 and 3 falls through to Dava's head; previewBox lets only heroes 1 to 3 this
// far, so there the fallback means hero 1.
const char* headSprite(double hero) {
  if (engine::req(hero, 2)) return "spr_headzared";
  if (engine::req(hero, 3)) return "spr_headziriru";
  return "spr_headdava";
}

// A change in a stat: "+n" in yellow, "-n" in cyan, "0" in white.
void drawChange(engine::Graphics* g, double x, double y, double change) {
  // Rounding comes first so that the sign, colour and text agree: a change of 0.4 becomes a white
  // "0", not a yellow "+0". A negative number brings its own minus sign.
  const double n = std::round(change);
  if (n > 0)
    draw::text(g, x, y, "+" + draw::number(n), draw::kYellow);
  else if (n < 0)
    draw::text(g, x, y, draw::number(n), draw::kCyan);
  else
    draw::text(g, x, y, "0", draw::kWhite);
}

}  // namespace

void ShopMachine::previewBox(engine::Graphics* g) {
  if (!engine::req(menu, kBuy) && !engine::req(menu, kBuyConfirm)) return;
  // The box's top edge is minimenuy and its contents are placed from it, so text and panels move
  // along with the edge.
  scr_darkbox_black(cur_jewel, kPreviewLeft, minimenuy, kScreenRight, kPreviewBottom);
  // Only cursor rows 0 to 3 have stock behind them. On any other row the box stays blank, and the
  // test must precede the cast and the array reads.
  if (!engine::rlt(menuc[1], 4) || !engine::rge(menuc[1], 0)) return;
  const auto row = static_cast<std::size_t>(menuc[1]);
  scr_zq_set_draw_font("mainbig");
  draw::text(g, kPreviewTextX, minimenuy + kPreviewTextDrop, shopdesc[row]);
  const StockKind kind = shopData(shopNumber()).stock[row].kind;
  if (kind == StockKind::Item) return;

  const GameState& gs = global();
  const engine::SpriteIndex icons = game().sprites().get("spr_shop_staticons");
  scr_zq_set_draw_font("dotumche");
  for (std::size_t slot = 0; slot < kPartySlots; ++slot) {
    const double hero = gs.char_[slot];
    // Skips empty slots, and keeps h within the four columns of canequip.
    if (engine::req(hero, 0) || hero < 1 || hero > 3) continue;
    const auto h = static_cast<std::size_t>(hero);
    // Slot 0 sits at the panel origin, slot 1 to its right and slot 2 below it.
    const double px = kPanelX + (slot == 1 ? kPanelSlotRight : 0);
    const double py = minimenuy + kPanelDrop + (slot == 2 ? kPanelSlotDown : 0);
    const bool mayEquip = engine::truthy(canequip[row][h]);
    const uint32_t blend = mayEquip ? draw::kWhite : draw::kGreyed;
    game().drawSpriteExt(game().sprites().get(headSprite(hero)), 0, px, py, kDarkWorldScale, kDarkWorldScale, 0, blend,
                         1);
    if (!mayEquip) continue;
    const bool weapon = kind == StockKind::Weapon;
    game().drawSpriteExt(icons, weapon ? kIconAt : kIconDf1, px + kIconX, py, 1, 1, 0, draw::kWhite, 1);
    game().drawSpriteExt(icons, weapon ? kIconMag : kIconDf2, px + kIconX, py + kSecondLineY, 1, 1, 0, draw::kWhite, 1);
    if (weapon) {
      // A weapon is compared with what entry 0 gives the hero now: attack 5 against 3 shows "+2".
      drawChange(g, px + kNumberX, py, itematk[row] - gs.itemat[h][0]);
      drawChange(g, px + kNumberX, py + kSecondLineY, itemmagic[row] - gs.itemmag[h][0]);
    } else {
      // Armour has two worn pieces, entries 1 and 2, so each line shows the change from replacing
      // that one piece.
      drawChange(g, px + kNumberX, py, itemdef[row] - gs.itemdf[h][1]);
      drawChange(g, px + kNumberX, py + kSecondLineY, itemdef[row] - gs.itemdf[h][2]);
    }
  }
}

}  // namespace korvanith

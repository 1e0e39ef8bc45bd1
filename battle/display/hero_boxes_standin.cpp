/*
 * Draws the boxes of the heroes in the party and moves each box's raise on by one frame per call,
 * so a caller that wants the raise at its set pace calls scr_charbox once a frame. That function
 * reads HP, fonts and selection from the global state, keeps the raise in the caller's panel
 * between calls, and hands each box's place to `beneath` before painting over it. The small
 * functions before it hold the rules for motion, digit colour and bar fill and touch no shared
 * state.
 */
#include "battle/display/hero_boxes_standin.hpp"

#include <cmath>
#include <string>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "party/heal/heal.hpp"

namespace korvanith::boxes {
namespace {

// The 212 pixels of a box are the 208 of its inside plus the rim of 2 on either side, so these
// three change together.
constexpr double kBoxWidth = 212, kInnerWidth = 208, kInnerHeight = 33, kRim = 2;
constexpr double kHeadX = 13, kNameX = 51, kHpLabelX = 109, kHpRight = 160, kSlashX = 163, kMaxRight = 205;
constexpr double kBarLeft = 128, kBarWidth = 75, kBarHeight = 8;
constexpr double kHeadY = 8, kLabelY = 12, kDigitsY = 6, kBarY = 20, kFieldDrop = 2;
// Slots run from 0 to 2, so 3 matches no single slot: as a turn it means nobody's, as a selection
// the whole party.
constexpr double kNoTurn = 3, kWholeParty = 3;
constexpr uint32_t kWhite = 0xFFFFFF, kYellow = 65535, kRed = 255, kDarkRed = 128;
constexpr const char* kHeads[] = {"spr_headdava", "spr_headzared", "spr_headziriru"};

engine::SpriteIndex nameSprite(std::size_t hero) {
  if (hero == 0) return scr_zq_get_sprite("spr_bnamedava");
  if (hero == 1) return scr_zq_get_sprite("spr_bnamezared");
  return scr_zq_get_sprite("spr_bnameziriru");
}

// The value is rounded, not cut, so 0.4 HP reads as 0 although hpDigitsColour still counts it as
// above 0.
std::string number(double v) { return std::to_string(static_cast<long long>(std::round(v))); }

}  // namespace

double raisedBy(double mmy, bool turn) {
  if (!turn) return engine::rlt(mmy, -14) ? mmy + 15 : 0;
  // Each test sees the value left by the line before, so a low box takes several steps in one
  // frame: from 0 it goes to -2, -6 and -12, and stops there because -12 is not above -8.
  if (engine::rgt(mmy, -32)) mmy -= 2;
  if (engine::rgt(mmy, -24)) mmy -= 4;
  if (engine::rgt(mmy, -16)) mmy -= 6;
  if (engine::rgt(mmy, -8)) mmy -= 8;
  return mmy;
}

double hpDigitsColour(double hp, double maxhp) {
  if (engine::rle(hp, 0)) return kRed;
  // The check of the maximum keeps a zero out of the division. With a maximum of 160, 40 HP is
  // yellow and 41 is white.
  if (maxhp > 0 && engine::rle(hp / maxhp, 0.25)) return kYellow;
  return kWhite;
}

double hpBarFill(double hp, double maxhp) {
  if (maxhp <= 0) return 0;
  // Taking the share up leaves one pixel for 1 HP of 160 (0.47 pixels). The tiny amount taken off
  // first keeps rounding noise from adding a pixel to a whole result.
  return std::ceil(engine::clamp(hp / maxhp, 0, 1) * kBarWidth - engine::kEpsilon);
}

void scr_charbox(const HeroBoxParty& party, HeroBoxPanel& panel, double bp, double xx, double yy, double charturn,
                 const std::function<void(const HeroBoxPlace&)>& beneath) {
  engine::Game& game = engine::Game::current();
  engine::Graphics* gfx = game.graphics();
  const GameState& g = global();
  const double drop = engine::truthy(g.fighting) ? 0 : kFieldDrop;
  for (std::size_t c = 0; c < party.havechar.size(); ++c) {
    if (!engine::req(party.havechar[c], 1)) continue;
    const double slot = party.charpos[c];
    const std::optional<double> offset = scr_charbox_x(slot, party.chartotal);
    if (!offset) continue;
    const bool turn = !engine::req(charturn, kNoTurn) && engine::req(slot, charturn);
    // The raise and the call of `beneath` come before the graphics check, so both go on when there
    // is nothing to draw on.
    panel.mmy[c] = raisedBy(panel.mmy[c], turn);
    HeroBoxPlace place{c, slot, xx + *offset, yy + 480 - bp, 0};
    place.raisedTop = place.panelTop + panel.mmy[c];
    if (beneath) beneath(place);
    if (!gfx) continue;
    const bool chosen = turn || engine::req(slot, g.charselect) || engine::req(g.charselect, kWholeParty);
    gfx->setAlpha(1);
    gfx->setColour(static_cast<uint32_t>(chosen ? panel.hpcolor[c] : panel.bcolor));
    // This block runs from the rim's top down to the panel's top line, and the black inside then
    // leaves just the rim of it. At a raise of -32 the 33 inner lines end exactly on the panel's
    // top line.
    gfx->drawRectangle(place.left, place.raisedTop - kRim, place.left + kBoxWidth - 1, place.panelTop, false);
    gfx->setColour(0);
    gfx->drawRectangle(place.left + kRim, place.raisedTop, place.left + kRim + kInnerWidth - 1,
                       place.raisedTop + kInnerHeight - 1, false);
    const double top = place.raisedTop + drop;
    // The HP arrays count heroes from 1, while the panel's arrays and `kHeads` count from 0;
    // `faceaction` goes by party slot instead.
    const std::size_t hero = c + 1;
    const auto s = static_cast<std::size_t>(engine::clamp(std::round(slot), 0, kPartySlots - 1));
    game.drawSpriteExt(game.sprites().get(kHeads[c]), g.faceaction[s], place.left + kHeadX, top + kHeadY, 1, 1, 0,
                       kWhite, 1);
    game.drawSpriteExt(nameSprite(c), 0, place.left + kNameX, top + kLabelY, 1, 1, 0, kWhite, 1);
    game.drawSpriteExt(game.sprites().get("spr_hpname"), 0, place.left + kHpLabelX, top + kLabelY, 1, 1, 0, kWhite, 1);
    // Font and alignment are put back after the digits, but the colour stays as last set.
    const int oldFont = gfx->font();
    const int oldAlign = gfx->halign();
    gfx->setFont(static_cast<int>(g.hpfont));
    gfx->setColour(static_cast<uint32_t>(hpDigitsColour(g.hp[hero], g.maxhp[hero])));
    gfx->setHalign(2);
    gfx->drawText(place.left + kHpRight, top + kDigitsY, number(g.hp[hero]));
    gfx->drawText(place.left + kMaxRight, top + kDigitsY, number(g.maxhp[hero]));
    gfx->setHalign(0);
    gfx->drawText(place.left + kSlashX, top + kDigitsY, "/");
    gfx->setHalign(oldAlign);
    gfx->setFont(oldFont);
    gfx->setColour(kDarkRed);
    gfx->drawRectangle(place.left + kBarLeft, top + kBarY, place.left + kBarLeft + kBarWidth - 1,
                       top + kBarY + kBarHeight - 1, false);
    const double fill = hpBarFill(g.hp[hero], g.maxhp[hero]);
    // With a fill of 0 the right edge would lie left of the bar's start, so just the dark bar is
    // left.
    if (fill > 0) {
      gfx->setColour(static_cast<uint32_t>(panel.hpcolor[c]));
      gfx->drawRectangle(place.left + kBarLeft, top + kBarY, place.left + kBarLeft + fill - 1,
                         top + kBarY + kBarHeight - 1, false);
    }
  }
}

}  // namespace korvanith::boxes

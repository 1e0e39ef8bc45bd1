/*
 * Animates and paints the party's hero boxes. For each hero present, scr_charbox finds the box's
 * place, advances its raise in the caller's panel, lets the caller draw beneath it, and then
 * paints frame, interior, head, name, HP and bar from back to front. The raise is kept in the
 * panel between calls, so one call is one animation step and a second call in the same frame would
 * double the speed. HP is read afresh from the game state each time.
 */
#include "party/heroboxes/hero_boxes.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/real.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "party/heal/heal.hpp"

namespace korvanith {
namespace {

// The interior is the box less a rim on both sides: 212 - 2 x 2 = 208.
constexpr double kBoxWidth = 212, kInnerWidth = 208, kInnerHeight = 33, kRim = 2;
constexpr double kHighestRaise = -32;
constexpr double kHeadX = 13, kNameX = 51, kHpLabelX = 109, kHpRight = 160, kSlashX = 163, kMaxRight = 205;
constexpr double kBarLeft = 128, kBarWidth = 75, kBarHeight = 8;
// Rows inside a box, below its raised top; the field menu draws them 2
// pixels lower than the battle.
constexpr double kHeadY = 8, kLabelY = 12, kDigitsY = 6, kBarY = 20, kFieldDrop = 2;
// Both are 3, the first value past the party slots, but they mean opposite things: as charturn it
// matches no box, as charselect it matches each of them.
constexpr double kNoSlot = 3, kWholeParty = 3;
// Red is in the lowest byte, then green, then blue, so 255 is red and 65535, red with green, is
// yellow.
constexpr std::uint32_t kWhite = 16777215, kYellow = 65535, kRed = 255, kBlack = 0, kDarkRed = 128;

constexpr const char* kHeads[] = {"spr_headdava", "spr_headzared", "spr_headziriru"};

std::uint32_t colour(double c) { return static_cast<std::uint32_t>(c); }

// Takes the hero's position in the party arrays, counted from 0, not the hero number used for HP.
engine::SpriteIndex nameSprite(std::size_t hero) {
  switch (hero) {
    case 0:
      return scr_zq_get_sprite("spr_bnamedava");
    case 1:
      return scr_zq_get_sprite("spr_bnamezared");
    default:
      return scr_zq_get_sprite("spr_bnameziriru");
  }
}

std::string number(double v) { return engine::asString(engine::Value(std::round(v))); }

void drawHp(engine::Graphics& gfx, double left, double top, std::size_t heroNumber) {
  const GameState& g = global();
  const double hp = g.hp[heroNumber], maxhp = g.maxhp[heroNumber];
  const int oldFont = gfx.font();
  const int oldHalign = gfx.halign();
  gfx.setFont(static_cast<int>(g.hpfont));
  gfx.setColour(colour(hpDigitsColour(hp, maxhp)));
  // Right alignment makes the digits end at a fixed x, so the numbers stay against the slash and
  // the box edge however many digits they have.
  gfx.setHalign(2);
  gfx.drawText(left + kHpRight, top + kDigitsY, number(hp));
  gfx.drawText(left + kMaxRight, top + kDigitsY, number(maxhp));
  gfx.setHalign(0);
  gfx.drawText(left + kSlashX, top + kDigitsY, "/");
  gfx.setHalign(oldHalign);
  gfx.setFont(oldFont);
}

void drawHpBar(engine::Graphics& gfx, double left, double top, double fillColour, std::size_t heroNumber) {
  const GameState& g = global();
  const double y = top + kBarY;
  gfx.setColour(kDarkRed);
  // The far corner is part of the rectangle, hence the - 1: 75 pixels from 128 run to 202.
  gfx.drawRectangle(left + kBarLeft, y, left + kBarLeft + kBarWidth - 1, y + kBarHeight - 1, false);
  const double fill = hpBarFill(g.hp[heroNumber], g.maxhp[heroNumber]);
  // An empty bar stops here, since a fill of 0 would put the right edge left of the left one.
  if (fill <= 0) return;
  gfx.setColour(colour(fillColour));
  gfx.drawRectangle(left + kBarLeft, y, left + kBarLeft + fill - 1, y + kBarHeight - 1, false);
}

}  // namespace

double raisedBy(double mmy, bool turn) {
  if (!turn) return engine::rlt(mmy, -14) ? mmy + 15 : 0;
  // Each test sees the value the one before it left, so the step shrinks near the top. From 0 the
  // raise goes -2, -6, -12 in one frame; from -12 it goes -14, -18; from -24 it takes 2 alone.
  if (engine::rgt(mmy, kHighestRaise)) mmy -= 2;
  if (engine::rgt(mmy, -24)) mmy -= 4;
  if (engine::rgt(mmy, -16)) mmy -= 6;
  if (engine::rgt(mmy, -8)) mmy -= 8;
  return mmy;
}

double hpDigitsColour(double hp, double maxhp) {
  // Tested before the share, so a downed hero is red whatever the maximum is, even 0.
  if (engine::rle(hp, 0)) return kRed;
  if (maxhp > 0 && engine::rle(hp / maxhp, 0.25)) return kYellow;
  return kWhite;
}

double hpBarFill(double hp, double maxhp) {
  // Keeps the division below from running on a maximum of 0.
  if (maxhp <= 0) return 0;
  // A share that reals made a hair more than whole pixels does not round up.
  return std::ceil(engine::clamp(hp / maxhp, 0, 1) * kBarWidth - engine::kEpsilon);
}

void scr_charbox(const HeroBoxParty& party, HeroBoxPanel& panel, double bp, double xx, double yy, double charturn,
                 const std::function<void(const HeroBoxPlace&)>& beneath) {
  // The graphics may be absent; each use of it is guarded so that the raise and the hook still
  // run.
  engine::Game& game = engine::Game::current();
  engine::Graphics* gfx = game.graphics();
  const GameState& g = global();
  const double contentDrop = engine::truthy(g.fighting) ? 0 : kFieldDrop;
  const std::uint32_t oldColour = gfx ? gfx->colour() : kWhite;
  const double oldAlpha = gfx ? gfx->alpha() : 1;
  if (gfx) gfx->setAlpha(1);
  // The boxes rise and fall, and what lies beneath them runs, even where
  // nothing is drawn.
  const bool shows = game.drawingShows();
  for (std::size_t c = 0; c < party.havechar.size(); ++c) {
    if (!engine::req(party.havechar[c], 1)) continue;
    const double slot = party.charpos[c];
    const std::optional<double> offset = scr_charbox_x(slot, party.chartotal);
    if (!offset) continue;
    const bool turn = !engine::req(charturn, kNoSlot) && engine::req(slot, charturn);
    // Must come before the place is worked out, so that the hook and the painting use this frame's
    // raise.
    panel.mmy[c] = raisedBy(panel.mmy[c], turn);
    HeroBoxPlace place;
    place.hero = c;
    place.slot = slot;
    place.left = xx + *offset;
    place.panelTop = yy + engine::kPictureHeight - bp;
    place.raisedTop = place.panelTop + panel.mmy[c];
    if (beneath) beneath(place);
    if (!gfx || !shows) continue;

    const bool chosen = turn || engine::req(slot, g.charselect) || engine::req(g.charselect, kWholeParty);
    const double frameColour = chosen ? panel.hpcolor[c] : panel.bcolor;
    gfx->setColour(colour(frameColour));
    // The frame is painted as one filled block and the black interior laid over it, which leaves
    // the 2-pixel rim. At the full raise of -32 the interior's 33 rows end exactly on the panel's
    // top line.
    gfx->drawRectangle(place.left, place.raisedTop - kRim, place.left + kBoxWidth - 1, place.panelTop, false);
    gfx->setColour(kBlack);
    gfx->drawRectangle(place.left + kRim, place.raisedTop, place.left + kRim + kInnerWidth - 1,
                       place.raisedTop + kInnerHeight - 1, false);

    const double top = place.raisedTop + contentDrop;
    // HP arrays count heroes from 1, while the panel and party arrays count from 0.
    const std::size_t heroNumber = c + 1;
    // The face is stored per party slot, so the slot is clamped to a valid index here and not the
    // hero number.
    const auto s = static_cast<std::size_t>(engine::clamp(std::round(slot), 0, kPartySlots - 1));
    game.drawSpriteExt(game.sprites().get(kHeads[c]), g.faceaction[s], place.left + kHeadX, top + kHeadY, 1, 1, 0,
                       kWhite, 1);
    game.drawSpriteExt(nameSprite(c), 0, place.left + kNameX, top + kLabelY, 1, 1, 0, kWhite, 1);
    game.drawSpriteExt(game.sprites().get("spr_hpname"), 0, place.left + kHpLabelX, top + kLabelY, 1, 1, 0, kWhite, 1);
    drawHp(*gfx, place.left, top, heroNumber);
    drawHpBar(*gfx, place.left, top, panel.hpcolor[c], heroNumber);
  }
  if (gfx) {
    gfx->setColour(oldColour);
    gfx->setAlpha(oldAlpha);
  }
}

}  // namespace korvanith

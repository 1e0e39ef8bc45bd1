/*
 * Draws the open command list into the battle panel and sets the pulse on the enemy or ally it
 * points at. drawBattleMenu picks one row painter by the menu number and hands it a Panel, which
 * holds the drawing target and the view's corner, together with the active member's cursor. The
 * painters read the battle, party and controller state and change only the flash fields of the
 * target. The selection frame is separate, but its counter on the controller also moves the item
 * list's arrows.
 */
#include "battle/menus/menu_draw.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "battle/battle_codes.hpp"
#include "battle/battle_slots.hpp"
#include "battle/battle_state.hpp"
#include "battle/enemy_contract.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/menus/command_menu.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/state/game_state.hpp"
#include "party/party_state.hpp"

namespace korvanith {
namespace {

// The list area below the buttons, from the view's corner.
constexpr double kRowTop = 376, kRowGap = 30;
// The soul's distance from a name, kNameX - kSoulX = 28, is reused for the right column, where it
// lands at 280 - 28 = 252.
constexpr double kSoulX = 52, kSoulDown = 8;
constexpr double kNameX = 80, kRightColumnX = 280, kDescX = 470, kJaDescShift = -4, kJaRightCursorShift = 10;
constexpr double kEnemyBarX = 420, kEnemyBarWidth = 80, kAllyBarX = 400, kAllyBarWidth = 100, kBarTop = 8,
                 kBarHeight = 16;
constexpr double kMarkGap = 8, kCommentGap = 16;
// A list entry keeps this far from the next column or the description, and
// a description this far from the panel's right edge.
constexpr double kEntryGap = 16, kDescRight = 632;
// Room kept before an act's name for partner heads: 36 for one, and 36 + 29 = 65 for two.
constexpr double kActHeads = 36, kActBothHeads = 65, kHeadWidth = 29, kActSqueezeReach = 235, kActSqueezeWidth = 206,
                 kActSqueezeGap = 30;
constexpr double kArrowX = 600, kArrowBottom = 450, kArrowTop = 372, kArrowBob = 2, kArrowSpeed = 10;
constexpr double kCostDown = 60;
constexpr double kMatrixWidth = 210, kMatrixBar = 3, kMatrixLine = 33, kMatrixPairs = 12, kMatrixSwing = 30,
                 kMatrixInner = 180, kMatrixSpeed = 60;
constexpr double kFlashOn = 1;
// Colours, 24-bit with blue in the high byte.
constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0x808080, kYellow = 65535, kOrange = 0x40A0FF, kAqua = 0xFFB200,
                   kDarkRed = 0x000080, kGreen = 0x00FF00;
constexpr const char* kHeads[] = {"spr_headdava", "spr_headzared", "spr_headziriru"};

bool japanese() { return localization().lang == "ja"; }

// The helpers add xx to the x they are given but take y as final, so callers pass offsets for x
// and a value built from row() for y. Adding yy again would shift the drawing down twice.
struct Panel {
  engine::Game& game;
  engine::Graphics& gfx;
  double xx, yy;
  double row(double r) const { return yy + kRowTop + kRowGap * r; }
  void text(double x, double y, const std::string& s, uint32_t colour) const {
    gfx.setColour(colour);
    gfx.drawText(xx + x, y, s);
  }
  // Drawn no wider than `most` pixels.
  void squeezed(double x, double y, const std::string& s, uint32_t colour, double most) const {
    const double w = gfx.stringWidth(s);
    // Text of zero width leaves here too, which keeps the division below from dividing by zero. A
    // 230 pixel text with 184 to fill is drawn at scale 0.8.
    if (w < most || w <= 0) return text(x, y, s, colour);
    gfx.setColour(colour);
    gfx.drawTextTransformed(xx + x, y, s, most / w, 1, 0);
  }
  void soul(double x, double y) const {
    game.drawSpriteExt(game.sprites().get("spr_heart"), 0, xx + x, y + kSoulDown, 1, 1, 0, kWhite, 1);
  }
  void bar(double x, double y, double width, double hp, double maxhp) const {
    const std::optional<double> share = hpBarShare(hp, maxhp);
    if (!share) return;
    gfx.setColour(kDarkRed);
    gfx.drawRectangle(xx + x, y + kBarTop, xx + x + width - 1, y + kBarTop + kBarHeight - 1, false);
    // At 0 HP the dark red back stays without any green. Above 0 the width is rounded up, so 1 HP
    // of 200 on an 80 pixel bar (0.4) still shows one pixel.
    if (*share <= 0) return;
    gfx.setColour(kGreen);
    gfx.drawRectangle(xx + x, y + kBarTop, xx + x + std::ceil(*share * width) - 1, y + kBarTop + kBarHeight - 1, false);
  }
  void sprite(const char* name, double frame, double x, double y, uint32_t blend) const {
    game.drawSpriteExt(game.sprites().get(name), frame, xx + x, y, 1, 1, 0, blend, 1);
  }
};

// The phase restarts only when the pulse was not already on. This runs again on each draw, so an
// unconditional reset would hold the pulse at its first step while the cursor rests.
void flashOn(double& flash, double& becomeflash, double& fsiner) {
  if (!engine::req(flash, kFlashOn)) fsiner = 0;
  flash = becomeflash = kFlashOn;
}

void flashEnemy(double slot) {
  if (obj_monsterparent* m = enemyInSlot(slot)) flashOn(m->flash, m->becomeflash, m->fsiner);
}

// Clamped because the result indexes the per-member columns directly; a charturn below 0 reads
// column 0.
std::size_t memberSlot() { return static_cast<std::size_t>(engine::clamp(battle().charturn, 0, kPartySlots - 1)); }

// Each member has an own cursor in each menu. The menu number is not checked, so it must be a
// valid row of bmenucoord.
double menuCursor(double menu) { return global().bmenucoord[static_cast<std::size_t>(menu)][memberSlot()]; }

std::string percentOf(double cost) {
  // A maximum of 0 or less is replaced by 1 to avoid dividing by zero. A cost of 80 with a maximum
  // of 250 shows as 32.
  const double shown = engine::round(cost / (global().maxtension > 0 ? global().maxtension : 1) * 100);
  return scr_zq_get_subst_string(scr_zq_get_lang_string("obj_battlecontroller_tp_cost"),
                                 {std::to_string(static_cast<long long>(shown))});
}

void enemyRows(const Panel& p, double cursor) {
  const GameState& g = global();
  const BattleState& b = battle();
  // In this encounter a tired enemy's name gets no aqua; the tired mark is still drawn.
  const bool zaredFight = engine::req(g.encounterno, kEncounterZaredFight);
  // Rows are packed while the cursor holds a slot number: with slot 1 empty, the enemy of slot 2
  // stands on row 1 and is matched by e, not by r.
  double r = 0;
  for (std::size_t e = 0; e < kPartySlots; ++e) {
    if (!enemyPresent(static_cast<double>(e))) continue;
    const double y = p.row(r);
    const bool spareable = b.mercymod[e] >= b.mercymax[e];
    const bool tired = engine::req(b.monsterstatus[e], 1);
    const std::string& name = g.monstername[e];
    uint32_t colour = kWhite;
    if (tired && !zaredFight) colour = kAqua;
    // Set after aqua so that yellow wins; an enemy that is both tired and spareable takes the
    // blended text below instead.
    if (spareable) colour = kYellow;
    if (spareable && tired) {
      p.gfx.drawTextColour(p.xx + kNameX, y, name, kYellow, zaredFight ? kWhite : kAqua, zaredFight ? kWhite : kAqua,
                           kYellow, 1);
    } else {
      p.text(kNameX, y, name, colour);
    }
    // Running x for whatever follows the name. With a name 100 wide and both marks, the star is at
    // 188, the tired mark at 212 and the comment at 236.
    double after = kNameX + p.gfx.stringWidth(name) + kMarkGap;
    if (spareable) {
      p.sprite("spr_sparestar", 0, after, y + 4, kWhite);
      after += kCommentGap + kMarkGap;
    }
    if (tired) {
      p.sprite("spr_tiredmark", 0, after, y + 4, kWhite);
      after += kCommentGap + kMarkGap;
    }
    // A single space stands for no comment.
    if (b.monstercomment[e] != " ") p.text(after, y, b.monstercomment[e], kGrey);
    p.bar(kEnemyBarX, y, kEnemyBarWidth, g.monsterhp[e], g.monstermaxhp[e]);
    if (engine::req(cursor, static_cast<double>(e))) {
      p.soul(kSoulX, y);
      flashEnemy(static_cast<double>(e));
    }
    r += 1;
  }
}

void allyRows(const Panel& p, double cursor) {
  const GameState& g = global();
  double r = 0;
  for (std::size_t s = 0; s < kPartySlots; ++s) {
    // Slots and heroes are numbered apart: names and HP are read by hero, while the cursor and
    // heroInSlot go by slot. Hero 0 means an empty slot, which takes up no row.
    const std::size_t hero = heroOfSlot(static_cast<double>(s));
    if (hero == 0) continue;
    const double y = p.row(r);
    p.text(kNameX, y, g.charname[hero], kWhite);
    p.bar(kAllyBarX, y, kAllyBarWidth, g.hp[hero], g.maxhp[hero]);
    if (engine::req(cursor, static_cast<double>(s))) {
      p.soul(kSoulX, y);
      if (obj_heroparent* h = heroInSlot(static_cast<double>(s))) flashOn(h->flash, h->becomeflash, h->fsiner);
    }
    r += 1;
  }
}

// The place of entry k of a two-column list on its page.
double columnX(double k) { return std::fmod(k, 2) < 0.5 ? kNameX : kRightColumnX; }
// The remainder by 6 puts both pages on the same three rows: entry 9 becomes 3 and lands on row 1.
double rowOf(double k) { return std::floor(std::fmod(k, 6) / 2); }

// How wide an entry of the column at x may be drawn.
double columnSpace(double x) { return (x < kRightColumnX ? kRightColumnX : kDescX) - x - kEntryGap; }

// The description's lines, broken at "#" and between words where a line
// would pass the panel's edge; a line that cannot be broken is squeezed.
void description(const Panel& p, double y, const std::string& desc) {
  const double x = kDescX + (japanese() ? kJaDescShift : 0), width = kDescRight - x;
  std::vector<std::string> lines(1);
  std::string word;
  // Moves the collected word onto the current line, or onto a new one if it would pass the edge.
  // The first word of a line is placed whatever its width, which is the case that the squeezing
  // below handles.
  auto place = [&] {
    if (word.empty()) return;
    std::string& line = lines.back();
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && p.gfx.stringWidth(longer) > width)
      lines.push_back(word);
    else
      line = longer;
    word.clear();
  };
  // The added space flushes the last word, which would otherwise be left in the buffer. Repeated
  // spaces collapse, since place() ignores an empty word.
  for (char c : desc + " ") {
    if (c == ' ' || c == '#') {
      place();
      // The word before "#" is placed first, so it ends the old line; two in a row leave a blank
      // line.
      if (c == '#') lines.emplace_back();
    } else {
      word += c;
    }
  }
  for (std::size_t i = 0; i < lines.size(); ++i)
    p.squeezed(x, y + kRowGap * static_cast<double>(i), lines[i], kGrey, width);
}

void magicRows(const Panel& p, double cursor) {
  const GameState& g = global();
  const PartyState& party = partyState();
  const std::size_t hero = heroOfSlot(battle().charturn);
  const bool zaredFight = engine::req(g.encounterno, kEncounterZaredFight);
  // Looked up once before the rows, because the aqua colour of spell 3 depends on whether any
  // present enemy is tired.
  bool tiredEnemy = false;
  for (std::size_t e = 0; e < kPartySlots; ++e)
    if (enemyPresent(static_cast<double>(e)) && engine::req(battle().monsterstatus[e], 1)) tiredEnemy = true;
  const double page = cursor >= 6 ? 6 : 0;
  for (double k = page; k < page + 6; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // An empty cell is skipped but keeps its place, so entry numbers, grid positions and cursor
    // values stay in step.
    if (engine::req(g.spell[hero][i], 0)) continue;
    const double cost = party.spellcost[hero][i];
    uint32_t colour = cost > g.tension ? kGrey : kWhite;
    if (columnX(k) == kNameX && engine::req(g.spell[hero][i], 3) && cost <= g.tension && tiredEnemy && !zaredFight)
      colour = kAqua;
    p.squeezed(columnX(k), p.row(rowOf(k)), party.spellnameb[hero][i], colour, columnSpace(columnX(k)));
  }
  // Only the array index is clamped; the soul is placed from the cursor itself.
  const auto at = static_cast<std::size_t>(engine::clamp(cursor, 0, kSpellCells - 1));
  p.soul(columnX(cursor) - (kNameX - kSoulX), p.row(rowOf(cursor)));
  description(p, p.row(0), party.spelldescb[hero][at]);
  // A cost of 0 is still shown, as 0 percent; a negative cost hides the line.
  if (party.spellcost[hero][at] >= 0)
    p.text(kDescX + (japanese() ? kJaDescShift : 0), p.row(0) + kCostDown, percentOf(party.spellcost[hero][at]),
           kOrange);
}

void itemRows(const Panel& p, const obj_battlecontroller& c, double cursor) {
  // The lists are kept per member: column s is this member's own copy, which the turn order code
  // fills from the member before or from the inventory.
  const std::size_t s = memberSlot();
  const double page = cursor >= 6 ? 6 : 0;
  for (double k = page; k < page + 6; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (engine::req(c.tempitem[i][s], 0)) continue;
    p.squeezed(columnX(k), p.row(rowOf(k)), c.tempitemnameb[i][s], kWhite, columnSpace(columnX(k)));
  }
  const bool right = columnX(cursor) == kRightColumnX;
  const double shift = right && japanese() ? kJaRightCursorShift : 0;
  p.soul(columnX(cursor) - (kNameX - kSoulX) + shift, p.row(rowOf(cursor)));
  description(p, p.row(0), c.tempitemdescb[static_cast<std::size_t>(engine::clamp(cursor, 0, kListCells - 1))][s]);
  // The sine moves the arrow at most 2 pixels either way. The upper arrow is the same sprite
  // flipped and uses -bob, so the two mirror each other's motion.
  const double bob = kArrowBob * std::sin(c.s_siner / kArrowSpeed);
  if (page < 6 && !engine::req(global().item[6], 0))
    p.game.drawSpriteExt(p.game.sprites().get("spr_morearrow"), 0, p.xx + kArrowX, p.yy + kArrowBottom + bob, 1, 1, 0,
                         kWhite, 1);
  if (page >= 6)
    p.game.drawSpriteExt(p.game.sprites().get("spr_morearrow"), 0, p.xx + kArrowX, p.yy + kArrowTop - bob, 1, -1, 0,
                         kWhite, 1);
}

void actRows(const Panel& p, double cursor) {
  const GameState& g = global();
  const BattleState& b = battle();
  // The target comes from the cursor of the enemy list, which was chosen one menu earlier;
  // `cursor` here only selects the act.
  const double enemy = menuCursor(bmenu::kActEnemy);
  const auto e = static_cast<std::size_t>(engine::clamp(enemy, 0, kPartySlots - 1));
  for (std::size_t k = 0; k < kActCount; ++k) {
    if (!engine::req(b.canact[e][k], 1)) continue;
    const double kk = static_cast<double>(k);
    const double y = p.row(rowOf(kk));
    const double actor = b.actactor[e][k];
    double x = columnX(kk);
    double heads = 0;
    // Hero numbers start at 1 and kHeads at 0, hence the subtraction. Each head greys on its own,
    // so with actor 4 the player can see which partner is missing or down.
    auto head = [&](double hero, double at) {
      p.sprite(kHeads[static_cast<std::size_t>(hero) - 1], 0, x + at, y + 4, heroStanding(hero) ? kWhite : kGrey);
    };
    if (engine::req(actor, 2) || engine::req(actor, 3)) {
      head(actor, 0);
      heads = kActHeads;
    } else if (engine::req(actor, 4)) {
      head(2, 0);
      head(3, kHeadWidth);
      heads = kActBothHeads;
    }
    // Either reason greys the name: a partner that cannot join, or less tension than the act
    // costs.
    const bool greyed = !actPartnersReady(actor) || g.tension < b.actcost[e][k];
    const uint32_t colour = greyed ? kGrey : kWhite;
    const std::string& name = b.actname[e][k];
    const bool left = columnX(kk) == kNameX;
    // Long Japanese names in the left column get a limit of their own. With one head a 169 pixel
    // name reaches 36 + 169 + 30 = 235, and its room becomes 206 - 36 = 170.
    if (japanese() && left && p.gfx.stringWidth(name) + kActSqueezeGap + heads >= kActSqueezeReach)
      p.squeezed(x + heads, y, name, colour, kActSqueezeWidth - heads);
    else
      p.squeezed(x + heads, y, name, colour, columnSpace(x) - heads);
  }
  const auto at = static_cast<std::size_t>(engine::clamp(cursor, 0, kActCount - 1));
  p.soul(columnX(cursor) - (kNameX - kSoulX), p.row(rowOf(cursor)));
  description(p, p.row(0), b.actdesc[e][at]);
  // Unlike the spell list, an act that costs 0 shows no cost.
  if (b.actcost[e][at] > 0) p.text(kDescX, p.row(0) + kCostDown, percentOf(b.actcost[e][at]), kOrange);
  flashEnemy(enemy);
}

}  // namespace

std::optional<double> hpBarShare(double hp, double maxhp) {
  // Tested first so that the division never sees 0. HP below 0 gives a share of 0, which draws an
  // empty bar rather than none.
  if (maxhp <= 0) return std::nullopt;
  return engine::clamp(hp / maxhp, 0, 1);
}

void scr_selectionmatrix(obj_battlecontroller& c, double x, double y, double colour) {
  // Advanced before the checks below, so the counter runs on even when nothing is drawn.
  c.s_siner += 2;
  engine::Graphics* gfx = c.game().graphics();
  if (!gfx) return;
  gfx->setColour(static_cast<uint32_t>(colour));
  gfx->setAlpha(1);
  // Colour and alpha are already set here, so this exit leaves the same drawing state as the end
  // of the function.
  if (!c.game().drawingShows()) return;
  gfx->drawRectangle(x, y, x + kMatrixWidth - 1, y + kMatrixBar - 1, false);
  for (double k = 0; k < kMatrixPairs; ++k) {
    // The step of 10 pi divided by 60 is pi / 6, so the 12 pairs spread evenly over one full sine
    // cycle. One cycle takes about 377 counts, or some 188 calls.
    const double m = c.s_siner + 10 * std::numbers::pi * k;
    // A negative sine is clamped to 0, which hides a pair for half of its cycle.
    gfx->setAlpha(engine::clamp(std::sin(m / kMatrixSpeed), 0, 1));
    auto line = [&](double at) { gfx->drawRectangle(at, y, at + 1, y + kMatrixLine - 1, false); };
    line(x);
    line(x + kMatrixWidth);
    // This is the fading half of the visible phase. As the sine falls from 1 to 0, the left line
    // moves from x to x + 30 and the right one from x + 210 to x + 180.
    if (std::cos(m / kMatrixSpeed) < 0) {
      line(x + kMatrixSwing - kMatrixSwing * std::sin(m / kMatrixSpeed));
      line(x + kMatrixInner + kMatrixSwing * std::sin(m / kMatrixSpeed));
    }
  }
  gfx->setAlpha(1);
}

void drawBattleMenu(obj_battlecontroller& c) {
  const GameState& g = global();
  // A charturn that is no slot means nobody is choosing, so there is no cursor column to read.
  if (!engine::req(g.myfight, myfight::kMenus) || !slotIndex(battle().charturn)) return;
  const double menu = g.bmenuno;
  if (engine::req(menu, bmenu::kButtons)) return;
  engine::Graphics* gfx = c.game().graphics();
  if (!gfx) {
    // Without pictures the pulse on the target still follows the cursor.
    if (engine::req(menu, bmenu::kActs)) flashEnemy(menuCursor(bmenu::kActEnemy));
    return;
  }
  // Font and alignment are shared by later drawing and are put back at the end. Colour is not, so
  // code that draws afterwards must set its own.
  const int oldFont = gfx->font();
  const int oldAlign = gfx->halign();
  scr_zq_set_draw_font("mainbig");
  gfx->setHalign(0);
  gfx->setAlpha(1);
  const Panel p{c.game(), *gfx, c.xx, c.yy};
  const double cursor = menuCursor(menu);
  if (engine::req(menu, bmenu::kFightEnemy) || engine::req(menu, bmenu::kSpellEnemy) ||
      engine::req(menu, bmenu::kActEnemy) || engine::req(menu, bmenu::kSpareEnemy))
    enemyRows(p, cursor);
  else if (engine::req(menu, bmenu::kItemAlly) || engine::req(menu, bmenu::kSpellAlly))
    allyRows(p, cursor);
  else if (engine::req(menu, bmenu::kSpells))
    magicRows(p, cursor);
  else if (engine::req(menu, bmenu::kItems))
    itemRows(p, c, cursor);
  else if (engine::req(menu, bmenu::kActs))
    actRows(p, cursor);
  gfx->setHalign(oldAlign);
  gfx->setFont(oldFont);
}

}  // namespace korvanith

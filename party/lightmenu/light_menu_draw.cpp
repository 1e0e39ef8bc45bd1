// The light-world menu on screen: white-framed boxes from the view's corner
// (light-world pixels, the view doubled onto the picture).
#include <cstdint>
#include <sstream>

#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_common.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "party/lightmenu/light_stats.hpp"
#include "party/lightmenu/obj_overworldc.hpp"

namespace korvanith {

using namespace light_page;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0x808080;
// The menu is drawn only while `interact` holds this value.
constexpr double kMenuOpen = 5;
// The status box moves down when the player stands low in the view.
constexpr double kLowPlayer = 130, kStatusDrop = 135;
// These positions, like those below, are offsets from the view's corner; the drawing methods add
// `vx` and `vy`.
constexpr double kLeft = 16, kTextLeft = 24, kCommandText = 42, kHeartLeft = 28;
constexpr double kStatusTop = 16, kStatusBottom = 80, kStatusLine = 12;
// The Japanese small font stands taller: its lines and the boxes below move down.
constexpr double kStatusLineJa = 16, kTallerJa = 16;
constexpr double kLeftBoxRight = 104;
// The three command rows start at 94, 112 and 130, inside a box from 88 to 151. A fourth row would
// need a lower bottom edge.
constexpr double kCommandTop = 88, kCommandBottom = 151, kCommandFirst = 94, kCommandGap = 18;
// Eight item rows start at 30 to 142, which leaves the action words at 170 clear below them.
constexpr double kPageLeft = 112, kPageRight = 280, kPageTop = 16, kRowFirst = 30, kRowGap = 16;
constexpr double kPageText = 134, kPageHeart = 122, kHeartDrop = 4;
constexpr double kActionsY = 170, kActionGap = 48;
constexpr double kItemsBottom = 196, kPhoneBottom = 148, kStatsBottom = 224, kStatsWiderJa = 37;
// The right column stands two letters clear of the longest left line
// ("AT  10 (1)"), and the stats box reaches past the widest right line
// ("NEXT: 1700"); the Japanese box is wider still, within the view.
constexpr double kStatLeft = 126, kStatRight = 222, kStatsWiderEn = 22;
// Rows 0 to 6 start at 30 to 126 and the phone box ends at 148, so this count and kPhoneBottom
// change together.
constexpr std::size_t kShownPhoneRows = 7;

// Stream formatting prints a whole real without decimals, 20 rather than the 20.000000 of
// std::to_string.
std::string num(double n) {
  std::ostringstream s;
  s << n;
  return s.str();
}

// Colour, opacity and alignment are set on every call, so nothing left by earlier drawing shows
// through. The font is not: callers choose it first. Without a graphics object nothing is drawn.
void text(double x, double y, const std::string& s, uint32_t colour = kWhite) {
  engine::Graphics* g = engine::Game::current().graphics();
  if (!g) return;
  g->setColour(colour);
  g->setAlpha(1);
  g->setHalign(0);
  g->drawText(x, y, s);
}

std::string subst(const std::string& text, std::initializer_list<std::string> values) {
  return scr_zq_get_subst_string(text, values);
}

// Compares the player's height within the view, not the room: with the view at 100, a player at
// 240 stands at 140 and the box drops. Without a player it stays at the top.
bool statusDropped(engine::Game& game, double vy) {
  const engine::Instance* player = findPlayer(game);
  return player && player->y - vy > kLowPlayer;
}

// The taller Japanese status box pushes the commands down while it stands
// above them; once it has dropped below them, the commands keep their place,
// or they would cover its first line (the hero's name).
double commandShift(engine::Game& game, double vy) { return japanese() && !statusDropped(game, vy) ? kTallerJa : 0; }

}  // namespace

void obj_overworldc::onDraw() {
  // Under the text box of page 9 the status and commands stay.
  if (!engine::req(global().interact, kMenuOpen) || engine::req(global().menuno, kClosed)) return;
  // The page box comes after the status and commands, and the heart last, so that it lies over the
  // boxes.
  const double vx = viewX(game()), vy = viewY(game());
  drawStatus(vx, vy);
  drawCommands(vx, vy);
  const double page = global().menuno;
  // The actions page keeps the item list on screen, since the words its cursor moves along belong
  // to that box.
  if (engine::req(page, kItems) || engine::req(page, kActions)) drawItems(vx, vy);
  if (engine::req(page, kStats)) drawStats(vx, vy);
  if (engine::req(page, kPhone)) drawPhone(vx, vy);
  drawHeart(vx, vy);
}

void obj_overworldc::drawStatus(double vx, double vy) {
  const GameState& g = global();
  const double drop = statusDropped(game(), vy) ? kStatusDrop : 0;
  const double top = vy + kStatusTop + drop;
  const double taller = japanese() ? kTallerJa : 0;
  // The lower edge is measured from `vy`, so the drop has to be added again. The box runs from 16
  // to 80, or 151 to 215 when dropped; in Japanese it ends 16 lower.
  scr_lightbox(vx + kLeft, top, vx + kLeftBoxRight, vy + kStatusBottom + taller + drop);
  const double nameX = vx + kTextLeft - (japanese() ? 3 : 0);
  scr_zq_set_draw_font("main");
  text(nameX, top + 4, g.lcharname);
  scr_zq_set_draw_font("small");
  // From a top of 16 the three lines start at 40, 52 and 64, or at 40, 56 and 72 in Japanese.
  const double first = top + 24, line = japanese() ? kStatusLineJa : kStatusLine;
  text(vx + kTextLeft, first, subst(scr_zq_get_lang_string("obj_overworldc_lv"), {num(g.llv)}));
  text(vx + kTextLeft, first + line, subst(scr_zq_get_lang_string("obj_overworldc_hp"), {num(g.lhp), num(g.lmaxhp)}));
  text(vx + kTextLeft, first + 2 * line, subst(scr_zq_get_lang_string("obj_overworldc_money"), {num(g.lgold)}));
}

void obj_overworldc::drawCommands(double vx, double vy) {
  // Moving the local `vy` carries the box and its words together. In Japanese, with the status box
  // at the top, the commands run from 104 to 167, clear of the status box's end at 96.
  vy += commandShift(game(), vy);
  scr_lightbox(vx + kLeft, vy + kCommandTop, vx + kLeftBoxRight, vy + kCommandBottom);
  scr_zq_set_draw_font("main");
  const double left = vx + kCommandText;
  // Only this word turns grey, when `hasitems` is false; the other two commands are drawn white.
  text(left - (japanese() ? 2 : 0), vy + kCommandFirst, scr_zq_get_lang_string("obj_overworldc_item"),
       engine::truthy(hasitems) ? kWhite : kGrey);
  text(left, vy + kCommandFirst + kCommandGap, scr_zq_get_lang_string("obj_overworldc_stat"));
  text(left, vy + kCommandFirst + 2 * kCommandGap, scr_zq_get_lang_string("obj_overworldc_cell"));
}

void obj_overworldc::drawItems(double vx, double vy) {
  const GameState& g = global();
  scr_lightbox(vx + kPageLeft, vy + kPageTop, vx + kPageRight, vy + kItemsBottom);
  scr_zq_set_draw_font("main");
  // Reads the cached names, so a change to `litem` shows only after scr_litemname has run. An
  // empty cell's name is a blank, which keeps each row at its cell's height.
  for (std::size_t i = 0; i + 1 < g.litemname.size(); ++i)
    text(vx + kPageText, vy + kRowFirst + kRowGap * static_cast<double>(i), g.litemname[i]);
  text(vx + kPageText, vy + kActionsY, scr_zq_get_lang_string("obj_overworldc_use"));
  text(vx + kPageText + kActionGap, vy + kActionsY, scr_zq_get_lang_string("obj_overworldc_info"));
  text(vx + kPageText + 2 * kActionGap, vy + kActionsY, scr_zq_get_lang_string("obj_overworldc_drop"));
}

void obj_overworldc::drawStats(double vx, double vy) {
  const GameState& g = global();
  const double wider = japanese() ? kStatsWiderJa : kStatsWiderEn;
  scr_lightbox(vx + kPageLeft, vy + kPageTop, vx + kPageRight + wider, vy + kStatsBottom);
  scr_zq_set_draw_font("main");
  const double l = vx + kStatLeft, r = vx + kStatRight;
  // Adds only `vy`, because `l` and `r` already contain `vx`.
  auto at = [&](double px, double py, const std::string& s) { text(px, vy + py, s); };
  auto lang = [](const std::string& s, std::initializer_list<std::string> v) { return subst(s, v); };
  at(l, 28, lang(scr_zq_get_lang_string("obj_overworldc_stat_name"), {g.lcharname}));
  if (lightNameIsLong(g.lcharname)) at(r, 28, scr_zq_get_lang_string("obj_overworldc_stat_remark"));
  at(l, 58, lang(scr_zq_get_lang_string("obj_overworldc_stat_lv"), {num(g.llv)}));
  at(l, 74, lang(scr_zq_get_lang_string("obj_overworldc_stat_hp"), {num(g.lhp), num(g.lmaxhp)}));
  // The weapon's strength is printed as a separate value and is not added to `lat`; the defence
  // line below treats `ladef` the same way.
  at(l, 96, lang(scr_zq_get_lang_string("obj_overworldc_stat_at"), {num(g.lat), num(g.lwstrength)}));
  at(l, 112, lang(scr_zq_get_lang_string("obj_overworldc_stat_df"), {num(g.ldf), num(g.ladef)}));
  at(r, 96, lang(scr_zq_get_lang_string("obj_overworldc_stat_exp"), {num(g.lxp)}));
  at(r, 112, lang(scr_zq_get_lang_string("obj_overworldc_stat_next"), {num(lightNextExp(g.llv, g.lxp))}));
  at(l, 138, lang(scr_zq_get_lang_string("obj_overworldc_stat_weapon"), {lightWeaponName(g.lweapon)}));
  at(l, 154, lang(scr_zq_get_lang_string("obj_overworldc_stat_armor"), {lightArmorName(g.larmor)}));
  at(l, 180, lang(scr_zq_get_lang_string("obj_overworldc_stat_money"), {num(g.lgold)}));
}

void obj_overworldc::drawPhone(double vx, double vy) {
  const GameState& g = global();
  scr_lightbox(vx + kPageLeft, vy + kPageTop, vx + kPageRight, vy + kPhoneBottom);
  scr_zq_set_draw_font("main");
  for (std::size_t i = 0; i < kShownPhoneRows; ++i)
    text(vx + kPageText, vy + kRowFirst + kRowGap * static_cast<double>(i), g.phonename[i]);
}

void obj_overworldc::drawHeart(double vx, double vy) {
  const GameState& g = global();
  const double page = g.menuno;
  double hx = 0, hy = 0;
  if (engine::req(page, kMain)) {
    hx = kHeartLeft;
    // Needs the same shift as drawCommands, or the heart would leave its row in Japanese. Row 2
    // lies at 130, or 146 when shifted.
    hy = kCommandFirst + kCommandGap * g.menucoord[0] + commandShift(game(), vy);
  } else if (engine::req(page, kItems) || engine::req(page, kPhone)) {
    hx = kPageHeart;
    // The page number is also the index of that page's cursor in `menucoord`, so renumbering
    // kItems or kPhone changes which cursor is read.
    hy = kRowFirst + kRowGap * g.menucoord[static_cast<std::size_t>(page)];
  } else if (engine::req(page, kActions)) {
    // The actions cursor moves sideways and lives in entry 5: choice 2 puts the heart at 218, 12
    // left of its word at 230.
    hx = kPageHeart + kActionGap * g.menucoord[5];
    hy = kActionsY;
  } else {
    return;  // the stats and the text box show no cursor
  }
  // The view corner is added only here; `hx` and `hy` are offsets up to this point.
  game().drawSpriteExt(game().sprites().get("spr_heartsmall"), 0, vx + hx, vy + hy + kHeartDrop, 1, 1, 0, kWhite, 1);
}

}  // namespace korvanith

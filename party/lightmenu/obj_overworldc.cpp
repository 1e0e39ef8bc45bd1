/*
 * Runs the menu as a state machine over the global `menuno`, with each page's cursor kept in
 * `menucoord`. A step takes input only while `interact` is 5, then compares page and cursor with
 * what it noted beforehand to choose a sound. Choosing an action or a contact moves to page 9,
 * where the step waits for the text to go and then closes the menu, which sets `interact` back to
 * 0.
 */
#include "party/lightmenu/obj_overworldc.hpp"

#include <cmath>

#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/scr_text.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/light/light_items.hpp"

namespace korvanith {

using namespace light_page;

namespace {

constexpr double kMenuOpen = 5;  // `interact` while the menu is open
constexpr double kLastRow = 7;   // of the item and phone lists
constexpr double kUse = 0, kInfo = 1, kDrop = 2;
constexpr double kAskedItem = 5;      // asked about before it goes: it empties the dark lists too
constexpr double kKeptItem = 11;      // never thrown away
constexpr double kShellItem = 8;      // has its own farewell
constexpr double kDropQuestion = 10;  // the message that asks about light item 5
// Drawn over the field and its fades, under the text box that a use opens.
constexpr double kMenuDepth = -150000;

// Clamping keeps rows and pages inside cells 0 to 7: -1 becomes 0 and 9 becomes 7.
std::size_t cell(double row) { return static_cast<std::size_t>(engine::clamp(row, 0, kLastRow)); }
double& cursorOf(double page) { return global().menucoord[cell(page)]; }

}  // namespace

void obj_overworldc::onCreate() { depth = kMenuDepth; }

void obj_overworldc::onUser(int index) {
  if (index != kLightMenuOpened) return;
  movenoise = 1;
  // The step lowers this by one each time, so the menu button is ignored at 2 and at 1. The press
  // that opened the menu therefore cannot close it at once.
  threebuffer = 2;
}

void obj_overworldc::onStep() {
  GameState& g = global();
  hasitems = engine::req(g.litem[0], 0) ? 0 : 1;
  // A choice made in here can set page 9 within this same step, so its text must be up before the
  // check below runs, or the menu closes immediately.
  if (engine::req(g.interact, kMenuOpen)) takeInput();
  // Every use, description, drop and call ends the menu once its text is read.
  if (engine::req(g.menuno, kText) && !d_ex()) close();
  if (engine::truthy(selnoise)) snd_play("snd_select");
  if (engine::truthy(movenoise)) snd_play("snd_menumove");
  selnoise = movenoise = 0;
  threebuffer -= 1;
}

void obj_overworldc::takeInput() {
  GameState& g = global();
  const double page = g.menuno;
  // Only pages 0 to 5 have a cursor to compare later; the closed and text pages note 0 instead.
  const double noted = page >= 0 && page < 6 ? cursorOf(page) : 0;
  if (button1_p()) confirm();
  // Runs after confirm and reads the page anew, so a direction pressed in the same step acts on
  // the page just entered.
  moveCursor();
  if (button2_p()) {
    if (engine::req(g.menuno, kMain))
      close();
    else if (engine::req(g.menuno, kItems) || engine::req(g.menuno, kStats) || engine::req(g.menuno, kPhone))
      g.menuno = kMain;
    else if (engine::req(g.menuno, kActions))
      g.menuno = kItems;
  }
  if (engine::req(g.menuno, kActions)) {
    double& action = cursorOf(kActions);
    if (right_p() && action < kDrop) action += 1;
    if (left_p() && action > kUse) action -= 1;
  }
  if (button3_p() && engine::req(g.menuno, kMain) && engine::rle(threebuffer, 0)) close();
  // Reaching a higher page counts as a selection, except page 9. ITEM without items falls back to
  // page 0 inside confirm, so it makes no selection sound.
  if (g.menuno > page && !engine::req(g.menuno, kText))
    selnoise = 1;
  else if (g.menuno >= 0 && g.menuno <= 5 && !engine::req(cursorOf(g.menuno), noted))
    movenoise = 1;
}

void obj_overworldc::confirm() {
  GameState& g = global();
  const double row = cursorOf(kItems);
  // The pages are tested from the deepest up to the main one, so one press advances one page. Were
  // the main page tested first, it would set page 1 and the item test would carry on to page 5.
  if (engine::req(g.menuno, kActions)) {
    const double action = cursorOf(kActions);
    g.menuno = kText;
    if (engine::req(action, kUse)) scr_litemuseb(row, g.litem[cell(row)], caller);
    if (engine::req(action, kInfo)) {
      scr_litemdesc(g.litem[cell(row)]);
      scr_writetext(0, "x", 0, 0);
    }
    if (engine::req(action, kDrop)) drop(row);
  }
  if (engine::req(g.menuno, kPhone)) {
    g.menuno = kText;
    const double contact = cursorOf(kPhone);
    scr_litemuseb(contact, g.phone[cell(contact)], caller);
  }
  if (engine::req(g.menuno, kItems)) {
    g.menuno = kActions;
    cursorOf(kActions) = kUse;
  }
  // Main rows 0, 1 and 2 lead to pages 1, 2 and 3. The two tests after this can hold only for a
  // page entered just now, so they prepare its names and cursor; coming back from the actions by
  // cancel skips them and keeps the chosen row.
  if (engine::req(g.menuno, kMain)) g.menuno = cursorOf(kMain) + 1;
  if (engine::req(g.menuno, kPhone)) {
    scr_phonename();
    cursorOf(kPhone) = 0;
  }
  if (engine::req(g.menuno, kItems)) {
    // ITEM does nothing without items.
    if (engine::req(g.litem[0], 0)) {
      g.menuno = kMain;
    } else {
      cursorOf(kItems) = 0;
      scr_litemname();
    }
  }
}

void obj_overworldc::moveCursor() {
  GameState& g = global();
  const double page = g.menuno;
  const bool list = engine::req(page, kItems) || engine::req(page, kPhone);
  if (!engine::req(page, kMain) && !list) return;
  double& cursor = cursorOf(page);
  if (up_p() && cursor > 0) cursor -= 1;
  if (!down_p()) return;
  if (engine::req(page, kMain)) {
    if (cursor < 2) cursor += 1;
    return;
  }
  // The cursor never moves onto an empty row.
  const auto& cells = engine::req(page, kItems) ? g.litem : g.phone;
  // Testing the row first keeps the index at 7 or less. The walk relies on a list without gaps: an
  // empty cell 2 would make every row after 1 unreachable.
  if (cursor < kLastRow && !engine::req(cells[cell(cursor) + 1], 0)) cursor += 1;
}

void obj_overworldc::close() {
  GameState& g = global();
  g.menuno = kClosed;
  g.interact = 0;
  // The closing press neither reopens the menu nor cancels in the field.
  game().world().with<obj_mainchara>([](obj_mainchara& p) {
    p.threebuffer = 2;
    p.twobuffer = 2;
  });
}

void obj_overworldc::drop(double row) {
  GameState& g = global();
  const double dropped = g.litem[cell(row)];
  // This item and the kept one return early, so neither reaches the shift at the end and both stay
  // in the list here.
  if (engine::req(dropped, kAskedItem)) {
    scr_text(kDropQuestion, this);
    scr_writetext(kDropQuestion, "x", 0, 0);
    return;
  }
  if (engine::req(dropped, kKeptItem)) {
    g.msg[0] = scr_zq_get_lang_string("obj_overworldc_drop_11_0");
    g.msg[1] = scr_zq_get_lang_string("obj_overworldc_drop_11_1");
    scr_writetext(0, "x", 0, 0);
    return;
  }
  // A reference into the name list, so the text has to be composed before the list is shifted.
  const std::string& name = g.litemname[cell(row)];
  // If the draw is spread evenly from 0 to 30, result 0 is half as likely as 1, 2 or 3: only draws
  // below 0.5 round to 0, while those from 0.5 up to 1.5 round to 1.
  const double roll = std::round(game().random().random(30));
  std::string text;
  // The rare lines carry the name and their closing mark themselves: a
  // full stop added here would be an English one in every language.
  if (engine::req(roll, 0))
    text = scr_zq_get_subst_string(scr_zq_get_lang_string("obj_overworldc_drop_0"), {name});
  else if (engine::req(roll, 1))
    text = scr_zq_get_subst_string(scr_zq_get_lang_string("obj_overworldc_drop_1"), {name});
  else if (engine::req(roll, 2))
    text = scr_zq_get_subst_string(scr_zq_get_lang_string("obj_overworldc_drop_2"), {name});
  else if (engine::req(roll, 3))
    text = scr_zq_get_subst_string(scr_zq_get_lang_string("obj_overworldc_drop_3"), {name});
  else
    text = scr_zq_get_subst_string(scr_zq_get_lang_string("obj_overworldc_drop_common"), {name});
  text += scr_zq_get_lang_string("obj_overworldc_drop_end");
  // Replaces the whole line built above, ending included. The flag only goes from 0 to 1, so a
  // different value already stored there is kept.
  if (engine::req(dropped, kShellItem)) {
    text = scr_zq_get_lang_string("obj_overworldc_drop_8");
    if (engine::req(g.flag[flags::kShellStand], 0)) g.flag[flags::kShellStand] = 1;
  }
  g.msg[0] = text;
  scr_writetext(0, "x", 0, 0);
  scr_litemshift(row, 0);
}

// Visits the menu's own four numbers; the fields of `caller` are left out, and the page and
// cursors live in the global state.
void obj_overworldc::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, selnoise);
  ENGINE_FIELD(v, movenoise);
  ENGINE_FIELD(v, threebuffer);
  ENGINE_FIELD(v, hasitems);
}

ENGINE_REGISTER_OBJECT(obj_overworldc);

}  // namespace korvanith

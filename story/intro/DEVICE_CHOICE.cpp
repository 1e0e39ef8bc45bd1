/*
 * Runs a menu cursor from fade-in to self-removal. While `FINISH` is 0, a step reads the direction
 * keys and then passes confirm to answer() or typeName(); once one of them sets `FINISH`, finish()
 * begins the fade-out in that same step. `fadebuffer` is the clock of both fades: it counts down
 * past zero to open the input, then up to 10 to remove the object. steerHeart() moves the heart
 * toward the cell at `CURX`, `CURY`, and drawing only reads the result.
 */
#include "story/intro/DEVICE_CHOICE.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/real.hpp"
#include "engine/core/utf8.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(DEVICE_CHOICE);

namespace {

constexpr double kFadeFrames = 10;
constexpr double kAnsweredBuffer = 99;
// Where the heart waits while neither of the two answers is picked.
constexpr double kUnpickedX = 150, kUnpickedY = 180;
constexpr double kSnapDistance = 2;
constexpr double kListShare = 0.3, kGridShare = 0.5;
// A longer jump on the grid (a wrap) is made at once rather than glided.
constexpr double kGridJump = 60;
constexpr uint32_t kYellow = 0x00FFFF;  // blue in the high byte
constexpr double kViewWidth = 320;
// A cursor walk that meets no selectable cell in this many moves stops.
constexpr int kWalkLimit = 64;
constexpr double kListHeartAlpha = 0.6, kGridHeartAlpha = 0.5;

// Gives 0 when there is no game or no graphics, so the step code can run without a screen. The
// font is set first because the measured width depends on it.
double labelWidth(const std::string& text) {
  if (!engine::Game::hasCurrent() || !engine::Game::current().graphics()) return 0;
  scr_zq_set_draw_font("main");
  return engine::Game::current().graphics()->stringWidth(text);
}
double labelHeight(const std::string& text) {
  if (!engine::Game::hasCurrent() || !engine::Game::current().graphics()) return 0;
  scr_zq_set_draw_font("main");
  return engine::Game::current().graphics()->stringHeight(text);
}

// Steps past either end land on the other: with a count of 5, 4 + 1 gives 0 and 0 - 1 gives 4.
double cycle(double value, double by, double count) {
  double v = value + by;
  if (v < 0) v = count - 1;
  if (v > count - 1) v = 0;
  return v;
}

}  // namespace

void DEVICE_CHOICE::onCreate() {
  TYPE = kTwoAnswers;
  NAME[0][0] = scr_zq_get_lang_string("DEVICE_CHOICE_answer_0");
  NAME[1][0] = scr_zq_get_lang_string("DEVICE_CHOICE_answer_1");
  NAMEX[0][0] = 110;
  NAMEY[0][0] = 180;
  NAMEX[1][0] = 190;
  NAMEY[1][0] = 180;
  XMAX = 1;
  YMAX = 0;
  // Column -1 means nothing is picked: answer() refuses confirm and the heart rests between the
  // two labels.
  CURX = -1;
  CURY = 0;
  HEARTX = IDEALX = kUnpickedX;
  HEARTY = IDEALY = kUnpickedY;
  NAMESTRING.clear();
  STRINGMAX = 12;
  PLAYERNAMEY = 40;
  LANGSUBTYPE = localization().lang == "ja" ? 1 : 0;
  ONEBUFFER = 0;
  fadebuffer = kFadeFrames;
  FINISH = 0;
  // A scene waiting for `choice` > -1 would otherwise take the previous question's answer at once.
  global().choice = -1;
}

// Call this after creation, since onCreate() sets `TYPE` to the two answers.
void DEVICE_CHOICE::onUser(int index) {
  if (index != 0) return;
  TYPE = kNameGrid;
  scr_zq_name_input_setup(*this);
}

// `fadebuffer` goes on falling while the player thinks; at -50 the quotient would be 6, hence the
// cap.
double DEVICE_CHOICE::opacity() const { return std::min(1.0, (kFadeFrames - fadebuffer) / kFadeFrames); }

// A position outside the grid gives a static empty string, so the returned reference stays valid
// and selectable() turns the position down.
const std::string& DEVICE_CHOICE::cell(double column, double row) const {
  static const std::string kNone;
  const auto c = static_cast<std::size_t>(column), r = static_cast<std::size_t>(row);
  if (column < 0 || row < 0 || c >= kNameGridColumns || r >= kNameGridRows) return kNone;
  return NAME[c][r];
}

// A cell the cursor may rest on: not blank, not an arrow, not unset.
bool DEVICE_CHOICE::selectable(double column, double row) const {
  const std::string& c = cell(column, row);
  return !c.empty() && !nameCellBlank(c) && !nameCellArrow(c);
}

void DEVICE_CHOICE::onStep() {
  if (engine::req(FINISH, 0)) {
    if (fadebuffer < 0) moveCursor();
    if (engine::req(TYPE, kNameGrid))
      typeName();
    else
      answer();
  }
  // Tested again rather than with an else, so the step that takes the answer is also the first
  // step of the fade-out.
  if (engine::req(FINISH, 1)) {
    finish();
    if (!alive()) return;
  }
  steerHeart();
  // Confirm is held at bay during the fade. From 10, `fadebuffer` reaches 0 after ten steps and
  // both counters reach -1 after the eleventh, so cursor and confirm open together on the twelfth.
  if (fadebuffer > 0) ONEBUFFER = 1;
  if (engine::req(FINISH, 0)) fadebuffer -= 1;
  ONEBUFFER -= 1;
}

void DEVICE_CHOICE::moveCursor() {
  const bool left = left_p() != 0, right = right_p() != 0, up = up_p() != 0, down = down_p() != 0;
  if (engine::req(TYPE, kTwoAnswers)) {
    // Left is tested last and wins when both keys are pressed.
    if (right) CURX = 1;
    if (left) CURX = 0;
    return;
  }
  const double dx = left ? -1 : (right ? 1 : 0);
  const double dy = up ? -1 : (down ? 1 : 0);
  // Sideways movement goes first, and up or down counts only when no sideways move is possible. A
  // list has `XMAX` 0, so left and right do nothing there.
  if (dx != 0 && XMAX > 0) {
    int walked = 0;
    do {
      CURX = cycle(CURX, dx, XMAX + 1);
    } while (!selectable(CURX, CURY) && ++walked < kWalkLimit);
  } else if (dy != 0 && YMAX > 0) {
    // The count is shared with the inner arrow loop, so a row of arrows that leads nowhere also
    // runs into the limit.
    int walked = 0;
    while (walked++ < kWalkLimit) {
      CURY = cycle(CURY, dy, YMAX + 1);
      // Arrows funnel the cursor along the row onto the command they point at.
      while (nameCellArrow(cell(CURX, CURY)) && walked++ < kWalkLimit)
        CURX = cycle(CURX, cell(CURX, CURY) == ">" ? 1 : -1, XMAX + 1);
      if (selectable(CURX, CURY)) break;
    }
  }
}

void DEVICE_CHOICE::answer() {
  if (!button1_p() || CURX < 0 || ONEBUFFER >= 0 || holdConfirm) return;
  // Two answers differ by column, list entries by row.
  global().choice = engine::req(TYPE, kTwoAnswers) ? CURX : CURY;
  FINISH = 1;
  ONEBUFFER = kAnsweredBuffer;
}

void DEVICE_CHOICE::typeName() {
  // Cancel erases without waiting for `ONEBUFFER` or `holdConfirm`; these two hold back confirm
  // alone. The grid's own erase command sets the same variable through runCommand(), so both share
  // the removal below.
  bool erase = button2_p();
  if (button1_p() && ONEBUFFER < 0 && !holdConfirm) {
    const std::string& c = cell(CURX, CURY);
    const std::string command = nameCellCommand(c);
    if (!command.empty())
      runCommand(command, erase);
    else if (selectable(CURX, CURY) && engine::utf8Length(NAMESTRING) < STRINGMAX)
      NAMESTRING += c;
  }
  if (erase && !NAMESTRING.empty()) {
    // Length is counted in characters, not bytes, so one erase takes off a whole multi-byte
    // letter.
    const double length = engine::utf8Length(NAMESTRING);
    NAMESTRING = engine::utf8Substr(NAMESTRING, 1, length - 1);
  }
}

void DEVICE_CHOICE::runCommand(const std::string& command, bool& erase) {
  if (command == "B") {
    erase = true;
  } else if (command == "E") {
    // An empty name is refused and the grid stays open.
    if (NAMESTRING.empty()) return;
    FINISH = 1;
    global().choice = 1;
    ONEBUFFER = kAnsweredBuffer;
  } else if (command == "1" || command == "2" || command == "3") {
    // The digit becomes a number, '2' - '0' = 2. Choosing the kind already in use returns before
    // the grid is set up again.
    const double kind = command[0] - '0';
    if (engine::req(kind, LANGSUBTYPE)) return;
    LANGSUBTYPE = kind;
    scr_zq_name_input_setup(*this);
  }
}

void DEVICE_CHOICE::finish() {
  global().flag[flags::kTextMood] = 1;
  // Waiting has left the counter below zero. Starting from 0 it climbs 1, 2, up to 10, so opacity
  // falls from 0.9 to 0 and the object goes on the tenth step.
  if (fadebuffer < 0) fadebuffer = 0;
  fadebuffer += 1;
  if (fadebuffer >= kFadeFrames) destroy();
}

void DEVICE_CHOICE::steerHeart() {
  const bool grid = engine::req(TYPE, kNameGrid);
  if (grid) {
    // The heart glows behind the middle of its cell, the letter drawn over
    // it: a letter stands inside the heart and no neighbour is touched.
    const std::string label = nameCellLabel(cell(CURX, CURY));
    // The clamp keeps the indexes inside the arrays even if the cursor is not on the grid.
    const auto c = static_cast<std::size_t>(std::clamp(CURX, 0.0, double(kNameGridColumns - 1)));
    const auto r = static_cast<std::size_t>(std::clamp(CURY, 0.0, double(kNameGridRows - 1)));
    const engine::SpriteIndex heart = game().sprites().find("IMAGE_SOUL_BLUR");
    const double w = heart >= 0 ? game().sprites().info(heart).width : 0;
    const double h = heart >= 0 ? game().sprites().info(heart).height : 0;
    // Centres heart and label on each other: a label 8 px wide and a heart 20 px wide put the
    // heart 6 px left of the label's start.
    IDEALX = NAMEX[c][r] + (labelWidth(label) - w) / 2;
    IDEALY = NAMEY[c][r] + (labelHeight(label) - h) / 2;
  } else if (CURX < 0) {
    IDEALX = kUnpickedX;
    IDEALY = kUnpickedY;
  } else {
    const auto c = static_cast<std::size_t>(engine::req(TYPE, kTwoAnswers) ? CURX : 0);
    const auto r = static_cast<std::size_t>(engine::req(TYPE, kTwoAnswers) ? 0 : CURY);
    IDEALX = NAMEX[c][r];
    IDEALY = NAMEY[c][r];
    // Aims 10 px left of the label's middle: a label at 110 that is 40 px wide gives 120.
    if (engine::req(TYPE, kTwoAnswers)) IDEALX += labelWidth(NAME[c][r]) / 2 - 10;
  }
  const double share = grid ? kGridShare : kListShare;
  // Covers a share of the remaining gap each step: in a list, 150 toward 120 goes to 141, then
  // 134.7. The snap ends the approach, which would otherwise only creep closer. On the grid the
  // jump limit is compared with the half-gap move, so an axis jumps when its gap is over 120 px.
  const auto glide = [&](double& at, double target) {
    if (std::fabs(at - target) <= kSnapDistance) at = target;
    const double move = (target - at) * share;
    at = grid && std::fabs(move) > kGridJump ? target : at + move;
  };
  glide(HEARTX, IDEALX);
  glide(HEARTY, IDEALY);
}

void DEVICE_CHOICE::onDraw() {
  engine::Graphics* gfx = game().graphics();
  if (!gfx) return;
  const double a = opacity();
  scr_zq_set_draw_font("main");
  // Graphics state outlives this call, so hash breaks, colour and alpha are put back at the end.
  gfx->setHashBreaks(true);
  const engine::SpriteIndex heart = game().sprites().find("IMAGE_SOUL_BLUR");
  const auto label = [&](double lx, double ly, const std::string& text, bool picked) {
    gfx->setColour(picked ? kYellow : engine::kWhite);
    gfx->setAlpha(a);
    gfx->drawText(lx, ly, text);
  };
  if (engine::req(TYPE, kNameGrid)) {
    gfx->drawSpriteExt(heart, 0, HEARTX, HEARTY, 1, 1, 0, engine::kWhite, kGridHeartAlpha * a);
    for (std::size_t c = 0; c <= static_cast<std::size_t>(XMAX) && c < kNameGridColumns; ++c)
      for (std::size_t r = 0; r <= static_cast<std::size_t>(YMAX) && r < kNameGridRows; ++r) {
        const std::string shown = nameCellLabel(NAME[c][r]);
        if (shown.empty()) continue;
        label(NAMEX[c][r], NAMEY[c][r], shown, engine::req(c, CURX) && engine::req(r, CURY));
      }
    const bool full = engine::utf8Length(NAMESTRING) >= STRINGMAX;
    gfx->setColour(full ? kYellow : engine::kWhite);
    gfx->setAlpha(a);
    // Centred afresh from the current width: a name 100 px wide starts at x 110.
    gfx->drawText((kViewWidth - labelWidth(NAMESTRING)) / 2, PLAYERNAMEY, NAMESTRING);
  } else {
    // The offsets apply to the drawing alone, so `HEARTX` and `HEARTY` keep gliding to the label's
    // own place while a list shows the heart beside it.
    gfx->drawSpriteExt(heart, 0, HEARTX + xoff, HEARTY + yoff, 1, 1, 0, engine::kWhite, kListHeartAlpha * a);
    if (engine::req(TYPE, kTwoAnswers)) {
      for (std::size_t i = 0; i <= static_cast<std::size_t>(XMAX) && i < kNameGridColumns; ++i)
        label(NAMEX[i][0], NAMEY[i][0], NAME[i][0], engine::req(i, CURX));
    } else {
      for (std::size_t i = 0; i <= static_cast<std::size_t>(YMAX) && i < kNameGridRows; ++i)
        label(NAMEX[0][i], NAMEY[0][i], NAME[0][i], engine::req(i, CURY));
    }
  }
  gfx->setHashBreaks(false);
  gfx->setColour(engine::kWhite);
  gfx->setAlpha(1);
}

// `IDEALX` and `IDEALY` are not visited; steerHeart() works both out again whenever it runs.
void DEVICE_CHOICE::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, TYPE);
  ENGINE_FIELD(v, LANGSUBTYPE);
  ENGINE_FIELD(v, CURX);
  ENGINE_FIELD(v, CURY);
  ENGINE_FIELD(v, XMAX);
  ENGINE_FIELD(v, YMAX);
  ENGINE_FIELD(v, HEARTX);
  ENGINE_FIELD(v, HEARTY);
  ENGINE_FIELD(v, NAMESTRING);
  ENGINE_FIELD(v, STRINGMAX);
  ENGINE_FIELD(v, ONEBUFFER);
  ENGINE_FIELD(v, fadebuffer);
  ENGINE_FIELD(v, FINISH);
}

}  // namespace korvanith

// The title menu's picture: the completed look's backdrop, the three slot
// boxes, the entries below them, the message line and the heart cursor.
// Positions are pixels of a 320 x 240 layout shown at double size.
#include <algorithm>
#include <cmath>

#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/language/fonts_map.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/startup/platform_queries.hpp"
#include "save/title/DEVICE_MENU.hpp"

namespace korvanith {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
// Red sits in the lowest byte of a colour, so 255 is full red here; written as 0xRRGGBB it would
// be blue.
constexpr uint32_t kRed = 255;
// Box i has its top at 55 + 45 * i, so the three boxes start at 55, 100 and 145. moveHeart uses
// the same step, which keeps the heart level with the boxes.
constexpr double kBoxLeft = 55, kBoxTop = 55, kBoxStep = 45;
constexpr double kBackdropRows = 190, kBackdropWidth = 320;
constexpr double kLayoutW = 320, kLayoutH = 240;

bool english() { return localization().lang == "en"; }

// Works byte by byte. The cast to unsigned char matters because std::toupper is undefined for the
// negative values that the bytes of UTF-8 text can have as plain char. In the default C locale
// only a to z change, so Japanese text comes through as it was.
std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The slot whose box holds the question and the answers of a state.
double chosenSlot(const std::array<double, 8>& coord, int state) {
  // State 1 asks about the slot under the main list's cursor, state 4 about the copy target and
  // states 6 and 7 about the slot to erase. Other states also fall through to coord[5], so the
  // result means something only while one of those four is open.
  if (state == 1) return coord[0];
  if (state == 4) return coord[3];
  return coord[5];
}

// The cursor of the list a state belongs to.
double listCursor(const std::array<double, 8>& coord, int state) {
  // A question keeps the cursor of the list it was opened from: 1 shares with 0, 4 with 3, and 6
  // and 7 with 5. The box therefore stays highlighted while its question is answered.
  if (state <= 1) return coord[0];
  if (state == 2) return coord[2];
  if (state <= 4) return coord[3];
  return coord[5];
}

}  // namespace

void DEVICE_MENU::onDraw() {
  engine::Graphics* g = game().graphics();
  // The counter drives the backdrop's wave and its animation frames, so their speed follows the
  // number of draws.
  draws += 1;
  if (completed()) {
    // The fade slows as it nears its end: from 0 it goes to 0.04, then to about 0.077. The step is
    // still about 0.004 at 0.5, so the value does reach the cap and stops there.
    if (engine::rlt(BG_ALPHA, 0.5)) BG_ALPHA = std::min(0.5, BG_ALPHA + 0.04 - BG_ALPHA / 14);
  }
  moveHeart();
  updateMessageLine();
  // The fade, the heart and the message timer have already moved on by now, so the menu's state
  // advances even when there is nothing to draw on.
  if (!g) return;
  // Colour and alpha are put back at the end together with the view, so what is drawn after the
  // menu does not inherit its settings.
  const uint32_t oldColour = g->colour();
  const double oldAlpha = g->alpha();
  // The menu is laid out on a 320 x 240 screen, shown at double size.
  g->setView(0, 0, kLayoutW, kLayoutH, 0, 0, kLayoutW * 2, kLayoutH * 2);
  if (completed()) drawBackdrop();
  scr_zq_set_draw_font("main");
  drawSlots();
  drawEntries();
  drawMessageLine();
  g->setAlpha(1);
  // Drawn after the boxes and the entries so that the heart lies on top of them.
  game().drawSpriteExt(game().sprites().get("spr_heartsmall"), 0, HEARTXCUR, HEARTYCUR, 1, 1, 0, kWhite, 1);
  g->setHalign(0);
  g->setColour(completed() ? kWhite : COL_A);
  draw_text_shadow(8, 4, scr_zq_get_lang_string("DEVICE_MENU_chapter"));
  g->setColour(oldColour);
  g->setAlpha(oldAlpha);
  g->resetView();
}

// Sets the target in HEARTX and HEARTY from the state and its cursor, then moves the drawn
// position HEARTXCUR and HEARTYCUR towards it. Runs once per draw, before the heart is drawn.
void DEVICE_MENU::moveHeart() {
  const int state = static_cast<int>(MENU_NO);
  // These states show two answers side by side inside a box; the remaining ones are lists running
  // over the slots and the entries below.
  if (state == 1 || state == 4 || state == 6 || state == 7) {
    // Answers are drawn at x 90 and 180 (box left 55 plus 35 or 125), so the heart stands 15
    // pixels before either one.
    HEARTX = engine::req(MENUCOORD[static_cast<std::size_t>(state)], 0) ? 75 : 165;
    HEARTY = 81 + kBoxStep * chosenSlot(MENUCOORD, state);
  } else {
    const double c = MENUCOORD[static_cast<std::size_t>(state)];
    // Places for cursor values 3 to 7, in that order. They must be kept in step with the text
    // positions in drawEntries: entry 5 is written at 204, 190 and its heart stands at 190, 195.
    static constexpr double kEntryX[] = {40, 125, 190, 125, 190};
    static constexpr double kEntryY[] = {195, 195, 195, 215, 215};
    if (engine::rlt(c, 3)) {
      HEARTX = 65;
      HEARTY = 72 + kBoxStep * c;
    } else {
      // The clamp keeps the index inside the five-entry tables even for a cursor above 7; a cursor
      // of 5 gives index 2.
      const auto e = static_cast<std::size_t>(engine::clamp(c, 3, 7)) - 3;
      HEARTX = kEntryX[e];
      HEARTY = kEntryY[e];
    }
  }
  // Halves the distance on each call and snaps once it is 2 or less, since halving alone would
  // leave a remainder. A distance of 100 shrinks to 50, 25, 12.5, 6.25, 3.125 and 1.5625, and the
  // seventh call lands on the target.
  auto glide = [](double& current, double target) {
    if (std::fabs(current - target) <= 2) current = target;
    current += (target - current) / 2;
  };
  glide(HEARTXCUR, HEARTX);
  glide(HEARTYCUR, HEARTY);
}

// Takes the graphics without a check, so it may be called only after onDraw has found them
// present.
void DEVICE_MENU::drawBackdrop() {
  engine::Graphics& g = *game().graphics();
  const engine::SpriteIndex picture = game().sprites().get("IMAGE_MENU");
  const double a = BG_ALPHA;
  for (double row = 0; row < kBackdropRows; row += 1) {
    // The sway is 6 pixels at the top row and shrinks downwards. It would turn negative just past
    // row 184, so the maximum holds the last rows still at 0.
    const double m = std::max(0.0, 6 - 6 * 1.3 * row / 240);
    // Each one-pixel row is drawn twice, shifted by w and by -w, which gives two mirrored waves
    // that meet wherever the sine is 0. At the full fade of 0.5 each copy has alpha 0.4.
    const double w = std::sin(row / 8 + draws / 30) * m;
    // The picture rises while it fades in: row 0 starts at y -10 and ends at -20.
    const double rowY = row - 10 - 20 * a;
    g.drawSpritePart(picture, 0, 0, row, kBackdropWidth, 1, w, rowY, 1, 1, kWhite, 0.8 * a);
    g.drawSpritePart(picture, 0, 0, row, kBackdropWidth, 1, -w, rowY, 1, 1, kWhite, 0.8 * a);
  }
  const engine::SpriteIndex animation = game().sprites().get("IMAGE_MENU_ANIMATION");
  // Three copies 0.4 of a frame apart are laid over each other, the later ones stronger, so that
  // one frame blends into the next. At full fade their alphas are 0.23, 0.28 and 0.35.
  const double frame = draws / 12;
  game().drawSpriteExt(animation, frame, 0, 180 - 20 * a, 1, 1, 0, kWhite, 0.46 * a);
  game().drawSpriteExt(animation, frame + 0.4, 0, 180 - 20 * a, 1, 1, 0, kWhite, 0.56 * a);
  game().drawSpriteExt(animation, frame + 0.8, 0, 180 - 20 * a, 1, 1, 0, kWhite, 0.7 * a);
  g.setAlpha(1);
}

void DEVICE_MENU::drawSlots() {
  engine::Graphics& g = *game().graphics();
  const int state = static_cast<int>(MENU_NO);
  const bool asking = state == 4 || state == 6 || state == 7;
  const bool answering = asking || state == 1;
  for (std::size_t i = 0; i < 3; ++i) {
    const double slot = static_cast<double>(i);
    const double bx = kBoxLeft, by = kBoxTop + kBoxStep * slot;
    uint32_t colour = COL_A;
    // The later tests win. While a copy target is chosen, the source box keeps COL_PLUS even with
    // the cursor on it, and the last erase question turns its box red.
    if (engine::req(listCursor(MENUCOORD, state), slot)) colour = COL_B;
    if ((state == 3 || state == 4) && engine::req(MENUCOORD[2], slot)) colour = COL_PLUS;
    if (state == 7 && engine::req(MENUCOORD[5], slot)) colour = kRed;
    g.setColour(kBlack);
    g.setAlpha(0.5);
    g.drawRectangle(bx, by, bx + XL, by + YL - 1, false);
    g.setAlpha(1);
    g.setColour(colour);
    const double frame = completed() ? 2 : 1;
    // The completed look has a border two pixels thick, made by a second outline drawn one pixel
    // inside the first.
    for (double f = 0; f < frame; f += 1) g.drawRectangle(bx + f, by + f, bx + XL - f, by + YL - 1 - f, true);

    const bool chosen = engine::req(chosenSlot(MENUCOORD, state), slot);
    // A question takes the place of the slot's name and time. State 1 is not among the asking
    // states, so the continue or start choice still shows both.
    if (asking && chosen) {
      g.setColour(state == 7 ? kRed : COL_B);
      std::string question;
      if (state == 4) question = completed() ? scr_zq_get_lang_string("DEVICE_MENU_question_overwrite_1")
                                             : scr_zq_get_lang_string("DEVICE_MENU_question_overwrite_0");
      else if (state == 6) question = completed() ? scr_zq_get_lang_string("DEVICE_MENU_question_erase_1")
                                                  : scr_zq_get_lang_string("DEVICE_MENU_question_erase_0");
      else question = completed() ? scr_zq_get_lang_string("DEVICE_MENU_question_erase_really_1")
                                  : scr_zq_get_lang_string("DEVICE_MENU_question_erase_really_0");
      draw_text_shadow(bx + 25, by + 5, question);
    } else {
      g.setColour(colour);
      const bool filled = engine::req(slots.FILE[i], 1);
      if (!filled) scr_zq_set_draw_font("main");
      else g.setFont(g.fonts().find(fontRegistryKey("main", engine::req(slots.INITLANG[i], 1) ? "ja" : "en")));
      draw_text_shadow(bx + 25, by + 5, slots.NAME[i]);
      scr_zq_set_draw_font("main");
      // This alignment is for the time alone; it goes back to 0 at once because the texts that
      // follow are placed from their left edge.
      g.setHalign(2);
      draw_text_shadow(bx + 180, by + 5, slots.TIME_STRING[i]);
      g.setHalign(0);
    }
    // The two answers replace the place name on the box's second line, in state 1 as well as in
    // the three questions.
    if (answering && chosen) {
      std::string first, second;
      if (state == 1) {
        const bool filled = engine::req(slots.FILE[i], 1);
        first = filled ? (completed() ? scr_zq_get_lang_string("DEVICE_MENU_continue_1")
                                      : scr_zq_get_lang_string("DEVICE_MENU_continue_0"))
                       : (completed() ? scr_zq_get_lang_string("DEVICE_MENU_start_1")
                                      : scr_zq_get_lang_string("DEVICE_MENU_start_0"));
        second = completed() ? scr_zq_get_lang_string("DEVICE_MENU_back_1") : scr_zq_get_lang_string("DEVICE_MENU_back_0");
      } else {
        first = completed() ? scr_zq_get_lang_string("DEVICE_MENU_yes_1") : scr_zq_get_lang_string("DEVICE_MENU_yes_0");
        second = completed() ? scr_zq_get_lang_string("DEVICE_MENU_no_1") : scr_zq_get_lang_string("DEVICE_MENU_no_0");
      }
      const bool onFirst = engine::req(MENUCOORD[static_cast<std::size_t>(state)], 0);
      g.setColour(onFirst ? COL_B : COL_A);
      draw_text_shadow(bx + 35, by + 22, first);
      g.setColour(onFirst ? COL_A : COL_B);
      draw_text_shadow(bx + 125, by + 22, second);
    } else {
      g.setColour(colour);
      draw_text_shadow(bx + 25, by + 22, slots.PLACE[i]);
    }
  }
}

void DEVICE_MENU::drawEntries() {
  engine::Graphics& g = *game().graphics();
  const int state = static_cast<int>(MENU_NO);
  // Tests the main list's cursor. In state 1 that cursor is on a slot, 0 to 2, so none of the
  // entries below is highlighted.
  auto entryColour = [&](double entry) { g.setColour(engine::req(MENUCOORD[0], entry) ? COL_B : COL_A); };
  if (state <= 1) {
    entryColour(3);
    draw_text_shadow(54, 190, completed() ? scr_zq_get_lang_string("DEVICE_MENU_copy_1") : scr_zq_get_lang_string("DEVICE_MENU_copy_0"));
    entryColour(4);
    draw_text_shadow(140, 190, completed() ? scr_zq_get_lang_string("DEVICE_MENU_erase_1") : scr_zq_get_lang_string("DEVICE_MENU_erase_0"));
    entryColour(5);
    draw_text_shadow(204, 190, !english() ? "チャプター選択" : (completed() ? "Chapter Select" : "CHAPTER SELECT"));
    entryColour(6);
    // The entry names the language one would switch to, in that language's own font; the current
    // font is set again after it for the entry that follows.
    if (english()) {
      g.setFont(g.fonts().find(fontRegistryKey("main", "ja")));
      draw_text_shadow(138, 210, "日本語");
    } else {
      g.setFont(g.fonts().find(fontRegistryKey("main", "en")));
      draw_text_shadow(140, 210, completed() ? "English" : "ENGLISH");
    }
    scr_zq_set_draw_font("main");
    // Consoles get no entry 7.
    if (!platform_is_console()) {
      entryColour(7);
      const std::string end = english() ? "End Program" : "終了";
      draw_text_shadow(204, 210, completed() ? end : upper(end));
    }
  } else {
    // In the copy and erase lists entry 3 is the cancel line, the only one below the boxes.
    g.setColour(engine::req(listCursor(MENUCOORD, state), 3) ? COL_B : COL_A);
    draw_text_shadow(80, 190, completed() ? scr_zq_get_lang_string("DEVICE_MENU_cancel_1") : scr_zq_get_lang_string("DEVICE_MENU_cancel_0"));
  }
  // The footer, at half size.
  if (completed()) {
    g.setColour(kWhite);
    g.setAlpha(0.4);
    g.drawTextTransformed(195, 230, "KORVANITH " + version_text, 0.5, 0.5, 0);
  } else {
    g.setColour(COL_A);
    g.drawTextTransformed(248, 230, version_text, 0.5, 0.5, 0);
  }
  g.setAlpha(1);
}

void DEVICE_MENU::updateMessageLine() {
  // A text set with a positive timer stays until the timer runs out, then the state's own prompt
  // returns. With a timer of 3 the text survives three calls and the fourth replaces it. Below 0
  // the prompt is chosen anew on each call, so it follows a change of state at once.
  if (engine::rle(MESSAGETIMER, 0)) {
    const int state = static_cast<int>(MENU_NO);
    if (state <= 1) TEMPCOMMENT = completed() ? scr_zq_get_lang_string("DEVICE_MENU_prompt_file_1") : " ";
    else if (state == 2) TEMPCOMMENT = completed() ? scr_zq_get_lang_string("DEVICE_MENU_prompt_copy_source_1")
                                                   : scr_zq_get_lang_string("DEVICE_MENU_prompt_copy_source_0");
    else if (state == 3) TEMPCOMMENT = completed() ? scr_zq_get_lang_string("DEVICE_MENU_prompt_copy_target_1")
                                                   : scr_zq_get_lang_string("DEVICE_MENU_prompt_copy_target_0");
    else if (state == 4) TEMPCOMMENT = completed() ? scr_zq_get_lang_string("DEVICE_MENU_prompt_overwrite_1")
                                                   : scr_zq_get_lang_string("DEVICE_MENU_prompt_overwrite_0");
    else TEMPCOMMENT = completed() ? scr_zq_get_lang_string("DEVICE_MENU_prompt_erase_1")
                                   : scr_zq_get_lang_string("DEVICE_MENU_prompt_erase_0");
  }
  MESSAGETIMER -= 1;
}

void DEVICE_MENU::drawMessageLine() {
  engine::Graphics& g = *game().graphics();
  g.setColour(COL_B);
  draw_text_shadow(40, 30, TEMPCOMMENT);
}

}  // namespace korvanith

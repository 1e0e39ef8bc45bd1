/*
 * Runs the notice as a small state machine. onStep first raises the statement's alpha, then the
 * alpha of the question and options, and reads no input until both are full. The main choice then
 * leads either to the intro room or to the store prompt, which can lead back. onDraw changes none
 * of these fields; it picks the screen from `state` and places everything from the corner stored
 * at creation.
 */
#include "frame/startup/obj_splashscreen.hpp"

#include <algorithm>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/platform/platform.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/state/game_state.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/startup/platform_queries.hpp"
#include "save/files/room_ids.hpp"

namespace korvanith {
namespace {
// 1 / 0.015 is about 66.7, so each fade takes 67 steps and the two in a row about 134 before a
// choice can be made.
constexpr double kFadeStep = 0.015;
// A confirm this soon after the prompt opens is the press that opened it
// bouncing, not an answer.
constexpr double kPromptGuardFrames = 3;
constexpr const char* kIntroRoom = "PLACE_CONTACT";
constexpr uint32_t kAqua = 16776960, kWhite = 0xFFFFFF;
constexpr double kLineHeight = 32;
// Every line keeps this far from the view's edges; a longer one is narrowed.
constexpr double kViewWidth = 640, kMargin = 16;

// Draws one line from x (its centre, or its left end), narrowed to end
// within the margin when it is too wide for the view.
void drawFitted(engine::Graphics& gfx, double x, double y, const std::string& text, bool centred, double left) {
  // A centred line grows to both sides, so its room is twice the shorter distance to a margin:
  // with left 0 and x 320 that is 2 * 304 = 608, and a text 760 wide is drawn at 608 / 760 = 0.8.
  // A line starting at x 180 has 640 - 16 - 180 = 444.
  const double width = gfx.stringWidth(text);
  const double room =
      centred ? 2 * std::min(x - left - kMargin, left + kViewWidth - kMargin - x) : left + kViewWidth - kMargin - x;
  // The second test keeps a line without width out of the division below.
  if (width <= room || width <= 0) {
    gfx.drawText(x, y, text);
    return;
  }
  // Only the width is scaled, so line spacing stays the same. The floor of 0 stops an x beyond the
  // margin from giving a negative scale, which would mirror the text.
  gfx.drawTextTransformed(x, y, text, std::max(0.0, room) / width, 1, 0);
}

void menuMove() { snd_play("snd_menumove"); }

// A text's lines: the language files break the notice's texts with "#".
std::vector<std::string> lines(const std::string& text) {
  // Starting with one empty string keeps back() valid from the first character. "a##b" gives three
  // lines with a blank one between, and an empty text gives one empty line.
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '#')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

}  // namespace

SplashStore splashStoreOfPlatform() {
  if (scr_is_switch_os()) return SplashStore::Switch;
  if (is_playstation()) return SplashStore::PlayStation;
  return SplashStore::None;
}

SplashTexts splashTexts(SplashStore store) {
  SplashTexts t;
  t.statement = lines(scr_zq_get_lang_string("obj_splashscreen_statement"));
  t.question = lines(scr_zq_get_lang_string("obj_splashscreen_question"));
  t.option1 = scr_zq_get_lang_string("obj_splashscreen_option_check");
  t.option2 = scr_zq_get_lang_string("obj_splashscreen_option_start");
  switch (store) {
    case SplashStore::Switch:
      // The store's name is put in before the split, so a "#" in either text breaks the line.
      t.store_prompt = lines(scr_zq_get_subst_string(scr_zq_get_lang_string("obj_splashscreen_store_prompt"),
                                                     {scr_zq_get_lang_string("obj_splashscreen_store_switch")}));
      break;
    case SplashStore::PlayStation:
      t.store_prompt = lines(scr_zq_get_subst_string(scr_zq_get_lang_string("obj_splashscreen_store_prompt"),
                                                     {scr_zq_get_lang_string("obj_splashscreen_store_playstation")}));
      break;
    case SplashStore::None:
      t.store_prompt = lines(scr_zq_get_lang_string("obj_splashscreen_no_store_prompt"));
      break;
  }
  t.yes = scr_zq_get_lang_string("obj_splashscreen_yes");
  t.no = scr_zq_get_lang_string("obj_splashscreen_no");
  return t;
}

void obj_splashscreen::onCreate() {
  ensureLocalization();
  // The corner is read once; a view that moves later does not carry the notice with it.
  anchor_x = game().room().view.x;
  anchor_y = game().room().view.y;
  global().currentroom = scr_get_id_by_room_index(game().roomIndex());
}

void obj_splashscreen::onStep() {
  if (engine::rlt(statement_alpha, 1)) {
    statement_alpha = std::min(1.0, statement_alpha + kFadeStep);
    return;
  }
  if (engine::rlt(choice_alpha, 1)) {
    choice_alpha = std::min(1.0, choice_alpha + kFadeStep);
    // The step that completes the fade still returns, so the first press is read one step later.
    if (engine::rge(choice_alpha, 1)) state = MainChoice;
    return;
  }
  // Only one handler runs per step, so the press that opens the prompt is not also taken as its
  // answer. The alphas stay at 1, so coming back from the prompt does not replay the fades.
  if (engine::req(state, MainChoice)) stepMainChoice();
  else if (engine::req(state, StorePrompt)) stepStorePrompt();
}

void obj_splashscreen::stepMainChoice() {
  // The cursor is set, not moved, so it does not wrap. With up and down in the same step, down
  // wins because it is read last.
  if (up_p() > 0.5) {
    cursor = 0;
    menuMove();
  }
  if (down_p() > 0.5) {
    cursor = 1;
    menuMove();
  }
  // Read after the cursor keys, so a direction and a confirm in the same step act on the new
  // choice.
  if (!button1_p()) return;
  menuMove();
  if (engine::req(cursor, 0)) openStorePrompt();
  else game().gotoRoom(kIntroRoom);
}

void obj_splashscreen::openStorePrompt() {
  state = StorePrompt;
  prompt_cursor = 0;
  // Every opening gets the guard, not just the first.
  prompt_frames = 0;
}

void obj_splashscreen::stepStorePrompt() {
  // Counted before the confirm is tested: opening sets 0, the prompt's first step makes it 1, and
  // a confirm counts from the third step on.
  prompt_frames += 1;
  if (left_p() > 0.5) {
    prompt_cursor = 0;
    menuMove();
  }
  if (right_p() > 0.5) {
    prompt_cursor = 1;
    menuMove();
  }
  if (button1_p() && prompt_frames >= kPromptGuardFrames) {
    menuMove();
    // The prompt stays open after the store page is asked for, so the guard starts again and a
    // bouncing press cannot ask twice.
    prompt_frames = 0;
    const SplashStore store = splashStoreOfPlatform();
    if (engine::req(prompt_cursor, 0) && store == SplashStore::Switch) {
      if (game().platform()) game().platform()->openStorePage(kMossgraveStoreEntry);
    } else if (engine::req(prompt_cursor, 1) || store == SplashStore::None) {
      // Without a store to visit, Yes has nothing to do but go back.
      state = MainChoice;
    }
    // An accepted confirm hides a cancel in the same step. A confirm still under the guard falls
    // through, and cancel itself has no guard.
    return;
  }
  if (button2_p()) {
    menuMove();
    state = MainChoice;
  }
}

void obj_splashscreen::onDraw() {
  engine::Game& gm = game();
  engine::Graphics* gfx = gm.graphics();
  if (!gfx) return;
  // The texts are fetched anew on each draw, so they follow the active language.
  const SplashTexts t = splashTexts(splashStoreOfPlatform());
  const double cx = anchor_x + 320, top = anchor_y;
  const engine::SpriteIndex heart = gm.sprites().get("spr_heart");
  scr_zq_set_draw_font("mainbig");
  gfx->setValign(0);

  auto centred = [&](const std::vector<std::string>& lines, double ty, double alpha) {
    gfx->setHalign(1);
    gfx->setAlpha(alpha);
    gfx->setColour(kWhite);
    for (std::size_t i = 0; i < lines.size(); ++i)
      drawFitted(*gfx, cx, ty + kLineHeight * static_cast<double>(i), lines[i], true, anchor_x);
  };
  // The prompt's options use choice_alpha too; it is already 1 there, since the prompt opens only
  // after the fades.
  auto option = [&](const std::string& text, double tx, double ty, bool selected) {
    gfx->setHalign(0);
    gfx->setAlpha(choice_alpha);
    gfx->setColour(selected ? kAqua : kWhite);
    drawFitted(*gfx, tx, ty, text, false, anchor_x);
    if (selected) gm.drawSpriteExt(heart, 0, tx - 28, ty + 8, 1, 1, 0, kWhite, choice_alpha);
  };

  if (engine::req(state, StorePrompt)) {
    centred(t.store_prompt, top + 180, 1);
    option(t.yes, anchor_x + 200, top + 300, engine::req(prompt_cursor, 0));
    option(t.no, anchor_x + 380, top + 300, engine::req(prompt_cursor, 1));
  } else {
    centred(t.statement, top + 80, statement_alpha);
    centred(t.question, top + 200, choice_alpha);
    option(t.option1, anchor_x + 180, top + 300, engine::req(cursor, 0));
    option(t.option2, anchor_x + 180, top + 340, engine::req(cursor, 1));
  }
  // Alignment and alpha stay set on the graphics object, so they return to left and opaque for
  // whatever draws next.
  gfx->setHalign(0);
  gfx->setAlpha(1);
}

void obj_splashscreen::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, state);
  ENGINE_FIELD(v, statement_alpha);
  ENGINE_FIELD(v, choice_alpha);
  ENGINE_FIELD(v, cursor);
  ENGINE_FIELD(v, prompt_cursor);
  ENGINE_FIELD(v, prompt_frames);
  ENGINE_FIELD(v, anchor_x);
  ENGINE_FIELD(v, anchor_y);
}

ENGINE_REGISTER_OBJECT(obj_splashscreen);

}  // namespace korvanith

/*
 * Runs a two-choice menu whose texts slide and fade in. A step advances the fade, reads the input
 * queries and, on confirm, sets alarm 0; when that alarm fires, leave() either restarts the game
 * or goes on to chapter + 1. Consoles go there through obj_screen_loading, which calls
 * scr_chapterswitch later, while other systems call it at once and bring the menu back if there
 * was nothing to start. Drawing reads the same choice, text_alpha and text_offset that the step
 * changes.
 */
#include "frame/chapter/chapter_continue.hpp"

#include <algorithm>

#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/chapter/chapter_loading.hpp"
#include "frame/chapter/chapter_switch.hpp"
#include "frame/state/game_state.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/startup/platform_queries.hpp"
#include "frame/startup/startup_scripts.hpp"

namespace korvanith {
namespace {
constexpr double kFadeInFrames = 40;
// The opacity is full after about 20 steps (1 / 0.05) and the 40-pixel slide ends on the 14th (13
// * 3 = 39), both inside the 40 counted frames.
constexpr double kFadeInStep = 0.05;
constexpr double kSlideStep = 3;
constexpr double kFadeOutStep = 0.5;
constexpr double kLeaveFrames = 30;
constexpr double kTextX = 180, kTextY = 200, kLineGap = 40;
constexpr double kHeartGap = 28;
constexpr uint32_t kYellow = 65535, kWhite = 0xFFFFFF;
}  // namespace

std::string chapterContinueText(int choice, const std::string& lang) {
  const bool en = lang == "en";
  if (choice == 0) return en ? "Continue to Chapter 2" : "Chapter 2へ進む";
  return en ? "Keep Playing Chapter 1" : "このままChapter 1をプレイ";
}

void obj_chapter_continue::onCreate() {
  snd_free_all();
  choice = 0;
  text_alpha = 0;
  ensureLocalization();
}

void obj_chapter_continue::onStep() {
  if (timer < kFadeInFrames) {
    timer += 1;
    if (!confirmed) text_alpha = std::min(1.0, text_alpha + kFadeInStep);
    text_offset = std::max(0.0, text_offset - kSlideStep);
  }
  // Returning here keeps a confirmed choice from being changed or confirmed again while alarm 0
  // runs. The texts are gone after two steps of 0.5.
  if (confirmed) {
    text_alpha = std::max(0.0, text_alpha - kFadeOutStep);
    return;
  }
  // With two entries either direction just flips the choice, so the menu wraps at both ends.
  if (up_p() > 0.5 || down_p() > 0.5) {
    choice = choice == 0 ? 1 : 0;
    snd_play("snd_menumove");
  }
  if (button1_p()) {
    snd_play("snd_select");
    confirmed = true;
    message.clear();
    alarm[0] = kLeaveFrames;
  }
}

void obj_chapter_continue::onAlarm(int index) {
  if (index == 0) leave();
}

void obj_chapter_continue::leave() {
  if (choice != 0) {
    game_restart_true();  // frees every sound first
    return;
  }
  const double next = global().chapter + 1;
  if (platform_is_console()) {
    auto* screen = game().world().create<obj_screen_loading>(0, 0);
    screen->show_loading_screen(next, [](double chapter) { scr_chapterswitch(chapter); });
    return;
  }
  if (scr_chapterswitch(next) == ChapterSwitch::NoPackage) {
    // Nothing to go on to: say so and offer the choice again.
    message = scr_zq_get_lang_string("chapter_continue_no_package");
    confirmed = false;
    // The fade-in stops for good once timer reaches 40, so the opacity that the fade-out took to 0
    // is put back by hand.
    text_alpha = 1;
  }
}

void obj_chapter_continue::onDraw() {
  engine::Game& gm = game();
  engine::Graphics* gfx = gm.graphics();
  if (!gfx) return;
  const std::string& lang = localization().lang;
  scr_zq_set_draw_font("mainbig");
  gfx->setHalign(0);
  gfx->setValign(0);
  gfx->setAlpha(text_alpha);
  for (int i = 0; i < 2; ++i) {
    gfx->setColour(choice == i ? kYellow : kWhite);
    gfx->drawText(kTextX, kTextY + i * kLineGap + text_offset, chapterContinueText(i, lang));
  }
  const engine::SpriteIndex heart = gm.sprites().get("spr_heart");
  // With the slide over, the second choice puts the heart at 200 + 40 + 8 = 248.
  const double heartY = kTextY + choice * kLineGap + text_offset + 8;
  gm.drawSpriteExt(heart, 0, kTextX - kHeartGap, heartY, 1, 1, 0, kWhite, text_alpha);
  if (!message.empty()) {
    gfx->setAlpha(1);
    gfx->setColour(kWhite);
    gfx->setHalign(1);
    gfx->drawText(320, kTextY + 2 * kLineGap + 40, message);
    gfx->setHalign(0);
  }
  gfx->setAlpha(1);
}

void obj_chapter_continue::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, choice);
  ENGINE_FIELD(v, text_alpha);
  ENGINE_FIELD(v, text_offset);
  ENGINE_FIELD(v, timer);
  ENGINE_FIELD(v, confirmed);
  ENGINE_FIELD(v, message);
}

ENGINE_REGISTER_OBJECT(obj_chapter_continue);

}  // namespace korvanith

/*
 * Draws the logo in three phases that advance as they draw: waveIn() ends when `factor` drops
 * below 0, still() after 30 frames, and burst() runs `AA` down until the room changes. They share
 * `siner`, which still() sets back to 0 because burst() times itself by it. The room is slowed on
 * creation, so both ways out restore the normal speed shortly before they leave. skip() counts
 * beside the phases, and only when no story is in progress.
 */
#include "story/light/logo/PROCESS_LOGO.hpp"

#include <algorithm>
#include <cmath>

#include "dialogue/dialogue_scripts.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/platform/platform.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/startup/obj_switchAsyncHelper.hpp"
#include "frame/startup/platform_queries.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/fades.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(PROCESS_LOGO);

namespace {

constexpr double kLogoSpeed = 15, kNormalSpeed = 30;
constexpr double kStillFrames = 30;
constexpr double kFadeFrom = 20;                           // `siner` at which the burst starts to fade
constexpr double kNormalSpeedAt = -0.46, kLeaveAt = -0.5;  // `AA`
constexpr double kSkipFade = 0.04, kSkipSoundFade = 20;
constexpr double kSkipNormalSpeed = 28, kSkipLeave = 30;
constexpr double kWaveOffsets[] = {0, 0.6, 1.2};
constexpr const char* kCredits = "room_ed";
constexpr const char* kMenu = "PLACE_MENU";

// macOS stops drawing the logo just before a skip leaves.
bool onMacOs(engine::Game& game) {
  const engine::Platform* p = game.platform();
  return p && p->osType() == engine::OsType::MacOs;
}

}  // namespace

void PROCESS_LOGO::onCreate() {
  if (scr_is_switch_os()) game().world().create<obj_switchAsyncHelper>(0, 0);
  NOISE = snd_play("snd_logo");
  sprite_index = game().sprites().find("spr_logo");
  // If the sprite is missing, `w` and `h` stay 0 and the row loop in waveIn() draws nothing.
  if (game().sprites().valid(sprite_index)) {
    const engine::SpriteInfo& s = game().sprites().info(sprite_index);
    w = s.width;
    h = s.height;
  }
  const engine::ViewSpec& view = game().room().view;
  x = view.w / 2 - w / 2;
  y = view.h / 2 - h / 2 - 10;
  ingame = global().plot == 0 ? 0 : 1;
  game().setRoomSpeed(kLogoSpeed);
}

void PROCESS_LOGO::waveIn() {
  siner += 1;
  // The loss grows with `siner`: 0.003 n + n(n + 1) / 1800 after n frames. That is about 0.98 at
  // 39 and 1.03 at 40, so the wave ends on its 40th frame.
  factor -= 0.003 + siner / 900;
  engine::Graphics* gfx = game().graphics();
  if (gfx && factor >= 0) {
    gfx->setBlendAdditive(false);
    // Each pixel row is drawn as three strips two rows high, each shifted sideways by its own
    // sine, up to 40 px at full strength. As `factor` falls the shifts close up and each strip's
    // opacity rises towards one half.
    for (int i = 0; i < static_cast<int>(h); ++i)
      for (double d : kWaveOffsets)
        gfx->drawSpritePart(sprite_index, 0, 0, i, w, 2, x + 40 * std::sin(siner / 5 + i / 3.0 + d) * factor, y + i, 1,
                            1, engine::kWhite, (1 - factor) / 2);
  }
  if (factor < 0) {
    factor = 0;
    PHASE = 1;
  }
}

void PROCESS_LOGO::still() {
  if (engine::Graphics* gfx = game().graphics()) gfx->drawSprite(sprite_index, 0, x, y);
  PHASETIMER += 1;
  if (PHASETIMER == kStillFrames) {
    siner = 0;
    factor = 0;
    PHASE = 2;
    scr_windowcaption(scr_zq_get_lang_string("PROCESS_LOGO_caption"));
    global().tempflag[tempflags::kChapterCompleted] = 1;
  }
}

void PROCESS_LOGO::burst() {
  // `siner` reaches 20 after 40 frames, and the fade starts in that same frame. `AB` is used up
  // after 13 frames of it, while `AA` counts on below zero as a timer, reaching -0.5 after about
  // 75.
  if (PHASEPLUS == 0) {
    siner += 0.5;
    if (siner >= kFadeFrom) PHASEPLUS = 1;
  }
  if (PHASEPLUS == 1) {
    siner += 0.5;
    AA -= 0.02;
    AB -= 0.08;
  }
  factor2 += 0.05;
  if (engine::Graphics* gfx = game().graphics()) {
    gfx->drawSpriteExt(sprite_index, 0, x, y, 1, 1, 0, engine::kWhite, AB);
    const engine::SpriteIndex centre = game().sprites().find("IMAGE_LOGO_CENTER");
    const double mina = std::min(siner / 30, 0.14);
    // Ring i has the radius i x `factor2`, mirrored into four quarters: after 40 frames `factor2`
    // is 2 and the outermost ring, 9, stands 18 px out.
    for (int i = 0; i < 10; ++i) {
      const double dx = std::sin(siner / 8 + i / 2.0) * i * factor2;
      const double dy = std::cos(siner / 8 + i / 2.0) * i * factor2;
      for (double sx : {1.0, -1.0})
        for (double sy : {1.0, -1.0})
          gfx->drawSpriteExt(centre, 0, x + w / 2 + sx * dx, y + h / 2 + sy * dy, 1, 1, 0, engine::kWhite, mina * AA);
    }
    gfx->drawSpriteExt(game().sprites().find("IMAGE_LOGO_CENTER_HEART"), 0, x, y, 1, 1, 0, engine::kWhite, AA);
  }
  if (AA <= kNormalSpeedAt) game().setRoomSpeed(kNormalSpeed);
  if (AA <= kLeaveAt && skipped == 0) game().gotoRoom(ingame == 1 ? kCredits : kMenu);
}

void PROCESS_LOGO::skip() {
  if (button1_p() && skipped == 0) {
    game().world().create<obj_fadeout>(0, 0)->fadespeed = kSkipFade;
    snd_volume(NOISE, 0, kSkipSoundFade);
    skipped = 1;
  }
  if (skipped == 0) return;
  skiptimer += 1;
  if (skiptimer == kSkipNormalSpeed) game().setRoomSpeed(kNormalSpeed);
  if (skiptimer == kSkipLeave) game().gotoRoom(kMenu);
}

// The logo's logic lives in its drawing, once a drawn frame, as the phases
// draw what they advance.
void PROCESS_LOGO::onDraw() {
  if (onMacOs(game())) draw_screen = skiptimer < 29;
  if (draw_screen) {
    // Plain tests in rising order, not a chain of else: on the frame where waveIn() ends it draws
    // nothing, and still() fills that frame.
    if (PHASE == 0) waveIn();
    if (PHASE == 1) still();
    if (PHASE == 2) burst();
  }
  // Outside the `draw_screen` test, so that the count still reaches 30 once macOS has stopped
  // drawing.
  if (ingame == 0) skip();
}

void PROCESS_LOGO::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, PHASE);
  ENGINE_FIELD(v, PHASETIMER);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, factor);
  ENGINE_FIELD(v, AA);
  ENGINE_FIELD(v, AB);
  ENGINE_FIELD(v, ingame);
  ENGINE_FIELD(v, skipped);
  ENGINE_FIELD(v, skiptimer);
}

}  // namespace korvanith

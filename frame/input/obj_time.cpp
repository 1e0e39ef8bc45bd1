#include "frame/input/obj_time.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/files/ini.hpp"
#include "engine/files/save_area.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/input/key_codes.hpp"
#include "engine/input/pad_constants.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/platform/platform.hpp"
#include "frame/border/screen_border.hpp"
#include "frame/input/input_names.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/startup/platform_queries.hpp"
#include "frame/startup/service_objects.hpp"
#include "frame/state/game_state.hpp"
#include "save/files/ossafe.hpp"

namespace korvanith {
namespace {

constexpr const char* kConfigFile = "true_config.ini";
constexpr double kQuitFrames = 30;
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;
constexpr int kLargestMultiplier = 11;
// The sprite that holds the picture over a console pause.
constexpr const char* kPauseScreenshot = "obj_time_pause_picture";

// Codes 0 and 1 ask the runtime about no key and any key: never a binding.
bool keyHeld(const engine::Input& in, double code) {
  return code > engine::vk::kAnyKey && code < engine::vk::kCount && in.keyDown(static_cast<int>(code));
}

bool padHeld(const engine::Input& in, double pad, double control) {
  return engine::gp::isButton(static_cast<int>(control)) && in.padDown(static_cast<int>(pad), static_cast<int>(control));
}

// The settings file as a plain ini of the save area, not through the file
// layer: the desktop's own record of the window.
double readFullscreenSetting(engine::Game& game) {
  if (!game.files()) return 0;
  engine::IniFile ini;
  ini.open(*game.files(), kConfigFile);
  const double v = ini.readReal("SCREEN", "FULLSCREEN", 0);
  ini.close();
  return v;
}

void writeFullscreenSetting(engine::Game& game, double on) {
  if (!game.files()) return;
  engine::IniFile ini;
  ini.open(*game.files(), kConfigFile);
  ini.writeReal("SCREEN", "FULLSCREEN", on);
  ini.close();
  if (ini.changed() && !ini.lastCloseWritten()) engine::logLine("obj_time: could not write " + std::string(kConfigFile));
}

}  // namespace

double windowSizeMultiplier(double usableWidth, double usableHeight) {
  for (int m = kLargestMultiplier; m >= 2; --m)
    if (usableWidth >= kPictureWidth * m && usableHeight >= kPictureHeight * m) return m;
  return 1;
}

void obj_time::onCreate() {
  if (game().world().count<obj_time>() > 1) {
    destroy();
    return;
  }
  persistent = true;
  GameState& g = global();
  engine::Display& display = game().display();
  double fullscreenSetting = 0;
  if (!g.is_console) {
    fullscreenSetting = readFullscreenSetting(game());
    if (fullscreenSetting > 0.5) display.setFullscreen(true);
  }
  // The usable area leaves out the desktop's panels and the window's frame,
  // so the whole window, title bar included, stays on screen.
  const engine::WindowSize screen = display.usableSize();
  window_size_multiplier = windowSizeMultiplier(screen.w, screen.h);
  if (!g.is_console && window_size_multiplier > 1 && fullscreenSetting <= 0.5 && !g.launcher) {
    display.setSize(static_cast<int>(kPictureWidth * window_size_multiplier),
                    static_cast<int>(kPictureHeight * window_size_multiplier));
    window_center_toggle = 1;
  }
  if (scr_is_switch_os() && game().platform()) game().platform()->setControllerSupport(true, 7);
  scr_controls_default();
  scr_ascii_input_names();
  g.input_pressed.fill(0);
  g.input_held.fill(0);
  g.input_released.fill(0);
  scr_enable_screen_border(g.is_console);
}

void obj_time::onBeginStep() {
  GameState& g = global();
  if (paused) return;  // frozen: no time, no input; the arrays keep their values
  g.time += 1;
  const engine::Platform* platform = game().platform();
  if (g.is_console && platform && platform->systemPaused()) {
    // The frame that first sees the pause still counts. The last picture is
    // kept and shown while every other instance is held.
    paused = true;
    if (screenshot < 0 && game().graphics())
      screenshot = game().graphics()->spriteFromPicture(0, 0, kPictureWidth, kPictureHeight, kPauseScreenshot);
    return;
  }
  quitOnHeldEscape();
  if (game().ended()) return;
  if (game().input() && game().input()->keyPressed(engine::vk::function(4))) fullscreen_toggle = 1;
  if (fullscreen_toggle == 1) toggleFullscreen();
  centreWindow();
  latchButtons();
  fadeBorder();
  if (g.debug > 0.5) debugKeys();
}

void obj_time::quitOnHeldEscape() {
  if (game().input() && game().input()->keyDown(engine::vk::kEscape)) {
    quit_timer = std::max(0.0, quit_timer) + 1;
    if (quit_timer >= kQuitFrames) ossafe_game_end();
  } else {
    quit_timer -= 2;  // no lower bound: a short release costs more than it gives
  }
}

void obj_time::toggleFullscreen() {
  fullscreen_toggle = 0;
  engine::Display& display = game().display();
  const bool now = !display.fullscreen();
  display.setFullscreen(now);
  ossafe_ini_open(kConfigFile);
  ini_write_real("SCREEN", "FULLSCREEN", now ? 1 : 0);
  ossafe_ini_close();
  ossafe_savedata_save();
}

void obj_time::centreWindow() {
  if (window_center_toggle == 2) {
    game().display().center();
    window_center_toggle = 0;
  } else if (window_center_toggle == 1) {
    window_center_toggle = 2;
  }
}

void obj_time::latchButtons() {
  GameState& g = global();
  g.input_pressed.fill(0);
  g.input_released.fill(0);
  const engine::Input* in = game().input();
  if (!in) return;
  const obj_gamecontroller* pads = game().world().first<obj_gamecontroller>();
  const bool padActive = pads && pads->gamepad_active == 1;
  const double pad = pads ? pads->gamepad_id : 0;
  for (std::size_t i = 0; i < kButtons; ++i) {
    bool down = keyHeld(*in, g.input_k[i]);
    if (!down && padActive) {
      down = padHeld(*in, pad, g.input_g[i]) || (i < 4 && scr_gamepad_axis_check(pad, static_cast<double>(i)) == 1);
    }
    if (down) {
      if (g.input_held[i] == 0) g.input_pressed[i] = 1;
      g.input_held[i] = 1;
    } else {
      if (g.input_held[i] == 1) g.input_released[i] = 1;
      g.input_held[i] = 0;
    }
  }
}

void obj_time::fadeBorder() {
  if (border_fade_out) border_alpha = std::max(0.0, border_alpha - border_fade_value);
  else if (border_fade_in) border_alpha = std::min(1.0, border_alpha + border_fade_value);
}

void obj_time::debugKeys() {
  const engine::Input* in = game().input();
  if (!in) return;
  const double speed = game().roomSpeed();
  if (in->keyPressed(engine::vk::kBackquote)) game().setRoomSpeed(speed == 30 ? 200 : 30);
  if (in->keyPressed(engine::vk::kNumpad0 + 3)) game().setRoomSpeed(speed == 30 ? 5 : 30);
}

void obj_time::onEndStep() {
  // The factor the console picture is drawn at, worked out before drawing.
  const engine::WindowSize w = game().display().size();
  const double rx = static_cast<double>(w.w) / kPictureWidth;
  const double ry = static_cast<double>(w.h) / kPictureHeight;
  const double smaller = std::min(rx, ry);
  GameState& g = global();
  if (!g.is_console) g.window_scale = smaller;
  else if (scr_is_switch_os() && w.h == 720) g.window_scale = 4.0 / 3.0;
  else g.window_scale = std::max(1.0, static_cast<double>(static_cast<int>(smaller)));
}

void obj_time::onDrawGui() {
  drawQuitMessage();
  if (paused && screenshot >= 0)
    game().drawSpriteExt(static_cast<engine::SpriteIndex>(screenshot), 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
  followConsolePause();
  if (!global().is_console) recordFullscreenChange();
  // The console's border and the picture's place go to the window layer.
  scr_console_post_draw(*this);
  const ConsoleScreen& screen = consoleScreen();
  if (screen.shown && game().graphics())
    game().graphics()->setWindowLayer(screen.draws, screen.picture_x, screen.picture_y, screen.picture_scale);
}

// Grows more opaque over the first 15 frames of holding Escape and fades as
// the count decays.
void obj_time::drawQuitMessage() {
  if (quit_timer < 1) return;
  game().drawSpriteExt(scr_zq_get_sprite("spr_quitmessage"), std::floor(quit_timer / 7), 4, 4, 2, 2, 0, 0xFFFFFF,
                       quit_timer / 15);
}

void obj_time::followConsolePause() {
  engine::Audio* audio = game().audio();
  if (paused && !pausing) {
    pausing = true;
    if (audio) audio->pauseAll();
    game().world().deactivateAll(this);
    return;
  }
  const engine::Platform* platform = game().platform();
  if (pausing && !(platform && platform->systemPaused())) {
    paused = false;
    pausing = false;
    game().world().activateAll();
    if (audio) audio->resumeAll();
    alarm[0] = 1;
  }
}

void obj_time::recordFullscreenChange() {
  const double now = game().display().fullscreen() ? 1 : 0;
  if (now == isfullscreen) return;
  writeFullscreenSetting(game(), now);
  engine::logLine("fullscreen switched:" + std::to_string(static_cast<int>(now)));
  if (now == 0) {
    // Measured again: the window may have gone full screen on another
    // screen, and the size it had before may not fit this one. Back at its
    // old place it could hang off the screen, so it is centred as at start.
    engine::Display& display = game().display();
    const engine::WindowSize screen = display.usableSize();
    window_size_multiplier = windowSizeMultiplier(screen.w, screen.h);
    display.setSize(static_cast<int>(kPictureWidth * window_size_multiplier),
                    static_cast<int>(kPictureHeight * window_size_multiplier));
    window_center_toggle = 1;
  }
  isfullscreen = now;
}

void obj_time::onAlarm(int index) {
  // The picture kept over the pause is let go a frame after the resume.
  if (index == 0) screenshot = -1;
}

void obj_time::onAsync(const engine::AsyncEvent& event) {
  if (event.kind == engine::AsyncKind::SaveLoad) ossafe_savedata_reply(event);
}

void obj_time::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, quit_timer);
  ENGINE_FIELD(v, axis_value);
  ENGINE_FIELD(v, fullscreen_toggle);
  ENGINE_FIELD(v, window_center_toggle);
  ENGINE_FIELD(v, window_size_multiplier);
  ENGINE_FIELD(v, isfullscreen);
  ENGINE_FIELD(v, border_fade_out);
  ENGINE_FIELD(v, border_fade_in);
  ENGINE_FIELD(v, border_alpha);
  ENGINE_FIELD(v, border_fade_value);
  ENGINE_FIELD(v, loaded);
  ENGINE_FIELD(v, paused);
  ENGINE_FIELD(v, pausing);
  ENGINE_FIELD(v, screenshot);
}

ENGINE_REGISTER_OBJECT(obj_time);

}  // namespace korvanith

/*
 * Lays out one console frame around the game picture: the picture's place, the border sprite and
 * the cover that dims it. scr_console_post_draw empties the shared ConsoleScreen and then appends
 * draws in painting order. The fade state lives in obj_time; it is copied out for the border rules
 * and copied back before the cover is worked out.
 */
#include "frame/border/screen_border.hpp"

#include <cmath>

#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "frame/border/border_facts.hpp"
#include "frame/border/border_rules.hpp"
#include "frame/state/game_state.hpp"
#include "frame/input/obj_time.hpp"
#include "frame/startup/platform_queries.hpp"

namespace korvanith {
namespace {

constexpr double kBorderDesignWidth = 1920;

// The values are matched by position, so their order must follow the declaration of BorderFade.
BorderFade fadeOf(const obj_time& t) {
  return {t.border_alpha, t.border_fade_in, t.border_fade_out, t.border_fade_value, t.loaded};
}
void storeFade(obj_time& t, const BorderFade& f) {
  t.border_alpha = f.border_alpha;
  t.border_fade_in = f.border_fade_in;
  t.border_fade_out = f.border_fade_out;
  t.border_fade_value = f.border_fade_value;
  t.loaded = f.loaded;
}

}  // namespace

// One object for the whole program; its contents last until the next console frame resets it.
ConsoleScreen& consoleScreen() {
  static ConsoleScreen screen;
  return screen;
}

void scr_enable_screen_border(double on) { global().screen_border_active = on != 0; }

// In a window 1280 wide the factor is 1280 / 1920, so x = 300 lands at 200. Height uses the same
// factor, which keeps the picture's proportions.
void scr_draw_background_ps4(engine::SpriteIndex picture, double x, double y) {
  WindowDraw d;
  d.sprite = picture;
  d.x = x;
  d.y = y;
  if (engine::Game::hasCurrent() && (is_playstation() || scr_is_switch_os())) {
    const double factor = engine::Game::current().display().size().w / kBorderDesignWidth;
    d.x = x * factor;
    d.y = y * factor;
    d.xscale = d.yscale = factor;
  }
  d.replace = true;
  consoleScreen().draws.push_back(d);
}

void scr_draw_screen_border(obj_time& service, const std::string& kind) {
  engine::Game& game = service.game();
  BorderFade fade = fadeOf(service);
  const BorderChoice choice = chooseBorder(borderKind(kind), gatherBorderFacts(game), fade);
  // Must happen before the caller reads border_alpha for the cover, or the cover would lag one
  // frame behind the rules.
  storeFade(service, fade);
  // Kind None ends here, and disable_border keeps its value.
  if (choice.sprite.empty()) return;
  // At full strength: the black cover over it shows the fade.
  scr_draw_background_ps4(game.sprites().get(choice.sprite), 0, 0);
  if (choice.disable_border) global().disable_border = *choice.disable_border;
}

void scr_console_post_draw(obj_time& service) {
  GameState& g = global();
  if (!g.is_console) return;
  engine::Game& game = service.game();
  ConsoleScreen& screen = consoleScreen();
  // Drops the previous frame's draws; without this the list would grow every frame.
  screen.reset();
  screen.shown = true;
  const engine::WindowSize w = game.display().size();
  screen.picture_scale = g.window_scale;
  // A 1920 x 1080 window at scale 2 gives (1920 - 1280) / 2 = 320 and (1080 - 960) / 2 = 60.
  // Rounding down puts the corner on a whole pixel.
  screen.picture_x = std::floor((w.w - engine::kPictureWidth * g.window_scale) / 2);
  screen.picture_y = std::floor((w.h - engine::kPictureHeight * g.window_scale) / 2);
  if (g.screen_border_active) {
    if (service.border_alpha >= 0) scr_draw_screen_border(service, g.screen_border_id);
    // Appended after the border so that it lies over it. An alpha of 0.75 gives a cover of 0.25
    // across the whole window.
    if (service.border_alpha < 1) {
      WindowDraw cover;
      cover.x = 0;
      cover.y = 0;
      cover.xscale = w.w;
      cover.yscale = w.h;
      cover.alpha = 1 - service.border_alpha;
      screen.draws.push_back(cover);
    }
  } else {
    g.disable_border = disableBorderWithoutBorder(gatherBorderFacts(game), g.disable_border);
  }
}

}  // namespace korvanith

#pragma once
// The console screen border: the 640 x 480 picture drawn scaled and centred
// in the console's wider window, with a border picture around it chosen by
// kind, room and story. The border pictures are made for a screen 1920
// pixels wide and are stretched to the window.
//
// The runtime draws rooms into the 640 x 480 picture only; what lies around
// the picture is the window layer of the frame, described here as the list
// of draws of this frame (`consoleScreen()`), which obj_time hands to the
// runtime's window layer.
#include <string>
#include <vector>

#include "engine/assets/sprites.hpp"
#include "engine/gfx/graphics.hpp"

namespace korvanith {

class obj_time;

// Turns the border on or off: non-zero is on. Off for "None".
void scr_enable_screen_border(double on);

// Runs the border rules of `kind` (the value of `screen_border_id`) in the
// frame service, draws the picture and sets `disable_border`.
void scr_draw_screen_border(obj_time& service, const std::string& kind);

// Draws a picture of the window layer: on PlayStation 4 and 5 and the Switch
// stretched by window width / 1920 at (x, y) times that factor, elsewhere
// unscaled at (x, y).
void scr_draw_background_ps4(engine::SpriteIndex picture, double x, double y);

// The frame service's console post-draw: the picture's place and scale, the
// border and its black cover, or `disable_border` while no border is drawn.
// Does nothing on desktop, where the runtime shows the picture itself.
void scr_console_post_draw(obj_time& service);

// One draw of the window layer, in window pixels: the runtime paints them.
using WindowDraw = engine::Graphics::WindowDraw;

// The window layer of the last console frame.
struct ConsoleScreen {
  std::vector<WindowDraw> draws;  // in order, beneath the picture
  double picture_x = 0, picture_y = 0;
  double picture_scale = 1;
  bool shown = false;  // a console frame was laid out
  void reset() { *this = ConsoleScreen{}; }
};
ConsoleScreen& consoleScreen();

}  // namespace korvanith

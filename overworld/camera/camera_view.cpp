/*
 * Tests and computes positions against the view, and starts pans by creating an obj_panner in the
 * current world. scr_pan_to_obj works out where the view should end and hands scr_pan the movement
 * per step. The view itself is only read here.
 */
#include "overworld/camera/camera_view.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "overworld/camera/obj_panner.hpp"

namespace korvanith {

// The far edge is applied last, so a room smaller than the view gives a negative result: view 640
// in room 600 gives -40.
double clampViewAxis(double v, double viewSize, double roomSize) {
  if (v < 0) v = 0;
  if (v > roomSize - viewSize) v = roomSize - viewSize;
  return v;
}

double scr_outside_camera(engine::Instance& self, double margin) {
  const engine::ViewSpec& view = self.game().room().view;
  const double w = self.spriteWidth(), h = self.spriteHeight();
  const bool out = self.x > view.x + view.w + margin || self.x + w < view.x - margin ||
                   self.y > view.y + view.h + margin || self.y + h < view.y - margin;
  return out ? 1 : 0;
}

obj_panner* scr_pan(double dx, double dy, double steps) {
  auto* pan = engine::Game::current().world().create<obj_panner>(0, 0);
  pan->panx = dx;
  pan->pany = dy;
  pan->panmax = steps;
  return pan;
}

obj_panner* scr_pan_to_obj(const engine::Instance& target, double steps) {
  // The negated test catches NaN as well as zero and negatives, before the divisions below.
  if (!(steps > 0)) {
    engine::logLine("scr_pan_to_obj: " + std::to_string(steps) + " steps; panning in one step instead");
    steps = 1;
  }
  engine::Game& game = engine::Game::current();
  const engine::RoomState& room = game.room();
  const engine::ViewSpec& view = room.view;
  // For a view 640 wide and a sprite 40 wide at x 1000, tx is 1000 - 300 = 700; a room 1200 wide
  // then caps it at 560.
  double tx = target.x - std::floor(view.w / 2 - target.spriteWidth() / 2);
  double ty = target.y - std::floor(view.h / 2 - target.spriteHeight() / 2);
  // Kept inside the room; a room smaller than the view keeps the view at 0.
  tx = std::fmax(0.0, std::fmin(tx, room.width - view.w));
  ty = std::fmax(0.0, std::fmin(ty, room.height - view.h));
  return scr_pan((tx - view.x) / steps, (ty - view.y) / steps, steps);
}

}  // namespace korvanith

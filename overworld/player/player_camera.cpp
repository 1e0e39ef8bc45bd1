#include "overworld/player/player_camera.hpp"

#include <cmath>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/camera/camera_view.hpp"
#include "overworld/field_kinds.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/camera/obj_shake.hpp"

namespace korvanith {
namespace {

// From this point of the story the light-world view centres a little off
// the sprite's middle.
constexpr double kLightFollowPlot = 245;

}  // namespace

void followPlayerCamera(obj_mainchara& self) {
  engine::Game& game = self.game();
  engine::RoomState& room = game.room();
  engine::ViewSpec& view = room.view;
  const GameState& g = global();
  const bool light = engine::req(g.darkzone, 0);
  // Early in the story the light-world view is the room's own: it follows
  // the player by the room's view settings, and the end step leaves it alone.
  const bool roomsOwnView = light && engine::rlt(g.plot, kLightFollowPlot);
  // A scene's camera (`cutscene` 1) and a shake hold every follow, the
  // room's own too, so pans and shakes show in every room.
  const bool held = !engine::req(self.cutscene, 0) || game.world().exists<obj_shake>();
  room.viewFollowHeld = held;
  if (view.enabled && !roomsOwnView && !held) {
    double vx = 0, vy = 0;
    if (light) {
      room.viewFollow = engine::kNoObject;  // the view stops following of its own accord
      vx = self.x - std::floor(view.w / 2) + 11;
      vy = self.y - std::floor(view.h / 2) + 17;
    } else {
      vx = self.x - std::floor(view.w / 2 - self.initwd / 2);
      vy = self.y - std::floor(view.h / 2 - self.initht / 2);
    }
    view.x = clampViewAxis(vx, view.w, room.width);
    view.y = clampViewAxis(vy, view.h, room.height);
  }
  if (engine::req(self.bg, 1)) game.world().with<obj_backgrounderparent>([](obj_backgrounderparent& b) { b.eventUser(0); });
}

}  // namespace korvanith

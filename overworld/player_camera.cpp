#include "overworld/player_camera.hpp"

#include <cmath>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/game_state.hpp"
#include "overworld/field_kinds.hpp"
#include "overworld/obj_mainchara.hpp"

namespace korvanith {
namespace {

// From this point of the story the light-world view centres a little off
// the sprite's middle, as the dark world's does on its own size.
constexpr double kLightFollowPlot = 245;

bool shaking(engine::Game& game) {
  const engine::ObjectId shake = engine::ObjectRegistry::get().find("obj_shake");
  return shake != engine::kNoObject && game.world().exists(shake);
}

// Below 0 becomes 0, then past the far edge becomes the far edge.
double clampView(double v, double viewSize, double roomSize) {
  if (v < 0) v = 0;
  if (v > roomSize - viewSize) v = roomSize - viewSize;
  return v;
}

}  // namespace

void followPlayerCamera(obj_mainchara& self) {
  engine::Game& game = self.game();
  engine::RoomState& room = game.room();
  engine::ViewSpec& view = room.view;
  const GameState& g = global();
  if (view.enabled && engine::req(self.cutscene, 0) && !shaking(game)) {
    double vx = 0, vy = 0;
    if (engine::req(g.darkzone, 0) && engine::rge(g.plot, kLightFollowPlot)) {
      vx = self.x - std::floor(view.w / 2) + 11;
      vy = self.y - std::floor(view.h / 2) + 17;
    } else {
      vx = self.x - std::floor(view.w / 2 - self.initwd / 2);
      vy = self.y - std::floor(view.h / 2 - self.initht / 2);
    }
    view.x = clampView(vx, view.w, room.width);
    view.y = clampView(vy, view.h, room.height);
  }
  if (engine::req(self.bg, 1)) game.world().with<obj_backgrounderparent>([](obj_backgrounderparent& b) { b.eventUser(0); });
}

}  // namespace korvanith

#include "overworld/camera/camera_backgrounders.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"

namespace korvanith {

namespace {
constexpr std::array<double, 7> kLayerFactors{0.1, 0.3, 0.5, 0.6, 0.7, 0.8, 0.9};
// The layers' art is laid out for the dark world's 640-pixel view.
constexpr double kParallaxViewWidth = 640;
}  // namespace

std::optional<double> standardParallaxOffset(int layer, double viewX, double roomWidth) {
  if (layer < 0 || layer >= static_cast<int>(kLayerFactors.size())) return std::nullopt;
  const double farEdge = roomWidth - kParallaxViewWidth;
  double v = viewX;
  if (farEdge < 0) {
    v = farEdge;  // a room narrower than the view: the far edge as it is
  } else {
    if (v > farEdge) v = farEdge;
    if (v < 0) return std::nullopt;
  }
  const double factor = kLayerFactors[static_cast<std::size_t>(layer)];
  // Read with the game's tolerance, so that 100 - 100 x 0.9 is 10, not 9.
  return std::floor(v - v * factor + engine::kEpsilon);
}

void obj_backgrounder_standard::onCreate() { visible = false; }

void obj_backgrounder_standard::onUser(int index) {
  if (index != 0) return;
  engine::RoomState& room = game().room();
  const int layers = static_cast<int>(std::min(room.backgrounds.size(), kLayerFactors.size()));
  for (int i = 0; i < layers; ++i) {
    const auto offset = standardParallaxOffset(i, room.view.x, room.width);
    if (offset) room.backgrounds[static_cast<std::size_t>(i)].spec.x = *offset;
  }
}

void obj_backgrounder_sprite::onUser(int index) {
  if (index != 0) return;
  x = game().room().view.x * ss + xstart;
}

void obj_backgrounder_sprite::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, ss);
}

ENGINE_REGISTER_OBJECT(obj_backgrounder_standard);
ENGINE_REGISTER_OBJECT(obj_backgrounder_sprite);

}  // namespace korvanith

#pragma once
// Screens laid out on 320 x 240, as the light world is, and shown at double
// size in a system room, which has no view of its own.
namespace engine {
class Game;
}

namespace korvanith::scene {

inline constexpr double kSmallScreenW = 320, kSmallScreenH = 240;

void showAtDoubleSize(engine::Game& game);

}  // namespace korvanith::scene

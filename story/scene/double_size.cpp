/*
 * Sets the room's view to the 320 x 240 area at (0, 0), drawn into a 640 x 480 port.
 */
#include "story/scene/double_size.hpp"

#include "engine/game.hpp"

namespace korvanith::scene {

void showAtDoubleSize(engine::Game& game) {
  engine::ViewSpec& view = game.room().view;
  view.enabled = true;
  view.x = view.y = 0;
  view.w = kSmallScreenW;
  view.h = kSmallScreenH;
  view.portX = view.portY = 0;
  view.portW = 2 * kSmallScreenW;
  view.portH = 2 * kSmallScreenH;
}

}  // namespace korvanith::scene

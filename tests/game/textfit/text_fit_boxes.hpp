#pragma once
// The boxes a text of the game's own screens must lie in, on the picture:
// the whole screen, the dialogue box, and the battle's panel and bubbles.
#include <vector>

#include "battle/display/battle_text.hpp"
#include "engine/game.hpp"
#include "engine/gfx/view_transform.hpp"
#include "tests/game/textfit/text_fit_check.hpp"

namespace korvanith::textfit_test {

inline const Box kWholeScreen{"screen", 0, 0, 640, 480};

// The dialogue box, at the top or the bottom of the view, inside its frame
// (the light world's and the dark world's come to the same pixels).
inline const std::vector<Box> kDialogueBoxes = {{"top box", 38, 16, 602, 154}, {"bottom box", 38, 326, 602, 464}};

// Letters may reach this far past a bubble's text area, into the white
// margin it keeps as wide as the writer's on the left.
inline constexpr double kBubbleEdge = 3;

// The battle's boxes: the panel under the field (with the hero boxes that
// rise above it on their turn), the tension bar at the left, and each
// speech bubble as it stands, on the picture wherever the view is (a
// battle in a field room is fought where the view stood).
inline std::vector<Box> battleBoxes(engine::Game& game) {
  std::vector<Box> boxes = {{"panel", 0, 290, 640, 480}, {"tension bar", 0, 0, 80, 326}};
  const engine::ViewSpec& v = game.room().view;
  const auto view = engine::ViewTransform::fromRects(v.x, v.y, v.w, v.h, v.portX, v.portY, v.portW, v.portH);
  game.world().with<obj_battleblcon>([&](obj_battleblcon& b) {
    // Its body: a line over the tail or the edge does not fit.
    const BubbleTextArea a = bubbleTextArea(b);
    boxes.push_back({"bubble", view.x(b.x), view.y(b.y), view.x(a.right + kBubbleEdge), view.y(a.bottom)});
  });
  return boxes;
}

}  // namespace korvanith::textfit_test

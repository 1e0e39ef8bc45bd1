// The backgrounds that follow the view: the standard layers and the sprite.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "overworld/camera/camera_backgrounders.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "tests/game/camera/camera_fixture.hpp"

namespace korvanith {
namespace {

using namespace camera_test;

// The layers take 0.9, 0.7, 0.5, 0.4, 0.3, 0.2 and 0.1 of the view's x, rounded down: 499 * 0.7 =
// 349.3 gives 349. The view's x is first held to the room's width less 640, so 500 in a room of
// 1000 counts as 360 and layer 0 gets 324. In a room of 600 that limit is -40, which is why the
// offsets turn negative there.
TEST(CameraParallax, StandardLayerOffsets) {
  struct Case {
    const char* name;
    double viewX, roomWidth;
    // No value means that the layer keeps its place; 0 would move it to the left edge.
    std::vector<std::optional<double>> layers;  // 0 to 6
  };
  const auto none = std::nullopt;
  const Case cases[] = {
      {"a view left of the room leaves them", -10, 2000, {none, none, none, none, none, none, none}},
      {"at the left edge", 0, 2000, {0, 0, 0, 0, 0, 0, 0}},
      {"each layer at its own share", 100, 2000, {90, 70, 50, 40, 30, 20, 10}},
      {"odd views round down", 499, 2000, {449, 349, 249, 199, 149, 99, 49}},
      {"held once the view reaches the far end", 500, 1000, {324, 252, 180, 144, 108, 72, 36}},
      {"a room narrower than the view", 0, 600, {-36, -28, -20, -16, -12, -8, -4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(standardParallaxOffset(i, c.viewX, c.roomWidth), c.layers[static_cast<size_t>(i)]) << "layer " << i;
  }
  EXPECT_EQ(standardParallaxOffset(7, 100, 2000), std::nullopt);
}

TEST(CameraParallax, BackgroundsCatchUpWithThePlayersFollow) {
  std::string lines;
  for (int i = 0; i < 8; ++i)
    lines += "background sprite=spr_solidblock depth=" + std::to_string(10000 - i) + " x=7 y=0 htile=1\n";
  // The backgrounders are listed before the player, yet they must use the view as the player's
  // follow leaves it in the same step, or the layers would trail a frame behind.
  lines += "inst obj_backgrounder_standard 0 0\ninst obj_backgrounder_sprite 50 300\ninst obj_mainchara 0 0\n";
  CameraGame g;
  g.start(lines, 2000, 480);
  auto* player = g.game().world().first<obj_mainchara>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->bg, 1);
  player->x = 800;  // the view goes to 499
  g.step();
  ASSERT_EQ(g.view().x, 499);
  const auto& bgs = g.game().room().backgrounds;
  ASSERT_EQ(bgs.size(), 8u);
  const double expected[] = {449, 349, 249, 199, 149, 99, 49, 7};  // the eighth is no parallax layer
  for (size_t i = 0; i < bgs.size(); ++i) EXPECT_EQ(bgs[i].spec.x, expected[i]) << "layer " << i;
  auto* sprite = g.game().world().first<obj_backgrounder_sprite>();
  ASSERT_NE(sprite, nullptr);
  // The sprite moves by half the view from its starting x of 50 and is not rounded: 299.5 here.
  EXPECT_EQ(sprite->x, 499 * 0.5 + 50);

  // A view pushed left of the room (a pan) leaves the layers where they were.
  player->cutscene = 1;
  // This holds only because the cutscene stops the follow, which would otherwise set the view back
  // to 499.
  g.view().x = -30;
  g.step();
  EXPECT_EQ(bgs[2].spec.x, 249);
  // Unlike the layers, the sprite has no rule for a negative view and goes on to 35.
  EXPECT_EQ(sprite->x, -30 * 0.5 + 50);
}

}  // namespace
}  // namespace korvanith

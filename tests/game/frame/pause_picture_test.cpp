// What obj_time draws over the screen: the picture it keeps over a console
// pause, and the quit message while Escape is held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/input/key_codes.hpp"
#include "engine/platform/platform.hpp"
#include "frame/input/obj_time.hpp"
#include "tests/game/frame/drawn_game.hpp"

namespace korvanith {
namespace {

using frame_test::DrawnGame;

int differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      n += a[static_cast<std::size_t>(y * 640 + x)] != b[static_cast<std::size_t>(y * 640 + x)];
  return n;
}

TEST(PausePicture, AConsolePauseShowsThePictureItKeeps) {
  DrawnGame g("ps4", "room_davaroom");
  g.step(5);
  const std::vector<uint32_t> before = g.picture();
  ASSERT_EQ(before.size(), 640u * 480u);
  g.game().platform()->setSystemPaused(true);
  for (int f = 0; f < 4; ++f) {
    g.step();
    EXPECT_EQ(differingPixels(before, g.picture(), 0, 0, 640, 480), 0) << "paused frame " << f;
  }
  const obj_time* t = g.game().world().first<obj_time>();
  ASSERT_NE(t, nullptr);
  EXPECT_GE(t->screenshot, 0);
  g.game().platform()->setSystemPaused(false);
  g.step(3);
  EXPECT_EQ(g.game().world().first<obj_time>()->screenshot, -1);  // let go a frame after the resume
}

TEST(PausePicture, HoldingEscapeShowsTheQuitMessageInTheTopLeftCorner) {
  // A room where nothing moves by itself (a new game's bedroom plays the morning).
  DrawnGame g("desktop", "room_davahallway");
  g.step(3);
  const std::vector<uint32_t> before = g.picture();
  g.game().input()->setKey(engine::vk::kEscape, true);
  g.step(10);
  const std::vector<uint32_t> holding = g.picture();
  // The message: the sprite at (4, 4) at scale 2; nothing else changes.
  EXPECT_GT(differingPixels(before, holding, 4, 4, 164, 44), 100);
  EXPECT_EQ(differingPixels(before, holding, 0, 60, 640, 480), 0);
  g.game().input()->setKey(engine::vk::kEscape, false);
  g.step(6);  // the count falls by 2 a frame, below 1
  EXPECT_EQ(differingPixels(before, g.picture(), 0, 0, 640, 480), 0);
}

}  // namespace
}  // namespace korvanith

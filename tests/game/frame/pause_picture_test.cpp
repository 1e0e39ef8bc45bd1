// What obj_time draws over the screen: the picture it keeps over a console
// pause, and the quit message while Escape is held.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/input/input.hpp"
#include "engine/input/key_codes.hpp"
#include "engine/platform/platform.hpp"
#include "engine/runner/runner.hpp"
#include "frame/input/obj_time.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith {
namespace {

// A room run with the software renderer, so its pictures can be read.
class DrawnGame {
 public:
  explicit DrawnGame(const std::string& platform) {
    engine::RunOptions o;
    o.headless = true;
    o.dataDir = KORVANITH_DATA_DIR;
    o.saveDir = session_.dir().string();
    o.platform = platform;
    o.room = "room_davaroom";
    game_ = engine::makeGame(o, gameSetup(), true);
    game_->start(game_->roomOrder().find(o.room));
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game_->step();
  }
  // The last finished picture's pixels, RGBA.
  std::vector<uint32_t> picture() {
    SDL_Surface* s = game_->graphics()->copyPicture();
    EXPECT_NE(s, nullptr);
    if (!s) return {};
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      out.insert(out.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return out;
  }
  engine::Game& game() { return *game_; }

 private:
  TestSession session_{"pause-picture"};
  std::unique_ptr<engine::Game> game_;
};

int differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += a[static_cast<std::size_t>(y * 640 + x)] != b[static_cast<std::size_t>(y * 640 + x)];
  return n;
}

TEST(PausePicture, AConsolePauseShowsThePictureItKeeps) {
  DrawnGame g("ps4");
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
  DrawnGame g("desktop");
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

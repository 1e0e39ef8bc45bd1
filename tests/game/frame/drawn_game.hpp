#pragma once
// A room run as --room runs it, with the software renderer, so that tests
// can read the pictures it draws. Files given are put in the save area first.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/runner/runner.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith::frame_test {

class DrawnGame {
 public:
  DrawnGame(const std::string& platform, const std::string& room,
            const std::map<std::string, std::string>& files = {}) {
    for (const auto& [name, text] : files) std::ofstream(session_.dir() / name, std::ios::binary) << text;
    engine::RunOptions o;
    o.headless = true;
    o.dataDir = KORVANITH_DATA_DIR;
    o.saveDir = session_.dir().string();
    o.platform = platform;
    o.room = room;
    game_ = engine::makeGame(o, gameSetup(), true);
    game_->start(game_->roomOrder().find(o.room));
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game_->step();
  }
  // The last finished picture's pixels, 640 x 480, row by row.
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
  const std::vector<std::string>& log() const { return session_.log(); }

 private:
  TestSession session_{"drawn"};
  std::unique_ptr<engine::Game> game_;
};

}  // namespace korvanith::frame_test

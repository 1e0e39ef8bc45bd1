#pragma once
// A room run as --room runs it, with the software renderer, so that tests
// can read the pictures it draws. Files given are put in the save area first.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/game/test_game.hpp"

namespace korvanith::frame_test {

// The last finished picture of a game drawn with the software renderer,
// 640 x 480 pixels, row by row.
inline std::vector<uint32_t> picturePixels(engine::Game& game) {
  SDL_Surface* s = game.graphics()->copyPicture();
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

class DrawnGame : public gametest::TestGame {
 public:
  DrawnGame(const std::string& platform, const std::string& room, const std::map<std::string, std::string>& files = {})
      : TestGame("drawn") {
    for (const auto& [name, text] : files) writeFile(name, text);
    options().platform = platform;
    options().room = room;
    make(true);
    enter(room);
  }
  // The last finished picture's pixels, 640 x 480, row by row.
  std::vector<uint32_t> picture() { return picturePixels(game()); }
};

}  // namespace korvanith::frame_test

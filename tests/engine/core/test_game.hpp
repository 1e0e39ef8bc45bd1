#pragma once
// A game with no files: a room order and rooms made in code.
#include <memory>
#include <string>
#include <vector>

#include "engine/game.hpp"

namespace enginetest {

inline engine::GameConfig bareConfig() {
  engine::GameConfig c;
  c.loadAssets = false;
  c.headless = true;
  return c;
}

// Builds a game whose rooms are the given names, each empty unless data is set.
inline std::unique_ptr<engine::Game> makeGame(const std::vector<std::string>& rooms) {
  auto g = std::make_unique<engine::Game>(bareConfig());
  for (const auto& r : rooms) {
    g->roomOrder().add(r);
    engine::RoomData d;
    d.name = r;
    g->setRoomData(r, d);
  }
  return g;
}

}  // namespace enginetest

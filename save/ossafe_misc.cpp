// Small routines of the file layer: the console-aware filled rectangle, the
// end of the game, and character-based text helpers.
#include <algorithm>
#include <cmath>

#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/gfx/utf8.hpp"
#include "engine/platform/platform.hpp"
#include "save/ossafe.hpp"
#include "save/ossafe_detail.hpp"

namespace korvanith {
namespace {

// Byte offsets of each code point of `text`, plus the end.
std::vector<std::size_t> charStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(text.size());
  return starts;
}

}  // namespace

void ossafe_fill_rectangle(double x1, double y1, double x2, double y2) {
  if (!engine::Game::hasCurrent()) return;
  engine::Game& game = engine::Game::current();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  engine::Platform* p = game.platform();
  if (p && engine::isPlayStation(p->kind())) {
    x2 += 1;
    y2 += 1;
  }
  if (engine::Graphics* g = game.graphics()) g->drawRectangle(x1, y1, x2, y2, false);
}

void ossafe_game_end() {
  if (!engine::Game::hasCurrent()) return;
  engine::Game& game = engine::Game::current();
  engine::Platform* p = game.platform();
  if (p && p->kind() == engine::PlatformKind::Android) {
    p->endApplication();
    game.end();
  } else if (p && engine::isConsole(p->kind())) {
    game.restart();
  } else {
    game.end();
  }
}

double strlen(std::string_view text) { return static_cast<double>(charStarts(text).size() - 1); }

std::string substr(std::string_view text, double pos) {
  // To the end: no tail is longer than the text.
  return substr(text, pos, strlen(text));
}

std::string substr(std::string_view text, double pos, double len) {
  const std::vector<std::size_t> starts = charStarts(text);
  const double length = static_cast<double>(starts.size() - 1);
  if (pos < 0) pos = length + 1 + pos;
  pos = std::floor(pos);
  len = std::floor(len);
  if (!(len > 0)) return {};
  // A position before the first character starts at it.
  if (pos < 1) pos = 1;
  if (pos > length) return {};
  const double last = std::min(length, pos + len - 1);
  const std::size_t from = starts[static_cast<std::size_t>(pos - 1)];
  const std::size_t to = starts[static_cast<std::size_t>(last)];
  return std::string(text.substr(from, to - from));
}

}  // namespace korvanith

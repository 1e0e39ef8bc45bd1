#pragma once
// The order of the values in a chapter save file "filech1_" + slot. One walk
// over the game state serves the writer and the reader alike, so the two can
// never disagree on where a value stands.
//
// On desktop every value is one line. On the consoles the arrays that the
// walk hands over as lists are one line each (a serialized list), and the
// hero table comes before the hero blocks instead of inside them.
#include <cstddef>
#include <span>
#include <string>

#include "frame/state/game_state.hpp"

namespace korvanith {

// The lines of a whole save file.
inline constexpr std::size_t kDesktopSaveLines = 10318;
inline constexpr std::size_t kConsoleSaveLines = 223;

class SaveFieldVisitor {
 public:
  virtual ~SaveFieldVisitor() = default;
  virtual void real(double& value) = 0;
  virtual void text(std::string& value) = 0;
  // An array that is one list line on the consoles and one line a value on
  // desktop.
  virtual void reals(std::span<double> values) = 0;
  virtual void texts(std::span<std::string> values) = 0;
};

// Visits every saved value of `g` in file order.
void walkSaveLayout(GameState& g, SaveFieldVisitor& visitor, bool console);

}  // namespace korvanith

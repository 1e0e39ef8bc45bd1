#pragma once
// The controls screen's rules, apart from its drawing: which keys and pad
// buttons can be caught, and what binding one does to the rows.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "frame/state/game_state.hpp"

namespace korvanith {

inline constexpr std::size_t kBindableRows = 7;  // down, right, up, left, confirm, cancel, menu

// What the keyboard gave while waiting: a key to bind, the wait ended with
// no change (Enter, Shift, Ctrl or Escape), or nothing yet.
struct KeyCatch {
  enum class Kind { Nothing, Key, EndWait } kind = Kind::Nothing;
  double key = -1;
};
// Of the keys pressed this frame, the last of the bindable keys in the
// screen's order (the digits and letters, then a few punctuation, system,
// keypad, editing and arrow keys, Backspace and Alt); Enter, Shift, Ctrl or
// Escape pressed this frame end the wait instead.
KeyCatch catchKeyPress(const std::function<bool(int)>& pressed);

// Binds `key` to row `row` (0 to 6): a row that already held it (the last
// such) takes the row's old key, then the keyboard alternates (7 to 9) are
// switched off (-1) while a row holds Enter, Shift or Ctrl, else set to them.
void bindKey(Reals<kButtons>& keys, std::size_t row, double key);
// Binds pad button `button` to row `row`, with the same exchange.
void bindPadButton(Reals<kButtons>& pads, std::size_t row, double button);

// The name the screen shows for a key code: the key's name, or a visible
// placeholder for a code without one.
std::string shownKeyName(double code);

}  // namespace korvanith

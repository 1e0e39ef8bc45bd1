/*
 * Turns one frame's key presses into a single catch, and stores a caught code in one of the seven
 * bindable rows. Catching only reads, through the predicate it is given; binding then changes the
 * table, and keys and pad buttons share the same swap between rows. For keys, the three alternates
 * are worked out again from the finished rows.
 */
#include "party/darkmenu/controls_rules.hpp"

#include <vector>

#include "engine/core/real.hpp"
#include "frame/input/input_names.hpp"
#include "frame/language/localization.hpp"

namespace korvanith {
namespace {

constexpr double kEnter = 13, kShift = 16, kCtrl = 17, kEscape = 27;
constexpr double kSwitchedOff = -1;
constexpr std::size_t kConfirm2 = 7, kCancel2 = 8, kMenu2 = 9;

// The catching loop does not stop at its first hit, so a later entry beats an earlier one: with 65
// and 8 both pressed, 8 is kept.
const std::vector<int>& catchOrder() {
  static const std::vector<int> order = [] {
    std::vector<int> keys;
    for (int k = 48; k <= 90; ++k) keys.push_back(k);
    for (int k : {59, 44, 46, 47, 92, 93, 91, 96, 45, 61, 37, 39, 38, 40, 8, 18}) keys.push_back(k);
    return keys;
  }();
  return order;
}

// The last of rows 0 to 6 other than `row` holding `code`.
std::optional<std::size_t> lastHolder(const Reals<kButtons>& codes, std::size_t row, double code) {
  std::optional<std::size_t> found;
  for (std::size_t r = 0; r < kBindableRows; ++r)
    if (r != row && engine::req(codes[r], code)) found = r;
  return found;
}

void exchange(Reals<kButtons>& codes, std::size_t row, double code) {
  if (row >= kBindableRows) return;
  // The old code must move before the row is overwritten. With 90 in row 4 and 88 in row 5,
  // binding 88 to row 4 leaves 88 there and 90 in row 5.
  if (const auto other = lastHolder(codes, row, code)) codes[*other] = codes[row];
  codes[row] = code;
}

bool heldByARow(const Reals<kButtons>& keys, double key) {
  for (std::size_t r = 0; r < kBindableRows; ++r)
    if (engine::req(keys[r], key)) return true;
  return false;
}

}  // namespace

KeyCatch catchKeyPress(const std::function<bool(int)>& pressed) {
  KeyCatch c;
  for (int key : catchOrder()) {
    if (!pressed(key)) continue;
    c.kind = KeyCatch::Kind::Key;
    c.key = key;
  }
  // Runs second so that one of these four overrides a key already caught in the same frame.
  for (double key : {kEnter, kShift, kCtrl, kEscape}) {
    if (!pressed(static_cast<int>(key))) continue;
    c.kind = KeyCatch::Kind::EndWait;
    c.key = -1;
  }
  return c;
}

void bindKey(Reals<kButtons>& keys, std::size_t row, double key) {
  exchange(keys, row, key);
  // These tests must follow the exchange, which can change what two rows hold.
  keys[kConfirm2] = heldByARow(keys, kEnter) ? kSwitchedOff : kEnter;
  keys[kCancel2] = heldByARow(keys, kShift) ? kSwitchedOff : kShift;
  keys[kMenu2] = heldByARow(keys, kCtrl) ? kSwitchedOff : kCtrl;
}

void bindPadButton(Reals<kButtons>& pads, std::size_t row, double button) { exchange(pads, row, button); }

std::string shownKeyName(double code) {
  const std::string name = keyName(code);
  return name.empty() ? scr_zq_get_lang_string("obj_darkcontroller_controls_unknown_key") : name;
}

}  // namespace korvanith

/*
 * Works out where a menu cursor lands after a key press, from its present place and a predicate
 * telling which entries exist or which slots are offered. No state is kept here, so the caller
 * stores the result. In the grids a row partner is one away and the next row two away, so parity
 * alone gives the column.
 */
#include "battle/menus/list_cursors.hpp"

#include <cmath>

#include "engine/core/real.hpp"

namespace korvanith {
namespace {

constexpr double kListLast = 10;  // the last row's left entry of the magic and item lists
constexpr double kActLast = 4;    // ... of the ACT list
constexpr double kSlots = 3;

bool odd(double n) { return std::fmod(std::round(n), 2) != 0; }

// std::fmod keeps the sign of its argument, so 6 is added first: -1 becomes 5 and then slot 2.
double wrap(double c) { return std::fmod(c + 2 * kSlots, kSlots); }

}  // namespace

double listCursorMove(double n, MenuMove move, const EntryExists& exists) {
  switch (move) {
    case MenuMove::Right:
      if (odd(n)) return n - 1;
      return exists(n + 1) ? n + 1 : n;
    case MenuMove::Left:
      if (!exists(1)) return n;
      return odd(n) ? n - 1 : n + 1;
    case MenuMove::Down:
      if (n >= kListLast) return n;
      // Entry 6 may stand alone on the second page; from 5 the plain step to 7 would fail, so Down
      // goes to 6.
      if (engine::req(n, 5) && exists(6) && !exists(7)) return 6;
      return exists(n + 2) ? n + 2 : n;
    case MenuMove::Up:
      return n <= 1 ? n : n - 2;
  }
  return n;
}

double actCursorMove(double n, MenuMove move, const EntryExists& exists) {
  switch (move) {
    case MenuMove::Right:
      if (odd(n)) return n - 1;
      return exists(n + 1) ? n + 1 : n;
    case MenuMove::Left:
      if (odd(n)) return n - 1;
      return exists(n + 1) ? n + 1 : n;
    case MenuMove::Down:
      if (n >= kActLast) return n;
      return exists(n + 2) ? n + 2 : n;
    case MenuMove::Up:
      return n <= 1 ? n : n - 2;
  }
  return n;
}

double targetCursorFix(double c, const EntryExists& offered) {
  // The order lets one pass reach the only offered slot: with just 2 offered, 0 goes to 1, back to
  // 0, then to 2.
  if (engine::req(c, 2) && !offered(2)) c = 0;
  if (engine::req(c, 0) && !offered(0)) c = 1;
  if (engine::req(c, 1) && !offered(1)) c = 0;
  if (engine::req(c, 0) && !offered(0)) c = 2;
  return c;
}

double targetCursorMove(double c, MenuMove move, const EntryExists& offered) {
  const double step = move == MenuMove::Down ? 1 : move == MenuMove::Up ? -1 : 0;
  if (engine::req(step, 0)) return c;
  if (offered(wrap(c + step))) return wrap(c + step);
  if (offered(wrap(c + 2 * step))) return wrap(c + 2 * step);
  return c;
}

double cursorBackToEntry(double n, int steps, const EntryExists& exists) {
  for (int i = 0; i < steps && n > 0 && !exists(n); ++i) n -= 1;
  return n;
}

}  // namespace korvanith

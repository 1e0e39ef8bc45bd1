#pragma once
// How the cursors of the command menus move: the two-column grid of the
// magic and item lists (two pages of six), the ACT grid (one page of six)
// and the target lists of three slots. Plain functions over the cursor and
// what is there, so that the rules are tested on their own.
#include <functional>

namespace korvanith {

enum class MenuMove { Right, Left, Down, Up };

// Whether entry k of a list exists.
using EntryExists = std::function<bool(double)>;

// The magic and item lists: 12 entries, even ones in the left column.
double listCursorMove(double n, MenuMove move, const EntryExists& exists);
// The ACT list: 6 acts, even ones in the left column.
double actCursorMove(double n, MenuMove move, const EntryExists& exists);

// The target lists: the cursor put on an offered slot before input (four
// tests: 2 to 0, 0 to 1, 1 to 0, 0 to 2), and its moves (down 0, 1, 2, 0
// and up the other way, passing over one slot that is not offered).
double targetCursorFix(double c, const EntryExists& offered);
double targetCursorMove(double c, MenuMove move, const EntryExists& offered);

// The cursor moved back one entry at a time, at most `steps` times, while it
// rests above entry 0 on one that does not exist.
double cursorBackToEntry(double n, int steps, const EntryExists& exists);

}  // namespace korvanith

#pragma once
// The on-screen letter grids of the intro's name entry, built into the
// chooser that asks (`DEVICE_CHOICE`). Cells are indexed [column][row].
//
// Cell conventions the chooser relies on: a blank (" " or the ideographic
// space) is never selectable; ">" and "<" slide a cursor that lands on them
// right or left, so the bottom rows funnel it onto the command between the
// arrows; a command cell holds "(" + letter + ")" + label, where "B" erases
// the last character, "E" ends the entry and "1", "2", "3" switch to
// hiragana, katakana and Latin letters.
#include <array>
#include <functional>
#include <string>

namespace korvanith {

inline constexpr std::size_t kNameGridColumns = 17;
inline constexpr std::size_t kNameGridRows = 8;

template <typename T>
using NameCells = std::array<std::array<T, kNameGridRows>, kNameGridColumns>;

// The grid fields of the chooser. LANGSUBTYPE: 0 Latin letters (English),
// 1 hiragana, 2 katakana, 3 Latin letters in Japanese mode. Cells of an
// earlier, wider grid beyond XMAX stay but are not used.
struct NameGrid {
  double LANGSUBTYPE = 0;
  NameCells<std::string> NAME{};
  NameCells<double> NAMEX{}, NAMEY{};
  double XMAX = 0, YMAX = 0;
  double CURX = 0, CURY = 0;
  double PLAYERNAMEY = 0;
  double HEARTX = 0, HEARTY = 0;
};

// Fills the grid of the caller's LANGSUBTYPE, measuring the start cell's
// text in the current drawing font.
void scr_zq_name_input_setup(NameGrid& caller);
// The same with a given measure of text width.
void scr_zq_name_input_setup(NameGrid& caller, const std::function<double(const std::string&)>& textWidth);

// ---- cell conventions
bool nameCellBlank(const std::string& cell);
bool nameCellArrow(const std::string& cell);
// The command letter of a command cell ("B", "E", "1", "2", "3"), or "".
std::string nameCellCommand(const std::string& cell);
// The text a cell shows: the label of a command, nothing for an arrow.
std::string nameCellLabel(const std::string& cell);

}  // namespace korvanith

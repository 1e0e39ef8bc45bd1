#pragma once
// The cell rules every carried list shares (the four dark lists, the light
// items and the phone): cells 0 .. n - 2 hold ids (0 empty) and the last
// cell is the stop cell.
#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace korvanith::list_cells {

inline constexpr double kStopMark = 999;  // the stop cell after every add

// Sets the stop cell to 999 and puts `id` into the first empty cell; true
// when there was one (false: the list is full and nothing is stored).
bool add(std::span<double> list, double id);
// The number of cells (not the stop cell) that hold `id`; with 0, the empty cells.
double count(std::span<const double> list, double id);
// The lowest cell that holds `id`, if any.
std::optional<std::size_t> firstCell(std::span<const double> list, double id);
// Takes `cell` out: the stop cell becomes `fill`, every later cell moves up
// one and the last id cell receives the fill.
void shift(std::span<double> list, std::size_t cell, double fill);
// The cell index of a real, when it is a whole number inside the id cells;
// otherwise nothing and one log line naming `script`.
std::optional<std::size_t> checkedCell(std::span<const double> list, double cell, const std::string& script);

}  // namespace korvanith::list_cells

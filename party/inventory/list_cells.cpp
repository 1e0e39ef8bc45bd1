/*
 * These helpers treat a list as id cells plus one last cell: counting, searching and adding stop
 * short of it, while shift uses it as the source for the last id cell. shift tests no range
 * itself, so its index comes from checkedCell or firstCell.
 */
#include "party/inventory/list_cells.hpp"

#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"

namespace korvanith::list_cells {

bool add(std::span<double> list, double id) {
  list.back() = kStopMark;
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    if (engine::req(list[i], 0)) {
      list[i] = id;
      return true;
    }
  }
  return false;
}

double count(std::span<const double> list, double id) {
  double n = 0;
  for (std::size_t i = 0; i + 1 < list.size(); ++i)
    if (engine::req(list[i], id)) n += 1;
  return n;
}

std::optional<std::size_t> firstCell(std::span<const double> list, double id) {
  for (std::size_t i = 0; i + 1 < list.size(); ++i)
    if (engine::req(list[i], id)) return i;
  return std::nullopt;
}

void shift(std::span<double> list, std::size_t cell, double fill) {
  const std::size_t stop = list.size() - 1;
  // The fill goes in first because the loop's last turn copies it down: with 9 cells, taking out
  // cell 6 moves 7 into 6 and the fill into 7.
  list[stop] = fill;
  for (std::size_t i = cell; i < stop; ++i) list[i] = list[i + 1];
}

std::optional<std::size_t> checkedCell(std::span<const double> list, double cell, const std::string& script) {
  // The size less two: 9 cells give 7.
  const double last = static_cast<double>(list.size()) - 2;
  if (cell >= 0 && cell <= last && engine::req(cell, engine::round(cell)))
    return static_cast<std::size_t>(engine::round(cell));
  std::ostringstream s;
  s << script << ": cell " << cell << " is outside cells 0 to " << last << "; nothing changes";
  engine::logLine(s.str());
  return std::nullopt;
}

}  // namespace korvanith::list_cells

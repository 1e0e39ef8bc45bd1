/*
 * Parses whitespace-separated text tables whose first non-blank line names the columns. The header
 * builds a map from file column to the caller's column, so the file may order its columns freely
 * and rows come out in the caller's order. Cells are then checked against their column's kind and
 * rows against earlier keys. Problems are appended to the caller's error list and parsing goes on,
 * so one pass reports many of them; check that list before relying on the table.
 */
#include "engine/files/data_table.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

std::vector<std::string> splitCells(const std::string& line) {
  std::vector<std::string> cells;
  // A '#' starts a comment even inside a word. Without one, find gives npos and substr keeps the
  // whole line.
  std::istringstream in(line.substr(0, line.find('#')));
  std::string cell;
  while (in >> cell) cells.push_back(cell);
  return cells;
}

bool parseNumber(const std::string& cell, double& out) {
  const char* end = cell.data() + cell.size();
  const auto [ptr, ec] = std::from_chars(cell.data(), end, out);
  // The whole cell must be used, so "12x" fails, and so does "+5", since from_chars takes no plus
  // sign. It does accept "inf" and "nan", which isfinite turns away.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

const char* kindName(CellKind kind) {
  switch (kind) {
    case CellKind::Integer: return "a whole number";
    case CellKind::Real: return "a number";
    case CellKind::Word: return "a word";
  }
  return "a word";
}

}  // namespace

DataTable parseDataTable(const std::string& text, const std::string& label, const std::vector<ColumnSpec>& columns,
                         const std::vector<std::size_t>& keys, std::vector<std::string>& errors) {
  DataTable table;
  table.label = label;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  std::vector<int> order;  // file column -> reader column
  bool haveHeader = false;
  // Key of each accepted row and the line it stood on, for the duplicate message.
  std::map<std::vector<std::string>, int> seen;
  auto fail = [&](int at, const std::string& what) { errors.push_back(label + ":" + std::to_string(at) + ": " + what); };

  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> cells = splitCells(line);
    // Blank and comment-only lines are skipped but still counted, so reported line numbers match
    // the file.
    if (cells.empty()) continue;
    if (!haveHeader) {
      haveHeader = true;
      std::vector<bool> present(columns.size(), false);
      for (const std::string& name : cells) {
        int found = -1;
        for (std::size_t c = 0; c < columns.size(); ++c)
          if (columns[c].name == name) found = static_cast<int>(c);
        if (found < 0) fail(lineNo, "unknown column '" + name + "'");
        else if (present[static_cast<std::size_t>(found)]) fail(lineNo, "column '" + name + "' is named twice");
        else present[static_cast<std::size_t>(found)] = true;
        // An unknown column is kept as -1 so that later cells still line up with the header. For
        // columns {id, hp}, the header "hp note id" gives {1, -1, 0}.
        order.push_back(found);
      }
      for (std::size_t c = 0; c < columns.size(); ++c)
        if (!present[c]) fail(lineNo, "missing column '" + columns[c].name + "'");
      continue;
    }
    if (cells.size() != order.size()) {
      fail(lineNo, "has " + std::to_string(cells.size()) + " cells where the header names " +
                       std::to_string(order.size()));
      continue;
    }
    TableRow row;
    row.line = lineNo;
    // Columns the header lacks keep "" and 0.
    row.cells.assign(columns.size(), "");
    row.numbers.assign(columns.size(), 0.0);
    bool good = true;
    for (std::size_t f = 0; f < cells.size(); ++f) {
      if (order[f] < 0) continue;
      const auto c = static_cast<std::size_t>(order[f]);
      row.cells[c] = cells[f];
      if (columns[c].kind == CellKind::Word) continue;
      double v = 0;
      const bool number = parseNumber(cells[f], v);
      // A whole number may be written with a fraction of zero: "3.0" passes as Integer, "3.5" does
      // not.
      if (!number || (columns[c].kind == CellKind::Integer && v != std::floor(v))) {
        fail(lineNo, "column '" + columns[c].name + "' must hold " + kindName(columns[c].kind) + ", not '" +
                         cells[f] + "'");
        good = false;
        // The remaining cells are still checked, so each bad cell in the row gets its own message.
        continue;
      }
      row.numbers[c] = v;
    }
    // A row with a bad cell is dropped before its key is recorded, so it cannot make a later row a
    // duplicate.
    if (!good) continue;
    if (!keys.empty()) {
      std::vector<std::string> key;
      // Numeric keys are compared by value, not spelling: "1" and "1.0" both become "1.000000".
      // The values in `keys` index `columns`, unchecked here.
      for (std::size_t k : keys) key.push_back(columns[k].kind == CellKind::Word ? row.cells[k]
                                                                                : std::to_string(row.numbers[k]));
      // emplace leaves an existing entry alone, so the first row stays and each later duplicate is
      // reported against that row's line.
      const auto [it, fresh] = seen.emplace(key, lineNo);
      if (!fresh) {
        std::string name;
        for (std::size_t k = 0; k < keys.size(); ++k) name += (k ? " " : "") + row.cells[keys[k]];
        fail(lineNo, "duplicate id '" + name + "', first given on line " + std::to_string(it->second));
        continue;
      }
    }
    table.rows.push_back(std::move(row));
  }
  // lineNo is the last line read here, or 0 for empty text.
  if (!haveHeader) fail(lineNo, "no header line naming the columns");
  return table;
}

DataTable readDataTable(const std::string& path, const std::string& label, const std::vector<ColumnSpec>& columns,
                        const std::vector<std::size_t>& keys, std::vector<std::string>& errors) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    // No line number, unlike the parser's messages; the caller gets a table with its label and no
    // rows.
    errors.push_back(label + ": cannot be read");
    DataTable empty;
    empty.label = label;
    return empty;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return parseDataTable(text.str(), label, columns, keys, errors);
}

}  // namespace engine

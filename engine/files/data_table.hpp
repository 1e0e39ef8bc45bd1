#pragma once
// Tables of plain text shipped with the game (data/): one row a line, cells
// split by spaces or tabs, "#" starting a comment, and a first line that
// names the columns. A table is read once and checked whole: a column the
// reader does not know or lacks, a row with too many or too few cells, a
// cell of the wrong kind and a repeated key are each one error naming the
// file and the line, so a bad table is found before anything uses it.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

enum class CellKind {
  Integer,  // a whole number, as "-12"
  Real,     // any number, as "7.5"
  Word,     // any text without spaces; "-" is the empty cell by convention
};

struct ColumnSpec {
  std::string name;
  CellKind kind = CellKind::Word;
};

struct TableRow {
  int line = 0;                     // in the file, from 1
  std::vector<std::string> cells;   // in the order of the reader's columns
  std::vector<double> numbers;      // the cell as a number (0 for words)

  double number(std::size_t column) const { return numbers.at(column); }
  const std::string& word(std::size_t column) const { return cells.at(column); }
};

struct DataTable {
  std::string label;  // the file, for messages
  std::vector<TableRow> rows;
};

// Reads `text` as a table of `columns` (which the file may list in any
// order). `keys` are the indices of the columns that together identify a
// row; two rows with the same key are an error. Every problem is appended to
// `errors` as "label:line: what"; rows with problems are left out.
DataTable parseDataTable(const std::string& text, const std::string& label, const std::vector<ColumnSpec>& columns,
                         const std::vector<std::size_t>& keys, std::vector<std::string>& errors);

// The same for a file; a missing file is one error.
DataTable readDataTable(const std::string& path, const std::string& label, const std::vector<ColumnSpec>& columns,
                        const std::vector<std::size_t>& keys, std::vector<std::string>& errors);

}  // namespace engine

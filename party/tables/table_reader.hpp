#pragma once
// The party's data tables are plain text files, one row a line: blank lines
// and lines starting with '#' are skipped; the first other line names the
// columns; every row after it gives one value per column, separated by
// spaces. The first column is always `id`, a whole number.
//
// Every table is checked as it is read: a column the table does not know,
// a missing column, a value of the wrong kind, a row with too few or too
// many values, an id outside the table or given twice each give a message
// "FILE:LINE: what is wrong", and a table with any message is not used.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace korvanith::tables {

enum class ColumnKind {
  Number,  // a number
  Word,    // one of the column's words
  Amount,  // a number, or one of the column's words
  Key,     // a language key (lower case, digits, '_'), or "-" for none
  Name,    // an object's name, of the same letters as a key, or "-" for none
  Keys,    // language keys separated by ',', or "-" for none: the pages of one text
  Stages,  // page lists separated by '|': one list for each use, the last repeats
};

struct Column {
  std::string name;
  ColumnKind kind = ColumnKind::Number;
  std::vector<std::string> words = {};
};

struct Cell {
  double number = 0;                             // Number, Amount given as a number
  std::string word;                              // Word, Amount given as a word, Key and Name ("" for "-")
  std::vector<std::vector<std::string>> stages;  // Keys (one stage), Stages
};

struct Row {
  int line = 0;
  std::size_t id = 0;
  std::vector<Cell> cells;  // in the order of the table's columns, `id` first
  const Cell& operator[](std::size_t column) const { return cells[column]; }
};

struct Table {
  std::string path;
  std::vector<Row> rows;  // in file order
};

// Reads `text` as a table of `columns` (the first must be `id`) whose ids go
// from 0 to `maxId`. Messages go to `errors`; nothing is given when there is
// any.
std::optional<Table> readTable(const std::string& text, const std::string& path, const std::vector<Column>& columns,
                               std::size_t maxId, std::vector<std::string>& errors);

// The index of a column by name in `columns`; the tables name their columns
// once and look them up with this.
std::size_t columnIndex(const std::vector<Column>& columns, const std::string& name);

}  // namespace korvanith::tables

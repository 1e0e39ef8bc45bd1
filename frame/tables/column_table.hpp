#pragma once
// Tables of columns: the typed layer over the table reader, for the party's
// tables (data/tables/), the battle's (data/battle/) and the shops' data
// (data/shops/). The first row of the file names the columns; every row
// after it gives one value per column. The first column is always `id`, a
// whole number. Comments, blank lines and line numbers are the reader's
// (engine/files/table_file.hpp); such a table has no sections.
//
// Every table is checked as it is read: a column the table does not know,
// a missing column, a value of the wrong kind, a row with too few or too
// many values, an id outside the table or given twice each give a problem
// "FILE:LINE: what is wrong", and a table with any problem is not used.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/table_file.hpp"

namespace korvanith {
class DataFolder;
}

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

// The columns as the tables write them.
Column number(std::string column);
Column key(std::string column);
Column name(std::string column);
Column keys(std::string column);
Column stages(std::string column);
Column word(std::string column, std::vector<std::string> words);
// A number, or one of `words` in its place.
Column amount(std::string column, std::vector<std::string> words);
// A number, or "-" where the row gives none.
Column optionalNumber(std::string column);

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

  // "PATH:LINE" of a row, and the problems of the table's own checks in the
  // reader's form: "PATH:LINE: message", "PATH: message".
  std::string place(const Row& row) const { return engine::tablePlace(path, row.line); }
  std::string problem(const Row& row, std::string_view message) const {
    return engine::tableProblem(path, row.line, message);
  }
  std::string problem(std::string_view message) const { return engine::tableProblem(path, message); }
};

// Reads `file` as a table of `columns` (the first must be `id`) whose ids go
// from 0 to `maxId`. Problems go to `problems`; nothing is given when there
// is any.
std::optional<Table> readColumns(const engine::TableFile& file, const std::vector<Column>& columns, std::size_t maxId,
                                 std::vector<std::string>& problems);
// The same for FILE of the data folder; nothing also when it cannot be read
// (logged, and no problem).
std::optional<Table> readColumnTable(const DataFolder& folder, const std::string& file,
                                     const std::vector<Column>& columns, std::size_t maxId,
                                     std::vector<std::string>& problems);

// The index of a column by name in `columns`.
std::size_t columnIndex(const std::vector<Column>& columns, std::string_view name);

// A row's cells by column name.
class Fields {
 public:
  Fields(const std::vector<Column>& columns, const Row& row) : columns_(columns), row_(row) {}
  const Cell& operator[](std::string_view column) const { return row_[columnIndex(columns_, column)]; }
  double num(std::string_view column) const { return (*this)[column].number; }
  const std::string& text(std::string_view column) const { return (*this)[column].word; }
  // A Keys column's pages; none for "-".
  std::vector<std::string> pages(std::string_view column) const;
  const std::vector<std::vector<std::string>>& stages(std::string_view column) const { return (*this)[column].stages; }
  // An optionalNumber column's number; nothing for "-".
  std::optional<double> optional(std::string_view column) const;

 private:
  const std::vector<Column>& columns_;
  const Row& row_;
};

}  // namespace korvanith::tables

#pragma once
// Table files: the game's fixed tables kept as data, the one reader of every
// one of them. One row a line, its fields split at spaces and tabs (a line
// may end in "\r\n"); "#" starts a comment that runs to the end of the line,
// and blank lines are skipped. A line "[NAME]" opens a section, which the
// rows after it belong to. Every row keeps its line number, so a table's
// checks can name the file and the line of a bad row; every such problem
// reads "FILE:LINE: what is wrong" (`problem`).
//
// What the fields mean is the table's own: a table of rows reads them as
// they stand, a table of columns (the first row naming them) reads them
// through the game's typed column layer on top of this one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TableRow {
  int line = 0;
  std::string section;  // of the last "[NAME]" above it; "" before any
  std::vector<std::string> fields;
};

// A "[NAME]" line.
struct TableSection {
  int line = 0;
  std::string name;
};

struct TableFile {
  std::string name;  // for messages, such as "data/doors.txt"
  std::vector<TableRow> rows;
  std::vector<TableSection> sections;  // in file order

  // "NAME:LINE: message", the form of every problem with a row.
  std::string problem(const TableRow& row, std::string_view message) const;
  std::string problem(int line, std::string_view message) const;
  // "NAME: message", for a problem of the file as a whole.
  std::string problem(std::string_view message) const;
};

TableFile parseTableText(std::string_view text, std::string name);
// The file at `path`; nothing when it cannot be read.
std::optional<TableFile> readTableFile(const std::filesystem::path& path, std::string name);

// "NAME:LINE", where a row stands, and "NAME:LINE: message", the one form
// of a problem with a row (TableFile::problem and the tables' own), or
// "NAME: message" for the file as a whole.
std::string tablePlace(std::string_view name, int line);
std::string tableProblem(std::string_view name, int line, std::string_view message);
std::string tableProblem(std::string_view name, std::string_view message);

// A field as a finite number; nothing when it is not one as a whole.
std::optional<double> tableNumber(std::string_view field);

// True when `value` is a whole number from `low` to `high`. Every reader
// asks this before it makes a table's number an index or an int: converting
// a number outside the range of the type is undefined.
bool isWholeNumberIn(double value, double low, double high);

}  // namespace engine

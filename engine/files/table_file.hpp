#pragma once
// Table files: the game's fixed tables kept as data. One row a line, its
// fields split at spaces and tabs; "#" starts a comment that runs to the end
// of the line, and blank lines are skipped. A line "[NAME]" opens a section,
// which the rows after it belong to. Every row keeps its line number, so a
// table's checks can name the file and the line of a bad row.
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

struct TableFile {
  std::string name;  // for messages
  std::vector<TableRow> rows;

  // "NAME:LINE: message", the form of every problem with a row.
  std::string problem(const TableRow& row, std::string_view message) const;
};

TableFile parseTableText(std::string_view text, std::string name);
// The file at `path`; nothing when it cannot be read.
std::optional<TableFile> readTableFile(const std::filesystem::path& path, std::string name);

// A field as a finite number; nothing when it is not one as a whole.
std::optional<double> tableNumber(std::string_view field);

}  // namespace engine

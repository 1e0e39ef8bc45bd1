/*
 * Turns the rows of a table file into typed cells, guided by the caller's list of columns.
 * readColumnTable fetches the file and passes it to readColumns, which checks the header, maps the
 * file's column order to the caller's, and has parseCell read each value. Cells are stored in the
 * caller's order, so Fields finds them by name however the file arranges them. A bad row is
 * reported and the reading goes on, so one pass can show the problems of several rows, but a
 * single problem withholds the whole table.
 */
#include "frame/tables/column_table.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "frame/tables/data_tables.hpp"

namespace korvanith::tables {
namespace {

std::vector<std::string> splitOn(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline gives no empty part after a final separator, so it is added here: "a," becomes "a" and
  // "", and the empty part then fails isKey. Empty text gives no parts.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

bool parseNumber(const std::string& text, double& out) {
  const auto number = engine::tableNumber(text);
  if (!number) return false;
  out = *number;
  return true;
}

bool isKey(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

bool isWordOf(const Column& column, const std::string& text) {
  return std::find(column.words.begin(), column.words.end(), text) != column.words.end();
}

std::string wordsOf(const Column& column) {
  std::string out;
  for (const std::string& w : column.words) out += (out.empty() ? "" : ", ") + w;
  return out;
}

// One page list: "-" for none, else keys separated by ','.
bool parsePages(const std::string& text, std::vector<std::string>& pages) {
  pages.clear();
  if (text == "-") return true;
  for (const std::string& key : splitOn(text, ',')) {
    // On failure `pages` may already hold the keys before the bad one; readColumns drops such a
    // row.
    if (!isKey(key)) return false;
    pages.push_back(key);
  }
  return true;
}

// The value of one cell, or a description of what was expected.
std::optional<std::string> parseCell(const Column& column, const std::string& text, Cell& cell) {
  // Nothing returned means success. Otherwise the text completes the sentence in readColumns, as
  // in: "x" is not a number.
  switch (column.kind) {
    case ColumnKind::Number:
      if (parseNumber(text, cell.number)) return std::nullopt;
      return "a number";
    case ColumnKind::Word:
      if (isWordOf(column, text)) {
        cell.word = text;
        return std::nullopt;
      }
      return "one of " + wordsOf(column);
    case ColumnKind::Amount:
      // Words are tried first, and a word leaves the number at 0, so a reader of the cell must
      // look at the word before the number.
      if (isWordOf(column, text)) {
        cell.word = text;
        return std::nullopt;
      }
      if (parseNumber(text, cell.number)) return std::nullopt;
      return "a number or one of " + wordsOf(column);
    case ColumnKind::Key:
    case ColumnKind::Name:
      // The word stays empty, which is how "-" reads later.
      if (text == "-") return std::nullopt;
      if (isKey(text)) {
        cell.word = text;
        return std::nullopt;
      }
      return column.kind == ColumnKind::Key ? "a language key (a-z, 0-9, _) or -" : "a name (a-z, 0-9, _) or -";
    case ColumnKind::Keys: {
      // The single stage exists even for "-"; it then has no pages.
      cell.stages.resize(1);
      if (parsePages(text, cell.stages[0])) return std::nullopt;
      return "language keys separated by ',' or -";
    }
    case ColumnKind::Stages: {
      if (text == "-") return std::nullopt;
      for (const std::string& stage : splitOn(text, '|')) {
        // "a,b|c" gives the stages {a, b} and {c}. A "-" between the bars parses to an empty list
        // and is refused, since each stage needs a key.
        cell.stages.emplace_back();
        if (!parsePages(stage, cell.stages.back()) || cell.stages.back().empty())
          return "page lists of language keys separated by '|'";
      }
      // Empty text yields no stage at all, so the loop never ran and the cell is refused below.
      if (!cell.stages.empty()) return std::nullopt;
      return "page lists of language keys separated by '|'";
    }
  }
  return "a value";
}

bool checkHeader(const engine::TableFile& file, const engine::TableRow& header, const std::vector<Column>& columns,
                 std::vector<std::string>& problems) {
  bool ok = true;
  std::set<std::string> seen;
  for (const std::string& column : header.fields) {
    if (!seen.insert(column).second) {
      problems.push_back(file.problem(header, "the column \"" + column + "\" is named twice"));
      ok = false;
    } else if (std::none_of(columns.begin(), columns.end(), [&](const Column& c) { return c.name == column; })) {
      problems.push_back(file.problem(header, "unknown column \"" + column + "\""));
      ok = false;
    }
  }
  for (const Column& c : columns) {
    if (!seen.count(c.name)) {
      problems.push_back(file.problem(header, "the column \"" + c.name + "\" is missing"));
      ok = false;
    }
  }
  // Looked at only when the checks above passed: each wanted column was then seen, so there is a
  // first field to read. The other columns may stand in any order.
  if (ok && header.fields.front() != "id") {
    problems.push_back(file.problem(header, "the first column must be \"id\""));
    ok = false;
  }
  return ok;
}

}  // namespace

Column number(std::string column) { return {std::move(column), ColumnKind::Number}; }
Column key(std::string column) { return {std::move(column), ColumnKind::Key}; }
Column name(std::string column) { return {std::move(column), ColumnKind::Name}; }
Column keys(std::string column) { return {std::move(column), ColumnKind::Keys}; }
Column stages(std::string column) { return {std::move(column), ColumnKind::Stages}; }
Column word(std::string column, std::vector<std::string> words) {
  return {std::move(column), ColumnKind::Word, std::move(words)};
}
Column amount(std::string column, std::vector<std::string> words) {
  return {std::move(column), ColumnKind::Amount, std::move(words)};
}
Column optionalNumber(std::string column) { return amount(std::move(column), {"-"}); }

std::size_t columnIndex(const std::vector<Column>& columns, std::string_view name) {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name == name) return i;
  // The size stands for "not found". Fields indexes the cells with this result directly, so its
  // callers must pass a name that the list holds.
  return columns.size();
}

std::vector<std::string> Fields::pages(std::string_view column) const {
  const Cell& c = (*this)[column];
  return c.stages.empty() ? std::vector<std::string>{} : c.stages.front();
}

std::optional<double> Fields::optional(std::string_view column) const {
  const Cell& c = (*this)[column];
  // The number is 0 both for "-" and for a written 0; the word tells them apart.
  return c.word == "-" ? std::nullopt : std::optional<double>(c.number);
}

std::optional<Table> readColumns(const engine::TableFile& file, const std::vector<Column>& columns, std::size_t maxId,
                                 std::vector<std::string>& problems) {
  // The list may already hold problems of other tables, so only growth from here on counts against
  // this one.
  const std::size_t problemsBefore = problems.size();
  for (const engine::TableSection& section : file.sections)
    problems.push_back(file.problem(section.line, "a table of columns has no sections ([" + section.name + "])"));
  if (file.rows.empty()) {
    problems.push_back(file.problem("no header line naming the columns"));
    return std::nullopt;
  }
  const engine::TableRow& header = file.rows.front();
  if (!checkHeader(file, header, columns, problems)) return std::nullopt;
  std::vector<std::size_t> order;  // file column -> index in `columns`
  // With the columns id, name, price and a header id, price, name, this gives 0, 2, 1.
  for (const std::string& column : header.fields) order.push_back(columnIndex(columns, column));
  Table table;
  table.path = file.name;
  std::set<std::size_t> ids;
  for (auto fileRow = file.rows.begin() + 1; fileRow != file.rows.end(); ++fileRow) {
    const std::vector<std::string>& fields = fileRow->fields;
    // Checked before the cells are read, because each field's position is used as an index into
    // `order`.
    if (fields.size() != order.size()) {
      problems.push_back(file.problem(
          *fileRow, std::to_string(fields.size()) + " values for " + std::to_string(order.size()) + " columns"));
      continue;
    }
    Row row;
    row.line = fileRow->line;
    row.cells.resize(columns.size());
    bool rowOk = true;
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const Column& column = columns[order[f]];
      if (const auto expected = parseCell(column, fields[f], row.cells[order[f]])) {
        problems.push_back(
            file.problem(*fileRow, "column \"" + column.name + "\": \"" + fields[f] + "\" is not " + *expected));
        rowOk = false;
      }
    }
    // The id cell may be the one that failed, so it is not read from a bad row.
    if (!rowOk) continue;
    const double id = row.cells[0].number;
    // The range, with `maxId` included, is tested before the cast, as converting a negative or too
    // large double to an unsigned type is undefined.
    if (!engine::isWholeNumberIn(id, 0, static_cast<double>(maxId))) {
      problems.push_back(
          file.problem(*fileRow, "id " + fields[0] + " is not a whole number from 0 to " + std::to_string(maxId)));
      continue;
    }
    row.id = static_cast<std::size_t>(id);
    if (!ids.insert(row.id).second) {
      problems.push_back(file.problem(*fileRow, "id " + std::to_string(row.id) + " is given twice"));
      continue;
    }
    // Rows keep the file's order and ids may have gaps, so a row's position is not its id: ids 2,
    // 0 put id 2 at position 0.
    table.rows.push_back(std::move(row));
  }
  if (problems.size() != problemsBefore) return std::nullopt;
  return table;
}

std::optional<Table> readColumnTable(const DataFolder& folder, const std::string& file,
                                     const std::vector<Column>& columns, std::size_t maxId,
                                     std::vector<std::string>& problems) {
  const auto read = folder.read(file);
  // No problem is added here, so callers must test the result and not just whether `problems` is
  // empty.
  if (!read) return std::nullopt;
  return readColumns(*read, columns, maxId, problems);
}

}  // namespace korvanith::tables

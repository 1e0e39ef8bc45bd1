/*
 * Reads one plain text table into rows of typed cells, or into a list of messages. readTable
 * splits the text into lines and fields, lets checkHeader match the header against the expected
 * columns, then has parseCell convert each value by its column's kind. File columns may stand in
 * another order than the expected ones, but cells are stored in the expected order. Row faults are
 * collected rather than ending the read, so one pass can report several. A single message is
 * enough to withhold the whole table.
 */
#include "party/tables/table_reader.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace korvanith::tables {
namespace {

// Any run of spaces or tabs separates two fields, so a field is never empty and a value cannot
// contain a space.
std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

std::vector<std::string> splitOn(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline yields no part after a closing separator. Adding an empty one turns "a," into "a" and
  // "", which lets the callers refuse the stray separator.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

bool parseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it, so an older value must be wiped
  // first.
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  // The whole text has to be used up, so "5x" fails. strtod also accepts "inf" and "nan", which
  // the finite test refuses. `out` is written only on success.
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return false;
  out = v;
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
    // An empty part is no key, so "a,,b" and "a," both fail. `pages` may then hold the keys before
    // the bad one.
    if (!isKey(key)) return false;
    pages.push_back(key);
  }
  return true;
}

// The value of one cell, or a description of what was expected.
std::optional<std::string> parseCell(const Column& column, const std::string& text, Cell& cell) {
  // No value means success. Otherwise the returned words complete readTable's message after "is
  // not".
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
      // Words are tried before numbers. An amount given as a number leaves cell.word empty, which
      // tells the two forms apart.
      if (isWordOf(column, text)) {
        cell.word = text;
        return std::nullopt;
      }
      if (parseNumber(text, cell.number)) return std::nullopt;
      return "a number or one of " + wordsOf(column);
    case ColumnKind::Key:
    case ColumnKind::Name:
      if (text == "-") return std::nullopt;
      if (isKey(text)) {
        cell.word = text;
        return std::nullopt;
      }
      return column.kind == ColumnKind::Key ? "a language key (a-z, 0-9, _) or -" : "a name (a-z, 0-9, _) or -";
    case ColumnKind::Keys: {
      // A Keys cell has one stage even for "-", where that stage has no pages. A Stages cell of
      // "-" has no stage at all.
      cell.stages.resize(1);
      if (parsePages(text, cell.stages[0])) return std::nullopt;
      return "language keys separated by ',' or -";
    }
    case ColumnKind::Stages: {
      if (text == "-") return std::nullopt;
      for (const std::string& stage : splitOn(text, '|')) {
        cell.stages.emplace_back();
        // Each stage needs at least one page, so "a|-" is refused although "-" alone is accepted.
        if (!parsePages(stage, cell.stages.back()) || cell.stages.back().empty())
          return "page lists of language keys separated by '|'";
      }
      if (!cell.stages.empty()) return std::nullopt;
      return "page lists of language keys separated by '|'";
    }
  }
  return "a value";
}

std::string at(const std::string& path, int line) { return path + ":" + std::to_string(line) + ": "; }

bool checkHeader(const std::vector<std::string>& header, const std::vector<Column>& columns, const std::string& where,
                 std::vector<std::string>& errors) {
  // Checking goes on after a fault so that every bad or missing column is named at once.
  bool ok = true;
  std::set<std::string> seen;
  for (const std::string& name : header) {
    if (!seen.insert(name).second) {
      errors.push_back(where + "the column \"" + name + "\" is named twice");
      ok = false;
    } else if (std::none_of(columns.begin(), columns.end(), [&](const Column& c) { return c.name == name; })) {
      errors.push_back(where + "unknown column \"" + name + "\"");
      ok = false;
    }
  }
  for (const Column& c : columns) {
    if (!seen.count(c.name)) {
      errors.push_back(where + "the column \"" + c.name + "\" is missing");
      ok = false;
    }
  }
  // The caller passes at least one field, so front() is valid here. The columns after `id` may
  // come in any order.
  if (ok && header.front() != "id") {
    errors.push_back(where + "the first column must be \"id\"");
    ok = false;
  }
  return ok;
}

}  // namespace

// An unknown name gives columns.size(), which is no valid index, so a caller has to rule it out
// before using the result. In readTable, checkHeader has already done so.
std::size_t columnIndex(const std::vector<Column>& columns, const std::string& name) {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name == name) return i;
  return columns.size();
}

std::optional<Table> readTable(const std::string& text, const std::string& path, const std::vector<Column>& columns,
                               std::size_t maxId, std::vector<std::string>& errors) {
  // `errors` may already hold messages from other tables, so only growth during this call counts
  // against this one.
  const std::size_t errorsBefore = errors.size();
  Table table;
  table.path = path;
  std::vector<std::size_t> order;  // file column -> index in `columns`
  std::set<std::size_t> ids;
  bool haveHeader = false;
  std::istringstream in(text);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> fields = splitFields(line);
    // Skipped lines still count in lineNumber. A '#' marks a comment only at the start of the
    // first field; further along it is part of a value.
    if (fields.empty() || fields.front().starts_with("#")) continue;
    const std::string where = at(path, lineNumber);
    if (!haveHeader) {
      haveHeader = true;
      // Without a sound header no value can be matched to its column, so this fault ends the read
      // at once.
      if (!checkHeader(fields, columns, where, errors)) return std::nullopt;
      for (const std::string& name : fields) order.push_back(columnIndex(columns, name));
      continue;
    }
    if (fields.size() != order.size()) {
      errors.push_back(where + std::to_string(fields.size()) + " values for " + std::to_string(order.size()) +
                       " columns");
      continue;
    }
    Row row;
    row.line = lineNumber;
    row.cells.resize(columns.size());
    bool rowOk = true;
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const Column& column = columns[order[f]];
      if (const auto expected = parseCell(column, fields[f], row.cells[order[f]])) {
        errors.push_back(where + "column \"" + column.name + "\": \"" + fields[f] + "\" is not " + *expected);
        rowOk = false;
      }
    }
    if (!rowOk) continue;
    // Cell 0 belongs to columns[0], which the caller must have declared as `id` of kind Number.
    const double id = row.cells[0].number;
    // Tested as a double, before the cast, because a negative or huge value has no valid
    // std::size_t form. With maxId 15, 15 passes while 16, -1 and 2.5 are refused.
    if (id < 0 || id != std::floor(id) || id > static_cast<double>(maxId)) {
      errors.push_back(where + "id " + fields[0] + " is not a whole number from 0 to " + std::to_string(maxId));
      continue;
    }
    row.id = static_cast<std::size_t>(id);
    if (!ids.insert(row.id).second) {
      errors.push_back(where + "id " + std::to_string(row.id) + " is given twice");
      continue;
    }
    table.rows.push_back(std::move(row));
  }
  // Reached by an empty text or one holding only comments, so there is no line to name.
  if (!haveHeader) errors.push_back(path + ": no header line naming the columns");
  if (errors.size() != errorsBefore) return std::nullopt;
  return table;
}

}  // namespace korvanith::tables

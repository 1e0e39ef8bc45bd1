#include "engine/files/table_file.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/files/whole_file.hpp"

namespace engine {

bool isWholeNumberIn(double value, double low, double high) {
  return std::isfinite(value) && value >= low && value <= high && value == std::floor(value);
}

std::string TableFile::problem(const TableRow& row, std::string_view message) const {
  return problem(row.line, message);
}

std::string TableFile::problem(int line, std::string_view message) const { return tableProblem(name, line, message); }

std::string tablePlace(std::string_view name, int line) { return std::string(name) + ":" + std::to_string(line); }

std::string tableProblem(std::string_view name, int line, std::string_view message) {
  return tablePlace(name, line) + ": " + std::string(message);
}

std::string tableProblem(std::string_view name, std::string_view message) {
  return std::string(name) + ": " + std::string(message);
}

std::string TableFile::problem(std::string_view message) const { return tableProblem(name, message); }

TableFile parseTableText(std::string_view text, std::string name) {
  TableFile table;
  table.name = std::move(name);
  std::string section;
  int line = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(start, end - start);
    ++line;
    start = end + 1;
    if (const auto hash = content.find('#'); hash != std::string_view::npos) content = content.substr(0, hash);
    TableRow row;
    row.line = line;
    // Words split at blanks as a stream reads them, without a stream a line.
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    for (std::size_t at = content.find_first_not_of(kBlanks); at != std::string_view::npos;) {
      const std::size_t stop = std::min(content.find_first_of(kBlanks, at), content.size());
      row.fields.emplace_back(content.substr(at, stop - at));
      at = content.find_first_not_of(kBlanks, stop);
    }
    if (row.fields.empty()) continue;
    const std::string& first = row.fields.front();
    if (row.fields.size() == 1 && first.size() > 2 && first.front() == '[' && first.back() == ']') {
      section = first.substr(1, first.size() - 2);
      table.sections.push_back({line, section});
      continue;
    }
    row.section = section;
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::optional<TableFile> readTableFile(const std::filesystem::path& path, std::string name) {
  std::optional<std::string> text = readWholeFile(path);
  if (!text) return std::nullopt;
  return parseTableText(*text, std::move(name));
}

std::optional<double> tableNumber(std::string_view field) {
  double value = 0;
  const char* end = field.data() + field.size();
  const auto [ptr, ec] = std::from_chars(field.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace engine

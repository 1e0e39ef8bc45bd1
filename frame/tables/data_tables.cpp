#include "frame/tables/data_tables.hpp"

#include <filesystem>

#include "engine/core/log.hpp"

namespace korvanith {
namespace {

std::vector<DataTable>& tables() {
  static std::vector<DataTable> all;
  return all;
}

std::string& loadedFrom() {
  static std::string dir;
  return dir;
}

}  // namespace

bool registerDataTable(DataTable table) {
  tables().push_back(std::move(table));
  loadedFrom().clear();  // a table registered late is read at the next load
  return true;
}

std::vector<std::string> reloadDataTables(const std::string& dataDir) {
  std::vector<std::string> problems;
  for (const DataTable& table : tables()) {
    table.clear();
    const auto file = engine::readTableFile(std::filesystem::path(dataDir) / table.file, table.file);
    if (!file) {
      engine::logLine("data tables: " + table.file + " cannot be read from " + dataDir + "; the table is empty");
      continue;
    }
    table.load(*file, problems);
  }
  for (const std::string& p : problems) engine::logLine("data tables: " + p);
  loadedFrom() = dataDir;
  return problems;
}

std::vector<std::string> loadDataTables(const std::string& dataDir) {
  if (!loadedFrom().empty() && loadedFrom() == dataDir) return {};
  return reloadDataTables(dataDir);
}

}  // namespace korvanith

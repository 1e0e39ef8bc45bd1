#include "frame/tables/data_tables.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.hpp"

namespace korvanith {
namespace {

std::vector<DataTableSet>& sets() {
  static std::vector<DataTableSet> all;
  return all;
}

struct LoadState {
  std::string loadedFrom;
  bool loading = false;
};

LoadState& state() {
  static LoadState s;
  return s;
}

}  // namespace

std::optional<engine::TableFile> DataFolder::read(const std::string& file) const {
  auto table = engine::readTableFile(std::filesystem::path(dir_) / file, file);
  if (!table) engine::logLine("data tables: " + file + " cannot be read from " + dir_ + "; the table is empty");
  return table;
}

bool registerDataTableSet(DataTableSet set) {
  // Kept in load order; sets of one order in the order they registered.
  auto& all = sets();
  const auto after = std::upper_bound(all.begin(), all.end(), set.order,
                                      [](int order, const DataTableSet& s) { return order < s.order; });
  all.insert(after, std::move(set));
  state().loadedFrom.clear();  // a table registered late is read at the next load
  return true;
}

bool registerDataTable(DataTable table) {
  auto rows = std::move(table.load);
  return registerDataTableSet({kLoadFirst, std::move(table.clear),
                               [file = std::move(table.file), rows = std::move(rows)](
                                   const DataFolder& folder, std::vector<std::string>& problems) {
                                 if (const auto read = folder.read(file)) rows(*read, problems);
                               }});
}

std::vector<std::string> reloadDataTables(const std::string& dataDir) {
  LoadState& s = state();
  // Set first: a loader that reads another table (through its lazy
  // accessor) gets the one this load has filled, not a load of its own.
  s.loadedFrom = dataDir;
  s.loading = true;
  std::vector<std::string> problems;
  const DataFolder folder(dataDir);
  for (const DataTableSet& set : sets()) {
    set.clear();
    set.load(folder, problems);
  }
  s.loading = false;
  for (const std::string& p : problems) engine::logLine("data tables: " + p);
  return problems;
}

std::vector<std::string> loadDataTables(const std::string& dataDir) {
  const LoadState& s = state();
  if (s.loading || (!s.loadedFrom.empty() && s.loadedFrom == dataDir)) return {};
  return reloadDataTables(dataDir);
}

}  // namespace korvanith

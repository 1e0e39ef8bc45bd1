#pragma once
// The game's fixed tables of the data folder: the tables of rows in data/
// (the door rows, the text styles, the area songs, the counted trophies,
// the chests, the chase enemies) and the tables of columns (the party's in
// data/tables/, the battle's in data/battle/, the shops' in data/shops/).
// Each registers once, from its own file, with how it empties and how it
// takes its files in; every file is read with the one table reader
// (engine/files/table_file.hpp).
//
// The boot loads them all, once for each data folder: every problem is a log
// line "FILE:LINE: what", and what the table does with it is its own (a
// table of rows leaves the bad row out, a table of columns is not used). The
// executable's data check (GameSetup::checkData, app/boot.cpp) loads them
// again and refuses to start on any problem. A missing file is logged, is no
// problem and leaves its table empty. The content tests load the shipped
// files and fail on any problem.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/table_file.hpp"

namespace korvanith {

// The folder a load reads its files from.
class DataFolder {
 public:
  explicit DataFolder(std::string dir) : dir_(std::move(dir)) {}
  const std::string& dir() const { return dir_; }
  // FILE of the folder (such as "data/doors.txt"), named so in its
  // problems; nothing, and a log line, when it cannot be read.
  std::optional<engine::TableFile> read(const std::string& file) const;

 private:
  std::string dir_;
};

// When a set loads: a set whose rows name another's records loads after it.
inline constexpr int kLoadFirst = 0;
inline constexpr int kLoadAfterRecords = 1;  // the shops' stock names the party's records

// Tables that one loader reads together, from one file or several.
struct DataTableSet {
  int order = kLoadFirst;
  // Empties the tables, before a load.
  std::function<void()> clear;
  // Reads the files and takes them in; every problem goes to `problems`.
  std::function<void(const DataFolder&, std::vector<std::string>& problems)> load;
};

// A table of one file of rows.
struct DataTable {
  std::string file;  // under the data folder, such as "data/doors.txt"
  std::function<void()> clear;
  // Takes the file's rows in; a row it cannot take adds a problem
  // (TableFile::problem) and is left out.
  std::function<void(const engine::TableFile&, std::vector<std::string>& problems)> load;
};

// From a static initialiser: `const bool registered = registerDataTable(...)`.
bool registerDataTableSet(DataTableSet set);
bool registerDataTable(DataTable table);

// Loads every table from `dataDir` unless the tables of that folder are
// loaded already (or a load is under way, whose tables a loader may read);
// logs each problem and returns them (none when nothing was read again).
std::vector<std::string> loadDataTables(const std::string& dataDir);
// Loads every table from `dataDir` even when it was the last folder read.
std::vector<std::string> reloadDataTables(const std::string& dataDir);

}  // namespace korvanith

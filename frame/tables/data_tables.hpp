#pragma once
// The game's fixed tables that live in data/ (the door rows, the text
// styles, the area songs, the counted trophies). Each table registers once,
// from its own file, with the file it reads and how it takes the rows in.
// The boot loads them all, once for each data folder: every problem is a log
// line naming the file and the line, and the bad row is left out; the
// executable's data check refuses to start on any problem (app/boot.cpp). A
// missing file is logged, is no problem and leaves its table empty. The
// content tests load the shipped files and fail on any problem.
#include <functional>
#include <string>
#include <vector>

#include "engine/files/table_file.hpp"

namespace korvanith {

struct DataTable {
  std::string file;  // under the data folder, such as "data/doors.txt"
  // Empties the table, before a load.
  std::function<void()> clear;
  // Takes the file's rows in; a row it cannot take adds a problem
  // (TableFile::problem) and is left out.
  std::function<void(const engine::TableFile&, std::vector<std::string>& problems)> load;
};

// From a static initialiser: `const bool registered = registerDataTable(...)`.
bool registerDataTable(DataTable table);

// Loads every table from `dataDir` unless the tables of that folder are
// loaded already; logs each problem (a bad row) and returns them (none when
// nothing was read again).
std::vector<std::string> loadDataTables(const std::string& dataDir);
// Loads every table from `dataDir` even when it was the last folder read.
std::vector<std::string> reloadDataTables(const std::string& dataDir);

}  // namespace korvanith

#pragma once
// Reads and checks the battle's tables once, at boot: the enemy types, their
// acts and the encounters (data/battle/). Every problem is one line naming
// the file and the line; a game whose tables have any refuses to start. A
// data folder without the tables is logged and plays without enemies.
#include <string>
#include <vector>

namespace korvanith {

// Reads the tables under `dataDir` into the tables the battle uses and
// returns the problems found (none: the tables are in use).
std::vector<std::string> loadBattleTables(const std::string& dataDir);

// Every language key the loaded tables name, for the language checks.
std::vector<std::string> battleTableTextKeys();

}  // namespace korvanith

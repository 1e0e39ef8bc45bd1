#pragma once
// The battle's tables: the enemy types, their acts and the encounters
// (data/battle/), read with the game's table reader. Every fault is one
// line naming the file and the line; the executable checks them before it
// starts and refuses a faulty set. A table that is missing is logged, not a
// fault: the battles then have no enemies.
#include <string>
#include <vector>

namespace korvanith {

struct EnemyTable;
struct EncounterTable;

// The faults of the tables under `dataDir` (none: they are sound).
std::vector<std::string> checkBattleTables(const std::string& dataDir);
// The same, filling the tables read.
std::vector<std::string> checkBattleTables(const std::string& dataDir, EnemyTable& enemies, EncounterTable& encounters);
// Reads the tables into the ones the battle uses; faulty tables are logged
// and not used (battles then have no enemies).
void loadBattleTables(const std::string& dataDir);

// Every language key the loaded tables name, for the language checks.
std::vector<std::string> battleTableTextKeys();

}  // namespace korvanith

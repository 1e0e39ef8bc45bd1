#pragma once
// The battle's tables: the enemy types, their acts and the encounters
// (data/battle/), data tables of columns (frame/tables/) read with the
// others. Every fault is one line naming the file and the line; the
// executable checks them before it starts and refuses a faulty set, and a
// game made otherwise does not use one: its battles have no enemies. A table
// that is missing is logged, not a fault: the battles then have no enemies.
#include <string>
#include <vector>

namespace korvanith {

// Every language key the loaded tables name, for the language checks.
std::vector<std::string> battleTableTextKeys();

}  // namespace korvanith

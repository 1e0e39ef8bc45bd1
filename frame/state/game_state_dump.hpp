#pragma once
// The game state as one JSON object for the state dump (--dump).
#include <string>

namespace korvanith {

// Every global by its name; arrays as lists (grids as lists of lists), `flag`
// as an object of its non-zero cells keyed by the index, and a global that
// does not exist yet as null.
std::string dumpGlobalsJson();

}  // namespace korvanith

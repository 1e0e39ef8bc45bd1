#pragma once
// The debug switch `plimt_god_mode`: while it is true, hits on the party do
// nothing. It exists in debug builds only (KORVANITH_DEBUG_BUILD), as a
// global that `--set` reaches; a release build has no such global, so no
// launch parameter, environment variable or file can turn it on.
namespace korvanith {

bool godMode();

}  // namespace korvanith

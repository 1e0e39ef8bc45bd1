#pragma once
// The intro's rules on the names the player types: the vessel's name in the
// global `name` (the intro's alone; no save holds it), how a typed name is
// stored, the restart names and the special names that change the replies.
#include <string>

namespace korvanith {

struct IntroGlobals {
  std::string name;  // the vessel's name while the intro runs
};
IntroGlobals& introGlobals();

// A name as it is stored: without CR, LF or NUL, which would break the
// save file's lines and its ini summary.
std::string storedName(const std::string& typed);

// One of the names that restart the game, compared without regard to case:
// the name grids hold capitals only, so the lower-case names can be typed.
bool isRestartName(const std::string& name);

// The special-name check of a name: 0 none, 2 one of the first three special
// names, 1 one of the other fifteen. In Japanese the name is compared in its
// hiragana form, then in plain ASCII with the check names as well.
double specialNameFound(const std::string& name, bool japanese);

}  // namespace korvanith

#pragma once
// The name the player gave Zared and Dadodi's pair in the field, as the text
// that Dadodi's boasts in the forest put in place of "~1".
#include <string>

namespace korvanith {

// By `flag[214]`: one of the three names, or the plain one for any other value.
std::string pairNameText();

}  // namespace korvanith

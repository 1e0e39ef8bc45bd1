#include "dialogue/scr_text.hpp"

namespace korvanith {

// The messages are not written yet: every number fills nothing, so an
// answer shows whatever the buffer already holds.
void scr_text(double /*number*/) {}

}  // namespace korvanith

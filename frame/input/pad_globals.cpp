#include "frame/input/pad_globals.hpp"

namespace korvanith {
namespace {
PadGlobals& slot() {
  static PadGlobals state;
  return state;
}
}  // namespace

PadGlobals& padGlobals() { return slot(); }

void resetPadGlobals() { slot() = PadGlobals{}; }

}  // namespace korvanith

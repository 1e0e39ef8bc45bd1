/*
 * Keeps the single PadGlobals object and registers it with the engine, so callers, the reset and
 * the field walk all reach the same state.
 */
#include "frame/input/pad_globals.hpp"

#include "engine/state/globals.hpp"

namespace korvanith {
namespace {
// Built on first use, so it is ready even during static initialisation.
PadGlobals& slot() {
  static PadGlobals state;
  return state;
}
}  // namespace

PadGlobals& padGlobals() { return slot(); }

void resetPadGlobals() { slot() = PadGlobals{}; }

namespace {

constexpr int kDumpOrder = 500;  // after the localization

void walkPadGlobals(engine::GlobalsVisitor& v) {
  PadGlobals& pads = slot();
  v.visit("gamepad_type", engine::globalRef(pads.gamepad_type));
  v.visit("asc_def", engine::globalRef(pads.asc_def));
}

const bool registered = engine::registerGlobals({kDumpOrder, "pads", resetPadGlobals, walkPadGlobals, nullptr, true});

}  // namespace

}  // namespace korvanith

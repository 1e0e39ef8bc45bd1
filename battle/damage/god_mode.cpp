/*
 * Keeps one flag behind a read-only query: debug builds register it with the engine's globals,
 * which can reset it to false and reach it by name, while other builds answer a constant false.
 */
#include "battle/damage/god_mode.hpp"

#ifdef KORVANITH_DEBUG_BUILD
#include "engine/state/globals.hpp"
#endif

namespace korvanith {

#ifdef KORVANITH_DEBUG_BUILD

namespace {

constexpr int kDumpOrder = 910;  // after the battle's globals

// A function-local static is set up at its first use, so it does not depend on the order of static
// initialisers.
bool& plimt_god_mode() {
  static bool on = false;
  return on;
}

const bool registered = engine::registerGlobals(
    {kDumpOrder, "debug switches", [] { plimt_god_mode() = false; },
     [](engine::GlobalsVisitor& v) { v.visit("plimt_god_mode", engine::globalRef(plimt_god_mode())); }, nullptr, true});

}  // namespace

bool godMode() { return plimt_god_mode(); }

#else

bool godMode() { return false; }

#endif

}  // namespace korvanith

/*
 * Keeps the follower ids in one shared object and registers its reset and its dump entry as the
 * program starts.
 */
#include "overworld/followers/caterpillar_globals.hpp"

#include "engine/state/globals.hpp"

namespace korvanith {
namespace {
// Built on first use, so start-up code in another file can call it in any order.
CaterpillarGlobals& slot() {
  static CaterpillarGlobals state;
  return state;
}
}  // namespace

CaterpillarGlobals& caterpillarGlobals() { return slot(); }

void resetCaterpillarGlobals() { slot() = CaterpillarGlobals{}; }

namespace {

constexpr int kDumpOrder = 600;  // after the pads

void walkCaterpillarGlobals(engine::GlobalsVisitor& v) {
  const CaterpillarGlobals& g = slot();
  // The lambda may outlive this call, because `g` refers to the static object.
  v.visit("cinstance", engine::ShownValue{[&g] { return nlohmann::ordered_json::array({g.cinstance[0], g.cinstance[1]}); }});
}

const bool registered =
    engine::registerGlobals({kDumpOrder, "followers", resetCaterpillarGlobals, walkCaterpillarGlobals, nullptr, true});

}  // namespace

}  // namespace korvanith

#include "overworld/followers/caterpillar_globals.hpp"

namespace korvanith {
namespace {
CaterpillarGlobals& slot() {
  static CaterpillarGlobals state;
  return state;
}
}  // namespace

CaterpillarGlobals& caterpillarGlobals() { return slot(); }

void resetCaterpillarGlobals() { slot() = CaterpillarGlobals{}; }

void dumpCaterpillarGlobals(nlohmann::ordered_json& out) {
  const CaterpillarGlobals& g = slot();
  out["cinstance"] = nlohmann::ordered_json::array({g.cinstance[0], g.cinstance[1]});
}

}  // namespace korvanith

#include "engine/object/culling.hpp"

#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game.hpp"
#include "engine/state/globals.hpp"

namespace engine {
namespace {

std::vector<std::pair<ObjectId, double>>& strayKinds() {
  static std::vector<std::pair<ObjectId, double>> kinds;
  return kinds;
}

void collectNumbers(const nlohmann::ordered_json& j, std::unordered_set<InstanceId>& out) {
  if (j.is_number()) {
    const double v = j.get<double>();
    if (v >= 0 && v == static_cast<double>(static_cast<InstanceId>(v))) out.insert(static_cast<InstanceId>(v));
  } else if (j.is_structured()) {
    for (const auto& item : j) collectNumbers(item, out);
  }
}

bool farOutside(const Instance& i, const RoomState& room, double margin) {
  return i.x < -margin || i.y < -margin || i.x > room.width + margin || i.y > room.height + margin;
}

}  // namespace

bool cullStrays(ObjectId object, double margin) {
  strayKinds().emplace_back(object, margin);
  return true;
}

void removeStrays(Game& game) {
  if (strayKinds().empty()) return;
  World& world = game.world();
  std::vector<Instance*> strays;
  for (const auto& [object, margin] : strayKinds())
    for (Instance* i : world.listOf(object))
      if (i->alive() && !i->persistent && farOutside(*i, game.room(), margin)) strays.push_back(i);
  if (strays.empty()) return;
  // Only now, with strays found, is the whole state read for references.
  std::unordered_set<InstanceId> held;
  collectNumbers(dumpAllGlobals(), held);
  for (Instance* i : world.all()) {
    if (!i->alive()) continue;
    collectNumbers(dumpWalk([i](GlobalsVisitor& v) { i->walkFields(v); }), held);
  }
  for (Instance* s : strays)
    if (s->alive() && !held.count(s->id)) s->destroy();
}

}  // namespace engine

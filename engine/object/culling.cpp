#include "engine/object/culling.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>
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

void collectNumber(double v, std::unordered_set<InstanceId>& out) {
  if (v >= 0 && v == static_cast<double>(static_cast<InstanceId>(v))) out.insert(static_cast<InstanceId>(v));
}

// Every number a walk visits that can be an id, read in place: the numbers
// as the dump would show them (a sparse list its cells that are not 0), the
// shown values through their JSON.
class HeldIds : public GlobalsVisitor {
 public:
  explicit HeldIds(std::unordered_set<InstanceId>& out) : out_(out) {}
  void visit(std::string_view, const GlobalRef& ref) override {
    struct {
      std::unordered_set<InstanceId>& out;
      void operator()(double* v) const { collectNumber(*v, out); }
      void operator()(std::optional<double>* v) const {
        if (*v) collectNumber(**v, out);
      }
      void operator()(const RealCells& c) const {
        for (double v : c.cells)
          if (!c.sparse || v != 0) collectNumber(v, out);
      }
      void operator()(const ShownValue& s) const {
        if (s.make) collectNumbers(s.make(), out);
      }
      void operator()(bool*) const {}
      void operator()(std::string*) const {}
      void operator()(std::optional<bool>*) const {}
      void operator()(std::optional<std::string>*) const {}
      void operator()(const TextCells&) const {}
    } collect{out_};
    std::visit(collect, ref);
  }

 private:
  std::unordered_set<InstanceId>& out_;
};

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
  HeldIds collect(held);
  walkAllGlobals(collect);
  for (Instance* i : world.all())
    if (i->alive()) i->walkFields(collect);
  for (Instance* s : strays)
    if (s->alive() && !held.count(s->id)) s->destroy();
}

}  // namespace engine

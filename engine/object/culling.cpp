#include "engine/object/culling.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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

// The strays' ids, each marked once a number the walk visits equals it.
class StrayIds {
 public:
  explicit StrayIds(const std::vector<Instance*>& strays) {
    for (const Instance* s : strays) ids_.push_back(s->id);
    std::sort(ids_.begin(), ids_.end());
    ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
    held_.assign(ids_.size(), false);
  }
  void note(double v) {
    // Ids are whole and far below 2^62; anything else holds no stray.
    if (!(v >= 0 && v < 0x1p62) || v != static_cast<double>(static_cast<InstanceId>(v))) return;
    const auto at = std::lower_bound(ids_.begin(), ids_.end(), static_cast<InstanceId>(v));
    if (at == ids_.end() || *at != static_cast<InstanceId>(v)) return;
    const auto k = static_cast<std::size_t>(at - ids_.begin());
    if (!held_[k]) {
      held_[k] = true;
      ++heldCount_;
    }
  }
  void note(const nlohmann::ordered_json& j) {
    if (j.is_number()) {
      note(j.get<double>());
    } else if (j.is_structured()) {
      for (const auto& item : j) note(item);
    }
  }
  bool allHeld() const { return heldCount_ == ids_.size(); }
  bool held(InstanceId id) const {
    const auto at = std::lower_bound(ids_.begin(), ids_.end(), id);
    return at != ids_.end() && *at == id && held_[static_cast<std::size_t>(at - ids_.begin())];
  }

 private:
  std::vector<InstanceId> ids_;
  std::vector<bool> held_;
  std::size_t heldCount_ = 0;
};

// Every number a walk visits that can be an id, read in place: the numbers
// as the dump would show them (a sparse list its cells that are not 0), the
// shown values through their JSON. Once every stray is held, the rest of
// the walk is not read.
class HeldIds : public GlobalsVisitor {
 public:
  explicit HeldIds(StrayIds& strays) : strays_(strays) {}
  void visit(std::string_view, const GlobalRef& ref) override {
    if (strays_.allHeld()) return;
    struct {
      StrayIds& strays;
      void operator()(double* v) const { strays.note(*v); }
      void operator()(std::optional<double>* v) const {
        if (*v) strays.note(**v);
      }
      void operator()(const RealCells& c) const {
        for (double v : c.cells)
          if (!c.sparse || v != 0) strays.note(v);
      }
      void operator()(const ShownValue& s) const {
        if (s.make) strays.note(s.make());
      }
      void operator()(bool*) const {}
      void operator()(std::string*) const {}
      void operator()(std::optional<bool>*) const {}
      void operator()(std::optional<std::string>*) const {}
      void operator()(const TextCells&) const {}
    } collect{strays_};
    std::visit(collect, ref);
  }

 private:
  StrayIds& strays_;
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
  // Only now, with strays found, is the whole state read for references:
  // the instances' fields first, as a stray is mostly held by the scene
  // that made it, and the globals only while a stray is still not held.
  StrayIds ids(strays);
  HeldIds collect(ids);
  for (Instance* i : world.all())
    if (i->alive() && !ids.allHeld()) i->walkFields(collect);
  if (!ids.allHeld()) walkAllGlobals(collect);
  for (Instance* s : strays)
    if (s->alive() && !ids.held(s->id)) s->destroy();
}

}  // namespace engine

#pragma once
// Stand-ins for the enemies' and bosses' bullets that this build does not
// have yet, so that the patterns that make them can be watched: a probe is
// registered under the object's own name (only while the build has no such
// object), belongs to the bullet family, stays where it is made and shows
// the fields the patterns set on such objects. Once the real object exists,
// `probeFor` says so and the tests that need a probe skip.
#include <map>
#include <memory>
#include <string>

#include "battle/soul/bullets.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/object/object_registry.hpp"

namespace korvanith::soul_test {

class PatternProbe : public obj_bulletparent {
 public:
  explicit PatternProbe(engine::ObjectId object) : object_(object) {}
  engine::ObjectId objectIndex() const override { return object_; }
  void onDraw() override {}
  void walkFields(engine::GlobalsVisitor& v) override {
    obj_bulletparent::walkFields(v);
    for (auto& [name, value] : fields) v.visit(name, engine::fieldRef(value));
  }

  std::map<std::string, double> fields{{"type", 0},     {"xpos", 0},      {"halt", 0},  {"con", 0},
                                       {"maxradius", 0}, {"thisx", 0},    {"thisy", 0}, {"side", 0},
                                       {"timer", 0},    {"virer", 0},     {"siner", 0}, {"vsin", 0},
                                       {"sinspeed", 0}, {"altmode", 0},   {"maxspade", 0}, {"grav", 0},
                                       {"spin", 1},     {"idlesprite", -1}};

 private:
  engine::ObjectId object_;
};

// The probe registered as `name`, or kNoObject when the build has the real
// object (whose own tests then own its behaviour).
inline engine::ObjectId probeFor(const std::string& name) {
  static std::map<std::string, engine::ObjectId> probes;
  if (auto it = probes.find(name); it != probes.end()) return it->second;
  engine::ObjectRegistry& registry = engine::ObjectRegistry::get();
  if (registry.find(name) != engine::kNoObject) return engine::kNoObject;
  auto slot = std::make_shared<engine::ObjectId>(engine::kNoObject);
  const engine::ObjectId id =
      registry.add(name, engine::objectId<obj_bulletparent>(),
                   [slot]() -> std::unique_ptr<engine::Instance> { return std::make_unique<PatternProbe>(*slot); });
  *slot = id;
  probes[name] = id;
  return id;
}

#define NEED_PROBE(name)                                                                              \
  const engine::ObjectId name##_probe = ::korvanith::soul_test::probeFor(#name);                      \
  if (name##_probe == engine::kNoObject) GTEST_SKIP() << #name " exists now: its own tests own it";

}  // namespace korvanith::soul_test

#pragma once
// The live instances of the running game, in creation order, with the queries
// the game's code makes: by id, by object (children included), counting, the
// n-th instance, and `with`.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/object/instance.hpp"

namespace engine {

class World {
 public:
  explicit World(Game& game) : game_(game) {}
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Creates an instance: Create runs at once, so the caller's assignments
  // after the call win over Create's.
  template <typename T>
  T* create(double x, double y) {
    return static_cast<T*>(adopt(std::make_unique<T>(), x, y, nullptr));
  }
  template <typename T>
  T* create(double x, double y, double depth) {
    return static_cast<T*>(adopt(std::make_unique<T>(), x, y, &depth));
  }
  Instance* create(ObjectId object, double x, double y);
  // Creates without running Create yet (rooms set fields first); `runCreate` follows.
  Instance* place(ObjectId object, double x, double y);
  void runCreate(Instance& inst);

  // A live, active instance by id, or null.
  Instance* find(InstanceId id) const;
  template <typename T>
  T* find(InstanceId id) const {
    Instance* i = find(id);
    return (i && i->isA<T>()) ? static_cast<T*>(i) : nullptr;
  }
  // Also finds deactivated instances, for reactivation and persistence.
  Instance* findAny(InstanceId id) const;

  // Runs `fn` in every live instance of `object` and its children, in
  // creation order. Instances created meanwhile are not visited.
  void with(ObjectId object, const std::function<void(Instance&)>& fn);
  template <typename T>
  void with(const std::function<void(T&)>& fn) {
    with(objectId<T>(), [&](Instance& i) { fn(static_cast<T&>(i)); });
  }
  // Runs `fn` in the instance with this id, if it is live; false if not.
  bool with(InstanceId id, const std::function<void(Instance&)>& fn);

  int count(ObjectId object) const;
  bool exists(ObjectId object) const { return first(object) != nullptr; }
  Instance* first(ObjectId object) const { return nth(object, 0); }
  Instance* nth(ObjectId object, int n) const;
  template <typename T>
  int count() const { return count(objectId<T>()); }
  template <typename T>
  bool exists() const { return exists(objectId<T>()); }
  template <typename T>
  T* first() const { return static_cast<T*>(first(objectId<T>())); }
  template <typename T>
  T* nth(int n) const { return static_cast<T*>(nth(objectId<T>(), n)); }
  // The live, active instances of an object (and children) in creation order.
  std::vector<Instance*> instancesOf(ObjectId object) const;

  // Deactivated instances get no events and are skipped by every query.
  void deactivate(Instance& inst) { inst.active_ = false; }
  void activate(Instance& inst) { inst.active_ = true; }
  void deactivateObject(ObjectId object);
  void activateObject(ObjectId object);
  // Deactivates everything except `keep` (may be null).
  void deactivateAll(const Instance* keep);
  void activateAll();

  // Every instance in creation order, dead and inactive included until the
  // next sweep; phases iterate this by index.
  const std::vector<Instance*>& all() const { return all_; }
  size_t size() const { return all_.size(); }

  // Frees instances that were destroyed. Called between phases.
  void sweep();
  // Takes out the instances of the room being left. Persistent instances
  // stay. Returns the removed ones when the room keeps them (persistent room).
  std::vector<std::unique_ptr<Instance>> takeRoomInstances(bool keep);
  // Puts back the instances of a persistent room, in their creation order.
  void restore(std::vector<std::unique_ptr<Instance>> instances);
  // Removes every instance without events (restart, shutdown).
  void clear();

  // The list of an object, children included; internal to queries.
  const std::vector<Instance*>& listOf(ObjectId object) const;

 private:
  Instance* adopt(std::unique_ptr<Instance> inst, double x, double y, const double* depth);
  Instance* enlist(std::unique_ptr<Instance> inst, double x, double y);
  Instance* insert(std::unique_ptr<Instance> inst, bool keepOrder);
  void unlink(const std::vector<Instance*>& gone);

  Game& game_;
  std::vector<Instance*> all_;
  std::unordered_map<InstanceId, std::unique_ptr<Instance>> owned_;
  mutable std::vector<std::vector<Instance*>> byObject_;
  InstanceId nextId_ = 100000;
  uint64_t nextOrder_ = 1;
};

}  // namespace engine

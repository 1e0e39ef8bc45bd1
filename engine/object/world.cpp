/*
 * Owns the instances by id in owned_, while all_ and the per-object lists hold bare pointers to
 * them in creation order. A new instance passes through enlist and insert, which lists it under
 * its own object and each ancestor, so a query on a parent finds its children. Destroying an
 * instance just marks it dead; it stays listed until sweep unlinks and frees it, so walks over the
 * lists test its state first.
 */
#include "engine/object/world.hpp"

#include <algorithm>

#include "engine/trace/trace.hpp"

namespace engine {

World::~World() { clear(); }

const std::vector<Instance*>& World::listOf(ObjectId object) const {
  static const std::vector<Instance*> empty;
  if (object < 0) return empty;
  // The table grows in insert, so an object registered since then may have no list yet.
  if (static_cast<size_t>(object) >= byObject_.size()) return empty;
  return byObject_[static_cast<size_t>(object)];
}

Instance* World::insert(std::unique_ptr<Instance> inst, bool keepOrder) {
  Instance* raw = inst.get();
  const ObjectRegistry& reg = ObjectRegistry::get();
  const ObjectId obj = raw->objectIndex();
  if (byObject_.size() < static_cast<size_t>(reg.count())) byObject_.resize(static_cast<size_t>(reg.count()));
  auto byOrder = [](const Instance* a, const Instance* b) { return a->order_ < b->order_; };
  auto put = [&](std::vector<Instance*>& list) {
    // A restored instance carries its old order_, so it is slotted in before later ones: order 5
    // put into {2, 9} gives {2, 5, 9}.
    if (keepOrder && !list.empty() && list.back()->order_ > raw->order_)
      list.insert(std::upper_bound(list.begin(), list.end(), raw, byOrder), raw);
    else
      list.push_back(raw);
  };
  put(all_);
  for (ObjectId a : reg.info(obj).ancestry) put(byObject_[static_cast<size_t>(a)]);
  owned_[raw->id] = std::move(inst);
  return raw;
}

// Gives a new instance its id, its place in the creation order and its position.
Instance* World::enlist(std::unique_ptr<Instance> inst, double x, double y) {
  Instance* raw = inst.get();
  raw->game_ = &game_;
  raw->id = nextId_++;
  raw->order_ = nextOrder_++;
  raw->x = raw->xprevious = raw->xstart = x;
  raw->y = raw->yprevious = raw->ystart = y;
  if (Trace* t = activeTrace()) t->instanceCreated(*raw);
  return insert(std::move(inst), false);
}

Instance* World::place(ObjectId object, double x, double y) {
  std::unique_ptr<Instance> inst = ObjectRegistry::get().make(object);
  return inst ? enlist(std::move(inst), x, y) : nullptr;
}

void World::runCreate(Instance& inst) { inst.onCreate(); }

Instance* World::adopt(std::unique_ptr<Instance> inst, double x, double y, const double* depth) {
  Instance* raw = enlist(std::move(inst), x, y);
  // Set before onCreate runs, so that the event sees this depth and may still change it.
  if (depth) raw->depth = *depth;
  raw->onCreate();
  return raw;
}

Instance* World::create(ObjectId object, double x, double y) {
  Instance* raw = place(object, x, y);
  if (raw) raw->onCreate();
  return raw;
}

Instance* World::findAny(InstanceId id) const {
  auto it = owned_.find(id);
  // A destroyed instance stops being found at once, even though it is still owned until the sweep.
  if (it == owned_.end() || !it->second->alive_) return nullptr;
  return it->second.get();
}

Instance* World::find(InstanceId id) const {
  Instance* i = findAny(id);
  return (i && i->active_) ? i : nullptr;
}

void World::with(ObjectId object, const std::function<void(Instance&)>& fn) {
  const std::vector<Instance*>& list = listOf(object);
  // Index loop: instances created by `fn` are appended and not visited.
  const size_t n = list.size();
  // The second bound covers a list that shrinks while `fn` runs.
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Instance* inst = list[i];
    // Tested at each turn, so an instance that an earlier call destroyed or deactivated is
    // skipped.
    if (inst->takesPart()) fn(*inst);
  }
}

bool World::with(InstanceId id, const std::function<void(Instance&)>& fn) {
  Instance* inst = find(id);
  if (!inst) return false;
  fn(*inst);
  return true;
}

int World::count(ObjectId object) const {
  int n = 0;
  for (const Instance* i : listOf(object))
    if (i->takesPart()) ++n;
  return n;
}

Instance* World::nth(ObjectId object, int n) const {
  if (n < 0) return nullptr;
  // Only instances that take part use up `n`: with n = 1 and an inactive one followed by A and B,
  // A lowers n to 0 and B is returned.
  for (Instance* i : listOf(object))
    if (i->takesPart() && n-- == 0) return i;
  return nullptr;
}

std::vector<Instance*> World::instancesOf(ObjectId object) const {
  std::vector<Instance*> out;
  for (Instance* i : listOf(object))
    if (i->takesPart()) out.push_back(i);
  return out;
}

void World::deactivateObject(ObjectId object) {
  for (Instance* i : listOf(object))
    if (i->alive_) i->active_ = false;
}

void World::activateObject(ObjectId object) {
  for (Instance* i : listOf(object))
    if (i->alive_) i->active_ = true;
}

void World::deactivateAll(const Instance* keep) {
  for (Instance* i : all_)
    if (i != keep) i->active_ = false;
}

void World::activateAll() {
  for (Instance* i : all_) i->active_ = true;
}

void World::unlink(const std::vector<Instance*>& gone) {
  if (gone.empty()) return;
  auto isGone = [&](Instance* i) { return std::find(gone.begin(), gone.end(), i) != gone.end(); };
  auto dead = [](Instance* i) { return !i->alive_; };
  // Fast path: everything removed is marked dead.
  bool allDead = std::all_of(gone.begin(), gone.end(), dead);
  auto prune = [&](std::vector<Instance*>& list) {
    // The dead test avoids a search of `gone` per entry, but it drops every dead instance, so
    // `gone` must hold them all, as it does from both sweep and takeRoomInstances.
    if (allDead)
      list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
    else
      list.erase(std::remove_if(list.begin(), list.end(), isGone), list.end());
  };
  prune(all_);
  for (auto& list : byObject_) prune(list);
}

void World::sweep() {
  std::vector<Instance*> gone;
  for (Instance* i : all_)
    if (!i->alive_) gone.push_back(i);
  if (gone.empty()) return;
  // Must come before the erase, as pruning reads alive_ through the pointers.
  unlink(gone);
  for (Instance* i : gone) owned_.erase(i->id);
}

std::vector<std::unique_ptr<Instance>> World::takeRoomInstances(bool keep) {
  std::vector<Instance*> leaving;
  // Dead persistent instances leave too, and are freed below rather than kept.
  for (Instance* i : all_)
    if (!i->persistent || !i->alive_) leaving.push_back(i);
  std::vector<std::unique_ptr<Instance>> kept;
  // Mark them so that `unlink` can take its fast path, then restore the
  // survivors' liveness for a persistent room.
  std::vector<bool> wasAlive;
  wasAlive.reserve(leaving.size());
  for (Instance* i : leaving) {
    wasAlive.push_back(i->alive_);
    i->alive_ = false;
  }
  unlink(leaving);
  for (size_t k = 0; k < leaving.size(); ++k) {
    Instance* i = leaving[k];
    auto it = owned_.find(i->id);
    if (keep && wasAlive[k]) {
      i->alive_ = true;
      // Moving the pointer out leaves an empty entry, so the erase below frees just the instances
      // not kept. Those are freed without onDestroy.
      kept.push_back(std::move(it->second));
    }
    owned_.erase(it);
  }
  return kept;
}

void World::restore(std::vector<std::unique_ptr<Instance>> instances) {
  // Ids and creation order stay as they were, and onCreate does not run again.
  for (auto& inst : instances) insert(std::move(inst), true);
}

void World::clear() {
  all_.clear();
  for (auto& list : byObject_) list.clear();
  owned_.clear();
}

}  // namespace engine

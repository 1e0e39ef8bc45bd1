/*
 * Keeps the object classes in one growing list whose index is the object id. The first call of
 * objectId for a class registers its parent first, so add can build the full ancestry from entries
 * already present, and isA then needs just a search of that list.
 */
#include "engine/object/object_registry.hpp"

#include "engine/core/log.hpp"
#include "engine/object/instance.hpp"

namespace engine {

ObjectRegistry& ObjectRegistry::get() {
  // Built on first use, since registrations in other source files run before main.
  static ObjectRegistry registry;
  return registry;
}

template <>
ObjectId objectId<Instance>() {
  static const ObjectId id =
      ObjectRegistry::get().add("Instance", kNoObject, []() { return std::make_unique<Instance>(); });
  return id;
}

ObjectId ObjectRegistry::add(const std::string& name, ObjectId parent,
                             std::function<std::unique_ptr<Instance>()> factory) {
  // A repeated name keeps the first entry and drops the new parent and factory.
  ObjectId existing = find(name);
  if (existing != kNoObject) {
    logLine("objects: " + name + " registered twice");
    return existing;
  }
  ObjectInfo info;
  info.name = name;
  info.parent = parent;
  info.factory = std::move(factory);
  ObjectId id = static_cast<ObjectId>(objects_.size());
  info.ancestry.push_back(id);
  // With root 0 and its child 1, a new object 2 under 1 gets {2, 1, 0}.
  for (ObjectId p = parent; p != kNoObject; p = objects_[static_cast<size_t>(p)].parent) info.ancestry.push_back(p);
  objects_.push_back(std::move(info));
  return id;
}

ObjectId ObjectRegistry::find(const std::string& name) const {
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].name == name) return static_cast<ObjectId>(i);
  return kNoObject;
}

bool ObjectRegistry::isA(ObjectId child, ObjectId ancestor) const {
  if (child < 0 || child >= count()) return false;
  for (ObjectId a : objects_[static_cast<size_t>(child)].ancestry)
    if (a == ancestor) return true;
  return false;
}

std::unique_ptr<Instance> ObjectRegistry::make(ObjectId id) const {
  if (id < 0 || id >= count()) return nullptr;
  return objects_[static_cast<size_t>(id)].factory();
}

}  // namespace engine

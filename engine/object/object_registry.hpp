#pragma once
// Object classes and their parents. Each game object is a C++ class derived
// from `Instance` (or from its parent object's class) that declares itself with
// ENGINE_OBJECT and registers with ENGINE_REGISTER_OBJECT, so that it can be
// created by name (room files) and so that a query on a parent includes its
// children.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Instance;
using ObjectId = int;
inline constexpr ObjectId kNoObject = -1;

struct ObjectInfo {
  std::string name;
  ObjectId parent = kNoObject;
  std::function<std::unique_ptr<Instance>()> factory;
  std::vector<ObjectId> ancestry;  // itself first, then its parents up to the root
};

class ObjectRegistry {
 public:
  static ObjectRegistry& get();

  ObjectId add(const std::string& name, ObjectId parent, std::function<std::unique_ptr<Instance>()> factory);
  ObjectId find(const std::string& name) const;
  const ObjectInfo& info(ObjectId id) const { return objects_.at(static_cast<size_t>(id)); }
  int count() const { return static_cast<int>(objects_.size()); }
  // True when `child` is `ancestor` or descends from it.
  bool isA(ObjectId child, ObjectId ancestor) const;
  std::unique_ptr<Instance> make(ObjectId id) const;

 private:
  std::vector<ObjectInfo> objects_;
};

// The object id of a class, registered on first use.
template <typename T>
ObjectId objectId() {
  static const ObjectId id = ObjectRegistry::get().add(
      T::kObjectName, objectId<typename T::ParentObject>(),
      []() -> std::unique_ptr<Instance> { return std::make_unique<T>(); });
  return id;
}
template <>
ObjectId objectId<Instance>();

}  // namespace engine

// Inside a class body: names the object and its parent class.
#define ENGINE_OBJECT(Name, Parent)                      \
 public:                                                 \
  using ParentObject = Parent;                           \
  static constexpr const char* kObjectName = #Name;      \
  ::engine::ObjectId objectIndex() const override { return ::engine::objectId<Name>(); }

// In one source file per class: registers it before main, so that room files
// can name it.
#define ENGINE_REGISTER_OBJECT(Name) \
  [[maybe_unused]] static const ::engine::ObjectId engine_registered_##Name = ::engine::objectId<Name>()

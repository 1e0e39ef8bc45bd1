/*
 * Looks object names up in the registry at each call and makes or visits their instances in the
 * current world. createNamed and withNamed share one lookup, which logs a missing name and leaves
 * them with nothing to do. namedField and setNamedField go through what an instance shows: a
 * number changed in place, or a value behind a writer.
 */
#include "overworld/named_objects.hpp"

#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/object/object_registry.hpp"

namespace korvanith {
namespace {

engine::ObjectId objectNamed(std::string_view object) {
  const engine::ObjectId id = engine::ObjectRegistry::get().find(std::string(object));
  // The log key holds the object's name, so each missing object gets a line of its own.
  if (id == engine::kNoObject)
    engine::logOnce("named-object-" + std::string(object),
                    "field: " + std::string(object) + " is not in this build; what needs it is skipped");
  return id;
}

}  // namespace

engine::Instance* createNamed(std::string_view object, double x, double y) {
  const engine::ObjectId id = objectNamed(object);
  if (id == engine::kNoObject) return nullptr;
  return engine::Game::current().world().create(id, x, y);
}

// A field with a writer but no number in place answers with its shown value; one with neither
// gives nothing and, unlike setNamedField, logs nothing.
std::optional<double> namedField(engine::Instance& instance, std::string_view field) {
  const engine::FoundField found = engine::findField(instance, field);
  if (found.number) return *found.number;
  if (found.write) return found.shown;  // a sprite, as its number
  return std::nullopt;
}

bool setNamedField(engine::Instance& instance, std::string_view field, double value) {
  engine::FoundField found = engine::findField(instance, field);
  if (found.number) {
    *found.number = value;
    return true;
  }
  if (found.write) {
    found.write(value);
    return true;
  }
  engine::logOnce("named-field-" + instance.objectName() + "-" + std::string(field),
                  "field: " + instance.objectName() + " has no field " + std::string(field) + "; it is left as it is");
  return false;
}

void withNamed(std::string_view object, const std::function<void(engine::Instance&)>& fn) {
  const engine::ObjectId id = objectNamed(object);
  if (id != engine::kNoObject) engine::Game::current().world().with(id, fn);
}

}  // namespace korvanith

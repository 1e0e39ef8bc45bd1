/*
 * Turns names into objects, instances and number fields at run time, through the object registry
 * and the field lookup. Creation goes through the object lookup first, so both report a missing
 * object the same way. Failures come back as kNoObject, null, false or nothing, and callers must
 * check for them.
 */
#include "frame/objects/objects_by_name.hpp"

#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/object/object_registry.hpp"

namespace korvanith {

engine::ObjectId objectByName(std::string_view object, std::string_view who, std::string_view what) {
  const engine::ObjectId id = engine::ObjectRegistry::get().find(std::string(object));
  if (id == engine::kNoObject) {
    // The log key joins asker, object and loss, so the same object missing for another purpose
    // still gets its own line.
    engine::logOnce(std::string(who) + "-object-" + std::string(object) + "-" + std::string(what),
                    std::string(who) + ": " + std::string(object) + " is not in this build; " + std::string(what) +
                        " is lost");
  }
  return id;
}

engine::Instance* createByName(std::string_view object, double x, double y, std::string_view who) {
  const engine::ObjectId id = objectByName(object, who, "its creation");
  if (id == engine::kNoObject) return nullptr;
  return engine::Game::current().world().create(id, x, y);
}

bool setFieldByName(engine::Instance& instance, std::string_view field, double value, std::string_view who) {
  if (double* cell = engine::numberField(instance, field)) {
    *cell = value;
    return true;
  }
  engine::logOnce(std::string(who) + "-field-" + instance.objectName() + "-" + std::string(field),
                  std::string(who) + ": " + instance.objectName() + " has no field " + std::string(field) + "; " +
                      std::string(field) + " = " + numberText(value) + " is lost");
  return false;
}

std::optional<double> fieldByName(engine::Instance& instance, std::string_view field) {
  // Unlike the setter, a missing field is not logged here, so callers can use this to probe for
  // one.
  if (double* cell = engine::numberField(instance, field)) return *cell;
  return std::nullopt;
}

std::string numberText(double value) {
  // A value that survives the trip through an integer has no fraction: 3.0 reads "3", while 2.5
  // reads "2.500000".
  if (value == static_cast<double>(static_cast<long long>(value))) return std::to_string(static_cast<long long>(value));
  return std::to_string(value);
}

}  // namespace korvanith

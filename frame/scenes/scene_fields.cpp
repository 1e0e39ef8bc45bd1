/*
 * Each call here turns an object name into an id through the registry and then works on the
 * instances the current game's world holds for it. An object the registry lacks is reported by
 * sceneObject, and the caller leaves with null, nothing or no effect. An object that is known but
 * has no instance in the room is passed over silently. Field writes go through a pointer to the
 * number itself, while reads go through findField, whose value may be absent.
 */
#include "frame/scenes/scene_fields.hpp"

#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/object/object_registry.hpp"
#include "engine/state/globals.hpp"

namespace korvanith {
namespace {

// The key holds only object and field, so a missing field is reported once, with the text of the
// first attempt, however many different values are written to it.
void logNoField(const std::string& object, std::string_view field, const std::string& what) {
  engine::logOnce("scenes-field-" + object + "-" + std::string(field),
                  "scenes: " + object + " has no field " + std::string(field) + "; " + what);
}

// The object of that name, or kNoObject, logged once, when this build has none.
engine::ObjectId sceneObject(std::string_view object, std::string_view what) {
  const engine::ObjectId id = engine::ObjectRegistry::get().find(std::string(object));
  if (id == engine::kNoObject) {
    // Unlike a missing field, the key here includes `what`: writing con = 1 and then con = 2 to an
    // absent object gives two log lines.
    engine::logOnce("scenes-object-" + std::string(object) + "-" + std::string(what),
                    "scenes: " + std::string(object) + " is not in this build; " + std::string(what) + " is lost");
  }
  return id;
}

// Whole values print without decimals: 3 gives "3", while 0.5 gives "0.500000".
std::string numberText(double value) {
  if (value == static_cast<double>(static_cast<long long>(value))) return std::to_string(static_cast<long long>(value));
  return std::to_string(value);
}

}  // namespace

bool sceneExists(std::string_view object) {
  // Asks the registry directly, not through sceneObject, because here an absent object is an
  // ordinary answer and must not be logged.
  const engine::ObjectId id = engine::ObjectRegistry::get().find(std::string(object));
  return id != engine::kNoObject && engine::Game::current().world().exists(id);
}

void setSceneField(std::string_view object, std::string_view field, double value) {
  const std::string what = std::string(field) + " = " + numberText(value);
  const engine::ObjectId id = sceneObject(object, what);
  if (id == engine::kNoObject) return;
  engine::Game::current().world().with(id, [&](engine::Instance& instance) {
    if (double* cell = engine::numberField(instance, field)) {
      *cell = value;
    } else {
      logNoField(std::string(object), field, what + " is lost");
    }
  });
}

engine::Instance* createSceneObject(std::string_view object, double x, double y) {
  const engine::ObjectId id = sceneObject(object, "its creation");
  return id == engine::kNoObject ? nullptr : engine::Game::current().world().create(id, x, y);
}

void setInstanceField(engine::Instance& instance, std::string_view field, double value) {
  if (double* cell = engine::numberField(instance, field))
    *cell = value;
  else
    logNoField(instance.objectName(), field, std::string(field) + " = " + numberText(value) + " is lost");
}

// Only the unknown object is logged. No instance and no such field both come back as nothing
// without a message, so a caller that needs one must log it itself.
std::optional<double> sceneField(std::string_view object, std::string_view field) {
  const engine::ObjectId id = sceneObject(object, "reading " + std::string(field));
  if (id == engine::kNoObject) return std::nullopt;
  engine::Instance* instance = engine::Game::current().world().first(id);
  if (!instance) return std::nullopt;
  // A field that holds an instance is shown as its id, and read so.
  return engine::findField(*instance, field).value();
}

engine::Instance* sceneInstance(std::string_view object, std::string_view field) {
  const std::optional<double> held = sceneField(object, field);
  if (!held) return nullptr;
  // Instance ids travel through fields as doubles, hence the cast back before the lookup.
  return engine::Game::current().world().find(static_cast<engine::InstanceId>(*held));
}

double askerField(engine::Instance* self, std::string_view field, double fallback) {
  const std::string reading = "it reads as " + numberText(fallback);
  if (!self) {
    engine::logOnce("scenes-noasker-" + std::string(field),
                    "scenes: no instance asks for its " + std::string(field) + "; " + reading);
    return fallback;
  }
  // The test is on the optional, not on the number, so a field that holds 0 returns 0 and not the
  // fallback.
  if (const std::optional<double> value = engine::findField(*self, field).value()) return *value;
  logNoField(self->objectName(), field, reading);
  return fallback;
}

void destroyHeldInstance(std::string_view object, std::string_view field) {
  const engine::ObjectId id = sceneObject(object, "removing what " + std::string(field) + " holds");
  if (id == engine::kNoObject) return;
  engine::World& world = engine::Game::current().world();
  // The field is read inside the callback, so each instance gives up its own marker, not the first
  // one's.
  world.with(id, [&](engine::Instance& instance) {
    const std::optional<double> held = engine::findField(instance, field).value();
    if (!held) {
      logNoField(std::string(object), field, "what it holds stays");
      return;
    }
    // The field keeps the id after the marker is destroyed, so a later call can meet an id whose
    // instance is gone; the null check covers that.
    if (engine::Instance* marker = world.find(static_cast<engine::InstanceId>(*held))) marker->destroy();
  });
}

void sceneUserEvent(std::string_view object, int index) {
  const engine::ObjectId id = sceneObject(object, "user event " + std::to_string(index));
  if (id == engine::kNoObject) return;
  engine::Game::current().world().with(id, [index](engine::Instance& instance) { instance.eventUser(index); });
}

void setSceneFrame(std::string_view object, double frame) {
  const engine::ObjectId id = sceneObject(object, "image_index = " + numberText(frame));
  if (id == engine::kNoObject) return;
  engine::Game::current().world().with(id, [frame](engine::Instance& instance) { instance.image_index = frame; });
}

}  // namespace korvanith

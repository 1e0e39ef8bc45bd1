#include "dialogue/messages/message_patterns.hpp"

#include <optional>
#include <string>
#include <variant>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/object_registry.hpp"
#include "engine/state/globals.hpp"
#include "frame/input/input_names.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "party/inventory/dark_lists.hpp"

namespace korvanith {
namespace {

// A field that an instance names for the dump: a number it can be written
// through, or a value it only shows (an instance id), read as a number.
struct FoundField {
  double* number = nullptr;
  std::optional<double> shown;
  std::optional<double> value() const { return number ? std::optional<double>(*number) : shown; }
};

FoundField findField(engine::Instance& instance, std::string_view name) {
  struct Finder : engine::GlobalsVisitor {
    std::string_view wanted;
    bool done = false;
    FoundField found;
    void visit(std::string_view field, const engine::GlobalRef& ref) override {
      if (field != wanted || done) return;
      done = true;
      if (auto* const* number = std::get_if<double*>(&ref)) {
        found.number = *number;
      } else if (const auto* value = std::get_if<engine::ShownValue>(&ref)) {
        const nlohmann::ordered_json json = value->make();
        if (json.is_number()) found.shown = json.get<double>();
      }
    }
  } finder;
  finder.wanted = name;
  instance.walkFields(finder);
  return finder.found;
}

// The number field `name` of an instance, null when it names none such.
double* numberField(engine::Instance& instance, std::string_view name) { return findField(instance, name).number; }

void logNoField(const std::string& object, std::string_view field, const std::string& what) {
  engine::logOnce("messages-field-" + object + "-" + std::string(field),
                  "messages: " + object + " has no field " + std::string(field) + "; " + what);
}

// The object of that name, or kNoObject, logged once, when this build has none.
engine::ObjectId sceneObject(std::string_view object, std::string_view what) {
  const engine::ObjectId id = engine::ObjectRegistry::get().find(std::string(object));
  if (id == engine::kNoObject) {
    engine::logOnce("messages-object-" + std::string(object) + "-" + std::string(what),
                    "messages: " + std::string(object) + " is not in this build; " + std::string(what) + " is lost");
  }
  return id;
}

std::string numberText(double value) {
  if (value == static_cast<double>(static_cast<long long>(value))) return std::to_string(static_cast<long long>(value));
  return std::to_string(value);
}

}  // namespace

void labels(std::initializer_list<std::string> texts) {
  GameState& g = global();
  std::size_t cell = 0;
  for (const std::string& text : texts) {
    if (cell == g.choicemsg.size()) break;
    g.choicemsg[cell++] = text;
  }
  for (; cell < g.choicemsg.size(); ++cell) g.choicemsg[cell] = " ";
}

void blank(std::size_t index) { global().msg.at(index) = " "; }

PartyCaller& callerOf(engine::Instance* self) {
  if (auto* caller = dynamic_cast<PartyCaller*>(self)) return *caller;
  static PartyCaller tableCaller;
  return tableCaller;
}

bool paymentOfGold(double price) {
  GameState& g = global();
  if (!engine::rge(g.gold, price)) return false;
  g.gold -= price;
  return true;
}

bool giftOfItem(double id, PartyCaller& caller, InventoryAdd add) {
  caller.noroom = 0;
  add(id, caller);
  return engine::req(caller.noroom, 0);
}

std::string withControlName(const std::string& text, double button) {
  return scr_zq_get_subst_string(text, {scr_get_input_name(button)});
}

void setSceneField(std::string_view object, std::string_view field, double value) {
  const std::string what = std::string(field) + " = " + numberText(value);
  const engine::ObjectId id = sceneObject(object, what);
  if (id == engine::kNoObject) return;
  engine::Game::current().world().with(id, [&](engine::Instance& instance) {
    if (double* cell = numberField(instance, field)) {
      *cell = value;
    } else {
      logNoField(std::string(object), field, what + " is lost");
    }
  });
}

std::optional<double> sceneField(std::string_view object, std::string_view field) {
  const engine::ObjectId id = sceneObject(object, "reading " + std::string(field));
  if (id == engine::kNoObject) return std::nullopt;
  engine::Instance* instance = engine::Game::current().world().first(id);
  if (!instance) return std::nullopt;
  if (double* cell = numberField(*instance, field)) return *cell;
  return std::nullopt;
}

double askerField(engine::Instance* self, std::string_view field, double fallback) {
  const std::string reading = "it reads as " + numberText(fallback);
  if (!self) {
    engine::logOnce("messages-noasker-" + std::string(field),
                    "messages: no instance asks for its " + std::string(field) + "; " + reading);
    return fallback;
  }
  if (const std::optional<double> value = findField(*self, field).value()) return *value;
  logNoField(self->objectName(), field, reading);
  return fallback;
}

void destroyHeldInstance(std::string_view object, std::string_view field) {
  const engine::ObjectId id = sceneObject(object, "removing what " + std::string(field) + " holds");
  if (id == engine::kNoObject) return;
  engine::World& world = engine::Game::current().world();
  world.with(id, [&](engine::Instance& instance) {
    const std::optional<double> held = findField(instance, field).value();
    if (!held) {
      logNoField(std::string(object), field, "what it holds stays");
      return;
    }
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

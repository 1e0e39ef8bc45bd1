#include "dialogue/messages/message_patterns.hpp"

#include <variant>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/object_registry.hpp"
#include "engine/state/globals.hpp"
#include "frame/state/game_state.hpp"
#include "party/inventory/dark_lists.hpp"

namespace korvanith {
namespace {

// The number field `name` of an instance, found through the fields the
// object names for the dump; null when it names none such.
double* numberField(engine::Instance& instance, std::string_view name) {
  struct Finder : engine::GlobalsVisitor {
    std::string_view wanted;
    double* found = nullptr;
    void visit(std::string_view field, const engine::GlobalRef& ref) override {
      if (field != wanted || found) return;
      if (auto* const* number = std::get_if<double*>(&ref)) found = *number;
    }
  } finder;
  finder.wanted = name;
  instance.walkFields(finder);
  return finder.found;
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

bool giftOfItem(double id, PartyCaller& caller) {
  caller.noroom = 0;
  scr_itemget(id, caller);
  return engine::req(caller.noroom, 0);
}

void setSceneField(std::string_view object, std::string_view field, double value) {
  const std::string what = std::string(field) + " = " + numberText(value);
  const engine::ObjectId id = sceneObject(object, what);
  if (id == engine::kNoObject) return;
  engine::Game::current().world().with(id, [&](engine::Instance& instance) {
    if (double* cell = numberField(instance, field)) {
      *cell = value;
    } else {
      engine::logOnce("messages-field-" + std::string(object) + "-" + std::string(field),
                      "messages: " + std::string(object) + " has no field " + std::string(field) + "; " + what +
                          " is lost");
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

#include "dialogue/messages/message_patterns.hpp"

#include <string>
#include <variant>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/object_registry.hpp"
#include "engine/state/globals.hpp"
#include "frame/input/input_names.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

// Finds one field by name in what an instance shows.
class FieldFinder : public engine::GlobalsVisitor {
 public:
  explicit FieldFinder(std::string_view name) : name_(name) {}
  void visit(std::string_view name, const engine::GlobalRef& ref) override {
    if (found_ || name != name_) return;
    found_ = true;
    if (auto* number = std::get_if<double*>(&ref)) {
      number_ = *number;
    } else if (auto* shown = std::get_if<engine::ShownValue>(&ref)) {
      // Ids and other whole numbers are shown, not settable; they can be read.
      const nlohmann::ordered_json value = shown->make();
      if (value.is_number()) shownNumber_ = value.get<double>();
    }
  }
  bool found() const { return found_; }
  double* number() const { return number_; }
  bool readable() const { return number_ != nullptr || shownNumber_.has_value(); }
  double value() const { return number_ ? *number_ : shownNumber_.value_or(0); }

 private:
  std::string_view name_;
  bool found_ = false;
  double* number_ = nullptr;
  std::optional<double> shownNumber_;
};

FieldFinder findField(engine::Instance& instance, std::string_view field) {
  FieldFinder finder(field);
  instance.walkFields(finder);
  return finder;
}

void logMissingField(const std::string& object, std::string_view field) {
  const std::string text = object + "." + std::string(field);
  engine::logOnce("messages-field-" + text, "messages: " + text + " is not a number field it shows; left alone");
}

std::vector<engine::Instance*> instancesNamed(std::string_view object) {
  const engine::ObjectId id = engine::ObjectRegistry::get().find(std::string(object));
  if (id == engine::kNoObject) return {};
  return engine::Game::current().world().instancesOf(id);
}

}  // namespace

void choiceLabels(std::initializer_list<std::string> labels) {
  GameState& g = global();
  std::size_t cell = 0;
  for (const std::string& label : labels)
    if (cell < g.choicemsg.size()) g.choicemsg[cell++] = label;
  for (; cell < g.choicemsg.size(); ++cell) g.choicemsg[cell] = kBlankEntry;
}

std::string withControlName(const std::string& text, std::size_t button) {
  return scr_zq_get_subst_string(text, {scr_get_input_name(static_cast<double>(button))});
}

PartyCaller& partyCallerOf(engine::Instance* self) {
  if (auto* own = dynamic_cast<PartyCaller*>(self)) return *own;
  static PartyCaller shared;
  return shared;
}

bool paymentOfGold(double price) {
  GameState& g = global();
  if (!engine::rge(g.gold, price)) return false;
  g.gold -= price;
  return true;
}

bool giftOfItem(engine::Instance* self, InventoryAdd add, double id) {
  PartyCaller& caller = partyCallerOf(self);
  add(id, caller);
  return !engine::truthy(caller.noroom);
}

void setObjectField(std::string_view object, std::string_view field, double value) {
  for (engine::Instance* instance : instancesNamed(object)) {
    const FieldFinder finder = findField(*instance, field);
    if (finder.number()) {
      *finder.number() = value;
    } else {
      logMissingField(instance->objectName(), field);
    }
  }
}

double objectField(engine::Instance* instance, std::string_view field, double fallback) {
  if (!instance) {
    engine::logOnce("messages-noasker-" + std::string(field),
                    "messages: no instance asks, so its " + std::string(field) + " reads as " +
                        std::to_string(fallback));
    return fallback;
  }
  const FieldFinder finder = findField(*instance, field);
  if (finder.readable()) return finder.value();
  logMissingField(instance->objectName(), field);
  return fallback;
}

void destroyHeldInstance(std::string_view object, std::string_view field) {
  engine::World& world = engine::Game::current().world();
  for (engine::Instance* instance : instancesNamed(object)) {
    const FieldFinder finder = findField(*instance, field);
    if (!finder.readable()) {
      logMissingField(instance->objectName(), field);
      continue;
    }
    if (engine::Instance* held = world.find(static_cast<engine::InstanceId>(finder.value()))) held->destroy();
  }
}

}  // namespace korvanith

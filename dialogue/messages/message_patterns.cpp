#include "dialogue/messages/message_patterns.hpp"

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/objects/objects_by_name.hpp"
#include "frame/state/game_state.hpp"
#include "party/inventory/dark_lists.hpp"

namespace korvanith {
namespace {

constexpr std::string_view kWho = "messages";

engine::ObjectId sceneObject(std::string_view object, std::string_view what) {
  return objectByName(object, kWho, what);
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
  const engine::ObjectId id = sceneObject(object, std::string(field) + " = " + numberText(value));
  if (id == engine::kNoObject) return;
  engine::Game::current().world().with(
      id, [&](engine::Instance& instance) { setFieldByName(instance, field, value, kWho); });
}

std::optional<double> sceneField(std::string_view object, std::string_view field) {
  const engine::ObjectId id = sceneObject(object, "reading " + std::string(field));
  if (id == engine::kNoObject) return std::nullopt;
  engine::Instance* instance = engine::Game::current().world().first(id);
  if (!instance) return std::nullopt;
  return fieldByName(*instance, field);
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

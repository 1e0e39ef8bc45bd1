#include "dialogue/messages/message_patterns.hpp"

#include "engine/core/real.hpp"
#include "frame/state/game_state.hpp"
#include "party/inventory/dark_lists.hpp"

namespace korvanith {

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

}  // namespace korvanith

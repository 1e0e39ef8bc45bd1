/*
 * Small operations on the shared game state that message rows combine: filling pages and choice
 * labels, paying, giving and naming a control.
 */
#include "dialogue/messages/message_patterns.hpp"

#include <string>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/input/input_names.hpp"
#include "frame/language/localization.hpp"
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
  // One instance serves all such requests, so its fields keep what the last one left.
  static PartyCaller tableCaller;
  return tableCaller;
}

bool paymentOfGold(double price) {
  GameState& g = global();
  // A price equal to the gold is paid, leaving 0.
  if (!engine::rge(g.gold, price)) return false;
  g.gold -= price;
  return true;
}

bool giftOfItem(double id, PartyCaller& caller, InventoryAdd add) {
  // Cleared first, since the caller may still hold the result of an earlier gift.
  caller.noroom = 0;
  add(id, caller);
  return engine::req(caller.noroom, 0);
}

std::string withControlName(const std::string& text, double button) {
  return scr_zq_get_subst_string(text, {scr_get_input_name(button)});
}

}  // namespace korvanith

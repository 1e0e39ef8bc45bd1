/*
 * Keeps the map from message number to row function and runs the row asked for. Rows are added by
 * static initialisers before main, and scr_text later looks one up and calls it with the asking
 * instance.
 */
#include "dialogue/scr_text.hpp"

#include <cmath>
#include <map>
#include <string>

#include "engine/core/log.hpp"

namespace korvanith {
namespace {

// Built on first use, because rows register from other source files whose static initialisers run
// in no fixed order.
std::map<int, MessageRow>& rows() {
  static std::map<int, MessageRow> table;
  return table;
}

std::string numberText(double number) {
  // Whole numbers are written without decimals, 12 rather than 12.000000; the limit keeps the cast
  // within range.
  if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
    return std::to_string(static_cast<long long>(number));
  return std::to_string(number);
}

}  // namespace

bool registerMessage(int number, MessageRow row) {
  auto [it, added] = rows().emplace(number, row);
  if (!added) engine::logLine("scr_text: message " + std::to_string(number) + " has two rows; the first is kept");
  return true;
}

MessageRow messageRow(double number) {
  // Refuses fractions, infinities and NaN before the cast, and the limit of a million keeps the
  // value inside an int.
  if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 1e6) return nullptr;
  const auto it = rows().find(static_cast<int>(number));
  return it == rows().end() ? nullptr : it->second;
}

void scr_text(double number, engine::Instance* self) {
  // Message 0 is the requesters' way of saying they filled the buffer themselves.
  if (number == 0) return;
  if (MessageRow row = messageRow(number)) {
    row(self);
    return;
  }
  engine::logOnce("scr_text-" + numberText(number),
                  "scr_text: message " + numberText(number) + " has no row; the buffer is left as it was");
}

}  // namespace korvanith

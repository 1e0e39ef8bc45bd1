/*
 * Keeps two separate tables of set-up functions keyed by encounter number, one consulted before a
 * battle starts and one once its controller exists. Registering a number again replaces its
 * earlier function, and looking up an unregistered number adds no entry.
 */
#include "battle/testing/harness_scenes.hpp"

#include <map>

namespace korvanith {
namespace {

std::map<double, HarnessScene>& scenes() {
  // Built on first use, so a registration made while another file's statics are being initialised
  // already finds a constructed map.
  static std::map<double, HarnessScene> registered;
  return registered;
}

std::map<double, HarnessScene>& controllers() {
  static std::map<double, HarnessScene> registered;
  return registered;
}

}  // namespace

void registerHarnessScene(double encounter, HarnessScene setUp) { scenes()[encounter] = setUp; }

bool runHarnessScene(double encounter) {
  const auto found = scenes().find(encounter);
  if (found == scenes().end() || !found->second) return false;
  found->second();
  return true;
}

void registerHarnessController(double encounter, HarnessScene setUp) { controllers()[encounter] = setUp; }

void runHarnessController(double encounter) {
  const auto found = controllers().find(encounter);
  if (found != controllers().end() && found->second) found->second();
}

}  // namespace korvanith

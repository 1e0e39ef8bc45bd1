/*
 * Carries a slot's bindings between its ini file and the live input_k and input_g rows. A read
 * picks the file, passes each row through readBinding with the check for its kind, and ends by
 * copying pad rows 4 to 6 into button0 to button2. The ini calls name no file: they work on the
 * one ossafe_ini_open opened, so they belong between it and ossafe_ini_close.
 */
#include "frame/input/pad_bindings.hpp"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "engine/input/pad_constants.hpp"
#include "frame/input/buttons.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/input/obj_gamecontroller.hpp"
#include "frame/state/game_state.hpp"
#include "save/files/ossafe.hpp"

namespace korvanith {
namespace {

// Shares its value with kSwitchedOff: what a stored -1 means depends on the row and the file, and
// readBinding tells the two apart.
constexpr double kKeep = -1;
constexpr double kSwitchedOff = -1;  // a keyboard alternate that is switched off
constexpr double kNoPadControl = 999;

// The finite test comes first because an infinity equals its own floor and would pass as whole.
bool whole(double v) { return std::isfinite(v) && v == std::floor(v); }
std::string text(double v) { return engine::asString(engine::Value(v)); }

// The whole text must be a number: for "32x" stod stops after 2 of 3 characters, so it is refused.
// Text without a number, or out of range, makes stod throw, and "nan" or "inf" parses but is not
// finite.
bool parseCode(const std::string& text, double& out) {
  if (text.empty()) return false;
  std::size_t used = 0;
  try {
    out = std::stod(text, &used);
  } catch (const std::exception&) {
    return false;
  }
  return used == text.size() && std::isfinite(out);
}

// Reads one binding over `binding`. A missing key or a -1 keeps it, unless
// -1 is a code the row takes (`switchOff`); a code that is not known for the
// row falls back to the row's default, named in one log line a run.
void readBinding(const std::string& file, const char* section, std::size_t row, bool (*known)(double, std::size_t),
                 const char* what, double fallback, bool switchOff, double& binding) {
  const std::string key = std::to_string(row);
  if (!ini_key_exists(section, key)) return;
  const std::string value = ini_read_string(section, key, "");
  double code = 0;
  const bool number = parseCode(value, code);
  // A keyboard -1 in row 8 of the newer file gets past this and is stored below; in row 4, or in
  // the older file, it ends here and the binding stays. This must come before the fallback, or a
  // -1 meant to keep would be logged and replaced by the default.
  if (number && code == kKeep && !(switchOff && known(code, row))) return;
  if (number && known(code, row)) {
    binding = code;
    return;
  }
  const std::string line = file + ": [" + section + "] " + key + " = \"" + engine::logExcerpt(value) +
                           "\" is not a known " + what + "; using the default " + text(fallback);
  engine::logOnce(line, line);
  binding = fallback;
}

// The current setting is the read's default, so a missing key changes nothing. Unlike a bad row, a
// bad value here keeps the current setting rather than a platform default.
void readShoulderReassign(const std::string& file) {
  if (!engine::Game::hasCurrent()) return;
  obj_gamecontroller* pads = engine::Game::current().world().first<obj_gamecontroller>();
  if (!pads) return;
  const double v = ini_read_real("SHOULDERLB_REASSIGN", "SHOULDERLB_REASSIGN", pads->gamepad_shoulderlb_reassign);
  if (v == kKeep) return;
  if (v != 0 && v != 1) {
    const std::string line = file + ": [SHOULDERLB_REASSIGN] SHOULDERLB_REASSIGN = " + text(v) +
                             " is neither 0 nor 1; keeping " + text(pads->gamepad_shoulderlb_reassign);
    engine::logOnce(line, line);
    return;
  }
  pads->gamepad_shoulderlb_reassign = v;
}

// A fractional slot is rounded down, so 1.5 would name the same file as 1.
std::string slotText(double slot) { return whole(slot) ? text(slot) : text(std::floor(slot)); }
std::string keyBindingFile(double slot) { return "keyconfig_" + slotText(slot) + ".ini"; }

}  // namespace

bool isKnownKeyCode(double code) { return whole(code) && code >= 8 && code <= 222; }

bool isKnownKeyBinding(double code, std::size_t button) {
  return isKnownKeyCode(code) || (code == kSwitchedOff && button >= buttons::kConfirm2 && button < kButtons);
}

// Takes the unused row number only to fit the check pointer that readBinding expects.
bool isKnownPadBinding(double code, std::size_t /*button*/) { return isKnownPadCode(code); }

bool isKnownPadCode(double code) {
  return code == kNoPadControl || (whole(code) && code >= engine::gp::face1 && code <= engine::gp::padr);
}

std::string scr_read_slot_bindings(double slot, BindingsReader reader) {
  if (!ossafe_is_slot(slot)) {
    engine::logLine("bindings: " + text(slot) + " is no slot number; no bindings are read");
    return {};
  }
  const std::string newer = keyBindingFile(slot);
  const std::string older = "config_" + slotText(slot) + ".ini";
  std::string file;
  if (ossafe_file_exists(newer)) file = newer;
  else if (ossafe_file_exists(older)) file = older;
  else return {};

  GameState& g = global();
  const DefaultBindings defaults = defaultBindings();
  ossafe_ini_open(file);
  for (std::size_t i = 0; i < kButtons; ++i) {
    readBinding(file, "KEYBOARD_CONTROLS", i, isKnownKeyBinding, "key code", defaults.keys[i], file == newer,
                g.input_k[i]);
    readBinding(file, "GAMEPAD_CONTROLS", i, isKnownPadBinding, "pad control", defaults.pads[i], false, g.input_g[i]);
  }
  readShoulderReassign(file);
  // Has to run after the rows are read, to replace what they put in input_g, and before the copy
  // below, while button0 to button2 still hold the controls from before the read. That copy then
  // leaves them unchanged. After a pad type change the older file's pad row stands.
  if (file == older && reader == BindingsReader::Continue) {
    // As the title menu's Continue reads an older file: its pad row gives
    // way to the d-pad and the current confirm, cancel and menu controls.
    g.input_g = {engine::gp::padd, engine::gp::padr, engine::gp::padu, engine::gp::padl, g.button0, g.button1,
                 g.button2, kNoPadControl, kNoPadControl, kNoPadControl};
  }
  g.button0 = g.input_g[4];
  g.button1 = g.input_g[5];
  g.button2 = g.input_g[6];
  ossafe_ini_close();
  return file;
}

bool scr_write_slot_bindings(double slot) {
  if (!ossafe_is_slot(slot)) {
    engine::logLine("bindings: " + text(slot) + " is no slot number; nothing is written");
    return false;
  }
  const GameState& g = global();
  ossafe_ini_open(keyBindingFile(slot));
  for (std::size_t i = 0; i < kButtons; ++i) ini_write_real("KEYBOARD_CONTROLS", std::to_string(i), g.input_k[i]);
  for (std::size_t i = 0; i < kButtons; ++i) ini_write_real("GAMEPAD_CONTROLS", std::to_string(i), g.input_g[i]);
  // Written as 0 when there is no game or no gamepad manager to ask.
  double shoulder = 0;
  if (engine::Game::hasCurrent()) {
    if (const auto* pads = engine::Game::current().world().first<obj_gamecontroller>())
      shoulder = pads->gamepad_shoulderlb_reassign;
  }
  ini_write_real("SHOULDERLB_REASSIGN", "SHOULDERLB_REASSIGN", shoulder);
  return ossafe_ini_close();
}

bool scr_write_slot_border(double slot, const std::string& label) {
  if (!ossafe_is_slot(slot)) {
    engine::logLine("bindings: " + text(slot) + " is no slot number; nothing is written");
    return false;
  }
  ossafe_ini_open(keyBindingFile(slot));
  ini_write_string("BORDER", "TYPE", label);
  return ossafe_ini_close();
}

}  // namespace korvanith

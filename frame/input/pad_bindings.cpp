#include "frame/input/pad_bindings.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "engine/input/pad_constants.hpp"
#include "frame/state/game_state.hpp"
#include "frame/input/obj_gamecontroller.hpp"
#include "save/files/ossafe.hpp"

namespace korvanith {
namespace {

constexpr double kKeep = -1;
constexpr double kNoPadControl = 999;

bool whole(double v) { return std::isfinite(v) && v == std::floor(v); }
std::string text(double v) { return engine::asString(engine::Value(v)); }

// Reads one binding over `binding`; a bad code is named in the log and the
// binding stays as it was.
void readBinding(const std::string& file, const char* section, std::size_t index, bool (*known)(double),
                 const char* what, double& binding) {
  const std::string key = std::to_string(index);
  const double v = ini_read_real(section, key, kKeep);
  if (v == kKeep) return;
  if (!known(v)) {
    engine::logLine(file + ": [" + section + "] " + key + " = " + text(v) + " is not a known " + what +
                    "; keeping " + text(binding));
    return;
  }
  binding = v;
}

void readShoulderReassign(const std::string& file) {
  if (!engine::Game::hasCurrent()) return;
  obj_gamecontroller* pads = engine::Game::current().world().first<obj_gamecontroller>();
  if (!pads) return;
  const double v = ini_read_real("SHOULDERLB_REASSIGN", "SHOULDERLB_REASSIGN", pads->gamepad_shoulderlb_reassign);
  if (v == kKeep) return;
  if (v != 0 && v != 1) {
    engine::logLine(file + ": [SHOULDERLB_REASSIGN] SHOULDERLB_REASSIGN = " + text(v) +
                    " is neither 0 nor 1; keeping " + text(pads->gamepad_shoulderlb_reassign));
    return;
  }
  pads->gamepad_shoulderlb_reassign = v;
}

std::string slotText(double slot) { return whole(slot) ? text(slot) : text(std::floor(slot)); }
std::string keyBindingFile(double slot) { return "keyconfig_" + slotText(slot) + ".ini"; }

}  // namespace

bool isKnownKeyCode(double code) { return whole(code) && code >= 8 && code <= 222; }

bool isKnownPadCode(double code) {
  return code == kNoPadControl || (whole(code) && code >= engine::gp::face1 && code <= engine::gp::padr);
}

std::string scr_read_slot_bindings(double slot) {
  const std::string newer = keyBindingFile(slot);
  const std::string older = "config_" + slotText(slot) + ".ini";
  std::string file;
  if (ossafe_file_exists(newer)) file = newer;
  else if (ossafe_file_exists(older)) file = older;
  else return {};

  GameState& g = global();
  ossafe_ini_open(file);
  for (std::size_t i = 0; i < kButtons; ++i) {
    readBinding(file, "KEYBOARD_CONTROLS", i, isKnownKeyCode, "key code", g.input_k[i]);
    readBinding(file, "GAMEPAD_CONTROLS", i, isKnownPadCode, "pad control", g.input_g[i]);
  }
  readShoulderReassign(file);
  if (file == older) {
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

void scr_write_slot_bindings(double slot) {
  const GameState& g = global();
  ossafe_ini_open(keyBindingFile(slot));
  for (std::size_t i = 0; i < kButtons; ++i) ini_write_real("KEYBOARD_CONTROLS", std::to_string(i), g.input_k[i]);
  for (std::size_t i = 0; i < kButtons; ++i) ini_write_real("GAMEPAD_CONTROLS", std::to_string(i), g.input_g[i]);
  double shoulder = 0;
  if (engine::Game::hasCurrent()) {
    if (const auto* pads = engine::Game::current().world().first<obj_gamecontroller>())
      shoulder = pads->gamepad_shoulderlb_reassign;
  }
  ini_write_real("SHOULDERLB_REASSIGN", "SHOULDERLB_REASSIGN", shoulder);
  ossafe_ini_close();
}

}  // namespace korvanith

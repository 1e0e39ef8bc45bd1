// The controls screen: seven functions with their key and pad button, a row
// that restores the defaults and a row that finishes, writing every binding
// to the slot's key-configuration file.
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pad_constants.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/input/obj_gamecontroller.hpp"
#include "frame/input/pad_bindings.hpp"
#include "frame/input/pad_globals.hpp"
#include "frame/state/game_state.hpp"
#include "party/darkmenu/controls_rules.hpp"
#include "party/darkmenu/dark_menu.hpp"
#include "party/darkmenu/menu_sounds.hpp"
#include "save/files/ossafe.hpp"

namespace korvanith {
namespace {

constexpr double kBrowsing = 0, kWaiting = 1, kApplying = 2;
constexpr double kResetRow = 7, kFinishRow = 8;
constexpr double kFlashFrames = 10;
constexpr double kLeftTrigger = engine::gp::shoulderlb;
constexpr double kDpad[] = {engine::gp::padu, engine::gp::padd, engine::gp::padl, engine::gp::padr};
constexpr const char* kDualSense = "DualSense Wireless Controller";

obj_gamecontroller* pads(engine::Game& game) { return game.world().first<obj_gamecontroller>(); }

// A true result also means that pads() is not null, which catchPadButton relies on.
bool padActive(engine::Game& game) {
  const obj_gamecontroller* p = pads(game);
  return p && engine::req(p->gamepad_active, 1);
}

}  // namespace

// Runs one frame of the screen. control_select_con goes from browsing to waiting when a function
// row is confirmed, to applying when something is caught, and back to browsing once it is bound.
// Catching and applying happen in the same call, while a wait begun here is first served by the
// next call, so the confirming press is not itself caught.
void DarkMenu::controlsScreen() {
  control_flash_timer -= 1;
  // A wait that ends this frame takes no other press: Enter, which ends it,
  // confirms too.
  const bool waited = engine::req(control_select_con, kWaiting);
  if (waited) {
    // Both are cleared on each waiting frame, so applyCaught can tell by -1 which of the two
    // devices gave the choice.
    new_key = -1;
    new_gamepad_key = -1;
    catchKey();
    catchPadButton();
  }
  if (!waited && engine::req(control_select_con, kBrowsing)) {
    double& row = coord(submenus::kControls);
    // The buffer must be below 0, so a press that was just taken does not act again at once.
    if (button1_p() && engine::rlt(onebuffer, 0)) {
      onebuffer = 2;
      if (engine::rlt(row, kResetRow)) {
        control_select_con = kWaiting;
        selectnoise = 1;
      } else if (engine::req(row, kResetRow)) {
        snd_play(menu_sounds::kReset);
        scr_controls_default();
        control_flash_timer = kFlashFrames;
      } else {
        controls_quitmenu = 1;
      }
    }
    if (!engine::req(controls_quitmenu, 1)) {
      // The cursor stops at both ends, row 0 and row 8, instead of wrapping.
      if (down_p() > 0.5 && engine::rlt(downbuffer, 0) && engine::rlt(row, kFinishRow)) {
        row += 1;
        movenoise = 1;
      }
      if (up_p() > 0.5 && engine::rlt(upbuffer, 0) && engine::rgt(row, 0)) {
        row -= 1;
        movenoise = 1;
      }
    }
  }
  // Tested after the catching above, so a choice is bound in the frame it was made.
  if (engine::req(control_select_con, kApplying)) applyCaught();
  if (engine::req(controls_quitmenu, 1)) finishControls();
}

// Runs before catchPadButton and moves the state out of waiting on a catch, so a key beats a pad
// button pressed in the same frame, and a key that ends the wait keeps a button from being bound.
void DarkMenu::catchKey() {
  const engine::Input* in = self.game().input();
  if (global().is_console || !in || !in->keyPressed(engine::vk::kAnyKey)) return;
  const KeyCatch c = catchKeyPress([in](int key) { return in->keyPressed(key); });
  if (c.kind == KeyCatch::Kind::Key) {
    new_key = c.key;
    control_select_con = kApplying;
  } else if (c.kind == KeyCatch::Kind::EndWait) {
    new_key = -1;
    control_select_con = kBrowsing;
  }
}

void DarkMenu::catchPadButton() {
  engine::Game& game = self.game();
  const engine::Input* in = game.input();
  if (!in || !padActive(game)) return;
  const int pad = static_cast<int>(pads(game)->gamepad_id);
  if (engine::req(control_select_con, kWaiting)) {
    // There is no early exit: with several buttons pressed, the last one in gamepad_controls is
    // kept.
    for (double button : gamepad_controls) {
      if (!in->padPressed(pad, static_cast<int>(button))) continue;
      new_gamepad_key = button;
      control_select_con = kApplying;
    }
  }
  // The DualSense's d-pad cannot be bound: it ends the wait, undoing this
  // frame's choice.
  if (padGlobals().gamepad_type.value_or("") != kDualSense) return;
  // These four are in gamepad_controls too, so the loop above may just have caught one. This loop
  // has to come after it to take that choice back, along with a key caught this frame.
  for (double button : kDpad) {
    if (!in->padPressed(pad, static_cast<int>(button))) continue;
    new_key = -1;
    new_gamepad_key = -1;
    control_select_con = kBrowsing;
  }
}

void DarkMenu::applyCaught() {
  GameState& g = global();
  const auto row =
      static_cast<std::size_t>(engine::clamp(engine::round(coord(submenus::kControls)), 0, kBindableRows - 1));
  // A caught key has precedence; the pad table changes only when no key was caught.
  if (!engine::req(new_key, -1)) {
    bindKey(g.input_k, row, new_key);
  } else {
    if (engine::req(new_gamepad_key, kLeftTrigger))
      if (obj_gamecontroller* p = pads(self.game())) p->gamepad_shoulderlb_reassign = 1;
    bindPadButton(g.input_g, row, new_gamepad_key);
    if (g.is_console) {
      // Copied after the binding, because the exchange may have changed two of these rows at once.
      g.button0 = g.input_g[4];
      g.button1 = g.input_g[5];
      g.button2 = g.input_g[6];
    }
  }
  // The press just bound may now mean up, down, confirm or cancel. Raising the buffers keeps it
  // from also working the screen.
  upbuffer = downbuffer = onebuffer = self.twobuffer = 2;
  selectnoise = 1;
  control_select_con = kBrowsing;
}

void DarkMenu::finishControls() {
  GameState& g = global();
  selectnoise = 1;
  // Keeps the press that finished this screen from acting on the settings list that opens below.
  onebuffer = self.twobuffer = 2;
  scr_write_slot_bindings(g.filechoice);
  ossafe_savedata_save();
  control_select_con = kBrowsing;
  controls_quitmenu = 0;
  // The next visit starts at the first row again.
  coord(submenus::kControls) = 0;
  g.submenu = submenus::kSettingsList;
}

}  // namespace korvanith

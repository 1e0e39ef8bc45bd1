/*
 * Answers questions about the current input from the global button arrays, and sets up the default
 * bindings behind them. The confirm query and the axis check also ask the engine's input directly,
 * using settings held by obj_gamecontroller and obj_time, and report nothing pressed there when no
 * game or input exists. defaultBindings() only computes a layout; scr_controls_default() writes it
 * to the global state.
 */
#include "frame/input/input_queries.hpp"

#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pad_constants.hpp"
#include "engine/platform/platform.hpp"
#include "frame/state/game_state.hpp"
#include "frame/input/buttons.hpp"
#include "frame/input/obj_time.hpp"
#include "frame/startup/platform_queries.hpp"
#include "frame/startup/service_objects.hpp"

namespace korvanith {
namespace {

// Used while the world holds no obj_time to supply axis_value.
constexpr double kDefaultAxisThreshold = 0.4;

// The button states are stored as doubles, so a flag counts as set above 0.5.
bool on(double v) { return v > 0.5; }
const GameState& g() { return global(); }

}  // namespace

bool button1_p() {
  if (on(g().input_pressed[buttons::kConfirm]) || on(g().input_pressed[buttons::kConfirm2])) return true;
  // The left trigger confirms too, until the player binds it elsewhere.
  if (!engine::Game::hasCurrent()) return false;
  engine::Game& game = engine::Game::current();
  const obj_gamecontroller* pads = game.world().first<obj_gamecontroller>();
  if (!pads || on(pads->gamepad_shoulderlb_reassign) || !game.input()) return false;
  return game.input()->padPressed(static_cast<int>(pads->gamepad_id), engine::gp::shoulderlb);
}
bool button2_p() { return on(g().input_pressed[buttons::kCancel]) || on(g().input_pressed[buttons::kCancel2]); }
bool button2_h() { return on(g().input_held[buttons::kCancel]) || on(g().input_held[buttons::kCancel2]); }
bool button3_p() { return on(g().input_pressed[buttons::kMenu]) || on(g().input_pressed[buttons::kMenu2]); }
bool button3_h() { return on(g().input_held[buttons::kMenu]) || on(g().input_held[buttons::kMenu2]); }
double down_p() { return g().input_pressed[buttons::kDown]; }
double down_h() { return g().input_held[buttons::kDown]; }
double right_p() { return g().input_pressed[buttons::kRight]; }
double right_h() { return g().input_held[buttons::kRight]; }
double up_p() { return g().input_pressed[buttons::kUp]; }
double up_h() { return g().input_held[buttons::kUp]; }
double left_p() { return g().input_pressed[buttons::kLeft]; }
double left_h() { return g().input_held[buttons::kLeft]; }

// The directions are numbered like the first four buttons: 0 down, 1 right, 2 up, 3 left. At a
// threshold of 0.4, a vertical value of 0.5 answers 1 for down and -0.5 answers 1 for up. The axes
// are tested separately, so a diagonal can satisfy two directions.
double scr_gamepad_axis_check(double pad, double direction) {
  if (!engine::Game::hasCurrent() || !engine::Game::current().input()) return 0;
  engine::Game& game = engine::Game::current();
  const obj_time* t = game.world().first<obj_time>();
  const double threshold = t ? t->axis_value : kDefaultAxisThreshold;
  const engine::Input& in = *game.input();
  const int slot = static_cast<int>(pad);
  const double h = in.padAxis(slot, engine::gp::axislh);
  const double v = in.padAxis(slot, engine::gp::axislv);
  switch (static_cast<int>(direction)) {
    case 0: return v >= threshold ? 1 : 0;
    case 1: return h >= threshold ? 1 : 0;
    case 2: return v <= -threshold ? 1 : 0;
    case 3: return h <= -threshold ? 1 : 0;
    default: return 0;
  }
}

DefaultBindings defaultBindings() {
  // The keys are in the index order of buttons.hpp. The pad list stays empty here because it
  // depends on the face buttons chosen below.
  DefaultBindings d{{40, 39, 38, 37, 90, 88, 67, 13, 16, 17}, {}, 32769, 32770, 32772};
  const engine::Platform* platform =
      engine::Game::hasCurrent() ? engine::Game::current().platform() : nullptr;
  if (is_playstation() && platform) {
    // The console's own setting says which face button confirms; without
    // one the cross-style layout applies.
    const auto assign = platform->systemInfo("enter_button_assign");
    // Only a setting that is present and 0 swaps the two; a missing one keeps 32769 as confirm.
    const bool circleConfirms = assign && *assign == 0;
    d.button0 = circleConfirms ? 32770 : 32769;
    d.button1 = circleConfirms ? 32769 : 32770;
    d.button2 = 32772;
  }
  if (scr_is_switch_os()) {
    d.button0 = 32770;
    d.button1 = 32769;
    d.button2 = 32772;
  }
  // Must follow the platform choices, since it copies button0 to button2. The second confirm,
  // cancel and menu get 999, meaning no pad control.
  d.pads = {32782, 32784, 32781, 32783, d.button0, d.button1, d.button2, 999, 999, 999};
  return d;
}

void scr_controls_default() {
  GameState& s = global();
  const DefaultBindings d = defaultBindings();
  s.button0 = d.button0;
  s.button1 = d.button1;
  s.button2 = d.button2;
  s.input_k = d.keys;
  s.input_g = d.pads;
  if (engine::Game::hasCurrent()) {
    // Clearing the flag lets button1_p() accept the left trigger again.
    if (auto* pads = engine::Game::current().world().first<obj_gamecontroller>()) pads->gamepad_shoulderlb_reassign = 0;
  }
}

}  // namespace korvanith

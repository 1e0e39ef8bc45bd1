#pragma once
// How every object reads the player's input: the ten logical buttons that
// `obj_time` latches once a frame, the stick test and the default bindings.
//
// Buttons: 0 down, 1 right, 2 up, 3 left, 4 confirm, 5 cancel, 6 menu, and
// 7 to 9 a second confirm, cancel and menu.
#include <array>

namespace korvanith {

bool button1_p();  // confirm pressed (there is no held query for confirm)
bool button2_p();  // cancel
bool button2_h();
bool button3_p();  // menu
bool button3_h();
double down_p();
double down_h();
double right_p();
double right_h();
double up_p();
double up_h();
double left_p();
double left_h();

// 1 when the left stick of `pad` leans in `direction` (0 down, 1 right,
// 2 up, 3 left) at least as far as `obj_time`'s threshold, else 0.
double scr_gamepad_axis_check(double pad, double direction);
// The default keyboard and pad bindings of the platform, as scr_controls_default
// sets them: by logical button, and the pad's confirm, cancel and menu.
struct DefaultBindings {
  std::array<double, 10> keys;
  std::array<double, 10> pads;
  double button0, button1, button2;
};
DefaultBindings defaultBindings();
// Sets the default bindings, and the left trigger back to confirming.
void scr_controls_default();

}  // namespace korvanith

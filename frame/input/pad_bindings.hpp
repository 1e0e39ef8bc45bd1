#pragma once
// The bindings a slot keeps in its key-binding file: "keyconfig_" + slot +
// ".ini", or the older "config_" + slot + ".ini" when that is missing.
#include <string>

namespace korvanith {

// Codes a key-binding file may hold: keys 8 to 222, pad controls 32769 to
// 32784 or 999 (none). -1 is not a code: it keeps the current binding.
bool isKnownKeyCode(double code);
bool isKnownPadCode(double code);

// Reads the slot's bindings over the current ones, through the file layer:
// [KEYBOARD_CONTROLS] and [GAMEPAD_CONTROLS] "0" to "9" into `input_k` and
// `input_g`, [SHOULDERLB_REASSIGN] into the gamepad manager, then `button0`
// to `button2` from `input_g[4..6]`. From the older file the pad row is not
// taken: it goes back to the d-pad and the current confirm, cancel and menu
// controls, as the title menu's Continue has it. A value of -1 or a missing
// key keeps the binding; an unknown code keeps it too and is logged. Nothing
// is saved. Returns the name of the file read, "" when neither exists.
std::string scr_read_slot_bindings(double slot);

// Writes the current bindings to "keyconfig_" + slot + ".ini": the keyboard
// and pad rows and the shoulder setting, 21 keys in three sections. The
// console container is not saved here; the caller asks for that.
void scr_write_slot_bindings(double slot);

}  // namespace korvanith

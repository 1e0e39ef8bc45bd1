#pragma once
// The bindings a slot keeps in its key-binding file: "keyconfig_" + slot +
// ".ini", or the older "config_" + slot + ".ini" when that is missing.
#include <cstddef>
#include <string>

namespace korvanith {

// Codes a key-binding file may hold: keys 8 to 222, pad controls 32769 to
// 32784 or 999 (none).
bool isKnownKeyCode(double code);
bool isKnownPadCode(double code);
// The same for the row of logical button `button` (0 to 9): the alternates
// of confirm, cancel and menu (7 to 9) may also be -1, switched off.
bool isKnownKeyBinding(double code, std::size_t button);
bool isKnownPadBinding(double code, std::size_t button);

// Who reads a slot's bindings: the title menu's Continue, or the gamepad
// manager after a change of pad type.
enum class BindingsReader { Continue, PadTypeChange };

// Reads the slot's bindings over the current ones, through the file layer:
// [KEYBOARD_CONTROLS] and [GAMEPAD_CONTROLS] "0" to "9" into `input_k` and
// `input_g`, [SHOULDERLB_REASSIGN] into the gamepad manager, then `button0`
// to `button2` from `input_g[4..6]`. When Continue reads the older file its
// pad row is not taken: it goes back to the d-pad and the current confirm,
// cancel and menu controls. A missing key, or a stored -1, keeps the
// binding; only the newer file's keyboard alternates (7 to 9) take -1, as
// switched off, which the controls page writes. A value that is not a known
// code for its row (a number or not) gives that row the platform's default,
// with one log line a run. Nothing is saved. Returns the name of the file
// read, "" when neither exists (or `slot` is no slot number).
std::string scr_read_slot_bindings(double slot, BindingsReader reader = BindingsReader::Continue);

// Writes the current bindings to "keyconfig_" + slot + ".ini": the keyboard
// and pad rows and the shoulder setting, 21 keys in three sections. The
// console container is not saved here; the caller asks for that. False,
// with a log line, when the file could not be written.
bool scr_write_slot_bindings(double slot);
// Writes the console border's label ([BORDER] "TYPE") into the same file;
// false, with a log line, when it could not be written.
bool scr_write_slot_border(double slot, const std::string& label);

}  // namespace korvanith

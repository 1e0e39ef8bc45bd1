#pragma once
// How a message names the control of a logical button: the glyph code of a
// pad control for the writer, or the key's name in square brackets.
#include <string>

namespace korvanith {

// Fills the key-name table `asc_def` (padGlobals()) in the current language:
// digits, letters and seven punctuation keys by their character, every other
// named key by a language text. Called at `obj_time`'s creation and after
// each language load.
void scr_ascii_input_names();

// The name of virtual key `code`, "" when it has none (or is no key code).
std::string keyName(double code);

// The text that names logical button `button` (0 to 9) inside a message:
// on consoles, or while a pad is active, the writer's glyph code ("\*D  ",
// "\*A  ", "\*Z  ", "\*X  ", "\*C  ") when the bound pad control has one;
// otherwise "[" + the bound key's name + "]", and "[?]" for a key without a
// name.
std::string scr_get_input_name(double button);

}  // namespace korvanith

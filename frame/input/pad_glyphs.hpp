#pragma once
// The glyph of a pad control for the family of pad in use: Xbox-style by
// default, PlayStation 4 for a DualShock, PlayStation 5 for a DualSense, and
// the Switch's own on the Switch.
#include <string>

#include "engine/core/value.hpp"

namespace korvanith {

// The glyph sprite's name. With `isString`, `control` is one letter: "A",
// "D", "W", "S" the d-pad left, right, up, down; "l", "L" the left shoulder
// and trigger; "r", "R" the right ones; "j", "J" the left and right stick;
// "Z", "X", "C" the pad controls of `button0` to `button2`. Otherwise it is a
// pad constant. Anything else gets the fallback glyph.
std::string buttonGlyphName(const engine::Value& control, bool isString);

// The glyph sprite itself (its index in the sprite registry).
double scr_getbuttonsprite(const engine::Value& control, bool isString);

}  // namespace korvanith

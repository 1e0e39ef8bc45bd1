#pragma once
// The scripts by which every subsystem opens a dialogue, and two small text
// routines.
#include <string>

namespace korvanith {

class obj_dialoguer;

// Creates the dialogue box at (0, 0); its writer follows one frame later.
obj_dialoguer* d_make();
// True while any dialogue box exists.
bool d_ex();
// Fills the buffer and opens a box in one call: `fc` = character (0 none),
// `msc` = number, `msg[0]` = text unless it is "x", `typer` = style (5 when
// 0). It calls no message database and leaves `interact` alone.
obj_dialoguer* scr_writetext(double number, const std::string& text, double character, double style);

// The text in black 1 px down and right, then in the current colour.
void draw_text_shadow(double x, double y, const std::string& text);
// Sets the window caption; once the title or the logo has been reached
// (`tempflag[10]`) the game's fixed caption instead.
void scr_windowcaption(const std::string& text);

}  // namespace korvanith

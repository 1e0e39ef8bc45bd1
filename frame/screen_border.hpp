#pragma once
// The console screen border, as the frame services switch it.
namespace korvanith {

// Turns the border on or off (off on desktop, where none is drawn).
void scr_enable_screen_border(bool enable);

}  // namespace korvanith

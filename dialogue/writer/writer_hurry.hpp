#pragma once
// Hurrying a writer: the intro and the game-over screen move each writer's
// typing position a few letters ahead while cancel is held. A jump counts a
// control code ("\E2", "^5", "|x") as one letter and passes it whole, so a
// hurried page never shows half a code as text or loses its colour or
// portrait switch; it never passes a page end ("/" or "%") either, so the
// page still waits for confirm.
#include <string>

namespace korvanith {

class obj_writer;

// The typing position after `letters` whole letters or codes from `pos`
// (counted from 1, as the writer counts) in `page`, moving only while the
// position is more than `keepBack` characters before the page's end.
double hurriedPosition(const std::u32string& page, double pos, int letters, double keepBack = 3);
// Moves the writer's position so.
void hurryWriter(obj_writer& writer, int letters, double keepBack = 3);

}  // namespace korvanith

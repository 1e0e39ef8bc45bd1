#pragma once
// The chapter save file "filech1_" + slot: the whole game state, one value a
// line (see save_layout.hpp). Slots 0 to 2 are the player's, 3 to 5 the
// completion copies, 9 the temporary save.
#include <string>

namespace korvanith {

inline constexpr double kTempSlot = 9;
inline constexpr double kCompletionSlotOffset = 3;
// Where a save that names no listed room is entered.
inline constexpr int kRoomForUnknownSave = 131;

// "filech1_" + slot.
std::string saveFileName(double slot);

// Writes slot `slot` from the game state. On the consoles only the container
// entry changes; the caller asks for the container save. False when the file
// could not be written, or `slot` is no slot number (nothing is written).
bool scr_saveprocess(double slot);
// Resets the game, reads slot `filechoice` and asks for the saved room.
void scr_load();
// Slot 9 from the state as it stands; `filechoice` is kept. False when the
// file could not be written.
bool scr_tempsave();
// Slot 9 through scr_load; `filechoice` is kept.
void scr_tempload();
// True when `currentroom` is not the id of a listed room.
bool scr_dogcheck();

// A text as a save or an ini stores it: line breaks and NUL characters would
// shift the lines of a save or split an ini line, so they are dropped.
std::string storedText(const std::string& text);

}  // namespace korvanith

#pragma once
// How the file menu judges a slot: by its chapter save file, which is what
// Continue loads. A save stopped between its files (a kill, a power cut)
// leaves the file newer than its summary in "kv.ini", so a summary that
// tells of another save is written again from the file.
#include <string>

namespace korvanith {

// Why slot `slot`'s chapter save file holds no whole save ("" when it does,
// and when there is none). For a whole save, the slot's summary is first
// made to follow the file.
std::string judgeSlotFile(int slot);

}  // namespace korvanith

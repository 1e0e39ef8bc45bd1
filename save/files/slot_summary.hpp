#pragma once
// The slot summaries of the file-select menu, read from the chapter save
// files' existence and the slot sections of "kv.ini".
#include <array>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace korvanith {

// FILE of a slot: no chapter save file, a save to continue, or a file that
// holds no whole save (shown as unreadable: it can be erased or overwritten,
// never continued).
inline constexpr double kSlotEmpty = 0;
inline constexpr double kSlotFilled = 1;
inline constexpr double kSlotUnreadable = 2;

struct SlotSummaries {
  std::array<double, 3> FILE{};
  std::array<std::string, 3> NAME;
  std::array<double, 3> TIME{};
  std::array<std::string, 3> PLACE;
  std::array<double, 3> LEVEL{};
  std::array<double, 3> INITLANG{};
  std::array<std::string, 3> TIME_STRING;
};

// The summaries the start-up and the menu fill.
SlotSummaries& slotSummaries();

// The texts the reader shows come from the language map and the place-name
// table; the game wires them in (scr_zq_get_lang_string, scr_roomname).
// Unset, a language text reads as its key and a place as "---" for room 0,
// else " ".
struct SlotSummaryTexts {
  std::function<std::string(const std::string& key)> lang;
  std::function<std::string(double roomIndex)> roomName;
};
void setSlotSummaryTexts(SlotSummaryTexts texts);
// Judges a slot's chapter save file (its reader sits above this layer): why
// it holds no whole save, "" when it does; it may bring the slot's summary
// in step with the file first. Unset, every file counts as whole.
void setSlotFileCheck(std::function<std::string(int slot)> damage);

// Language keys of the empty-slot name and of each slot's placeholder name.
inline constexpr const char* kSlotEmptyKey = "scr_zq_load_ini_empty";
inline constexpr const char* kSlotUnreadableKey = "scr_zq_load_ini_unreadable";
std::string slotPlaceholderKey(int slot);  // "scr_zq_load_ini_placeholder_" + slot

// Fills `into`; ends with a container save when "kv.ini" exists.
void scr_zq_load_ini(SlotSummaries& into);
// The same into slotSummaries().
void scr_zq_load_ini();

}  // namespace korvanith

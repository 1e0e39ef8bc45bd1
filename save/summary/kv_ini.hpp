#pragma once
// The shared chapter ini file "kv.ini": one summary section a slot ("G" +
// slot) for the menus, and the optional boss's results in [URA].
#include <string>

namespace korvanith {

inline constexpr const char* kSharedIni = "kv.ini";
inline constexpr double kChapterNumber = 1;

// What "kv.ini" keeps of one slot.
struct SlotRecord {
  std::string name = "------";
  double level = 0, love = 0, time = 0, date = 0, room = 0, initlang = 0, uraboss = 0;
  std::string version = "0";
};

struct GameState;

// The summary a save of `g` writes, as far as the save file holds it: the
// name, levels, play time, room and the two outcome keys. The date and the
// version stay as in a new record.
SlotRecord slotRecordOf(const GameState& g);
// True when two records tell of the same save (every key a save file holds).
bool sameSave(const SlotRecord& a, const SlotRecord& b);

// "G" + slot, where every key of a slot of this chapter lives.
std::string slotSection(double slot);

// The section of `slot` as the slot copy reads it, with its defaults (the
// ini must be open).
SlotRecord readSlotRecord(double slot);
// Writes every key of `record` to the section of `slot` (the ini must be open).
void writeSlotRecord(double slot, const SlotRecord& record);
// The keys of an erased slot; "InitLang" is left as it was (the ini must be open).
void writeErasedSlotRecord(double slot);

// "UraBoss": 1 when the optional boss was brought to 0 HP, 2 when its battle
// ended another way, else 0.
double uraBossOutcome();
double uraBossOutcome(const GameState& g);

// [URA] chapter + "_" + slot, 0 when missing. Each opens and closes "kv.ini".
double scr_get_ura_value(double chapter, double slot);
void scr_set_ura_value(double chapter, double slot, double value);
// A new result over the stored one: the two outcomes together make 3.
void scr_store_ura_result(double chapter, double slot, double result);

// The platform's date-time number of this moment: days since 30 December
// 1899, the time of day as the fraction.
double dateTimeNumber();

}  // namespace korvanith

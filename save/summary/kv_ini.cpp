/*
 * Turns the state of a save into the short summary the menus show and keeps it in the shared ini,
 * along with the optional boss's results and a date number. slotRecordOf builds a record,
 * writeSlotRecord stores it, readSlotRecord gets it back and sameSave compares two of them. The
 * record functions work on an ini the caller has opened and will close. The [URA] functions open
 * and close the same ini themselves, so callers run them after their own close.
 */
#include "save/summary/kv_ini.hpp"

#include <chrono>

#include "engine/core/real.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "engine/platform/platform.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/room_ids.hpp"
#include "save/save_file/save_file.hpp"

namespace korvanith {
namespace {

constexpr double kUraBrokenDown = 6;  // flag value: the boss was brought to 0 HP
constexpr double kUraEndedOtherwise = 7;
constexpr double kUraBoth = 3;

std::string numberText(double v) { return engine::asString(engine::Value(v)); }
std::string uraKey(double chapter, double slot) { return numberText(chapter) + "_" + numberText(slot); }

// Days from 1 January 1970 of a civil date (proleptic Gregorian).
double daysFromCivil(double year, double month, double day) {
  // January and February count as the last months of the year before, which puts the leap day at
  // the end of the counted year.
  const int y = static_cast<int>(year) - (month <= 2 ? 1 : 0);
  const int m = static_cast<int>(month);
  // Rounds down for negative years too, as plain integer division would round towards zero; yoe
  // then stays within 0 to 399.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // Days since 1 March. For 30 December m is 12, so (153 * 9 + 2) / 5 = 275, plus 30 - 1 gives
  // 304.
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<int>(day) - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 Gregorian years have 146097 days, and 719468 days lie between 1 March of year 0 and 1
  // January 1970. For 30 December 1899: 4 * 146097 + 109511 - 719468 = -25569.
  return static_cast<double>(era) * 146097 + doe - 719468;
}

}  // namespace

std::string slotSection(double slot) { return "G" + numberText(slot); }

// Each key's default is the value a new SlotRecord already has, so a missing key leaves that field
// as it was. Room and Date come from the chapter's section, the rest from the slot's;
// writeSlotRecord must keep the same split.
SlotRecord readSlotRecord(double slot) {
  const std::string section = slotSection(slot);
  const std::string chapterSection = scr_ini_chapter(kChapterNumber, slot);
  SlotRecord r;
  r.name = ini_read_string(section, "Name", r.name);
  r.time = ini_read_real(section, "Time", r.time);
  r.room = ini_read_real(chapterSection, "Room", r.room);
  r.level = ini_read_real(section, "Level", r.level);
  r.love = ini_read_real(section, "Love", r.love);
  r.date = ini_read_real(chapterSection, "Date", r.date);
  r.initlang = ini_read_real(section, "InitLang", r.initlang);
  r.uraboss = ini_read_real(section, "UraBoss", r.uraboss);
  r.version = ini_read_string(section, "Version", r.version);
  return r;
}

void writeSlotRecord(double slot, const SlotRecord& r) {
  const std::string section = slotSection(slot);
  const std::string chapterSection = scr_ini_chapter(kChapterNumber, slot);
  ini_write_string(section, "Name", r.name);
  ini_write_real(section, "Level", r.level);
  ini_write_real(section, "Love", r.love);
  ini_write_real(section, "Time", r.time);
  ini_write_real(chapterSection, "Date", r.date);
  ini_write_real(chapterSection, "Room", r.room);
  ini_write_real(section, "InitLang", r.initlang);
  ini_write_real(section, "UraBoss", r.uraboss);
  ini_write_string(section, "Version", r.version);
}

void writeErasedSlotRecord(double slot) {
  const std::string section = slotSection(slot);
  ini_write_string(section, "Name", "[EMPTY]");
  ini_write_real(section, "Level", 0);
  ini_write_real(section, "Love", 0);
  ini_write_real(section, "Time", 0);
  ini_write_real(section, "Room", 0);
  ini_write_real(section, "Date", 0);
  ini_write_real(section, "UraBoss", 0);
  ini_write_string(section, "Version", "0");
}

// Reads the state it is given, not the global one, so that a state loaded from a file can be
// summed up without touching the running game.
SlotRecord slotRecordOf(const GameState& g) {
  SlotRecord r;
  r.name = storedText(g.truename);
  r.level = g.lv;
  r.love = g.llv;
  r.time = g.time;
  r.room = g.currentroom;
  r.initlang = g.flag[flags::kIntroInJapanese];
  r.uraboss = uraBossOutcome(g);
  return r;
}

// Date and version are left out because the save file does not hold them. The numbers are compared
// exactly, so even a small difference makes it another save.
bool sameSave(const SlotRecord& a, const SlotRecord& b) {
  return a.name == b.name && a.level == b.level && a.love == b.love && a.time == b.time && a.room == b.room &&
         a.initlang == b.initlang && a.uraboss == b.uraboss;
}

double uraBossOutcome() { return uraBossOutcome(global()); }

double uraBossOutcome(const GameState& g) {
  const double f = g.flag[flags::kOptionalBoss];
  if (engine::req(f, kUraBrokenDown)) return 1;
  if (engine::req(f, kUraEndedOtherwise)) return 2;
  return 0;
}

double scr_get_ura_value(double chapter, double slot) {
  ossafe_ini_open(kSharedIni);
  const double v = ini_read_real("URA", uraKey(chapter, slot), 0);
  ossafe_ini_close();
  return v;
}

void scr_set_ura_value(double chapter, double slot, double value) {
  ossafe_ini_open(kSharedIni);
  ini_write_real("URA", uraKey(chapter, slot), value);
  ossafe_ini_close();
}

void scr_store_ura_result(double chapter, double slot, double result) {
  // No outcome this time leaves the stored one alone.
  if (engine::req(result, 0)) return;
  const double stored = scr_get_ura_value(chapter, slot);
  // 1 over a stored 2, or 2 over a stored 1, adds up to 3 and is kept as both; 1 over a stored 1
  // adds up to 2 and stays 1.
  scr_set_ura_value(chapter, slot, engine::req(result + stored, kUraBoth) ? kUraBoth : result);
}

double dateTimeNumber() {
  engine::DateTime t{};
  if (engine::Game::hasCurrent() && engine::Game::current().platform()) {
    t = engine::Game::current().platform()->localNow();
  } else {
    t = engine::dateTimeOf(std::chrono::system_clock::now());
  }
  // Moves the start of the count from 1970 to 30 December 1899: for 1 January 1970 this is 0 -
  // (-25569) = 25569.
  const double days = daysFromCivil(t.year, t.month, t.day) - daysFromCivil(1899, 12, 30);
  return days + (t.hour * 3600 + t.minute * 60 + t.second) / 86400;
}

}  // namespace korvanith

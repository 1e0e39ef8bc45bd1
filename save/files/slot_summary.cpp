/*
 * Fills the three menu slots in two passes. The first sets defaults and decides from each save
 * file whether the slot is empty, unreadable or filled; the second reads "kv.ini" for the filled
 * slots only. Texts and the damage check come from functions set beforehand, with fallbacks when
 * they are unset.
 */
#include "save/files/slot_summary.hpp"

#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/state/globals.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/room_ids.hpp"

namespace korvanith {
namespace {

constexpr double kChapter = 1;

SlotSummaryTexts& texts() {
  static SlotSummaryTexts t;
  return t;
}

std::function<std::string(int slot)>& fileCheck() {
  static std::function<std::string(int slot)> check;
  return check;
}

std::string lang(const std::string& key) {
  if (texts().lang) return texts().lang(key);
  engine::logOnce("slot-summary-no-lang", "slot summaries: no language lookup is set; texts show their keys");
  return key;
}

std::string placeName(double roomIndex) {
  if (texts().roomName) return texts().roomName(roomIndex);
  return roomIndex == 0 ? "---" : " ";
}

// Stands in for a missing "Room" key; 0 when no game runs or the current room has no id.
double currentRoomId() {
  if (!engine::Game::hasCurrent()) return 0;
  return scr_get_id_by_room_index(engine::Game::current().roomIndex());
}

}  // namespace

SlotSummaries& slotSummaries() {
  static SlotSummaries s;
  return s;
}

void setSlotSummaryTexts(SlotSummaryTexts t) { texts() = std::move(t); }

void setSlotFileCheck(std::function<std::string(int slot)> damage) { fileCheck() = std::move(damage); }

std::string slotPlaceholderKey(int slot) { return "scr_zq_load_ini_placeholder_" + std::to_string(slot); }

void scr_zq_load_ini(SlotSummaries& into) {
  for (int i = 0; i < 3; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    // Defaults are written before any early exit, so a slot whose file is gone keeps nothing from
    // an earlier fill.
    into.FILE[slot] = 0;
    into.NAME[slot] = lang(kSlotEmptyKey);
    into.TIME[slot] = 0;
    into.PLACE[slot] = "------------";
    into.LEVEL[slot] = 0;
    into.INITLANG[slot] = 0;
    into.TIME_STRING[slot] = "--:--";
    const std::string file = "filech1_" + std::to_string(i);
    if (!ossafe_file_exists(file)) continue;
    if (const std::string damage = fileCheck() ? fileCheck()(i) : ""; !damage.empty()) {
      engine::logLine("slot summaries: " + file + " is damaged (" + damage + "); slot " + std::to_string(i) +
                      " shows as unreadable");
      into.FILE[slot] = kSlotUnreadable;
      into.NAME[slot] = lang(kSlotUnreadableKey);
      continue;
    }
    into.FILE[slot] = kSlotFilled;
    into.NAME[slot] = lang(slotPlaceholderKey(i));
  }
  // Without the ini, filled slots keep their placeholder name and "--:--".
  if (!ossafe_file_exists("kv.ini")) return;

  // Opened after the checks above have run, since a check may update the summary and only one ini
  // can be open.
  ossafe_ini_open("kv.ini");
  for (int i = 0; i < 3; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    if (into.FILE[slot] != kSlotFilled) continue;
    const std::string section = "G" + std::to_string(i);
    // A raw 34 maps to index 34, moves on to save room 35 and becomes id 10316. A fallback of 0
    // stays 0 and shows as room 0.
    double room = ini_read_real(scr_ini_chapter(kChapter, i), "Room", currentRoomId());
    // An older raw room index: made a save room first.
    if (room < 10000) room = scr_get_id_by_room_index(scr_get_valid_room(kChapter, room));
    into.PLACE[slot] = placeName(scr_get_room_by_id(room));
    into.TIME[slot] = ini_read_real(section, "Time", 0);
    into.NAME[slot] = ini_read_string(section, "Name", "------");
    into.LEVEL[slot] = 1;
    into.INITLANG[slot] = ini_read_real(section, "InitLang", 0);
    // 111630 frames give "1:02:01"; a missing "Time" gives "0:00:00".
    into.TIME_STRING[slot] = scr_timedisp(into.TIME[slot]);
  }
  // On consoles the close puts the ini text back into its container entry, so it must come before
  // the container save.
  ossafe_ini_close();
  ossafe_savedata_save();
}

void scr_zq_load_ini() { scr_zq_load_ini(slotSummaries()); }

namespace {

constexpr int kDumpOrder = 300;  // after the file layer

void walkSlotSummaries(engine::GlobalsVisitor& v) {
  SlotSummaries& s = slotSummaries();
  v.visit("FILE", engine::globalRef(s.FILE));
  v.visit("NAME", engine::globalRef(s.NAME));
  v.visit("TIME", engine::globalRef(s.TIME));
  v.visit("PLACE", engine::globalRef(s.PLACE));
  v.visit("LEVEL", engine::globalRef(s.LEVEL));
  v.visit("INITLANG", engine::globalRef(s.INITLANG));
  v.visit("TIME_STRING", engine::globalRef(s.TIME_STRING));
}

// The reset clears the summaries only; the text functions and the file check stay set.
const bool registered =
    engine::registerGlobals({kDumpOrder, "slot summaries", [] { slotSummaries() = SlotSummaries{}; }, walkSlotSummaries});

}  // namespace

}  // namespace korvanith

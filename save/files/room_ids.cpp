#include "save/files/room_ids.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"

namespace korvanith {
namespace {

// The only chapter this program runs.
constexpr double kChapter = 1;
constexpr double kIdBase = 281;

// The rooms a save can stand in, for chapter 1.
constexpr std::array<double, 19> kSaveRooms = {2, 35, 40, 45, 49, 59, 68, 71, 73, 82,
                                               90, 96, 97, 107, 114, 123, 126, 111, 56};

bool listed(int index) { return (index >= 2 && index <= 130) || index == 141 || index == 142; }

std::string numberText(double v) { return engine::asString(engine::Value(v)); }

}  // namespace

RoomRecord scr_room(double room_index, double room_id) { return RoomRecord{room_index, room_id}; }

std::vector<RoomRecord> scr_get_room_list() {
  std::vector<RoomRecord> table;
  if (!engine::Game::hasCurrent()) return table;
  const engine::RoomOrder& order = engine::Game::current().roomOrder();
  table.reserve(131);
  for (int index = 2; index <= 142; ++index) {
    if (!listed(index)) continue;
    // An id for a room the order does not hold would send a load nowhere.
    if (!order.valid(index)) {
      engine::logOnce("room-ids-missing-" + std::to_string(index),
                      "room ids: room index " + std::to_string(index) + " is not in the room order; it has no id");
      continue;
    }
    const double i = static_cast<double>(index);
    table.push_back(scr_room(i, kChapter * 10000 + kIdBase + i));
  }
  return table;
}

double scr_get_id_by_room_index(double index) {
  for (const RoomRecord& r : scr_get_room_list()) {
    if (r.room_index == index) return r.room_id;
  }
  return 0;
}

double scr_old_room_to_id(double value, bool offsetDone) {
  if (value >= 10000) return value;
  // A raw room index, or one already offset.
  if (!offsetDone && value < kIdBase) value += kIdBase;
  return value + kChapter * 10000;
}

double scr_get_room_by_id(double id) {
  id = scr_old_room_to_id(id);
  for (const RoomRecord& r : scr_get_room_list()) {
    if (r.room_id == id) return r.room_index;
  }
  return 0;
}

bool scr_is_save_room(double index) {
  for (double r : kSaveRooms) {
    if (r == index) return true;
  }
  return false;
}

double scr_get_valid_room(double chapter, double id, [[maybe_unused]] double plot) {
  const double index = scr_get_room_by_id(id);
  // The save rooms are known for chapter 1 only.
  if (chapter != kChapter) return index;
  if (scr_is_save_room(index)) return index;
  if (scr_is_save_room(index + 1)) return index + 1;
  return index;
}

std::string scr_ini_chapter(double chapter, double slot) {
  if (chapter < 2) return "G" + numberText(slot);
  return "G_" + numberText(chapter) + "_" + numberText(slot);
}

std::string scr_timedisp(double frames) {
  if (!std::isfinite(frames) || frames < 0) {
    engine::logOnce("timedisp-bad", "scr_timedisp: a play time of " + numberText(frames) + " frames shows as 0");
    frames = 0;
  }
  // Hours beyond what a clock shows would lose the minutes to rounding (and
  // overflow the casts below): such a time shows as the longest one.
  constexpr double kLongestShown = 999999.0 * 108000 + 59 * 1800 + 59 * 30 + 29;  // 999999:59:59
  if (frames > kLongestShown) {
    engine::logOnce("timedisp-long", "scr_timedisp: a play time of " + numberText(frames) + " frames shows as " +
                                         "the longest time shown");
    frames = kLongestShown;
  }
  const double minutes = std::floor(frames / 1800);
  const double hours = std::floor(minutes / 60);
  const double shownMinutes = minutes - hours * 60;
  const double seconds = std::floor(frames / 30) - minutes * 60;
  char tail[16];
  std::snprintf(tail, sizeof tail, ":%02d:%02d", static_cast<int>(shownMinutes), static_cast<int>(seconds));
  return numberText(hours) + tail;
}

}  // namespace korvanith

#pragma once
// Stable room ids: what saves store in place of a room index, so that a save
// keeps naming its room whatever happens to the room order's numbers.
// id = 10000 * chapter + 281 + index, for the listed indices only.
#include <string>
#include <vector>

namespace korvanith {

struct RoomRecord {
  double room_index = 0;
  double room_id = 0;
};

// The room id table (a new array on each call), over the rooms of the order.
std::vector<RoomRecord> scr_get_room_list();
RoomRecord scr_room(double room_index, double room_id);
// 0 when the index has no id.
double scr_get_id_by_room_index(double index);
// The room index of an id; an old-format id (below 10000) is converted first.
// 0 when the table does not know it.
double scr_get_room_by_id(double id);
// An old-format room value (below 10000) made a stable id: a raw index gets
// 281 added unless `offsetDone` (a save loaded once already carries it),
// then the chapter's 10000. A value of 10000 or more is already an id.
double scr_old_room_to_id(double value, bool offsetDone = false);
// The room index at which a save of `id` resumes: a save room, or the save
// room just after it, else the room itself.
double scr_get_valid_room(double chapter, double id, double plot = 0);
// True for the 19 rooms a save can stand in.
bool scr_is_save_room(double index);
// The "kv.ini" section of a chapter's slot.
std::string scr_ini_chapter(double chapter, double slot);
// Play time in frames as "H:MM:SS".
std::string scr_timedisp(double frames);

}  // namespace korvanith

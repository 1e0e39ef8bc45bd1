/*
 * Registers the load routine, the two text lookups and the slot file check with their users, which
 * then need not depend on the save code.
 */
#include "save/save_services.hpp"

#include "frame/language/localization.hpp"
#include "overworld/doors/obj_loadscreen.hpp"
#include "save/files/slot_summary.hpp"
#include "save/save_file/save_file.hpp"
#include "save/summary/room_names.hpp"
#include "save/summary/slot_file_check.hpp"

namespace korvanith {

void installSaveServices() {
  setLoadRoutine(scr_load);
  setSlotSummaryTexts({scr_zq_get_lang_string, scr_roomname});
  setSlotFileCheck(judgeSlotFile);
}

}  // namespace korvanith

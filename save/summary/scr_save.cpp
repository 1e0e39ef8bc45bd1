/*
 * Writes one whole save, step by step, to the slot in filechoice. The slot's own file comes first,
 * and a failure there stops everything; after that each step runs even if an earlier one failed,
 * and the result is true only when all checked steps succeeded.
 */
#include "save/summary/scr_save.hpp"

#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "frame/input/pad_bindings.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/room_ids.hpp"
#include "save/save_file/save_file.hpp"
#include "save/summary/kv_ini.hpp"

namespace korvanith {

bool scr_save() {
  GameState& g = global();
  const double slot = g.filechoice;
  if (!ossafe_is_slot(slot)) {
    engine::logLine("save: " + engine::asString(engine::Value(slot)) + " is no slot number; nothing is saved");
    return false;
  }
  // Without the slot's own file nothing else is written: the summary would
  // tell of a save that is not there.
  if (!scr_saveprocess(slot)) {
    engine::logLine("save: slot " + engine::asString(engine::Value(slot)) +
                    " was not saved whole: its file could not be written");
    return false;
  }
  bool saved = scr_tempsave();

  SlotRecord r = slotRecordOf(g);
  r.date = dateTimeNumber();
  // Replaces the currentroom value from slotRecordOf with the id of the room now running, or 0
  // when no game runs.
  r.room = engine::Game::hasCurrent() ? scr_get_id_by_room_index(engine::Game::current().roomIndex()) : 0;
  r.version = storedText(g.version);
  ossafe_ini_open(kSharedIni);
  writeSlotRecord(slot, r);
  // The call stands left of && so that the ini is closed even when saved is already false; the
  // steps below do the same.
  saved = ossafe_ini_close() && saved;
  // Must follow the close, since it opens the same ini itself.
  scr_store_ura_result(kChapterNumber, slot, r.uraboss);

  saved = scr_write_slot_bindings(slot) && saved;
  saved = ossafe_savedata_save_taken() && saved;
  if (!saved) engine::logLine("save: slot " + engine::asString(engine::Value(slot)) + " was not saved whole");
  return saved;
}

}  // namespace korvanith

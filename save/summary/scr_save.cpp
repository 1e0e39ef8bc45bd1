#include "save/summary/scr_save.hpp"

#include "engine/game.hpp"
#include "frame/input/pad_bindings.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/room_ids.hpp"
#include "save/save_file/save_file.hpp"
#include "save/summary/kv_ini.hpp"

namespace korvanith {

void scr_save() {
  GameState& g = global();
  const double slot = g.filechoice;
  scr_saveprocess(slot);
  scr_tempsave();

  SlotRecord r;
  r.name = storedText(g.truename);
  r.level = g.lv;
  r.love = g.llv;
  r.time = g.time;
  r.date = dateTimeNumber();
  r.room = engine::Game::hasCurrent() ? scr_get_id_by_room_index(engine::Game::current().roomIndex()) : 0;
  r.initlang = g.flag[flags::kIntroInJapanese];
  r.uraboss = uraBossOutcome();
  r.version = storedText(g.version);
  ossafe_ini_open(kSharedIni);
  writeSlotRecord(slot, r);
  ossafe_ini_close();
  scr_store_ura_result(kChapterNumber, slot, r.uraboss);

  scr_write_slot_bindings(slot);
  ossafe_savedata_save();
}

}  // namespace korvanith

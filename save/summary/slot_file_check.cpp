#include "save/summary/slot_file_check.hpp"

#include <memory>

#include "engine/core/log.hpp"
#include "frame/state/game_state.hpp"
#include "save/files/ossafe.hpp"
#include "save/save_file/save_file.hpp"
#include "save/save_file/save_reader.hpp"
#include "save/summary/kv_ini.hpp"

namespace korvanith {

std::string judgeSlotFile(int slot) {
  const std::string file = saveFileName(slot);
  auto saved = std::make_unique<GameState>();
  const std::string damage = saveFileDamage(file, *saved);
  if (!damage.empty() || !ossafe_file_exists(file)) return damage;

  ossafe_ini_open(kSharedIni);
  const SlotRecord stored = readSlotRecord(slot);
  SlotRecord fromFile = slotRecordOf(*saved);
  if (sameSave(stored, fromFile)) {
    ossafe_ini_close();
    return {};
  }
  // What the file does not hold stays as the last save wrote it.
  fromFile.date = stored.date;
  fromFile.version = stored.version;
  writeSlotRecord(slot, fromFile);
  const bool written = ossafe_ini_close();
  engine::logLine("save: the summary of slot " + std::to_string(slot) + " in " + kSharedIni +
                  " told of another save than " + file +
                  (written ? "; it now follows the file" : "; it could not be written"));
  // The optional boss's result is stored after the summary, so the save
  // that the summary missed did not store it either.
  if (written) scr_store_ura_result(kChapterNumber, slot, fromFile.uraboss);
  return {};
}

}  // namespace korvanith

#include "app/boot.hpp"

#include "engine/state/globals.hpp"
#include "frame/language/localization.hpp"
#include "frame/startup/shared_initialisation.hpp"
#include "frame/tables/data_tables.hpp"
#include "save/files/slot_summary.hpp"

namespace korvanith {

engine::GameSetup gameSetup() {
  engine::GameSetup setup;
  setup.title = "korvanith";
  setup.saveFolder = "korvanith";
  // Every new game starts from a fresh state, so one run (or one test)
  // never sees another's globals.
  setup.boot = [](engine::Game& game, const engine::RunOptions& options) {
    engine::resetAllGlobals();
    // The tables of data/, read once for the data folder; a bad row is
    // logged with its file and line and left out.
    loadDataTables(game.config().dataDir);
    setSlotSummaryTexts({scr_zq_get_lang_string, nullptr});
    // A run started in a named room skips the start-up chain; what it would
    // have made is made here, so the room plays as it would after a door.
    if (!options.room.empty()) {
      const int index = game.roomOrder().find(options.room);
      if (index >= 0) startInRoomDirectly(game, index);
    }
  };
  return setup;
}

}  // namespace korvanith

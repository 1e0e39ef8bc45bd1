#include "app/boot.hpp"

#include "app/program_version.hpp"
#include "engine/state/globals.hpp"
#include "engine/trace/trace.hpp"
#include "frame/startup/shared_initialisation.hpp"
#include "frame/state/game_state.hpp"
#include "frame/tables/data_tables.hpp"
#include "save/save_services.hpp"

namespace korvanith {

engine::GameSetup gameSetup() {
  engine::GameSetup setup;
  setup.title = "korvanith";
  setup.version = programVersion();
  setup.saveFolder = "korvanith";
  // A faulty table would give wrong prices, stats, doors or texts all game
  // long: the executable refuses to start and names each fault.
  setup.checkData = [](const std::string& dataDir) { return reloadDataTables(dataDir); };
  // Every new game starts from a fresh state, so one run (or one test)
  // never sees another's globals.
  setup.boot = [](engine::Game& game, const engine::RunOptions& options) {
    engine::resetAllGlobals();
    // The data tables, read once for the data folder (the check above has
    // read them already in the executable).
    loadDataTables(game.config().dataDir);
    installSaveServices();
    // A room change in the trace names the entrance the player arrives by.
    game.trace().setRoomDetails([](engine::Trace::Json& fields) { fields["entrance"] = global().entrance; });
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

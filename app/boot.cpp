#include "app/boot.hpp"

#include "frame/game_state.hpp"
#include "frame/game_state_dump.hpp"
#include "frame/localization.hpp"
#include "frame/localization_state.hpp"
#include "frame/pad_globals.hpp"
#include "frame/shared_initialisation.hpp"
#include "frame/trophies_state.hpp"
#include "overworld/caterpillar_globals.hpp"
#include "save/save_container.hpp"
#include "save/slot_summary.hpp"

namespace korvanith {

engine::GameSetup gameSetup() {
  engine::GameSetup setup;
  setup.title = "korvanith";
  // Every new game starts from a fresh state, so one run (or one test)
  // never sees another's globals.
  setup.boot = [](engine::Game& game, const engine::RunOptions& options) {
    resetGameState();
    resetLocalization();
    resetPadGlobals();
    resetTrophyGlobals();
    resetCaterpillarGlobals();
    saveContainer().reset();
    slotSummaries() = SlotSummaries{};
    setSlotSummaryTexts({scr_zq_get_lang_string, nullptr});
    game.setDumpGlobals(dumpGlobalsJson);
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

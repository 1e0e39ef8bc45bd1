#include "app/boot.hpp"

#include "frame/state/game_state.hpp"
#include "frame/state/game_state_dump.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"
#include "frame/input/pad_globals.hpp"
#include "frame/startup/shared_initialisation.hpp"
#include "frame/trophies/trophies_state.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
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

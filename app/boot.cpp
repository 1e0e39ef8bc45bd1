#include "app/boot.hpp"

#include "frame/game_state.hpp"
#include "frame/game_state_dump.hpp"
#include "frame/localization.hpp"
#include "save/save_container.hpp"
#include "save/slot_summary.hpp"

namespace korvanith {

engine::GameSetup gameSetup() {
  engine::GameSetup setup;
  setup.title = "korvanith";
  // Every new game starts from a fresh state, so one run (or one test)
  // never sees another's globals.
  setup.boot = [](engine::Game& game, const engine::RunOptions&) {
    resetGameState();
    saveContainer().reset();
    slotSummaries() = SlotSummaries{};
    setSlotSummaryTexts({scr_zq_get_lang_string, nullptr});
    game.setDumpGlobals(dumpGlobalsJson);
  };
  return setup;
}

}  // namespace korvanith

#include "frame/startup/shared_initialisation.hpp"

#include "frame/state/game_state.hpp"
#include "frame/language/localization.hpp"
#include "frame/startup/obj_initializer2.hpp"
#include "frame/startup/obj_roomcontroller.hpp"
#include "frame/input/obj_time.hpp"
#include "frame/state/scr_gamestart.hpp"
#include "frame/startup/service_objects.hpp"
#include "frame/startup/startup_scripts.hpp"
#include "save/files/slot_summary.hpp"

namespace korvanith {

void scr_shared_initialisation(bool prefetch) {
  GameState& g = global();
  scr_zq_init_localization();
  scr_zq_load_ini();
  scr_gamestart();
  // The HP font's characters are a language text, loaded above.
  scr_zq_build_number_fonts();
  g.tempflag.fill(0);
  g.heartx = 300;
  g.hearty = 220;
  if (prefetch) scr_prefetch_textures();
  scr_load_audio();
  engine::World& world = engine::Game::current().world();
  if (!world.exists<obj_time>()) world.create<obj_time>(0, 0);
}

// The run-long services in the order the start-up chain makes them, so that
// a room entered here holds what it holds after a door: the chain's
// obj_initializer2 and obj_debugcontroller are not persistent and end with
// the chain's own room, so no later room has them.
void startInRoomDirectly(engine::Game& game, int roomIndex) {
  engine::World& world = game.world();
  world.create<obj_mobilecontrols>(0, 0);
  if (!world.exists<obj_gamecontroller>()) world.create<obj_gamecontroller>(0, 0);
  scr_initialize_run(game);
  scr_shared_initialisation(false);
  world.create<obj_roomcontroller>(0, 0);
  const engine::RoomOrder& order = game.roomOrder();
  if (order.valid(roomIndex)) {
    const auto& columns = order.entry(roomIndex).columns;
    global().darkzone = (!columns.empty() && columns[0] == "dark") ? 1 : 0;
  }
}

}  // namespace korvanith

#include "frame/startup/shared_initialisation.hpp"

#include "engine/core/log.hpp"
#include "engine/game.hpp"
#include "engine/gfx/display.hpp"
#include "engine/platform/platform.hpp"
#include "frame/input/obj_time.hpp"
#include "frame/language/localization.hpp"
#include "frame/startup/obj_initializer2.hpp"
#include "frame/startup/obj_roomcontroller.hpp"
#include "frame/startup/obj_support_vesk.hpp"
#include "frame/startup/service_objects.hpp"
#include "frame/startup/startup_scripts.hpp"
#include "frame/state/game_state.hpp"
#include "frame/state/scr_gamestart.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/slot_summary.hpp"

namespace korvanith {

void scr_shared_initialisation(bool prefetch) {
  GameState& g = global();
  scr_zq_init_localization();
  // The window takes the game's title from the language file, before any
  // scene gives it one of its own.
  engine::Game::current().display().setCaption(scr_zq_get_lang_string("scr_windowcaption_title"));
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

namespace {

// Frames of the platform that the direct start waits for the container.
constexpr int kContainerWaitFrames = 600;

// The room of a direct start is entered at once, so the container's reply
// (with its fallback) is waited for here, frame by frame of the platform.
// Every other reply stays queued for the game's first frame.
void awaitContainerLoad(engine::Game& game) {
  engine::Platform* platform = game.platform();
  std::vector<engine::AsyncEvent> others;
  for (int f = 0; platform && f < kContainerWaitFrames && !ossafe_savedata_idle(); ++f) {
    platform->update();
    for (engine::AsyncEvent& e : game.async().drain())
      if (!ossafe_savedata_reply(e)) others.push_back(std::move(e));
  }
  for (engine::AsyncEvent& e : others) game.async().post(std::move(e));
  if (!ossafe_savedata_idle()) engine::logLine("start-up: the save container did not answer; nothing is saved");
}

}  // namespace

// The run-long services in the order the start-up chain makes them, so that
// a room entered here holds what it holds after a door: the chain's
// obj_initializer2 and obj_debugcontroller are not persistent and end with
// the chain's own room, so no later room has them.
void startInRoomDirectly(engine::Game& game, int roomIndex) {
  engine::World& world = game.world();
  // What the first object and the start-up object would have set up, in
  // their order, the console's container load included; the start-up
  // object itself is not made, since it would choose a room of its own.
  scr_first_object_setup(game);
  if (!world.exists<obj_gamecontroller>()) world.create<obj_gamecontroller>(0, 0);
  scr_initialize_run(game);
  const bool console = global().is_console;
  if (scr_startup_load_container(game)) awaitContainerLoad(game);
  scr_shared_initialisation(!console);
  if (console && !global().init_prefetch) {
    global().init_prefetch = true;
    scr_prefetch_textures();
  }
  world.create<obj_roomcontroller>(0, 0);
  const engine::RoomOrder& order = game.roomOrder();
  if (order.valid(roomIndex)) {
    const auto& columns = order.entry(roomIndex).columns;
    global().darkzone = (!columns.empty() && columns[0] == "dark") ? 1 : 0;
  }
}

}  // namespace korvanith

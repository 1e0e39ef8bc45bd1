/*
 * Answers user event 0 by going to the room it already stands in; the notice is logged once, but
 * the room change is asked for at each such event.
 */
#include "overworld/doors/door_maze_handover.hpp"

#include "engine/core/log.hpp"
#include "engine/game.hpp"

namespace korvanith {

void obj_forestmaze_controller::onCreate() { visible = false; }

void obj_forestmaze_controller::onUser(int index) {
  if (index != 0) return;
  engine::logOnce("obj_forestmaze_controller:standin",
                  "obj_forestmaze_controller: the maze's choice of exits is not built yet; back into " +
                      game().roomName());
  game().gotoRoom(game().roomIndex());
}

ENGINE_REGISTER_OBJECT(obj_forestmaze_controller);

}  // namespace korvanith

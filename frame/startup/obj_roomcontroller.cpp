#include "frame/startup/obj_roomcontroller.hpp"

#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "save/files/room_ids.hpp"

namespace korvanith {

// A room the id table does not list reads as 0.
void obj_roomcontroller::onRoomStart() { global().currentroom = scr_get_id_by_room_index(game().roomIndex()); }

ENGINE_REGISTER_OBJECT(obj_roomcontroller);

}  // namespace korvanith

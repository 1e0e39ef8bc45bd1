/*
 * Moves a newly made player from its place in the room data to the marker that matches the global
 * entrance code, and ends the arrival hold. arrivalMarker() only maps the code to a kind;
 * landOnArrivalMarker() does the rest. It is called from the player's onCreate, so the markers
 * must already stand in the room by then.
 */
#include "overworld/player/player_arrival.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/doors/markers.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {

engine::ObjectId arrivalMarker(double entrance) {
  if (!engine::req(entrance, std::round(entrance))) return engine::kNoObject;
  switch (static_cast<int>(std::round(entrance))) {
    case 1: return engine::objectId<obj_markerA>();
    case 2: return engine::objectId<obj_markerB>();
    case 4: return engine::objectId<obj_markerC>();
    case 5: return engine::objectId<obj_markerD>();
    case 6: return engine::objectId<obj_markerE>();
    case 7: return engine::objectId<obj_markerF>();
    case 18: return engine::objectId<obj_markerr>();
    case 19: return engine::objectId<obj_markers>();
    case 20: return engine::objectId<obj_markert>();
    case 21: return engine::objectId<obj_markeru>();
    case 22: return engine::objectId<obj_markerv>();
    case 23: return engine::objectId<obj_markerw>();
    case 24: return engine::objectId<obj_markerX>();
    default: return engine::kNoObject;
  }
}

void landOnArrivalMarker(obj_mainchara& self) {
  GameState& g = global();
  if (!engine::req(g.interact, 3) || !engine::rgt(g.entrance, 0)) return;
  // Freed before the lookup, so a code with no marker or a room that lacks one still lets the
  // player move.
  g.interact = 0;
  const engine::ObjectId marker = arrivalMarker(g.entrance);
  if (marker == engine::kNoObject) {
    // 3 and 8 to 17 are codes that leave the player where the room put it.
    const bool known = engine::req(g.entrance, 3) ||
                       (engine::req(g.entrance, std::round(g.entrance)) && engine::rge(g.entrance, 8) &&
                        engine::rle(g.entrance, 17));
    // Codes such as 3 or 12 return quietly, while 30 or 2.5 get a log line first.
    if (!known) engine::logLine("obj_mainchara: no door sets entrance " + std::to_string(g.entrance) +
                                "; the player stays where the room put it");
    return;
  }
  const engine::Instance* at = self.game().world().first(marker);
  if (!at) {
    engine::logLine("obj_mainchara: " + self.game().roomName() + " has no " +
                    engine::ObjectRegistry::get().info(marker).name + " for entrance " +
                    std::to_string(static_cast<int>(std::round(g.entrance))) + "; the player stays where the room put it");
    return;
  }
  // Only the position is taken over; the facing and the entrance code keep their values.
  self.x = at->x;
  self.y = at->y;
}

}  // namespace korvanith

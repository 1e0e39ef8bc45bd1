/*
 * Finds the thing in front of the player and starts its interaction. `probeForInteraction` matches
 * the global facing against a table, asks `probeRect` for the area and `findInRect` for the thing
 * in it, then turns that thing and hands it to `scr_interact`. The loop goes on after a hit and
 * reads the facing anew for each row, so the order of the table matters if an interaction changes
 * the facing.
 */
#include "overworld/player/player_probe.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/interaction.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {
namespace {

struct Probe {
  double facing;       // the player's facing this probe answers
  double thingFacing;  // the facing the found thing takes: towards the player
};
constexpr Probe kProbes[] = {
    {kFacingRight, kFacingLeft}, {kFacingLeft, kFacingRight}, {kFacingDown, kFacingUp}, {kFacingUp, kFacingDown}};

engine::Instance* findInRect(obj_mainchara& self, const ProbeRect& r) {
  engine::Collision& c = self.game().collision();
  // The solid kind is searched through the whole rectangle first, so a walk-through thing is found
  // only when no solid one is there.
  for (engine::ObjectId kind : {engine::objectId<obj_interactablesolid>(), engine::objectId<obj_interactable>()})
    if (engine::Instance* found = c.collisionRectangle(r.left, r.top, r.right, r.bottom, kind, false, &self))
      return found;
  return nullptr;
}

}  // namespace

// Distances grow with `d`, while the sprite size is used as it comes. In the dark world
// (`darkzone` 1, `d` 2) a 40 by 80 sprite at (100, 100) facing right gives left 120, top 152,
// right 166 and bottom 180. An unknown facing gives the single point (x, y).
ProbeRect probeRect(const obj_mainchara& self, double facing, bool debugOutline) {
  const double d = global().darkzone + 1;
  const double w = self.spriteWidth(), h = self.spriteHeight();
  const double x = self.x, y = self.y;
  const double inset = debugOutline ? 1 : d;  // the outline's left edges stay light-world
  switch (static_cast<int>(engine::round(facing))) {
    case 1: return {x + w / 2, y + h / 2 + 6 * d, x + w + 13 * d, y + h};
    case 3: return {x - 13 * d, y + h / 2 + 6 * d, x + w / 2, y + h};
    case 0: return {x + 4 * inset, y + 28 * d, x + w - 4 * d, y + h + 15 * d};
    case 2: return {x + 3 * inset, y + 5 * d, x + w - 5 * d, y + h - 5 * d};
    default: return {x, y, x, y};
  }
}

void probeForInteraction(obj_mainchara& self) {
  GameState& g = global();
  for (const Probe& p : kProbes) {
    if (!engine::req(g.facing, p.facing)) continue;
    engine::Instance* found = findInRect(self, probeRect(self, p.facing));
    if (!found) continue;
    self.interactedobject = found->id;
    // The thing is turned before its interaction runs; one that is not an `Interactable` keeps its
    // look but still gets the interaction.
    if (auto* thing = dynamic_cast<Interactable*>(found)) thing->facing = p.thingFacing;
    scr_interact(*found);
  }
}

}  // namespace korvanith

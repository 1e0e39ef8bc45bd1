/*
 * Looks the player up afresh on each call, so callers hold no pointer that could outlive the room,
 * and without a player battle mode reads as off.
 */
#include "overworld/hazards/field_bodies.hpp"

#include "battle/battle_state.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {

obj_mainchara* fieldPlayer() { return engine::Game::current().world().first<obj_mainchara>(); }

bool inBattleMode() {
  const obj_mainchara* p = fieldPlayer();
  return p && engine::req(p->battlemode, 1);
}

void setBattleMode(bool on) {
  if (obj_mainchara* p = fieldPlayer()) p->battlemode = on ? 1 : 0;
}

void setFieldBodies(bool followersToo) {
  const obj_mainchara* p = fieldPlayer();
  battle().charinstance[0] = p ? static_cast<double>(p->id) : static_cast<double>(engine::kNoone);
  // Slots 1 and 2 keep their earlier values here; they are not cleared.
  if (!followersToo) return;
  for (std::size_t i = 0; i < kFollowerCount; ++i)
    battle().charinstance[i + 1] = static_cast<double>(caterpillarGlobals().cinstance[i]);
}

}  // namespace korvanith

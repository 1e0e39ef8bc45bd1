#pragma once
// The party's bodies for the damage routines while a field hazard can hit:
// slot 0 is the player, slots 1 and 2 the followers. The routines mark and
// label `charinstance[slot]`, so every hazard sets them as it is made.
namespace korvanith {

class obj_mainchara;

// Slot 0 to the player; with `followersToo` slots 1 and 2 to the followers
// of `cinstance` (kNoone where there is none).
void setFieldBodies(bool followersToo = true);
// The room's player, or null.
obj_mainchara* fieldPlayer();
// True when the room's player is in battle mode.
bool inBattleMode();
// Writes the player's battle mode (nothing without a player).
void setBattleMode(bool on);

}  // namespace korvanith

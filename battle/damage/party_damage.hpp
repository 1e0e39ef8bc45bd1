#pragma once
// Hits on the party. The same scripts serve the battle's bullets (their user
// event 5) and the field hazards of the overworld's battle mode, whose
// bodies are the field characters in `charinstance` (see hit_display.hpp).
// A hit lands only while the party's invulnerability `inv` is below 0, and
// then sets it to `invc` x 40 frames.
//
// `damage` and `target` are the caller's fields (a bullet's, or a hazard's):
// `target` is a party slot, or 3 for the whole party; a hit aimed at a
// member who is down is re-aimed at another, and the caller's `target`
// follows it.
namespace korvanith {

// One slot (or, for target 3, every member at 0 HP or more, without
// defence): ceil(damage - 3 x its defence), two thirds rounded up while it
// defends, at least 1. A member brought to 0 or below falls to exactly minus
// half its maximum HP and goes down; one already down loses a quarter. The
// hurt pose, the number, the shake and the hurt sound go with it, and with
// nobody left standing the game is over.
void scr_damage(double damage, double& target);
// Every standing member in slot order, each by the rule above with its own
// defence, pose and number; `target` is put back afterwards.
void scr_damage_all(double damage, double& target);
// The slot's member is down: it may not act nor be aimed at, and its
// command is cleared.
void scr_dead(double slot);

}  // namespace korvanith

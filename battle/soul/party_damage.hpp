#pragma once
// Bullets hurting the party, and the defeat.
//
// Stand-in: the full damage rules (the heroes' hurt pose, damage numbers,
// the screen shake, the trophy checks, the game over of the forest fight)
// come with the damage work. This keeps the arithmetic the turn relies on:
// a hit counts only while `inv` is below 0, costs ceil(damage - 3 x the
// slot's defence) (two thirds, rounded up, while it defends; at least 1),
// a hero brought to 0 or below goes down at round(-maxhp / 2), and a party
// with nobody standing leaves for the game-over room.
namespace korvanith {

class obj_bulletparent;

// The bullet hits its `target` slot (a downed target is replaced by a
// random standing one).
void scr_damage(obj_bulletparent& bullet);
// The bullet hits every standing member.
void scr_damage_all(obj_bulletparent& bullet);
// The slot's member is down: it may not act nor be aimed at.
void scr_dead(double slot);
// The party has fallen.
void scr_gameover();

}  // namespace korvanith

#pragma once
// Damage reaching an enemy: the number over it, stacked 20 px higher for
// each earlier number on it this turn (`hittarget`), the HP lost, the hurt
// shake or the dodge of a miss, and its departure at 0 HP. The FIGHT hit
// (hero_strike) and the spells (scr_damage_enemy) share these steps.
#include <cstddef>

namespace korvanith {

class obj_dmgwriter;
class obj_monsterparent;

// The number over enemy `enemy` for the hero of party slot `caster` (its
// colour), showing `amount`, at (monsterx, monstery + 20 - 20 x hittarget).
obj_dmgwriter* numberOnEnemy(std::size_t enemy, double caster, double amount);
// A hit that did harm: `shakex` 9, the hurt state for 30 frames, `hurtamt`.
void hurtEnemy(obj_monsterparent& enemy, double amount);
// A hit of 0: the enemy dodges when it can (`candodge` 1) and is not deep
// in a hurt (`hurttimer` at most 15).
void dodgeIfAble(obj_monsterparent& enemy);

// The spells' way of dealing damage: the number (default delay 2) in the
// caster's colour, the HP lost, the shake or the dodge, the next number
// stacked higher, and the defeat at 0 HP or below. No tension and no hit
// effect: callers make their own. Gives the number, for the caller's `dm`.
obj_dmgwriter* scr_damage_enemy(double enemy, double amount, double caster);

}  // namespace korvanith

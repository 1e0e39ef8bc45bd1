#pragma once
// How an enemy leaves the battle: the departure bookkeeping that every
// defeat, spare, pacify or flight runs, and the mercy it is measured by.
namespace korvanith {

class obj_monsterparent;

// The number of enemies still in the battle.
double scr_monsterpop();
// Adds `amount` to the slot's mercy, never below 0.
void scr_mercyadd(double slot, double amount);
// Run as the enemy, once: its gold and experience into the totals, its slot
// out of the battle, its fate (2 spared, or 1 killed at HP 0 or below, unless
// set before), the fate's counter, the battle's outcome when it was the
// last, then its user event 11. Nothing when it has already left.
void scr_monsterdefeat(obj_monsterparent& self);

}  // namespace korvanith

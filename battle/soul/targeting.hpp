#pragma once
// How an enemy picks whom its attack aims at, marking the members in
// `targeted`.
namespace korvanith {

class obj_monsterparent;

// A random party slot that can be targeted, or 3 (the whole party) when none
// can; into the enemy's `mytarget`.
void scr_randomtarget(obj_monsterparent& self);
// Every targetable slot marked; `mytarget` 3.
void scr_targetall(obj_monsterparent& self);

}  // namespace korvanith

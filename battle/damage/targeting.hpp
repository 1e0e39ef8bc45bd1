#pragma once
// How an enemy picks whom its attack aims at, marking the members in
// `targeted`, and how a hit on a member who is down finds another.
namespace korvanith {

class obj_monsterparent;

// A random party slot that can be targeted, each equally likely, marked in
// `targeted`; 3 (the whole party, nothing marked) when none can.
double scr_randomtarget_slot();
// The same into the enemy's `mytarget`.
void scr_randomtarget(obj_monsterparent& self);
// Every targetable slot marked; `mytarget` 3.
void scr_targetall(obj_monsterparent& self);
// A random slot that can be targeted and stands, marked in `targeted`, for
// a hit whose member is down; -1 when there is none.
double scr_retarget_standing();

}  // namespace korvanith

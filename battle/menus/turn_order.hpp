#pragma once
// The order in which the members give their commands, the way back to an
// earlier member with its command undone, the cursor memory between turns
// and the retargeting of a FIGHT whose enemy has gone.
namespace korvanith {

// 1 when the member in the slot can choose: a hero with HP above 0, not
// taking part in an ACT, allowed to move and not automatic; else 0.
double scr_charcan(double slot);
// Passes the turn to the next member who can choose, or ends the command
// phase (scr_endturn). The next member starts from the tension now and from
// the previous member's copy of the items.
void scr_nexthero();
// Cancel in the main buttons: back to the previous member who may move (not
// to an acting slot 1), undoing its command; back at the leader the whole
// turn is undone (acts, tension, items).
void scr_prevhero();
// Every cursor of `bmenucoord` back to 0, unless `flag[14]` keeps them.
void scr_battlecursor_memory_reset();
// The slot's FIGHT target moved on to a present enemy (forward through the
// slots, then round from slot 0). True, with the target set to 3, when no
// enemy is left: the strike is cancelled.
bool scr_retarget(double slot);

}  // namespace korvanith

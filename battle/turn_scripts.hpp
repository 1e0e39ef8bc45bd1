#pragma once
// The turn's scripts: the end of the command phase, the way on to the spells
// or the FIGHT bars, the start of the next turn and the victory. Each works
// on the battle's globals and, where named, on the controller.
namespace korvanith {

// After the last member has chosen: the items commit, the texts close, the
// automatic members aim, and the ACT is resolved first when one was chosen.
void scr_endturn();
// Run as the controller: the victory when no enemy is left, else the spell
// phase when a member chose a spell, SPARE or an item, else the FIGHT bars.
void scr_attackphase();
// The start of the next turn, or the victory when no enemy is left.
void scr_mnendturn();
// The victory: `myfight` 7, `mnfight` -1, the controller's `victory`, and
// the departure of every enemy still present.
void scr_wincombat();
// scr_revive, the member in a slot standing again, is the party's heal
// rule's (party/heal/heal.hpp).

// The gold a victory pays: the enemies' total, plus a tenth of the tension,
// plus a twentieth of that when hero 1 holds weapon 8.
double victoryGold(double enemyGold, double tension, double heroOneWeapon);
// What a downed member gets back at the start of a turn: ceil(maxhp / 8).
double turnStartHeal(double maxhp);

}  // namespace korvanith

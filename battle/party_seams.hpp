#pragma once
// Party services that the battle calls and that party/ provides; until they
// are on main each is a small stand-in here, so the calls stay in one place.
// When party/ lands, each body becomes a call of the real script.
namespace korvanith {

// scr_heal(slot, amount): heals the hero in the party slot up to its maximum
// (nothing when already above it); a downed hero brought back to 0 or more
// rises to at least ceil(maxhp / 6) and is revived. Gives the HP gained.
double partyHeal(double slot, double amount);
// scr_spellinfo_all: the heroes' spell tables refreshed.
void partyRefreshSpells();

}  // namespace korvanith

#pragma once
// Heals in battle, over the party's heal rule (party/heal, shared with the
// dark-world menu): on each healed hero the sparkles, a green number showing
// the amount asked for (the full word when the hero ends at full HP),
// stacked 20 px higher for each earlier number on it this turn (`tu`).
namespace korvanith {

// What a heal in battle shows on the hero of party slot `slot`, once HP has
// changed: the sparkles, the number of `amount` (or the full word), and `tu`
// up by one. Nothing for a slot without a body.
void showBattleHeal(double slot, double amount);
// scr_heal on the slot, then what it shows; gives the HP gained.
double healInBattle(double slot, double amount);

// Item heals: the one ally in `star`, `spelldelay` 15; the whole party,
// `spelldelay` 20. Bosses call them too.
void scr_healitemspell(double star, double amount);
void scr_healallitemspell(double amount);

}  // namespace korvanith

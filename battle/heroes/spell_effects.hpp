#pragma once
// The spell phase's two calls into the spells, items and spares.
//
// Stand-in: only SPARE is carried out here (the mercy rule); the spells and
// items come with their own work, and until then they show a line and do
// nothing.
namespace korvanith {

// The cast line of `spell` (a spell id, an item id + 200, or 100 SPARE) by
// the member in `caster` into the message buffer.
void scr_spelltext(double spell, double caster);
// The effect, run by the casting hero 15 frames into its cast; it sets
// `spelldelay`.
void scr_spell(double spell, double caster);

}  // namespace korvanith

#pragma once
// What a spell, a battle item or SPARE does when its member's turn comes in
// the spell phase: the cast line first (scr_spelltext, which for items 3 and
// 4 also acts on the enemies), then, 15 frames into the hero's cast, the
// effect (scr_spell), which sets how long the phase waits (`spelldelay`).
// Ids: a spell 0 to 7, SPARE 100, an item + 200 (200 none).
#include <cstddef>
#include <optional>

namespace korvanith {

// The enemy slot a spell aimed at `star` acts on: `star` while its enemy is
// present, else the next present one after it in slot order (slot 0 after
// slot 2); nothing when no enemy is left.
std::optional<std::size_t> scr_retarget_spell(double star);

// The cast line of `spell` by the member in `caster` into the message buffer.
void scr_spelltext(double spell, double caster);
// The effect of `spell` by the member in `caster`, at `chartarget` of the
// caster; `spelldelay` is 10 unless the effect says otherwise.
void scr_spell(double spell, double caster);

// The damage spells' arithmetic, taken up to a whole number; 0 on an enemy
// with `automiss`. The strike spell: AT x 10 - 3 x DF. Rough Blast:
// MAG x 5 + AT x 11 - 3 x DF; its red form MAG x 6 + AT x 13 - 6 x DF.
double strikeSpellDamage(double battleat, double monsterdf, double automiss);
double roughBlastDamage(double battlemag, double battleat, double monsterdf, double automiss, bool red);

}  // namespace korvanith

/*
 * Holds the heroes' battle frame data and sprite names as constant tables and looks them up by
 * hero number. Both lookups go through `index`, so the two tables must keep the same row order.
 * The accessors return references to static data, which stay valid for the whole run.
 */
#include "battle/heroes/hero_looks.hpp"

#include "engine/core/real.hpp"

namespace korvanith {
namespace {

// Values are matched to the fields of `HeroFrames` by position, so reordering that struct would
// silently change their meaning.
constexpr HeroFrames kFrames[] = {
    {68, 74, 6, 6, 10, 5, 7, 10, 0.5, 1},     // Dava
    {70, 82, 5, 5, 8, 5, 7, 10, 0.5, 0.9},    // Zared
    {52, 86, 5, 7, 10, 6, 7, 10, 0.5, 1.15},  // Ziriru
};

// Dava casts nothing of his own: his spell poses are his act poses.
constexpr HeroSpriteNames kSprites[] = {
    {"spr_davad", "spr_davab_idle", "spr_davab_attackready", "spr_davab_attack", "spr_davab_itemready",
     "spr_davab_item", "spr_davab_actready", "spr_davab_act", "spr_davab_actready", "spr_davab_act", "spr_davab_defend",
     "spr_davab_hurt", "spr_davab_defeat", "spr_davab_victory"},
    {"spr_zaredd", "spr_zaredb_idle", "spr_zaredb_attackready", "spr_zaredb_attack", "spr_zaredb_itemready",
     "spr_zaredb_item", "spr_zaredb_spellready", "spr_zaredb_spell", "spr_zaredb_actready", "spr_zaredb_act",
     "spr_zaredb_defend", "spr_zaredb_hurt", "spr_zaredb_defeat", "spr_zaredb_victory"},
    {"spr_zirirud", "spr_zirirub_idle", "spr_zirirub_attackready", "spr_zirirub_attack", "spr_zirirub_itemready",
     "spr_zirirub_item", "spr_zirirub_spellready", "spr_zirirub_spell", "spr_zirirub_actready", "spr_zirirub_act",
     "spr_zirirub_defend", "spr_zirirub_hurt", "spr_zirirub_defeat", "spr_zirirub_victory"},
};

// Differs from Zared's row above in the idle, attack-ready and attack sprites alone. The other
// names are repeated, so a sprite renamed there has to be renamed here too.
constexpr HeroSpriteNames kZaredUnarmed = {"spr_zaredd",
                                           "spr_zaredb_idle_unarmed",
                                           "spr_zaredb_attackready_unarmed",
                                           "spr_zaredb_attack_unarmed",
                                           "spr_zaredb_itemready",
                                           "spr_zaredb_item",
                                           "spr_zaredb_spellready",
                                           "spr_zaredb_spell",
                                           "spr_zaredb_actready",
                                           "spr_zaredb_act",
                                           "spr_zaredb_defend",
                                           "spr_zaredb_hurt",
                                           "spr_zaredb_defeat",
                                           "spr_zaredb_victory"};

// Turns a hero number into a table row: 2 gives row 1 and 3 gives row 2. Anything else, 0
// included, falls back to Dava's row, so a new hero without a case here would appear as Dava.
std::size_t index(double hero) {
  if (engine::req(hero, 2)) return 1;
  if (engine::req(hero, 3)) return 2;
  return 0;
}

}  // namespace

const HeroFrames& heroFrames(double hero) { return kFrames[index(hero)]; }
const HeroSpriteNames& heroSpriteNames(double hero) { return kSprites[index(hero)]; }
// A separate accessor because `heroSpriteNames(2)` gives the armed set; the caller has to decide
// which one applies.
const HeroSpriteNames& zaredUnarmedSpriteNames() { return kZaredUnarmed; }

}  // namespace korvanith

/*
 * Carries out the command a party member stored for the spell phase. scr_spell reads the caster's
 * target, notes the cast on the hero body, sets a default wait and then branches on the id to an
 * item, SPARE or a spell. Branches that act on an enemy first go through retargetFor, as the
 * chosen one may have left since the menu. The damage formulas are kept apart as plain functions
 * of their inputs. Effects report how long the phase should pause by overwriting spelldelay.
 */
#include "battle/heroes/spell_effects.hpp"

#include <algorithm>
#include <cmath>

#include "battle/battle_codes.hpp"
#include "battle/battle_slots.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/obj_dmgwriter.hpp"
#include "battle/heroes/battle_heals.hpp"
#include "battle/heroes/enemy_damage.hpp"
#include "battle/heroes/hit_effects.hpp"
#include "battle/heroes/item_effects.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/heroes/rough_blast.hpp"
#include "battle/mercy/mercy_rules.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/game_state.hpp"
#include "party/heal/heal.hpp"

namespace korvanith {
namespace {

namespace spell {
inline constexpr int kEmpty = 0, kStrike = 1, kHealAlly = 2, kPacify = 3, kRoughBlast = 4, kRedRoughBlast = 5;
inline constexpr int kHealParty = 6, kHeroOneEntry = 7;
}  // namespace spell

namespace wait {
inline constexpr double kDefault = 10, kStrike = 30, kHeal = 15, kPacify = 20, kBlast = 70, kNoTarget = 30;
inline constexpr double kSpare = 0;
}  // namespace wait

constexpr double kStrikeNumberDelay = 8, kStrikeJitter = 6;
constexpr double kHealAllyPerMag = 5, kHealPartyPerMag = 4;

// The casting hero's record of the cast, for the dump and for the scripts
// that read it.
void noteCast(double id, double caster, double star) {
  if (obj_heroparent* hero = heroInSlot(caster)) {
    hero->spell = id;
    hero->caster = caster;
    hero->star = star;
  }
}

// The retarget, leaving `cancelattack` in the casting hero.
std::optional<std::size_t> retargetFor(double caster, double star) {
  const std::optional<std::size_t> e = scr_retarget_spell(star);
  if (obj_heroparent* hero = heroInSlot(caster)) {
    hero->cancelattack = e ? 0 : 1;
    // Only the hero's record follows the new target; chartarget keeps the slot picked in the menu.
    if (e) hero->star = static_cast<double>(*e);
  }
  return e;
}

void strike(std::size_t c, double caster, double star) {
  BattleState& b = battle();
  const auto e = retargetFor(caster, star);
  if (e) {
    const double damage = strikeSpellDamage(b.battleat[c], global().monsterdf[*e], b.automiss[*e]);
    if (obj_dmgwriter* number = scr_damage_enemy(static_cast<double>(*e), damage, caster))
      number->delay = kStrikeNumberDelay;
    engine::Game& game = engine::Game::current();
    auto* effect = game.world().create<obj_basicattack>(b.monsterx[*e] + game.random().random(kStrikeJitter),
                                                        b.monstery[*e] + game.random().random(kStrikeJitter));
    effect->sprite_index = game.sprites().get("spr_attack_mash");
  }
  // Set with or without a target, so a strike that finds no enemy waits just as long.
  b.spelldelay = wait::kStrike;
}

void roughBlast(std::size_t c, double caster, double star, bool red) {
  BattleState& b = battle();
  // The short wait stands if no enemy is left; a blast that starts replaces it with the longer
  // one, which leaves time for the swing and the bolt's flight.
  b.spelldelay = wait::kNoTarget;
  const auto e = retargetFor(caster, star);
  if (!e) return;
  b.spelldelay = wait::kBlast;
  const double damage = roughBlastDamage(b.battlemag[c], b.battleat[c], global().monsterdf[*e], b.automiss[*e], red);
  if (obj_heroparent* hero = heroInSlot(caster)) hero->damage = damage;
  // The damage is fixed here, at the cast; the timing bonus and the red form's flat extra are
  // added when the bolt arrives.
  startRoughBlast(caster, static_cast<double>(*e), damage, red);
}

void healParty(std::size_t c) {
  const double amount = battle().battlemag[c] * kHealPartyPerMag;
  // Hero number 0 marks an empty slot. With MAG 7 each occupied slot is offered 28, where the
  // single heal would give 35.
  for (std::size_t s = 0; s < kPartySlots; ++s)
    if (heroOfSlot(static_cast<double>(s)) != 0) healInBattle(static_cast<double>(s), amount);
  battle().spelldelay = wait::kHeal;
}

void traceSpell(double id, double caster, double star) {
  if (engine::Trace* t = engine::activeTrace())
    t->emit("battle_spell", {{"slot", caster}, {"spell", id}, {"target", star}});
}

}  // namespace

std::optional<std::size_t> scr_retarget_spell(double star) {
  const std::size_t from = slotIndex(star).value_or(0);
  for (std::size_t k = 0; k < kPartySlots; ++k) {
    // Wraps round the three slots: aimed at 1, it tries 1, 2 and then 0. An invalid aim starts
    // from slot 0.
    const std::size_t e = (from + k) % kPartySlots;
    if (enemyPresent(static_cast<double>(e))) return e;
  }
  return std::nullopt;
}

// A defence higher than the blow gives 0, as a FIGHT strike does: a spell
// never heals the enemy it hits.
double strikeSpellDamage(double battleat, double monsterdf, double automiss) {
  if (engine::req(automiss, 1)) return 0;
  // AT 12 against DF 5 gives 120 - 15 = 105. The rounding up matters only for fractional stats:
  // 102.5 becomes 103.
  return std::max(0.0, std::ceil(battleat * 10 - 3 * monsterdf));
}

double roughBlastDamage(double battlemag, double battleat, double monsterdf, double automiss, bool red) {
  if (engine::req(automiss, 1)) return 0;
  // With MAG 6, AT 10 and DF 4 the red form gives 36 + 130 - 24 = 142 and the plain one 30 + 110 -
  // 12 = 128. Defence counts double in the red form, so a high DF narrows its lead.
  if (red) return std::max(0.0, std::ceil(battlemag * 6 + battleat * 13 - 6 * monsterdf));
  return std::max(0.0, std::ceil(battlemag * 5 + battleat * 11 - 3 * monsterdf));
}

void scr_spell(double id, double caster) {
  BattleState& b = battle();
  const auto c = slotIndex(caster);
  if (!c) {
    engine::logLine("battle: a spell was cast from party slot " + std::to_string(caster) + ", which is not 0 to 2");
    return;
  }
  const double star = b.chartarget[*c];
  noteCast(id, caster, star);
  traceSpell(id, caster, star);
  // Must come before the branches, because each effect that needs another wait overwrites it.
  b.spelldelay = wait::kDefault;
  // Ids 200 to 215 are items 0 to 15; the base is taken off before the item code sees the id.
  if (id >= command::kItemBase && id <= command::kItemBase + 15) {
    battleItemEffect(id - command::kItemBase, star);
    return;
  }
  if (engine::req(id, command::kSpare)) {
    if (const auto e = retargetFor(caster, star)) spareEnemy(*e);
    b.spelldelay = wait::kSpare;
    return;
  }
  // An id that is not whole becomes -1 and ends in the default branch, instead of being cut down
  // to a neighbouring spell.
  const int which = engine::req(id, std::round(id)) ? static_cast<int>(std::round(id)) : -1;
  switch (which) {
    case spell::kEmpty:
    // Neither id has an effect here, but the default wait of 10 still applies.
    case spell::kHeroOneEntry:
      return;
    case spell::kStrike:
      strike(*c, caster, star);
      return;
    case spell::kHealAlly: {
      const double amount = b.battlemag[*c] * kHealAllyPerMag;
      if (obj_heroparent* hero = heroInSlot(caster)) hero->healnum = amount;
      // For this spell the target is a party slot, so it is used as it stands and not passed
      // through the enemy retarget.
      healInBattle(star, amount);
      b.spelldelay = wait::kHeal;
      return;
    }
    case spell::kPacify:
      if (const auto e = retargetFor(caster, star)) pacifyEnemy(*e);
      b.spelldelay = wait::kPacify;
      return;
    case spell::kRoughBlast:
    case spell::kRedRoughBlast:
      roughBlast(*c, caster, star, which == spell::kRedRoughBlast);
      return;
    case spell::kHealParty:
      healParty(*c);
      return;
    default:
      engine::logLine("battle: spell " + std::to_string(id) + " does not exist; nothing happens");
      return;
  }
}

}  // namespace korvanith

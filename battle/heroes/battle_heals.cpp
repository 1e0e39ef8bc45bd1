/*
 * Heals party slots through `scr_heal`, then shows the result on the hero's body. HP has to change
 * first, because both the trace and the choice of the full word read it from `global()`
 * afterwards. The item versions finish by setting `spelldelay`, which differs for one ally and the
 * whole party.
 */
#include "battle/heroes/battle_heals.hpp"

#include "battle/battle_slots.hpp"
#include "battle/battle_state.hpp"
#include "battle/damage/hit_display.hpp"
#include "battle/display/obj_dmgwriter.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/mercy/flash_effects.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/game_state.hpp"
#include "party/heal/heal.hpp"

namespace korvanith {
namespace {

constexpr double kHealNumberDelay = 8;
constexpr double kOneAllyWait = 15, kPartyWait = 20;

void traceHeal(double slot, double amount, double gained) {
  if (engine::Trace* t = engine::activeTrace()) {
    const std::size_t hero = heroOfSlot(slot);
    t->emit("battle_heal", {{"slot", slot},
                            {"hero", static_cast<double>(hero)},
                            {"amount", amount},
                            {"gained", gained},
                            {"hp", global().hp[hero]}});
  }
}

}  // namespace

void showBattleHeal(double slot, double amount) {
  obj_heroparent* hero = heroInSlot(slot);
  if (!hero) return;
  healAnimation(*hero);
  obj_dmgwriter* number = scr_dmgwriter_selfchar(static_cast<double>(hero->id));
  if (!number) return;
  number->type = numbertype::kHeal;
  number->delay = kHealNumberDelay;
  number->damage = amount;
  const std::size_t h = heroOfSlot(slot);
  // Tested on the HP after the heal: a hero now at 100 of 100 shows the full word, while one at 70
  // shows the amount asked for, not the HP gained.
  if (global().hp[h] >= global().maxhp[h]) number->specialmessage = numberword::kFull;
  // Reached only when a number was made, so an early return above leaves the stacking count alone.
  hero->tu += 1;
}

double healInBattle(double slot, double amount) {
  const double gained = scr_heal(slot, amount);
  traceHeal(slot, amount, gained);
  showBattleHeal(slot, amount);
  return gained;
}

void scr_healitemspell(double star, double amount) {
  healInBattle(star, amount);
  battle().spelldelay = kOneAllyWait;
}

void scr_healallitemspell(double amount) {
  for (std::size_t slot = 0; slot < kPartySlots; ++slot) {
    if (heroOfSlot(static_cast<double>(slot)) == 0) continue;
    // `scr_heal` runs while the arguments are evaluated, so `traceHeal` already records the new
    // HP.
    traceHeal(static_cast<double>(slot), amount, scr_heal(static_cast<double>(slot), amount));
  }
  // Empty slots need no test here, since `showBattleHeal` returns when there is no body.
  for (std::size_t slot = 0; slot < kPartySlots; ++slot) showBattleHeal(static_cast<double>(slot), amount);
  battle().spelldelay = kPartyWait;
}

}  // namespace korvanith

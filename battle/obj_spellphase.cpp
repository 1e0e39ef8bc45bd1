/*
 * Lets the heroes with a spell or item command act in slot order, then hands the battle to
 * scr_attackphase. The alarm notes who acts and starts the first caster; onStep then moves `char_`
 * on through the slots, resetting `spelltimer` and choosing the next `battle().spelldelay` at each
 * move. Steps do nothing until the alarm has set `active`.
 */
#include "battle/obj_spellphase.hpp"

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/heroes/spell_effects.hpp"
#include "battle/turn_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_spellphase);

namespace {
constexpr double kFirstWait = 5;
constexpr double kCasterWait = 90;
constexpr double kPassOverWait = 1;
constexpr std::size_t kSlots = 3;
}  // namespace

void obj_spellphase::onCreate() {
  spelltimer = 0;
  spelltotal = 0;
  char_ = 0;
  active = 0;
  alarm[0] = kFirstWait;
}

void obj_spellphase::startCaster(std::size_t slot) {
  const bool item = engine::req(global().charaction[slot], command::kItem);
  if (auto* hero = game().world().find<obj_heroparent>(static_cast<engine::InstanceId>(battle().charinstance[slot]))) {
    hero->state = item ? herostate::kItem : herostate::kCast;
    hero->attacktimer = 0;
  }
  scr_spelltext(battle().charspecial[slot], static_cast<double>(slot));
  scr_battletext_default();
}

void obj_spellphase::onAlarm(int index) {
  if (index != 0) return;
  const GameState& g = global();
  int first = -1;
  for (std::size_t s = 0; s < kSlots; ++s) {
    user[s] = engine::req(g.charaction[s], command::kSpell) || engine::req(g.charaction[s], command::kItem);
    if (!user[s]) continue;
    spelltotal += 1;
    if (first < 0) first = static_cast<int>(s);
  }
  if (first < 0) {
    // Nobody chose one after all (a scene changed the commands): go on.
    finish();
    return;
  }
  startCaster(static_cast<std::size_t>(first));
  char_ = first + 1;
  active = 1;
  battle().spelldelay = kCasterWait;
}

void obj_spellphase::finish() {
  scr_attackphase();
  closeBattleTexts();
  destroy();
}

void obj_spellphase::onStep() {
  if (!engine::truthy(active)) return;
  BattleState& b = battle();
  spelltimer += 1;
  if (spelltimer < b.spelldelay || anyWriter()) return;
  // A lone caster was already started by the alarm, so no other slot needs a look.
  if (char_ >= kSlots || engine::req(spelltotal, 1)) {
    finish();
    return;
  }
  // Once no enemy is left, the casters still waiting are dropped.
  if (engine::req(scr_monsterpop(), 0)) {
    finish();
    return;
  }
  const auto slot = static_cast<std::size_t>(char_);
  // With casters in slots 0 and 2, `char_` is 1 here: slot 1 only costs a wait of 1, and slot 2
  // starts on the next step.
  if (user[slot]) {
    startCaster(slot);
    b.spelldelay = kCasterWait;
  } else {
    b.spelldelay = kPassOverWait;
  }
  char_ += 1;
  // With casters in slots 0 and 1, this takes `char_` from 2 to 3, so the phase ends after slot
  // 1's wait.
  for (int skip = 0; skip < 2 && char_ < kSlots && !user[static_cast<std::size_t>(char_)]; ++skip) char_ += 1;
  spelltimer = 0;
}

}  // namespace korvanith

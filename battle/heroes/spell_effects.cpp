#include "battle/heroes/spell_effects.hpp"

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/enemy_contract.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

constexpr double kMercyToSpare = 100;
constexpr double kFateSpared = 2;
constexpr double kSelfScriptedSpare = 3;  // the tutorial's dummy spares itself

std::size_t slotIndex(double slot) { return static_cast<std::size_t>(engine::clamp(slot, 0, kPartySlots - 1)); }

obj_monsterparent* enemyIn(std::size_t slot) {
  if (!engine::req(global().monster[slot], 1)) return nullptr;
  return engine::Game::current().world().find<obj_monsterparent>(
      static_cast<engine::InstanceId>(battle().monsterinstance[slot]));
}

}  // namespace

void scr_spelltext(double spell, double caster) {
  GameState& g = global();
  const std::size_t c = slotIndex(caster);
  const std::string who = g.charname[static_cast<std::size_t>(engine::clamp(g.char_[c], 0, kHeroCount - 1))];
  const std::size_t target = slotIndex(battle().chartarget[c]);
  if (engine::req(spell, command::kSpare)) {
    g.msg[0] = scr_zq_get_subst_string(scr_zq_get_lang_string("scr_spelltext_spare"), {who, g.monstername[target]});
  } else {
    g.msg[0] = scr_zq_get_subst_string(scr_zq_get_lang_string("scr_spelltext_other"), {who});
  }
}

void scr_spell(double spell, double caster) {
  BattleState& b = battle();
  const std::size_t target = slotIndex(b.chartarget[slotIndex(caster)]);
  if (!engine::req(spell, command::kSpare)) {
    engine::logLine("battle: spell " + std::to_string(spell) + " has no effect yet");
    b.spelldelay = 0;
    return;
  }
  b.spelldelay = 0;
  obj_monsterparent* enemy = enemyIn(target);
  if (!enemy) return;
  if (b.mercymod[target] >= kMercyToSpare) {
    if (engine::req(global().monstertype[target], kSelfScriptedSpare)) {
      enemy->sparecon = 1;
      return;
    }
    global().flag[flags::kEnemyFateBase + target] = kFateSpared;
    enemy->eventUser(enemyevent::kSpared);
    scr_monsterdefeat(*enemy);
  } else {
    scr_mercyadd(static_cast<double>(target), global().sparepoint[target]);
  }
}

}  // namespace korvanith

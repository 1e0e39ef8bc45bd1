/*
 * Keeps the books when an enemy leaves the battle. scr_monsterdefeat moves its rewards to the
 * totals, clears its slot, settles and counts its fate, and once scr_monsterpop gives 0 derives
 * the battle's outcome from the fates of the slots. The global and battle state carry all of this,
 * so the order of the steps matters.
 */
#include "battle/display/monster_departure.hpp"

#include <algorithm>

#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/enemy_contract.hpp"
#include "battle/mercy/mercy_rules.hpp"
#include "engine/core/real.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

bool validSlot(double s) { return s >= 0 && s < kPartySlots && engine::req(s, std::round(s)); }

}  // namespace

double scr_monsterpop() {
  // The sum is a head count because a filled slot holds 1 and an emptied one 0.
  const GameState& g = global();
  return g.monster[0] + g.monster[1] + g.monster[2];
}

void scr_mercyadd(double slot, double amount) {
  if (!validSlot(slot)) return;
  double& mercy = battle().mercymod[static_cast<std::size_t>(slot)];
  // A negative amount is allowed: 30 with -50 added ends at 0, not -20. No upper limit is set
  // here.
  mercy = std::max(0.0, mercy + amount);
}

void scr_monsterdefeat(obj_monsterparent& self) {
  GameState& g = global();
  BattleState& b = battle();
  if (!validSlot(self.myself)) return;
  const auto s = static_cast<std::size_t>(self.myself);
  // The slot is cleared below, so a second run stops here and cannot pay or count twice.
  if (!engine::req(g.monster[s], 1)) return;
  b.monstergold[kTotalSlot] += b.monstergold[s];
  b.monsterexp[kTotalSlot] += b.monsterexp[s];
  g.monster[s] = 0;
  double& given = g.flag[flags::kEnemyFateBase + s];
  // `given` refers to the flag itself, so the fate chosen here is stored too. A fate set
  // beforehand wins over the HP test.
  if (engine::req(given, fate::kNone)) given = g.monsterhp[s] <= 0 ? fate::kKilled : fate::kSpared;
  if (engine::req(given, fate::kKilled)) g.flag[flags::kKills] += 1;
  if (engine::req(given, fate::kSpared)) g.flag[flags::kSpares] += 1;
  if (engine::req(given, fate::kPacified)) g.flag[flags::kPacifies] += 1;
  if (engine::req(given, fate::kAutoKill)) g.flag[flags::kAutoKills] += 1;
  // The slot was cleared above, so 0 means this was the last enemy. One kill outweighs spares, and
  // a spare outweighs pacifying: fates killed, spared, spared give killed. If none of the three is
  // found, the earlier outcome stays.
  if (engine::req(scr_monsterpop(), 0)) {
    auto any = [&](double f) {
      for (std::size_t i = 0; i < kPartySlots; ++i)
        if (engine::req(g.flag[flags::kEnemyFateBase + i], f)) return true;
      return false;
    };
    if (any(fate::kKilled))
      g.flag[flags::kLastBattleOutcome] = fate::kKilled;
    else if (any(fate::kSpared))
      g.flag[flags::kLastBattleOutcome] = fate::kSpared;
    else if (any(fate::kPacified))
      g.flag[flags::kLastBattleOutcome] = fate::kPacified;
  }
  if (engine::Trace* t = engine::activeTrace())
    t->emit("battle_defeat", {{"enemy", self.myself},
                              {"fate", given},
                              {"hp", g.monsterhp[s]},
                              {"left", scr_monsterpop()},
                              {"outcome", g.flag[flags::kLastBattleOutcome]}});
  // This comes last so that the enemy's own event finds totals, fate and outcome already settled.
  self.eventUser(enemyevent::kAfterDefeat);
}

}  // namespace korvanith

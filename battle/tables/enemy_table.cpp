/*
 * Fills one enemy's slot of the battle record from its type. scr_monstersetup takes the type that
 * scr_encountersetup left in the slot, copies the row's numbers, and then writes each act whose
 * condition holds. The random name set is drawn before the acts are walked, so that all of a
 * type's acts agree on it. Encounter set-up must therefore run first, and this once for each
 * enemy.
 */
#include "battle/tables/enemy_table.hpp"

#include "battle/battle_state.hpp"
#include "battle/enemy_contract.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "party/party_members.hpp"

namespace korvanith {
namespace {

constexpr double kZared = 2;
// Small checkers in encounter 7: the first fight against them marks story point 40.
constexpr int kTypeSmallCheckers = 9;
constexpr double kEncounterSmallCheckers = 7;
constexpr double kPlotFirstCheckers = 40;
// Zared fought as an enemy: her defence follows her own equipment.
constexpr int kTypeZaredFoe = 19;
constexpr double kZaredFoeBaseDefence = -5;
constexpr int kNameSets = 3;

EnemyTable& table() {
  static EnemyTable t;
  return t;
}

// A term that is absent counts as met, so a condition with no terms always holds.
bool holds(const ActCondition& c, double pickedSet) {
  const GameState& g = global();
  if (c.zared && !engine::truthy(scr_havechar(kZared))) return false;
  if (c.plotBelow && !engine::rlt(g.plot, *c.plotBelow)) return false;
  if (c.plotFrom && !engine::rge(g.plot, *c.plotFrom)) return false;
  if (c.flagSet && !engine::req(flagAt(*c.flagSet), 1)) return false;
  if (c.tempflagSet) {
    const auto i = static_cast<std::size_t>(*c.tempflagSet);
    if (i >= g.tempflag.size() || !engine::req(g.tempflag[i], 1)) return false;
  }
  if (c.nameSet && !engine::req(pickedSet, *c.nameSet)) return false;
  return true;
}

}  // namespace

const EnemyTable& enemyTable() { return table(); }
void setEnemyTable(EnemyTable t) { table() = std::move(t); }

void scr_monstersetup(obj_monsterparent& self) {
  GameState& g = global();
  BattleState& b = battle();
  const double slotValue = self.myself;
  // Checked before the cast, since a negative double has no valid unsigned value.
  if (slotValue < 0 || slotValue >= kPartySlots) {
    engine::logLine("battle: an enemy set up with myself " + std::to_string(slotValue) + ", not a slot 0 to 2");
    return;
  }
  const auto s = static_cast<std::size_t>(slotValue);
  const int type = static_cast<int>(g.monstertype[s]);
  const auto found = table().types.find(type);
  if (found == table().types.end()) {
    engine::logLine("battle: enemy type " + std::to_string(type) + " (slot " + std::to_string(s) +
                    ") has no row in data/battle/enemy_types.txt; the slot keeps its cleared record");
    return;
  }
  const EnemyTypeRow& row = found->second;
  g.monstername[s] = langTextOfTable(row.nameKey);
  g.monstermaxhp[s] = row.hp;
  g.monsterhp[s] = row.hp;
  g.monsterat[s] = row.at;
  g.monsterdf[s] = row.df;
  if (type == kTypeZaredFoe) {
    const auto z = static_cast<std::size_t>(kZared);
    // Replaces the row's defence: items worth 2, 1 and 0 give -5 + 3 = -2.
    g.monsterdf[s] = kZaredFoeBaseDefence + g.itemdf[z][0] + g.itemdf[z][1] + g.itemdf[z][2];
  }
  b.monsterexp[s] = 0;
  b.monstergold[s] = row.gold;
  g.sparepoint[s] = row.sparepoint;
  b.mercymod[s] = 0;
  b.mercymax[s] = row.mercymax;

  double pickedSet = -1;
  // Looks only for a first row that uses name sets, then draws 0, 1 or 2 once and leaves the loop.
  // Types without sets draw nothing and keep -1, which matches no set.
  for (const EnemyActRow& act : table().acts)
    if (engine::req(act.type, type) && act.when.nameSet) {
      pickedSet = engine::Game::current().random().irandom(kNameSets - 1);
      self.myact = pickedSet;
      break;
    }
  // Acts with no holding row keep what the slot had; nothing is cleared here. If set 1 was drawn,
  // rows for sets 0 and 2 are skipped.
  for (const EnemyActRow& act : table().acts) {
    if (!engine::req(act.type, type) || !holds(act.when, pickedSet)) continue;
    // Relies on readActs having limited act to 0 to 5.
    const auto k = static_cast<std::size_t>(act.act);
    b.canact[s][k] = 1;
    b.actname[s][k] = langTextOfTable(act.nameKey);
    b.actactor[s][k] = act.actor;
    b.actdesc[s][k] = act.descKey.empty() ? " " : langTextOfTable(act.descKey);
    b.actcost[s][k] = act.cost;
  }
  // Replaces the encounter's line; if several enemies have one, the last set up wins.
  if (!row.openingKey.empty()) b.battlemsg[0] = langTextOfTable(row.openingKey);
  // Writes plot only from below 40, so meeting them later never moves the story back.
  if (type == kTypeSmallCheckers && engine::req(g.encounterno, kEncounterSmallCheckers) &&
      engine::rlt(g.plot, kPlotFirstCheckers))
    g.plot = kPlotFirstCheckers;
}

}  // namespace korvanith

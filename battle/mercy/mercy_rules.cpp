/*
 * Decides what a SPARE or a PACIFY does to the enemy in a slot and carries it out. Both commands
 * look the enemy up, test its condition, and then either hand over to the enemy's own scene, send
 * it away with a fate, or flash a failure. Each way out goes through traced, which reports the
 * result and passes it back to the caller.
 */
#include "battle/mercy/mercy_rules.hpp"

#include "battle/battle_codes.hpp"
#include "battle/battle_slots.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/enemy_contract.hpp"
#include "battle/mercy/flash_effects.hpp"
#include "engine/core/real.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

constexpr double kTypeTrainingDummy = 3;  // scripts its own SPARE and PACIFY
constexpr double kTired = 1;

const char* resultName(MercyResult r) {
  switch (r) {
    case MercyResult::kGone:
      return "gone";
    case MercyResult::kSpared:
      return "spared";
    case MercyResult::kOwnScene:
      return "own_scene";
    case MercyResult::kFailed:
      return "failed";
  }
  return "gone";
}

// The mercy reported is read at the time of the call. For a failed SPARE that is after
// scr_mercyadd has run.
MercyResult traced(const char* command, std::size_t enemy, MercyResult r) {
  if (engine::Trace* t = engine::activeTrace())
    t->emit("battle_mercy", {{"command", std::string(command)},
                             {"enemy", static_cast<double>(enemy)},
                             {"result", std::string(resultName(r))},
                             {"mercy", battle().mercymod[enemy]}});
  return r;
}

// The enemy leaves with the fate given: its spare event, then the
// bookkeeping (which does nothing more when the event has already run it).
void leaveWithFate(obj_monsterparent& enemy, std::size_t slot, double given) {
  // The fate is stored before the event and the bookkeeping, so that both run with it already in
  // place.
  global().flag[flags::kEnemyFateBase + slot] = given;
  enemy.eventUser(enemyevent::kSpared);
  scr_monsterdefeat(enemy);
}

}  // namespace

// The range test comes first because the status table is indexed by slot.
bool enemyTired(std::size_t enemy) { return enemy < kPartySlots && engine::req(battle().monsterstatus[enemy], kTired); }

MercyResult spareEnemy(std::size_t enemy) {
  obj_monsterparent* m = enemyInSlot(static_cast<double>(enemy));
  // The trace indexes the mercy table, so a slot number out of range is reported as slot 0.
  if (!m) return traced("spare", enemy < kPartySlots ? enemy : 0, MercyResult::kGone);
  // The test uses the mercy from before this SPARE. An enemy at 90 with a sparepoint of 20 still
  // fails now, and it takes another SPARE to let it go.
  if (battle().mercymod[enemy] >= kMercyToSpare) {
    if (engine::req(global().monstertype[enemy], kTypeTrainingDummy)) {
      // No fate is written and the enemy stays; setting sparecon is all that happens here.
      m->sparecon = 1;
      return traced("spare", enemy, MercyResult::kOwnScene);
    }
    leaveWithFate(*m, enemy, fate::kSpared);
    return traced("spare", enemy, MercyResult::kSpared);
  }
  scr_mercyadd(static_cast<double>(enemy), global().sparepoint[enemy]);
  failureFlash(*m, kFlashYellow);
  return traced("spare", enemy, MercyResult::kFailed);
}

MercyResult pacifyEnemy(std::size_t enemy) {
  obj_monsterparent* m = enemyInSlot(static_cast<double>(enemy));
  if (!m) return traced("pacify", enemy < kPartySlots ? enemy : 0, MercyResult::kGone);
  // Tiredness is tested ahead of the type, so even the enemies with their own scene get the blue
  // flash while they are awake.
  if (!enemyTired(enemy)) {
    failureFlash(*m, kFlashBlue);
    return traced("pacify", enemy, MercyResult::kFailed);
  }
  const double type = global().monstertype[enemy];
  if (engine::req(type, kTypeTrainingDummy) || engine::req(type, kTypeZaredFoe)) {
    m->pacifycon = 1;
    return traced("pacify", enemy, MercyResult::kOwnScene);
  }
  leaveWithFate(*m, enemy, fate::kPacified);
  return traced("pacify", enemy, MercyResult::kSpared);
}

}  // namespace korvanith

/*
 * Carries a spell's damage to an enemy slot: number, HP, hurt or dodge reaction, then defeat. The
 * order matters, since the number's height uses `hittarget` before it is raised, and the HP floor
 * is applied before the defeat test. A slot without an instance still gets its number and HP loss,
 * but no reaction or defeat.
 */
#include "battle/heroes/enemy_damage.hpp"

#include "battle/battle_codes.hpp"
#include "battle/battle_slots.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/display/obj_dmgwriter.hpp"
#include "battle/enemy_contract.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {
constexpr double kStack = 20;
constexpr double kShake = 9, kHurtFrames = 30, kDodgeWithin = 15;
}  // namespace

obj_dmgwriter* numberOnEnemy(std::size_t enemy, double caster, double amount) {
  const BattleState& b = battle();
  // Counted from the enemy's centre, the first number sits 20 px below it, the second level with
  // it and the third 20 px above.
  auto* number = engine::Game::current().world().create<obj_dmgwriter>(
      b.monsterx[enemy], b.monstery[enemy] + kStack - kStack * b.hittarget[enemy]);
  number->type = static_cast<double>(heroOfSlot(caster)) - 1;
  number->damage = amount;
  return number;
}

void hurtEnemy(obj_monsterparent& enemy, double amount) {
  enemy.shakex = kShake;
  enemy.state = enemystate::kHurt;
  enemy.hurttimer = kHurtFrames;
  enemy.hurtamt = amount;
}

void dodgeIfAble(obj_monsterparent& enemy) {
  // Later than halfway through a 30-frame hurt, the dodge may replace the hurt state; before that
  // the shake goes on.
  if (enemy.hurttimer > kDodgeWithin || !engine::req(enemy.candodge, 1)) return;
  enemy.dodgetimer = 0;
  enemy.state = enemystate::kDodge;
}

obj_dmgwriter* scr_damage_enemy(double enemySlot, double amount, double caster) {
  const auto e = slotIndex(enemySlot);
  if (!e) return nullptr;
  obj_dmgwriter* number = numberOnEnemy(*e, caster, amount);
  global().monsterhp[*e] -= amount;
  obj_monsterparent* enemy = enemyInSlot(enemySlot);
  // With a floor of 1, HP 10 and damage 30 give -20, raised here to 1, so the test at the end does
  // not defeat the enemy.
  if (enemy) enemy->holdHpFloor();
  if (enemy && amount > 0) hurtEnemy(*enemy, amount);
  battle().hittarget[*e] += 1;
  if (enemy && engine::req(amount, 0)) {
    enemy->hurtamt = 0;
    dodgeIfAble(*enemy);
  }
  if (engine::Trace* t = engine::activeTrace())
    t->emit("battle_enemy_damage", {{"enemy", enemySlot}, {"amount", amount}, {"caster", caster}});
  if (enemy && global().monsterhp[*e] <= 0) scr_monsterdefeat(*enemy);
  return number;
}

}  // namespace korvanith

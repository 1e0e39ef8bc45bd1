/*
 * Turns the points a hero earned into a strike on its target, in two steps joined by an alarm. The
 * first plays the swing, marks the hero as having attacked and sets the alarm; when it rings,
 * obj_heroparent calls the second, which works out the damage, lowers the enemy's HP and spawns
 * the number and the hit effect. Both steps read the hero's points, so these must be set before
 * the first and left alone until the second is over.
 */
#include "battle/heroes/hero_strike.hpp"

#include "battle/battle_codes.hpp"
#include "battle/battle_slots.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/effects.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/display/obj_dmgwriter.hpp"
#include "battle/enemy_contract.hpp"
#include "battle/heroes/enemy_damage.hpp"
#include "battle/heroes/fight_rules.hpp"
#include "battle/heroes/hit_effects.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/heroes/spell_choice.hpp"
#include "battle/menus/turn_order.hpp"
#include "battle/mercy/mercy_rules.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "overworld/camera/obj_shake.hpp"

namespace korvanith {
namespace {

constexpr double kSparkles = 3, kSparkleRight = 50, kSparkleBelow = 30, kSparkleDepth = 30;
constexpr double kSparkleSpeed = 2, kSparkleSpeedRange = 4, kSparkleGain = 0.25, kSparkleScale = 2;
constexpr double kNumberDelay = 8, kMissDelay = 2;
constexpr double kEffectJitter = 6, kCriticalEffectScale = 2.5, kHeavyEffectSpeed = 0.5, kHeavyEffectLast = 4;
constexpr double kTrophyAutoKill = 22;

void sparkles(obj_heroparent& hero) {
  engine::Game& game = hero.game();
  engine::Random& rng = game.random();
  for (int i = 0; i < kSparkles; ++i) {
    auto* s = game.world().create<obj_afterimage>(hero.x + hero.mywidth + rng.random(kSparkleRight),
                                                  hero.y + kSparkleBelow + rng.random(kSparkleDepth), hero.depth - 1);
    s->sprite_index = game.sprites().get("spr_sparkle");
    s->image_xscale = s->image_yscale = kSparkleScale;
    s->setHspeed(kSparkleSpeed + rng.random(kSparkleSpeedRange));
    // Negative friction adds speed instead of taking it, so a sparkle that sets out at 2 to 6
    // moves faster as it flies right.
    s->friction = -kSparkleGain;
  }
}

void hitEffect(obj_heroparent& hero, std::size_t enemy) {
  engine::Game& game = hero.game();
  engine::Random& rng = game.random();
  const BattleState& b = battle();
  auto* effect = game.world().create<obj_basicattack>(b.monsterx[enemy] + rng.random(kEffectJitter),
                                                      b.monstery[enemy] + rng.random(kEffectJitter));
  // The effect starts out as hero 1's cut, so only heroes 2 and 3 need a branch. Their 4 frames at
  // 0.5 last 8 frames, the cut's 3 at 0.334 about 9.
  const std::size_t who = heroOfSlot(hero.myself);
  if (who == 2) {
    effect->sprite_index = game.sprites().get("spr_attack_mash");
    effect->image_speed = kHeavyEffectSpeed;
    effect->maxindex = kHeavyEffectLast;
    snd_play("snd_hit_heavy");
    game.world().create<obj_shake>(0, 0);
  } else if (who == 3) {
    effect->sprite_index = game.sprites().get("spr_attack_slap");
    effect->image_speed = kHeavyEffectSpeed;
    effect->maxindex = kHeavyEffectLast;
  }
  if (engine::req(hero.points, kCriticalPoints)) effect->image_xscale = effect->image_yscale = kCriticalEffectScale;
}

}  // namespace

void heroStrikeBegin(obj_heroparent& hero) {
  snd_stop("snd_swing");
  const double voice = snd_play("snd_swing");
  // The pitch goes on the voice just started, so it has to be set after the play call.
  snd_pitch(voice, hero.frames.swingpitch);
  if (engine::req(hero.points, kCriticalPoints)) {
    snd_stop("snd_swing_critical");
    snd_play("snd_swing_critical");
    sparkles(hero);
  }
  // The attack state starts a strike only while this is 0; without it the swing would begin again
  // on each frame.
  hero.attacked = 1;
  hero.alarm[kHeroAlarmHit] = kHitAfter;
}

void heroStrikeHit(obj_heroparent& hero) {
  GameState& g = global();
  BattleState& b = battle();
  const auto s = slotIndex(hero.myself);
  if (!s) return;
  g.faceaction[*s] = face::kNone;
  // A true result ends the strike before any number, damage or tension. The target is read only
  // after this call, so the strike uses whichever one stands once it has run.
  if (scr_retarget(hero.myself)) return;
  const auto e = static_cast<std::size_t>(b.chartarget[*s]);
  obj_monsterparent* enemy = enemyInSlot(b.chartarget[*s]);
  const double damage = fightDamage(b.battleat[*s], hero.points, g.monsterdf[e], g.monstertype[e]);
  obj_dmgwriter* number = numberOnEnemy(e, hero.myself, damage);
  number->delay = kNumberDelay;
  // Zero damage is a miss: the number gets the shorter delay, no tension or hit effect follows,
  // and the enemy may dodge.
  if (engine::req(damage, 0)) {
    number->delay = kMissDelay;
    if (enemy) dodgeIfAble(*enemy);
  }
  b.hittarget[e] += 1;
  g.monsterhp[e] -= damage;
  // The floor is applied straight after the subtraction, so the kill checks below read the HP it
  // leaves.
  if (enemy) enemy->holdHpFloor();
  if (engine::req(hero.is_auto_zared, 1) && g.monsterhp[e] <= 0) {
    g.flag[flags::kEnemyFateBase + e] = fate::kAutoKill;
    if (auto* trophies = hero.game().world().first<obj_event_manager>())
      trophies->trigger_event(kEventTrophy, kTrophyAutoKill);
  }
  if (damage > 0) {
    // The type in enemy slot 0 picks the tension rule, whichever enemy was struck.
    const bool rougher = engine::req(g.monstertype[0], kTypeVirer);
    scr_tensionheal(fightTension(hero.points, rougher));
    hitEffect(hero, e);
    if (enemy) hurtEnemy(*enemy, damage);
  }
  if (engine::Trace* t = engine::activeTrace())
    t->emit("battle_strike", {{"slot", hero.myself},
                              {"enemy", static_cast<double>(e)},
                              {"points", hero.points},
                              {"damage", damage},
                              {"auto", engine::req(hero.is_auto_zared, 1)}});
  // Defeat comes last, once the effect and the hurt reaction are done with the enemy.
  if (enemy && g.monsterhp[e] <= 0) scr_monsterdefeat(*enemy);
}

}  // namespace korvanith

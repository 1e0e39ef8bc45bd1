/*
 * Answers three acts of one enemy and chooses its attack. performAct puts up the text, gives its
 * mercy to this enemy alone or to all slots, and returns true when it has taken the act; what the
 * third act does depends on the plot value. attack hands the work to the parent's spinningHeart
 * when no other enemy is left, and otherwise makes a ring shaper that carries the target and the
 * damage.
 */
#include "enemies/zirer/obj_heartenemy.hpp"

#include "battle/battle_state.hpp"
#include "battle/display/monster_departure.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "enemies/regular/enemy_profiles.hpp"
#include "enemies/suit_bullets/heart_bullets.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_heartenemy);

namespace {

// The first two must stay equal to kAnswerFlatter and kAnswerCheer of the parent, which picks the
// answering picture in the bubble by the same numbers.
constexpr int kFlatter = 2, kCheer = 3, kDanceOrTease = 4;
constexpr double kSpareable = 100;
constexpr double kLaterPlot = 150;  // from the card castle on, Zared teases instead of Ziriru's dance
constexpr double kAmbushEncounter = 9;
constexpr double kAmbushRing = 100;
constexpr double kDamagePerAttack = 5;
constexpr double kZiriruFace = 0, kZaredTeasing = 2;

}  // namespace

bool obj_heartenemy::performAct(int actingValue) {
  GameState& g = global();
  switch (actingValue) {
    case kFlatter: {
      // The draw takes in its upper end: 0, 1 and 2 are possible, and the last arm of the choice
      // stands for 2.
      const int i = static_cast<int>(game().random().irandom(2));
      setPages({orStandIn(i == 0   ? scr_zq_get_lang_string("obj_heartenemy_act_flatter_0")
                          : i == 1 ? scr_zq_get_lang_string("obj_heartenemy_act_flatter_1")
                                   : scr_zq_get_lang_string("obj_heartenemy_act_flatter_2"))});
      scr_mercyadd(myself, kSpareable);
      battlecancel = 1;
      return true;
    }
    case kCheer: {
      const int i = static_cast<int>(game().random().irandom(2));
      g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_heartenemy_act_cheer"));
      scr_zirface(1, kZiriruFace);
      g.msg[2] = orStandIn(i == 0   ? scr_zq_get_lang_string("obj_heartenemy_act_cheer_ziriru_0")
                           : i == 1 ? scr_zq_get_lang_string("obj_heartenemy_act_cheer_ziriru_1")
                                    : scr_zq_get_lang_string("obj_heartenemy_act_cheer_ziriru_2"));
      // This enemy's own slot is among those filled, so no separate scr_mercyadd is needed.
      mercyToEveryEnemy(kSpareable);
      return true;
    }
    case kDanceOrTease:
      // The limit itself belongs to the later act: 149 still gives the dance, 150 the teasing.
      if (g.plot < kLaterPlot) {
        setPages({orStandIn(scr_monsterpop() > 1 ? scr_zq_get_lang_string("obj_heartenemy_act_dance_many")
                                                 : scr_zq_get_lang_string("obj_heartenemy_act_dance"))});
        missEveryEnemy(scr_zq_get_lang_string("obj_heartenemy_remark_dazzled"));
      } else {
        const int i = static_cast<int>(game().random().irandom(2));
        g.msg[0] = orStandIn(scr_zq_get_lang_string("obj_heartenemy_act_tease"));
        scr_zarface(1, kZaredTeasing);
        g.msg[2] = orStandIn(scr_zq_get_lang_string("obj_heartenemy_act_tease_zared"));
        g.msg[3] = orStandIn(i == 0   ? scr_zq_get_lang_string("obj_heartenemy_act_tease_zared_0")
                             : i == 1 ? scr_zq_get_lang_string("obj_heartenemy_act_tease_zared_1")
                                      : scr_zq_get_lang_string("obj_heartenemy_act_tease_zared_2"));
        mercyToEveryEnemy(kSpareable);
      }
      return true;
    default:
      return false;
  }
}

void obj_heartenemy::attack() {
  // Alone it spins a heart; beside others it draws a ring, a longer one in
  // the ambush.
  if (scr_monsterpop() <= 1) {
    spinningHeart(0);
    return;
  }
  // In any other encounter turntimer keeps the value it already has.
  if (engine::req(global().encounterno, kAmbushEncounter)) battle().turntimer = kAmbushRing;
  auto* ring = game().world().create<obj_heartshaper>(x, y);
  ring->type = 0;
  ring->target = mytarget;
  // The attack value is read from this enemy's slot: 6 there gives 30 damage.
  ring->damage = global().monsterat[slot()] * kDamagePerAttack;
}

}  // namespace korvanith

/*
 * Gives a regular enemy three acts of its own and leaves the rest of its behaviour to the base
 * class. performAct puts up an act's text and applies its effect in the same call, so no act here
 * needs a later step.
 */
#include "enemies/diamond/obj_diamondenemy.hpp"

#include "battle/battle_state.hpp"
#include "battle/display/monster_departure.hpp"
#include "frame/language/localization.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_diamondenemy);

namespace {

// The acts by `acting` (act slot + 1; 1, the check, is the skeleton's).
constexpr int kCompliment = 2, kPolish = 3, kShine = 4;
constexpr double kComplimentMercy = 100, kPolishMercy = 50;

}  // namespace

bool obj_diamondenemy::performAct(int actingValue) {
  switch (actingValue) {
    case kCompliment:
      setPages({scr_zq_get_lang_string("obj_diamondenemy_act_compliment")});
      scr_mercyadd(myself, kComplimentMercy);
      return true;
    case kPolish:
      setPages({scr_zq_get_lang_string("obj_diamondenemy_act_polish_0"),
                scr_zq_get_lang_string("obj_diamondenemy_act_polish_1")});
      // The tiring reaches every enemy, but the mercy below goes to this one alone. Two polishes
      // add as much as one compliment, 50 + 50 = 100.
      tireEveryEnemy(scr_zq_get_lang_string("obj_diamondenemy_remark_polished"));
      scr_mercyadd(myself, kPolishMercy);
      return true;
    case kShine:
      setPages({scr_monsterpop() > 1 ? scr_zq_get_lang_string("obj_diamondenemy_act_shine_many")
                                     : scr_zq_get_lang_string("obj_diamondenemy_act_shine")});
      missEveryEnemy(scr_zq_get_lang_string("obj_diamondenemy_remark_dazzling"));
      return true;
    default:
      // Tells the caller that the value, such as the check's 1, is not handled here.
      return false;
  }
}

void obj_diamondenemy::afterDefeat() { markFieldBattle(); }

}  // namespace korvanith

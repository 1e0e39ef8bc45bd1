/*
 * Looks the pair's name up afresh on every call, so a changed flag shows in the next text: 2 gives
 * forest_pair_name_2, while 0 or 7 gives forest_pair_name_0.
 */
#include "story/field/forest/pair_name.hpp"

#include "engine/core/real.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

std::string pairNameText() {
  const double chosen = global().flag[flags::kPairName];
  if (engine::req(chosen, 1)) return scr_zq_get_lang_string("forest_pair_name_1");
  if (engine::req(chosen, 2)) return scr_zq_get_lang_string("forest_pair_name_2");
  if (engine::req(chosen, 3)) return scr_zq_get_lang_string("forest_pair_name_3");
  return scr_zq_get_lang_string("forest_pair_name_0");
}

}  // namespace korvanith

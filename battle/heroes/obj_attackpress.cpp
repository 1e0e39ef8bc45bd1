#include "battle/heroes/obj_attackpress.hpp"

#include "battle/battle_codes.hpp"
#include "battle/display/monster_departure.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/turn_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_attackpress);

namespace {
constexpr double kEmptyBarsFrames = 10;  // how long bars with nobody to strike stay
}  // namespace

void obj_attackpress::onStep() {
  timer += 1;
  if (timer < kEmptyBarsFrames) return;
  if (engine::req(scr_monsterpop(), 0)) {
    scr_wincombat();
  } else {
    game().world().with<obj_heroparent>([](obj_heroparent& hero) {
      if (!engine::req(hero.state, herostate::kAttack)) return;
      hero.state = herostate::kIdle;
      hero.attacked = 0;
      hero.itemed = 0;
    });
    global().mnfight = mnfight::kTalk;
    global().myfight = myfight::kEnemies;
  }
  destroy();
}

}  // namespace korvanith

/*
 * Keeps the dummy as a second enemy beside Ziriru. While it stands, each step rewrites its fate
 * flag, and it ends the enemy turn itself only when no standing Ziriru is left to talk. Its one
 * act shows a text, waits for the writer to close and starts the attack phase. Beaten, it runs the
 * defeat script once its hurt state is over.
 */
#include "battle/battle_codes.hpp"
#include "battle/battle_state.hpp"
#include "battle/display/battle_text.hpp"
#include "battle/mercy/departure_anims.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/turn_scripts.hpp"
#include "enemies/tutorial/obj_ziriruenemy.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_dummyenemy_duel);

namespace {

constexpr double kScriptedFate = 4;

// Ziriru is still in the battle to speak for both.
bool ziriruStands() {
  bool stands = false;
  engine::Game::current().world().with<obj_ziriruenemy>([&](obj_ziriruenemy& z) {
    const auto s = static_cast<std::size_t>(engine::clamp(z.myself, 0, 2));
    stands = stands || engine::req(global().monster[s], 1);
  });
  return stands;
}

}  // namespace

void obj_dummyenemy_duel::onUser(int index) {
  if (index == enemyevent::kSetUp)
    obj_dummyenemy::onUser(index);
  else
    obj_monsterparent::onUser(index);  // spared, it goes as any enemy does
}

void obj_dummyenemy_duel::onStep() {
  GameState& g = global();
  const auto s = static_cast<std::size_t>(engine::clamp(myself, 0, 2));
  const bool alive = engine::req(g.monster[s], 1);
  if (alive) {
    g.flag[flags::kEnemyFateBase + s] = kScriptedFate;
    // talked goes to 1 in the same step, so the turn is ended once; with Ziriru standing, his own
    // talk ends it.
    if (engine::req(g.mnfight, mnfight::kTalk) && engine::req(talked, 0) && !ziriruStands()) {
      talked = 1;
      scr_mnendturn();
    }
  } else if (!engine::req(state, enemystate::kHurt)) {
    scr_defeatrun(*this);  // beaten down, it topples away
    return;
  }
  if (engine::req(g.myfight, myfight::kAct)) {
    if (engine::req(actcon, 0) && engine::req(acting, 1)) {
      g.msg[0] = scr_zq_get_lang_string("obj_dummyenemy_check");
      scr_battletext_default();
      actcon = 1;
    } else if (engine::req(actcon, 0) && !engine::req(acting, 0) && !engine::req(acting, -1)) {
      refuseAct(1);
    }
    // Tested apart from the branch above because actcon stays at 1 over many steps, until the text
    // is closed.
    if (engine::req(actcon, 1) && !anyWriter()) {
      for (double& a : battle().acting) a = 0;
      actcon = 0;
      acting = -1;
      scr_attackphase();
    }
  }
  if (!game().world().exists<obj_battlecontroller>()) destroy();
}

}  // namespace korvanith

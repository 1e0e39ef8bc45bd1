/*
 * Checks whether the ambush scene may take over the end of the turn and, if so, holds the
 * controller back and sets the scene going.
 */
#include "enemies/regular/ambush_handoff.hpp"

#include "battle/obj_battlecontroller.hpp"
#include "engine/core/real.hpp"
#include "frame/scenes/scene_fields.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

constexpr double kSceneTakesTheTurn = 15;

}  // namespace

bool handFirstTurnToAmbushScene(double checkhp1, double checkhp2) {
  const GameState& g = global();
  obj_battlecontroller* c = battleController();
  if (!c || engine::req(c->noreturn, 1) || !sceneExists(kZirerAmbushScene)) return false;
  if (g.hp[1] < checkhp1 || g.hp[2] < checkhp2) return false;
  // Also the latch: a later caller finds noreturn at 1 and gets false.
  c->noreturn = 1;
  setSceneField(kZirerAmbushScene, "con", kSceneTakesTheTurn);
  return true;
}

}  // namespace korvanith

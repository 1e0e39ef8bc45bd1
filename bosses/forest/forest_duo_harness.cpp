// The state the forest scene sets before the duo fight, for the battle-test
// room (battle/testing/harness_scenes.hpp), until that scene exists: Dava
// and Ziriru against Zared and Dadodi, the fight's own song, the scene
// keeping the player, and a controller that skips the victory text.
#include "battle/obj_battlecontroller.hpp"
#include "battle/testing/harness_scenes.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "party/inventory/caches.hpp"

namespace korvanith {
namespace {

constexpr double kForestDuo = 31;
constexpr double kSceneKeepsControl = 3;
constexpr double kDava = 1, kZiriru = 3;
constexpr double kPacify = 3;  // Ziriru's second spell by the forest

void forestDuo() {
  GameState& g = global();
  g.char_ = {kDava, kZiriru, 0};
  g.charauto.fill(0);
  g.spell[static_cast<std::size_t>(kZiriru)][1] = kPacify;
  scr_spellinfo_all();
  g.flag[flags::kBattleSong] = 1;
  g.batmusic[0] = snd_init("dadodifight.ogg");
  g.specialbattle = kSceneKeepsControl;
}

void forestDuoController() {
  if (obj_battlecontroller* c = battleController()) c->skipvictory = 1;
}

[[maybe_unused]] const bool kRegistered = [] {
  registerHarnessScene(kForestDuo, forestDuo);
  registerHarnessController(kForestDuo, forestDuoController);
  return true;
}();

}  // namespace
}  // namespace korvanith

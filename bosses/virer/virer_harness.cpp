// The state the Virer's room sets before its battle, for the battle-test
// room (battle/testing/harness_scenes.hpp): the whole party, Ziriru with
// her two spells, the Virer's
// song, the scene keeps control, and the room's carousel backdrop, which
// its event switches on for the battle.
#include "battle/testing/harness_scenes.hpp"
#include "bosses/virer/virer_boss.hpp"
#include "engine/game.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/state/game_state.hpp"
#include "party/inventory/caches.hpp"

namespace korvanith {
namespace {

constexpr double kSceneKeepsControl = 3;
constexpr double kDava = 1, kZared = 2, kZiriru = 3;
constexpr double kPacify = 3, kHeal = 2;  // Ziriru's spells by the castle

void virerRoom() {
  GameState& g = global();
  g.char_ = {kDava, kZared, kZiriru};
  g.charauto[static_cast<std::size_t>(kZared)] = 0;
  g.spell[static_cast<std::size_t>(kZiriru)][0] = kPacify;
  g.spell[static_cast<std::size_t>(kZiriru)][1] = kHeal;
  scr_spellinfo_all();
  g.flag[flags::kBattleSong] = 1;
  g.batmusic[0] = snd_init("virer.ogg");
  g.specialbattle = kSceneKeepsControl;
  engine::World& world = engine::Game::current().world();
  if (!world.exists<obj_virerbg_triangle_real>()) world.create<obj_virerbg_triangle_real>(0, 0)->on = 1;
}

[[maybe_unused]] const bool kRegistered = [] {
  registerHarnessScene(virer::kEncounter, virerRoom);
  return true;
}();

}  // namespace
}  // namespace korvanith

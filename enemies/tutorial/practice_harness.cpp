// The state the castle town's practice scene sets before its battle, for the
// battle-test room (battle/testing/harness_scenes.hpp): the practice battle
// is Ziriru's lesson for Dava, so the two fight it, and Ziriru knows the
// lulling spell that his lesson is about. In the lesson's duel Ziriru stands
// on the other side, so Dava fights it alone.
#include <cstddef>

#include "battle/testing/harness_scenes.hpp"
#include "frame/state/game_state.hpp"
#include "party/inventory/caches.hpp"

namespace korvanith {
namespace {

constexpr double kPracticeBattle = 3, kLessonDuel = 34;
constexpr double kDava = 1, kZiriru = 3;
constexpr double kLull = 3, kHealAlly = 2;  // Ziriru's first two spells

void practice() {
  GameState& g = global();
  g.char_ = {kDava, kZiriru, 0};
  g.spell[static_cast<std::size_t>(kZiriru)][0] = kLull;
  g.spell[static_cast<std::size_t>(kZiriru)][1] = kHealAlly;
  scr_spellinfo_all();
}

void duel() { global().char_ = {kDava, 0, 0}; }

[[maybe_unused]] const bool kRegistered = [] {
  registerHarnessScene(kPracticeBattle, practice);
  registerHarnessScene(kLessonDuel, duel);
  return true;
}();

}  // namespace
}  // namespace korvanith

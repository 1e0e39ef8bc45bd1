// The state the story sets before the battles of the zirers (with the
// diamonds of the field) and the small checkers, for the battle-test room
// (battle/testing/harness_scenes.hpp): by then Ziriru has joined Dava and
// Zared, whose acts these enemies answer, and Zared still fights on her own.
// The card castle's head zirers meet the party later in the story. The
// forest's clubs enemy meets Dava and Ziriru alone (enemy_harness.cpp).
#include <cstddef>

#include "battle/testing/harness_scenes.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

constexpr double kDiamondAndZirer = 6, kDiamondsAndZirer = 33, kSmallCheckers = 7, kZirerAmbush = 9,
                 kTwoHeadZirers = 29, kThreeHeadZirers = 30;
constexpr double kDava = 1, kZared = 2, kZiriru = 3;
constexpr double kFieldPlot = 40, kCastlePlot = 160;

void partyOfThree(double plot) {
  GameState& g = global();
  g.plot = plot;
  g.char_ = {kDava, kZared, kZiriru};
  g.charauto[static_cast<std::size_t>(kZared)] = 1;
}

[[maybe_unused]] const bool kRegistered = [] {
  registerHarnessScene(kDiamondAndZirer, [] { partyOfThree(kFieldPlot); });
  registerHarnessScene(kDiamondsAndZirer, [] { partyOfThree(kFieldPlot); });
  registerHarnessScene(kSmallCheckers, [] { partyOfThree(kFieldPlot); });
  registerHarnessScene(kZirerAmbush, [] { partyOfThree(kFieldPlot); });
  registerHarnessScene(kTwoHeadZirers, [] { partyOfThree(kCastlePlot); });
  registerHarnessScene(kThreeHeadZirers, [] { partyOfThree(kCastlePlot); });
  return true;
}();

}  // namespace
}  // namespace korvanith

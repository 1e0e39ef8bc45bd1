#include "battle/testing/trial_attack.hpp"

#include "battle/testing/harness_scenes.hpp"
#include "engine/state/globals.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

constexpr int kDumpOrder = 905;  // after the battle's globals

double& trial() {
  static double chosen = kNoTrial;
  return chosen;
}

constexpr double kDava = 1;

// Dava alone: no partner's blows end the trial before its attack comes.
void trialParty() { global().char_ = {kDava, 0, 0}; }

const bool registered =
    engine::registerGlobals({kDumpOrder, "battle trial", [] { trial() = kNoTrial; },
                             [](engine::GlobalsVisitor& v) { v.visit("trialattack", engine::globalRef(trial())); }}) &&
    [] {
      registerHarnessScene(kTrialEncounter, trialParty);
      return true;
    }();

}  // namespace

double trialattack() { return trial(); }

}  // namespace korvanith

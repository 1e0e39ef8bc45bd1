#pragma once
// `trialattack`: an attack to try in the battle-test room, set from the
// command line (`--set trialattack=N`); -1, as at every start, tries none.
// In the trial encounter it is the pattern the lone test enemy asks the
// dispatcher for, the optional boss's included; in the King's fight it is
// the King's attack for every turn, the variants no turn of his makes
// included. Nothing of the chapter sets it.
namespace korvanith {

inline constexpr double kTrialEncounter = 90;  // one test enemy, whose attack is the trial's
inline constexpr double kNoTrial = -1;

double trialattack();

}  // namespace korvanith

#pragma once
// What a story figure that acts inside a running battle may do to it: hold
// back the next turn while it talks, let the turns go on, and hand back the
// victory it held to say its own words. The battle keeps its controller to
// itself; a scene goes through these.
namespace korvanith {

// The totals the controller paid at the victory.
struct VictoryTotals {
  double exp = 0;
  double gold = 0;
};

// The next turn starts in `frames` frames (the controller's next-turn
// timer); false when no battle runs.
bool startNextTurnIn(double frames);
// The end of a bullet phase schedules the next turn again, as in any battle.
void releaseTurnHold();
// The victory the scene held goes on: the controller ends the battle once its
// own victory text is gone.
void releaseVictory();
// What the controller paid at the victory (the encounter record's totals).
VictoryTotals victoryTotals();

}  // namespace korvanith

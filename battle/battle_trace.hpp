#pragma once
// What the battle tells the trace (`--trace`): its start, each change of the
// turn's phase in the frame it happens, the soul's first grazes, the hits on
// the party, the game over, the victory with its rewards, and its end.
// Nothing is written while the trace is off.
namespace korvanith {

class obj_battlecontroller;

// The phase's name from the two phase numbers: "menus", "act", "spells",
// "fight_bars", "talk", "bullets", "victory", "held", or "other".
const char* phaseName(double myfight, double mnfight);

void traceBattleStart();
// Written from the controller's end step, after every object's step, so a
// change made by any object is told in its own frame.
void tracePhaseChange(double myfight, double mnfight);
// A bullet's first graze, with the tension and the turn's frames after it.
void traceGraze(const char* bullet, double tension, double turntimer);
// A hit that landed on party slot `slot`: what it cost, the HP left, and
// whether the member went down.
void traceHit(double slot, double loss, double hp, bool down);
void traceGameOver(const char* room);
void traceVictory(double gold, double xp, bool rewards);
void traceBattleEnd();
// The command a member has just been given: its slot, `charaction`,
// `charspecial`, `chartarget` and the tension after it.
void traceCommand(double slot);
// The turn went back to a member, whose command was undone.
void traceUndo(double slot);
// A command menu opened for the member in `charturn`.
void traceMenu(double menu);
// A press on the timing bars that scored: the bolt's slot, how many frames
// from the spot, and the points.
void traceBoltPress(double slot, double close, double points);

}  // namespace korvanith

#pragma once
// The command phase: each member that may move chooses in turn, and the last
// choice ends the phase (scr_endturn).
//
// Stand-in: the real command menus (buttons, target and act lists, spells,
// items, the drawn panel) come with the menus' own work and replace this
// file. Until then the member whose turn it is picks with the buttons, and
// nothing is drawn: left and right step through FIGHT, the enemy's offered
// acts (the leader only), SPARE and DEFEND; up and down step through the
// enemies still present; confirm gives the command. The cursor lives in
// `bmenucoord[charturn][0]` (command) and `[1]` (enemy slot).
namespace korvanith {

class obj_battlecontroller;

// Runs while `myfight` is 0, from the controller's step.
void scr_battlemenus(obj_battlecontroller& controller);

// The commands of the stand-in, in the order left and right step through them.
namespace standin {
inline constexpr double kFight = 0;
inline constexpr double kFirstAct = 1;  // 1 + act number, acts 0 to 5
inline constexpr double kSpare = 7;
inline constexpr double kDefend = 8;
inline constexpr double kCount = 9;
}  // namespace standin

}  // namespace korvanith

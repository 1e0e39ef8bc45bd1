#pragma once
// The forest maze's rules, apart from the rooms: which exit the player took,
// what each pass (flag 291) sets up, and where a north exit leads.
//
// The first maze room (index 91) is walked four times, the second (94) four
// times more; every pass shows its own guides and hazards. The right exit
// is the one no guide takes: 0, 1, 0, 1 in the first room, 3, 4, 2, 3 in the
// second. One wrong exit in the first part starts it again, a second before
// a right one (or any once its dead end has been seen) leads to the dead end
// (92); in the second part every wrong exit leads to its dead end (95) and
// starts the part again. Zared's room (93) comes once after the first part,
// and the room after the maze (96) after the second.
#include <optional>

namespace korvanith::maze {

inline constexpr int kFirstRoom = 91, kFirstDeadEnd = 92, kZaredRoom = 93, kSecondRoom = 94, kSecondDeadEnd = 95,
                     kAfterMaze = 96;
inline constexpr double kFirstPass = 0, kSecondPass = 5;
inline constexpr double kNoExit = -1;
inline constexpr double kEnteredPlot = 90, kZaredPlot = 100, kDonePlot = 120;

enum class Hazards { None, Dancers4, ChaseHigh, PitAndRedoze, Dancers10, Chase, Moonstriders, PitsAndRedozes };

// One pass of a maze room.
struct Configuration {
  bool secondRoom;
  double dadodi_side;  // the exit Dadodi runs to
  double zared_side;   // Zared's, kNoExit when she is absent
  double proper_choice;
  Hazards hazards;
  bool battlemode;
};
// The pass `progress` (flag 291); nothing for a value that is no pass of
// either room (4 and 9 are only passed through).
std::optional<Configuration> configuration(double progress);
// A pass of the room that does not hold: the room's first pass.
double firstPassOf(bool secondRoom);

// The x of the guide's post at an exit.
double guideX(double exit);
// The exit the player takes from x in a room `roomWidth` wide: 0 or 1 in
// the first room, 2 to 4 in the second, kNoExit left of them all.
double exitAt(bool secondRoom, double playerX, double roomWidth);

// What a north exit changes.
struct ExitState {
  double progress;  // flag 291
  double wrong;     // flag 292
  double deadEnds;  // flag 293
  double plot;
};
struct ExitResult {
  int room;  // a room index
  ExitState state;
};
ExitResult northExit(bool secondRoom, double sidechoice, double proper, ExitState in);

}  // namespace korvanith::maze

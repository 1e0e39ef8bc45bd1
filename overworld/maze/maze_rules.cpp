/*
 * Holds the maze's decisions as plain functions of their arguments, with no access to the game.
 * configuration gives the setup of a pass, exitAt turns the player's x into an exit number, and
 * northExit compares that number with the proper choice of the pass and returns the next room and
 * the changed counters. The caller has to store the returned state itself.
 */
#include "overworld/maze/maze_rules.hpp"

#include <cmath>

#include "engine/core/real.hpp"

namespace korvanith::maze {
namespace {

constexpr double kSecondRoomFirstExitX = 100, kSecondRoomMiddleExitX = 260, kSecondRoomLastExitX = 420;
constexpr double kWrongExitsForDeadEnd = 2;
constexpr double kEveryWrongExit = 3;  // what makes one wrong exit enough
constexpr double kPartDone = 4, kMazeDone = 9;

}  // namespace

// The values follow the order of Configuration's fields: pass 6 sends Dadodi to 3 and Zared to 2,
// which leaves 4 as the right exit. A fraction such as 2.5 names no pass.
std::optional<Configuration> configuration(double progress) {
  if (!engine::req(progress, std::round(progress))) return std::nullopt;
  switch (static_cast<int>(std::round(progress))) {
    case 0:
      return Configuration{false, 1, kNoExit, 0, Hazards::None, false};
    case 1:
      return Configuration{false, 0, kNoExit, 1, Hazards::Dancers4, true};
    case 2:
      return Configuration{false, 1, kNoExit, 0, Hazards::ChaseHigh, false};
    case 3:
      return Configuration{false, 0, kNoExit, 1, Hazards::PitAndRedoze, true};
    case 5:
      return Configuration{true, 2, 4, 3, Hazards::Dancers10, true};
    case 6:
      return Configuration{true, 3, 2, 4, Hazards::Chase, false};
    case 7:
      return Configuration{true, 3, 4, 2, Hazards::Moonstriders, false};
    case 8:
      return Configuration{true, 2, 4, 3, Hazards::PitsAndRedozes, true};
    default:
      return std::nullopt;
  }
}

double firstPassOf(bool secondRoom) { return secondRoom ? kSecondPass : kFirstPass; }

double guideX(double exit) {
  switch (static_cast<int>(std::round(exit))) {
    case 0:
      return 160;
    case 1:
      return 400;
    case 2:
      return 120;
    case 3:
      return 280;
    case 4:
      return 440;
    default:
      return 0;
  }
}

// The limits are tested from the right, so the first that holds decides: x 300 fails 420, passes
// 260 and gives 3. In the first room the exact middle counts as exit 1.
double exitAt(bool secondRoom, double playerX, double roomWidth) {
  if (!secondRoom) return playerX < roomWidth / 2 ? 0 : 1;
  if (playerX >= kSecondRoomLastExitX) return 4;
  if (playerX >= kSecondRoomMiddleExitX) return 3;
  if (playerX >= kSecondRoomFirstExitX) return 2;
  return kNoExit;
}

// kNoExit never equals a proper choice from configuration, so it counts as wrong.
ExitResult northExit(bool secondRoom, double sidechoice, double proper, ExitState in) {
  ExitResult out{secondRoom ? kSecondRoom : kFirstRoom, in};
  ExitState& s = out.state;
  if (engine::req(sidechoice, proper)) {
    s.progress += 1;
    s.wrong = 0;
    // From pass 3 a right exit gives 4: below plot 100 that value is kept and Zared's room
    // follows, otherwise it is replaced by 5 at once.
    if (engine::req(s.progress, kPartDone)) {
      if (engine::rlt(s.plot, kZaredPlot)) {
        out.room = kZaredRoom;
      } else {  // Zared's scene is over: straight on to the second part
        s.progress = kSecondPass;
        out.room = kSecondRoom;
      }
    }
    if (engine::req(s.progress, kMazeDone)) {
      out.room = kAfterMaze;
      if (engine::rlt(s.plot, kDonePlot)) s.plot = kDonePlot;
    }
    return out;
  }
  // The old pass must be kept before the reset, as it tells which part is restarted. A wrong exit
  // on pass 6 gives progress 5 and room 95; on pass 2, with both counters at 0, it gives progress
  // 0, wrong 1 and room 91 again.
  const double kept = s.progress;
  s.progress = 0;
  s.wrong += 1;
  if (engine::rge(s.deadEnds, 1) || secondRoom) s.wrong = kEveryWrongExit;
  if (engine::rge(s.wrong, kWrongExitsForDeadEnd)) {
    s.wrong = 0;
    out.room = kFirstDeadEnd;
    if (engine::rge(kept, kSecondPass)) {
      s.progress = kSecondPass;
      out.room = kSecondDeadEnd;
    }
  }
  return out;
}

}  // namespace korvanith::maze

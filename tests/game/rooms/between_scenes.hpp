#pragma once
// Rooms whose story scene holds the player when a new game enters them (the
// morning's car ride, the lobby's arrival, the field's checkers) are visited with the story just
// past that scene, as a player who walks back in finds them.
#include <map>
#include <string>

#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith::room_test {

inline void storyPastTheRoomsScene(const std::string& room) {
  static const std::map<std::string, double> kPlotAfter = {
      {"room_town_davayard", 2},        // the drive to school is over
      {"room_schoollobby", 2},          // Dava has walked on to his class
      {"room_rezoreclass", 3},          // the lesson is over and the class has gone home
      {"room_schooldoor", 5},           // Dava and Zared have gone into the closet
      {"room_insidecloset", 6},         // the two have fallen through
      {"room_field_checkersboss", 60},  // the field's checkers fight is won
  };
  if (auto it = kPlotAfter.find(room); it != kPlotAfter.end()) global().plot = it->second;
  // Scenes that mark themselves done with a flag instead of the plot.
  static const std::map<std::string, std::size_t> kFlagAfter = {
      {"room_forest_zuvivomaker", flags::kRobotSceneDone},  // the robot has been built and judged
  };
  if (auto it = kFlagAfter.find(room); it != kFlagAfter.end()) global().flag[it->second] = 1;
}

}  // namespace korvanith::room_test

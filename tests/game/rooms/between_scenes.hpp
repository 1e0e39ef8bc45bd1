#pragma once
// Rooms whose story scene holds the player when a new game enters them (the
// morning's car ride, the lobby's arrival, the field's checkers, the
// elevator's first ride) are visited with the story just
// past that scene, as a player who walks back in finds them.
#include <map>
#include <string>

#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith::room_test {

inline void storyPastTheRoomsScene(const std::string& room) {
  static const std::map<std::string, double> kPlotAfter = {
      {"room_schoollobby", 2},           // Dava has walked on to his class
      {"room_town_davayard", 2},         // the drive to school is over
      {"room_rezoreclass", 3},           // the lesson is over and the class has gone home
      {"room_schooldoor", 5},            // Dava and Zared have gone into the closet
      {"room_insidecloset", 6},          // the two have fallen through
      {"room_field_maze", 36},           // Dadodi's zirers have ambushed the party
      {"room_field_getzared", 38},       // Zared is back and the north door open
      {"room_field4", 45},               // Zared has seized Dadodi
      {"room_field_boxpuzzle", 50},      // the box puzzle is solved and the gate open
      {"room_field_checkers3", 55},      // Dadodi has run off with his bucket
      {"room_field_checkersboss", 60},   // the field's checkers fight is won
      {"room_cc_prison_cells", 156},     // the party of three has left the cells
      {"room_cc_prisondadodi", 156},     // and passed through the hall
      {"room_cc_prisonelevator", 165},   // the elevator's first ride is over
      {"room_forest_castlefront", 165},  // the capture is over and the castle has been climbed to its elevator
      {"room_cc_kingbattle", 240},       // the King's roof: the party has gone on to the fountain
      {"room_school_unusedroom", 250},   // the party is back and Zared has gone home
  };
  if (auto it = kPlotAfter.find(room); it != kPlotAfter.end()) global().plot = it->second;
  // Zozuza has met Dava and given her gift: the shop's floors are quiet.
  if (room == "room_flowershop_1f" || room == "room_flowershop_2f") global().flag[flags::kFlowerStory] = 2;
  // Rezore has had her talk in the alley.
  if (room == "room_rezorealley") global().flag[flags::kRezoreTalked] = 1;
  // Riduvo has visited Zovi and gone.
  if (room == "room_hospital_zovi") global().flag[flags::kZoviVisit] = 1;
  // Scenes that mark themselves done with a flag instead of the plot.
  static const std::map<std::string, std::size_t> kFlagAfter = {
      {"room_forest_zuvivomaker", flags::kRobotSceneDone},  // the robot has been built and judged
      {"room_field4", flags::kPuzzleMasterPaid},            // the puzzle piece has left the hedge's gap
  };
  if (auto it = kFlagAfter.find(room); it != kFlagAfter.end()) global().flag[it->second] = 1;
}

}  // namespace korvanith::room_test

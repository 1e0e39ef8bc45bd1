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
      {"room_school_unusedroom", 250},  // the party is back and Zared has gone home
  };
  if (auto it = kPlotAfter.find(room); it != kPlotAfter.end()) global().plot = it->second;
  // Zozuza has met Dava and given her gift: the shop's floors are quiet.
  if (room == "room_flowershop_1f" || room == "room_flowershop_2f") global().flag[flags::kFlowerStory] = 2;
  // Rezore has had her talk in the alley.
  if (room == "room_rezorealley") global().flag[flags::kRezoreTalked] = 1;
}

}  // namespace korvanith::room_test

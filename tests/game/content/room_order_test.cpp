// The room order: the indices that saves, shortcuts, the maze, the start-up
// and the door arithmetic depend on.
#include <gtest/gtest.h>

#include <set>

#include "tests/game/content/content_files.hpp"

namespace korvanith {
namespace {

using content_test::loadOrder;

struct FixedRoom {
  int index;
  const char* name;
};

// Every index that the game's code or its saves rely on.
const FixedRoom kFixedRooms[] = {
    {0, "room_start"},           // holds the start-up object
    {1, "room_firstrun"},        // first-run notice
    {2, "room_davaroom"},        // first stable id, the bedroom scene
    {16, "room_flowershop_2f"},  // the flower shop's floors follow each other
    {15, "room_flowershop_1f"},
    {29, "room_schoollobby"},  // lobby, classroom next, hallway two on
    {30, "room_rezoreclass"},
    {31, "room_schooldoor"},
    {33, "room_school_unusedroom"},  // return to the light world
    {35, "room_dark1a"},             // save rooms of the dark world ...
    {40, "room_dark_eyepuzzle"},
    {43, "room_dark_chase2"},  // the slide ends in the next room
    {44, "room_castle_outskirts"},
    {45, "room_castle_town"},
    {49, "room_field_start"},
    {56, "room_field_maze"},
    {59, "room_field_shop1"},
    {61, "room_field4"},  // shortcut destinations 61, 73, 82, 97
    {68, "room_field_checkers3"},
    {70, "room_field_checkersboss"},  // hands back to the next room
    {71, "room_field_forest"},
    {73, "room_forest_savepoint1"},
    {82, "room_forest_savepoint2"},
    {90, "room_forest_savepoint_relax"},
    {91, "room_forest_maze1"},  // the maze controller goes by index
    {92, "room_forest_maze_deadend"},
    {93, "room_forest_maze_zared"},
    {94, "room_forest_maze2"},
    {95, "room_forest_maze_deadend2"},
    {96, "room_forest_savepoint3"},
    {97, "room_forest_fightzared"},
    {98, "room_forest_afterzuvivo2"},  // fightzared's X door: next room
    {103, "room_forest_chase2"},       // castlefront's X door: previous room
    {107, "room_cc_prisondadodi"},
    {111, "room_cc_prison_previrer"},
    {112, "room_cc_virer"},  // beyond the previrer door (door A)
    {113, "room_cc_1f"},
    {121, "room_cc_vadudu"},
    {126, "room_cc_throneroom"},
    {128, "room_cc_kingbattle"},
    {130, "room_cc_fountain"},  // last room with a stable id
    {131, "PLACE_DOG"},         // unknown saved rooms go here
    {132, "PLACE_LOGO"},
    {138, "PLACE_FAILURE"},
    {139, "PLACE_MENU"},
    {140, "room_ed"},
};

TEST(RoomOrder, FixedIndicesHoldTheirRooms) {
  std::vector<std::string> errors;
  const auto order = loadOrder(errors);
  for (const auto& e : errors) ADD_FAILURE() << e;
  ASSERT_EQ(order.count(), 146);
  for (const auto& room : kFixedRooms) {
    EXPECT_EQ(order.find(room.name), room.index) << room.name << " must stand at index " << room.index;
  }
}

TEST(RoomOrder, EveryLineNamesAWorldAndAnArea) {
  std::vector<std::string> errors;
  const auto order = loadOrder(errors);
  const std::set<std::string> worlds{"light", "dark", "none"};
  for (int i = 0; i < order.count(); ++i) {
    const auto& e = order.entry(i);
    ASSERT_EQ(e.columns.size(), 2u) << "order.txt: room " << i << " " << e.name << ": expected WORLD AREA";
    EXPECT_TRUE(worlds.count(e.columns[0])) << "order.txt: room " << e.name << ": unknown world " << e.columns[0];
    // The story's rooms with stable ids: the light world up to the return
    // room, the dark world from the first dark room to the fountain.
    if (i >= 2 && i <= 33) {
      EXPECT_EQ(e.columns[0], "light") << e.name;
    } else if (i >= 34 && i <= 130) {
      EXPECT_EQ(e.columns[0], "dark") << e.name;
    }
  }
}

}  // namespace
}  // namespace korvanith

#pragma once
// From the field's edge to its maze, as a player plays it: a save at the
// save point of room_field_start, back to the title through the dark-world
// menu's settings and on again from the file, then east through
// room_field1, room_field2 (Dadodi's talk across the path, `plot` 34) and
// room_field_puzzle1, whose glow tiles solved raise 35 and open the gates,
// through room_field_puzzle2 into room_field_maze. A chase enemy that
// catches the party is spared. The title starts the state anew, so `plot`
// passes 0 and the file's 33 on the way.
// On entry: room_field_start at `plot` 33 with Dava and Ziriru, no box up.
#include <string>
#include <vector>

#include "tests/game/content/route_walker.hpp"
#include "tests/game/story/playthrough/autopilot.hpp"
#include "tests/game/story/playthrough/leg.hpp"

namespace korvanith::playthrough {

// Whether a battle is up or on its way in.
bool battleComing(StoryGame& g);

// Whatever holds the party while it walks: a battle is won the given way, a
// text read to its end. False when nothing held it.
bool dealWithWhatHolds(StoryGame& g, Way way = Way::Spare);

// Through the door of the running room to `next`, passing `via`, dealing
// with what holds the party on the way.
void walkOnTo(StoryGame& g, const std::string& next, const std::vector<route_test::Point>& via = {},
              Way way = Way::Spare);

// Walks the player's feet (the middle of its walking mask) to (x, y), first
// across, then up or down (or the other way round); false when stuck.
bool walkFeetTo(StoryGame& g, double x, double y, bool acrossFirst = true);

// Talks to the save point from below it and saves in the first slot.
void saveAtTheFieldsSavePoint(StoryGame& g);

// The dark-world menu, its settings, "return to title"; then on the
// file-select menu the first slot and its "continue", into the saved room.
void backToTheTitleAndOnFromTheFile(StoryGame& g);

// The three patterns of the first glow-tile puzzle from the hourglass:
// tile 2, then 0 and 1 (their border), then 1 and 2. Pressed again after a
// battle or a time-out broke a run.
void solveTheFirstGlowTiles(StoryGame& g, Way way = Way::Spare);

// The way there; a chase enemy that catches the party is met the given way.
void playTheWayToTheMaze(StoryGame& g, Way way = Way::Spare);

}  // namespace korvanith::playthrough

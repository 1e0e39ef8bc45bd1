#pragma once
// The forest played as a player plays it, from the end of the field to the
// capture at the card castle: the doors walked through, every text read,
// the puzzles pressed out on their buttons and the battles spared (or,
// played the killing way, fought down, but for the pair's).
//
// Needs on entry: room_field_checkersboss with its checkers' scene behind
// (`plot` 60), or room_field_forest where that scene moves the party on, the party Dava and Ziriru, as that scene
// leaves them, and at least 40 gold for the bake sale. Leaves: room_cc_prison_cells entered by the capture, Dava alone,
// `plot` 130 (the capture raises none of its own), the robot of speed in its record and `flag` 229 at 12.
#include <string>
#include <vector>

#include <cstddef>
#include "tests/game/story/playthrough/autopilot.hpp"
#include "tests/game/story/playthrough/leg.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith::playthrough {

inline constexpr double kDava = 1, kZared = 2, kZiriru = 3;

// The act a player who spares everyone picks against each kind of enemy
// met on the way (its slot in the ACT list), and whether its window wants
// confirm pressed fast.
struct SparingActs {
  const char* enemy;
  std::vector<double> slots;  // taken in turn, one a turn
};
inline const SparingActs kSparingActs[] = {
    {"obj_diverav_enemy", {1}},     // blow the dust off it
    {"obj_clubsenemy", {2, 3, 5}},  // share, agree, wait: each pays once
    {"obj_vediva_enemy", {1}},      // rebuild it in order
};

std::string enemyIn(story_test::StoryGame& g, std::size_t slot);

inline constexpr std::size_t kPairsDadodi = 1;  // Dadodi's slot in the fight against the pair
inline constexpr double kPairsWay[] = {1, 2};   // his talk, and the talk with Ziriru, in the ACT list

// The vediva's rebuild: its middle pieces picked in their order, the menu
// button pressed as each wanted one floats within reach.
void rebuildInOrder(story_test::StoryGame& g, std::size_t slot);

// Wins the running battle without a blow: the leader acts on the first enemy
// still there until it can be spared (first, while the automatic Zared would
// strike it, with the act that makes her miss), then spares it; the others
// defend.
bool spareTheBattle(story_test::StoryGame& g);

// Wins the running battle the given way: without a blow as above, or by
// fighting every enemy down (a boss's battle is still played its own way).
bool winTheBattleOnTheWay(story_test::StoryGame& g, Way way);

// The party's three slots.
std::vector<double> partyNow();

// From the field's end to the card castle; the battles on the way won the
// given way.
void playTheForest(story_test::StoryGame& g, Way way = Way::Spare);

}  // namespace korvanith::playthrough

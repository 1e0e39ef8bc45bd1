#pragma once
// The card castle played through as a player who spares everyone plays it:
// the prison (the split, Zared's part alone, the reunion), the elevator's
// first ride, the floors with Durer's two traps and his checkers, the King
// outlasted and carried off (the ending without a kill), the goodbyes that
// Zared asks for before the fountain, the sealing, and the light world's
// unused classroom. Played the killing way, every battle without a boss is
// fought down, and the King's roof ends the other way (the King put to
// sleep, the hat seen there), with no goodbyes asked for.
//
// On entry: room_cc_prison_cells just entered from the capture at the
// castle's front (`entrance` 0, `interact` 3), `plot` 150, Dava alone in
// the party (char 1, 0, 0), Zared still acting by herself in battle
// (charauto[2] 1, as a new game sets it), nothing of the castle done and
// nobody killed (flag 40 and 43 at 0), or, the killing way, the record
// of kills the earlier legs left.
// On exit: room_school_unusedroom after its return scene, `plot` 250,
// `interact` 0, the light world (`darkzone` 0), char 1, 2, 0.
#include <string>
#include <vector>

#include <cstddef>
#include "tests/game/content/route_walker.hpp"
#include "tests/game/story/playthrough/autopilot.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith::playthrough {

namespace castle_leg {

using story_test::kConfirm;
using story_test::kDown;
using story_test::kLeft;
using story_test::kRight;
using story_test::kUp;

constexpr double kDava = 1, kZared = 2, kZiriru = 3;
// The story after the King, as the rooms before the fountain raise it.
constexpr double kGoodbyesAsked = 241;      // Zared has asked for the goodbyes
constexpr double kZiriruToldGoodbye = 242;  // Ziriru on the roof
constexpr double kBackInTheLight = 250;     // the return scene is over
// The cell's lock, by the choice box's directions: spade, diamond, turn.
constexpr double kSpade = 0, kDiamond = 1, kTurn = 2;

void expectParty(const std::vector<double>& party, const char* where);

// The act that brings each regular enemy of the castle to mercy, by enemy
// type, as the menu lists it: the rangers are complimented, the heads of
// the zirers scolded with Zared.
double sparingActOf(double type);

bool battleUp(story_test::StoryGame& g);

// The slot of the first enemy still in the battle, and of the first that
// can be spared; -1 when none.
double firstEnemy(bool spareable);

// One member's command, by the battle's boss: the checkers is bowed to until
// its crown falls, the King is outlasted; a regular enemy gets its act, and
// is spared once it can be.
void chooseFor(story_test::StoryGame& g, double member);

// A battle won without a blow: every turn each member's command as above,
// the soul steered by the fixture's pilot, until the field is back. Played
// the killing way, a battle without a boss is fought down instead.
void winBySparing(story_test::StoryGame& g, playthrough::Way way = playthrough::Way::Spare);

// While the walker walks, a battle that a chase enemy starts is fought
// through, with the walker's arrows let go first.
// A room's talk that stops the walk is read to its end the same way.
void fightOnTheWay(story_test::StoryGame& g, route_test::RouteWalker& walker, playthrough::Way way);

// One room of the way: the next room and the points (of the player's feet)
// to pass on the way to its door.
struct Passage {
  std::string to;
  std::vector<route_test::Point> via;
};

// Through the doors that lead to each room in turn, by the walker.
void walkThrough(story_test::StoryGame& g, const std::vector<Passage>& ways,
                 playthrough::Way way = playthrough::Way::Spare);

// Durer's trap room: the party walks into the hall, the trap springs and
// Durer sets out his block; Dava pushes it left from its right side until
// it rests on its tile, then leaves by the way he came.
void solveTheTrap(story_test::StoryGame& g, std::size_t solvedFlag);

// Walks up to the one character of the room that turns to the player,
// stands on its right and talks to it; the talk is read to its end.
void talkFromTheRight(story_test::StoryGame& g, const char* who);

// The cells: the arrival, three readings of the bed (its rest declined),
// the talk with Ziriru, the lock answered spade, diamond, turn, spade, and
// the split, which takes Zared alone into the hall.
void playTheCells(story_test::StoryGame& g);

// The ending without a kill: the King carried off, Ziriru staying on the
// roof; Zared will not go up to the fountain before the goodbyes: up the
// steps she asks whether the two stay friends and sends Dava back; then
// Ziriru on the roof and Dadodi in the throne room are told goodbye, and on
// the roof once more Ziriru shows his hat.
void carriedOffAndTheGoodbyes(story_test::StoryGame& g);

// The ending after a kill: the King put to sleep and knocked away, Dadodi's
// farewell and Ziriru's hat on the roof itself; the two go straight on, and
// only the way back is refused before the fountain.
void theEndingAfterAKill(story_test::StoryGame& g);

}  // namespace castle_leg

void castleLeg(story_test::StoryGame& g, Way way = Way::Spare);

}  // namespace korvanith::playthrough

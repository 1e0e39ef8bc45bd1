#pragma once
// The field's road from the maze to the checkers, played as a player plays
// it: Dadodi's zirers in the maze, Zared's return, the second tile puzzle and
// Ziriru's word at the open door, the small checkers crowned, the puzzle
// piece's lecture and its haggle refused down to nothing, Zared seizing
// Dadodi and the puzzlets spared, the box puzzle, the bucket and the pair's
// name, the checker rooms and the checkers won by bows. Played the killing
// way, every battle but the checkers' is fought down instead.
//
// On entry: room_field_maze at `plot` 35, Dava with Ziriru (char[1] 3), no
// field scene of the way played yet. On leaving: room_field_forest at `plot`
// 60, Dava and Ziriru (Zared gone home for now), the player free.
#include <string>
#include <vector>

#include "tests/game/content/route_walker.hpp"
#include "tests/game/story/playthrough/autopilot.hpp"
#include "tests/game/story/story_road_fixture.hpp"

namespace korvanith::playthrough {

namespace field_leg {

using story_test::StoryGame;

constexpr double kDava = 1, kZared = 2, kZiriru = 3;
constexpr double kFeetX = 19, kFeetY = 64;  // from the player's corner to the middle of the feet that walk

bool battling(StoryGame& g);
bool playerFree(StoryGame&);

// The slots of the enemies still standing, in order.
std::vector<double> standing();

// Wins the running battle as a player who spares everyone: the leader uses
// act `act` (its place in the list) first on the enemy of slot `target`
// (when one is given), then on each enemy standing that cannot be spared
// yet, and spares once all can be; the others spare an enemy that can be,
// or defend; until the battle is over and the field is back. While the
// automatic Zared would strike, the leader first gives the act that makes
// her miss.
void spareTheBattle(StoryGame& g, double act, double target = -1);

// Wins the running battle the given way: by sparing as above, or by
// fighting every enemy down (a boss's battle is still played its own way).
void winTheFieldBattle(StoryGame& g, Way way, double act, double target = -1);

// Walks the middle of the player's feet to (x, y): across first, or, when
// that is blocked, along first.
bool feetTo(StoryGame& g, double x, double y, int maxFrames = 600);

void expectParty(double second, double third);

// Out of the room through its door to `room`, passing `via` (of the feet);
// what went wrong, with whether a battle or a text held the player.
std::string through(route_test::RouteWalker& w, const std::string& room,
                    const std::vector<route_test::Point>& via = {});

// Walks the player east along the lane it stands in until its x reaches
// `toX`, as a player crosses a checker floor: it looks a few frames ahead
// and steps on when no tile will be lit where it would be, else waits, else
// steps back.
bool crossCheckerFloor(StoryGame& g, double toX);

// Across a checker room: into its lane at row `laneY` (of the feet), over
// the floor and on through its east door to `next`.
void checkerRoom(StoryGame& g, route_test::RouteWalker& w, const std::string& next, double laneY, double laneEnd);

// The maze's lanes to Dadodi, his zirers cheered and spared, on north to
// Zared's room and her return.
void mazeAndZared(StoryGame& g, route_test::RouteWalker& w, Way way);

// Back through the maze to the second tile puzzle, solved by the party's
// feet: the hourglass, tile 3, tiles 1 and 2, then 2, 3 and 4 from the
// corner where they meet.
void secondTilePuzzle(StoryGame& g, route_test::RouteWalker& w);

// To Zared's room again, where Ziriru speaks of the open door, and the small
// checkers crowned with Ziriru, so that Zared's blow misses it.
void doorRemarkAndSmallCheckers(StoryGame& g, route_test::RouteWalker& w, Way way);

// In the meadow, from its west door: up towards the hedge's gap, where
// Ziriru and Zared talk puzzles over (unless Dava or Ziriru struck the small
// checkers down, which leaves them nothing to say), then the piece's price
// refused three times, so that it takes its wall away and walks off;
// through the gap.
void pastThePuzzlePiece(StoryGame& g);

// Through the north door and the puzzle room to the meadow, and past the
// puzzle piece in its hedge.
void puzzlePiece(StoryGame& g, route_test::RouteWalker& w);

// Over the line where Dadodi waits: Zared seizes him, and his puzzlets are
// stretched and spared.
void dadodiSeized(StoryGame& g, Way way);

// The meadow's own zirer and its two diamonds meet the party on its way
// east: the zirer is cheered, which calms them all, and all are spared.
void meadowChase(StoryGame& g, Way way);

// The redoze that rise in the room between the checker floors: each lulled
// to sleep with a doze, and all spared.
void redozeAmbush(StoryGame& g, Way way);

// The box puzzle: the walk in and the talk, then the left block pushed up
// twice onto its tile and the right one right twice onto the other.
void boxPuzzle(StoryGame& g, route_test::RouteWalker& w);

// Up through the gate and along the checker rooms' narrow lanes to the
// dark room where Dadodi waits with his bucket; the first name for the pair.
void bucket(StoryGame& g, route_test::RouteWalker& w, Way way);

// On to the checkers: Dadodi's crown on the small checker, the fight won by
// six bows, and Zared gone home as Dava and Ziriru walk on.
void checkers(StoryGame& g, route_test::RouteWalker& w);

}  // namespace field_leg

// The leg the given way: sparing everyone, or fighting every battle that
// fighting can win.
void fieldLeg(story_test::StoryGame& g, Way way = Way::Spare);

}  // namespace korvanith::playthrough

#pragma once
// The values of `plot` along the road from the dark world's first room to
// the field: each scene on the way tests or raises one of these.
namespace korvanith::story {

inline constexpr double kAwake = 11;            // Dava has woken in the dark world
inline constexpr double kDadodiLeftUp = 12;     // Dadodi seen running off up the cliff path
inline constexpr double kDadodiLeftRight = 13;  // ... and once more, to the right
inline constexpr double kZaredRanOff = 14;      // Zared out of the dust pile and gone again
inline constexpr double kChaseOver = 15;        // never set: the chase plays below it
inline constexpr double kLanded = 16;           // down the great slide
inline constexpr double kAtTheLegend = 20;      // away at the legend from the castle front
inline constexpr double kBackFromLegend = 21;
inline constexpr double kFirstFightOver = 22;  // set by the first boss as he leaves
inline constexpr double kZiriruJoined = 30;
inline constexpr double kPracticeDone = 31;
inline constexpr double kDoorTalkDone = 32;
inline constexpr double kThroughTheDoor = 33;
inline constexpr double kBeforeTheStory = 6;

// The field, from the maze to the checkers: the scenes raise these; the
// tile puzzle, the small checkers' battle and the puzzle tutorial raise the
// values between them.
inline constexpr double kZirerAmbush = 36;       // Dadodi's zirers have ambushed the party in the maze
inline constexpr double kZaredBack = 37;         // Zared is back in the party
inline constexpr double kSecondTilesDone = 38;   // set by the second tile puzzle: the north door is open
inline constexpr double kDoorRemarkDone = 39;    // Ziriru has remarked on the open door
inline constexpr double kSmallCheckersMet = 40;  // set by the small checkers' battle
inline constexpr double kDadodiSeized = 45;      // Zared has grabbed Dadodi; the puzzlets fight
inline constexpr double kBoxPuzzleSolved = 50;
inline constexpr double kPairNamed = 55;     // the bucket scene: Zared and Dadodi named as a pair
inline constexpr double kCheckersWon = 60;   // set by the checkers' field scene
inline constexpr double kBakeSaleOver = 80;  // below it the castle town was entered with no story behind

}  // namespace korvanith::story

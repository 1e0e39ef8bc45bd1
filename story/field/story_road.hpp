#pragma once
// The values of `plot` along the dark world's road, from its first room to
// the fountain: each scene on the way tests or raises one of these.
namespace korvanith::story {

inline constexpr double kBeforeTheStory = 6;  // below it the castle town was entered with no story behind

// From waking to the great door of the castle town.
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
inline constexpr double kBakeSaleOver = 80;  // the forest's bake sale has run

// In the forest: Zared and Dadodi pose as bad guys, then wait at the suit lock.
inline constexpr double kBadGuysPosed = 70;
inline constexpr double kSuitsLockReached = 71;  // set on the lock room's first visit
inline constexpr double kSuitsLockOpened = 72;

// The forest's end: the fight against Zared and Dadodi, then the walk with
// Dadodi to the castle; from the castle on the party is taken apart and the
// forest's scenes stay quiet.
inline constexpr double kPairFought = 130;       // Zared back with the party after the fight
inline constexpr double kInTheCardCastle = 150;  // captured at the card castle

// The castle's prison: the party split in the cells, Zared's part alone
// against Dadodi, and the party together again.
inline constexpr double kPartySplit = 152;  // Zared out of her cell, on her own
inline constexpr double kZaredAlone = 154;  // her part alone is over: back to the cells
inline constexpr double kReunited = 156;    // the three have left the cells together

// The card castle: the capture at its front plays until the first ride of
// the elevator up from the prison, and Durer's checkers fight on the sixth
// floor raises the story.
inline constexpr double kFirstElevatorRide = 165;  // Zared has walked out of the cab ahead of Dava
inline constexpr double kCheckersFought = 175;     // Durer's checkers fight is over

// The King's roof: the sequence raises 235 and 240; the rooms after it
// bring 241 to 243, and a later visit's hat scene 244. The fountain's
// scene tests none.
inline constexpr double kKingRevealed = 235;      // the shadow has fallen from the King
inline constexpr double kKingSequenceOver = 240;  // the party has left the roof for the fountain
inline constexpr double kHatSceneDue = 243;       // from here a later visit shows Ziriru's hat
inline constexpr double kHatSceneSeen = 244;

}  // namespace korvanith::story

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
inline constexpr double kBeforeTheStory = 6;  // below it the castle town was entered with no story behind

// In the forest: Zared and Dadodi pose as bad guys, then wait at the suit lock.
inline constexpr double kBadGuysPosed = 70;
inline constexpr double kSuitsLockReached = 71;  // set on the lock room's first visit
inline constexpr double kSuitsLockOpened = 72;

}  // namespace korvanith::story

#pragma once
// The attack patterns by number, each a step of the dispatcher. The regular
// enemies', Dadodi's, Zared's and the king's run in any dispatcher; 45 to 77
// are the optional boss's and run only in one whose `virer` is 1.
#include "battle/patterns/obj_dbulletcontroller.hpp"

namespace korvanith {

using PatternStep = void (*)(obj_dbulletcontroller&);

// The step of a pattern, or null for a number no pattern has.
PatternStep regularPattern(double type);
PatternStep virerPattern(double type);

namespace patterns {

// ---- the regular enemies (regular_patterns.cpp)
void diamondMakers(obj_dbulletcontroller& self);   // 0
void verticalDiamonds(obj_dbulletcontroller& self);  // 1
void clubsFromTheRight(obj_dbulletcontroller& self);  // 2
void darkClubsAboveAndBelow(obj_dbulletcontroller& self);  // 3
void darkClubs(obj_dbulletcontroller& self);       // 4
void smallBullets(obj_dbulletcontroller& self);    // 14
// ---- Dadodi, Zared and the king (spade_patterns.cpp)
void fallingSpades(obj_dbulletcontroller& self);   // 20
void sideSpades(obj_dbulletcontroller& self);      // 21, 23
void steeredSpades(obj_dbulletcontroller& self);   // 24
void skyChains(obj_dbulletcontroller& self);       // 34, 35
void fakeDuo(obj_dbulletcontroller& self);         // 85
// ---- the forest's enemies (forest_patterns.cpp)
void blockGrid(obj_dbulletcontroller& self);       // 26
void fallingBlocks(obj_dbulletcontroller& self);   // 27
void rabbits(obj_dbulletcontroller& self);         // 30
void carrotThrower(obj_dbulletcontroller& self);   // 32
void heartShapers(obj_dbulletcontroller& self);    // 33
void puzzlePiecePairs(obj_dbulletcontroller& self);  // 81, 82, 83
// ---- the optional boss (virer_patterns.cpp, virer_finale.cpp)
void suitBombs(obj_dbulletcontroller& self);       // 45 to 50
void bigScythes(obj_dbulletcontroller& self);      // 55 to 58
void carousel(obj_dbulletcontroller& self);        // 61, 62
void spadeRings(obj_dbulletcontroller& self);      // 65 to 68
void virerTeleports(obj_dbulletcontroller& self);  // 70, 71
void darkClubVolleys(obj_dbulletcontroller& self);  // 72
void risingDiamonds(obj_dbulletcontroller& self);  // 73
void diamondsBelow(obj_dbulletcontroller& self);   // 74
void centreScythes(obj_dbulletcontroller& self);   // 75, 76
void finale(obj_dbulletcontroller& self);          // 77

}  // namespace patterns
}  // namespace korvanith

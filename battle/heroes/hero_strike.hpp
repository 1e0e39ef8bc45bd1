#pragma once
// A hero's FIGHT strike: its first frame (the swing, and for a critical
// press the critical sound and three sparkles), and the hit 10 frames later
// (the number, the damage, the tension, the hit effect, the hurt or the
// dodge, the kill).
namespace korvanith {

class obj_heroparent;

inline constexpr double kHitAfter = 10;  // frames from the swing to the hit

void heroStrikeBegin(obj_heroparent& hero);
void heroStrikeHit(obj_heroparent& hero);

}  // namespace korvanith

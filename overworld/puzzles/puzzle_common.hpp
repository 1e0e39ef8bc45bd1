#pragma once
// What the room puzzles share: their sounds by role, the click every
// puzzle control makes, the lockout a press gives the player's confirm, and
// the screen shake of a solved puzzle.
#include "engine/object/instance.hpp"

namespace korvanith {

inline constexpr const char* kPuzzleClickSound = "snd_noise";        // a press, a push, a pattern change
inline constexpr const char* kPuzzleSuccessSound = "snd_bell";       // a glow pattern solved
inline constexpr const char* kPuzzleStepSound = "snd_chime";         // a lit tile stepped on
inline constexpr const char* kPuzzleRumbleSound = "snd_rumble";      // a way opening
inline constexpr const char* kPuzzleCrashSound = "snd_screenshake";  // glass or wood breaking
inline constexpr const char* kPuzzleFlapSound = "snd_wing";          // the forest growing darker

// The click of a puzzle control.
void puzzleClick();
// The player's confirm held off for `frames` frames.
void lockPlayerConfirm(double frames);
// A screen shake with its default amounts.
void puzzleShake();

}  // namespace korvanith

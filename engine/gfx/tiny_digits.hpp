#pragma once
// A 3 x 5 pixel digit font built in, for the frame numbers on placeholder
// sprites: it needs no font file and fits in a 16 x 16 frame.
#include <cstdint>

struct SDL_Surface;

namespace engine {

inline constexpr int kTinyDigitWidth = 3;
inline constexpr int kTinyDigitHeight = 5;

// Paints `number` (0 or more) with its top-left corner at (x, y) into a 32-bit
// surface, one pixel value for every lit dot; dots outside the surface are
// dropped. Returns the width painted.
int paintTinyNumber(SDL_Surface* surface, int x, int y, int number, uint32_t pixel);

}  // namespace engine

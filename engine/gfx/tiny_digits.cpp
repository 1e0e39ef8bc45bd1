/*
 * Writes a number's decimal digits straight into the surface's memory from a table of bit
 * patterns, locking the surface first where SDL requires it. Negative numbers are painted as 0.
 */
#include "engine/gfx/tiny_digits.hpp"

#include <SDL.h>

#include <string>

namespace engine {

namespace {
// Each digit is five rows of three bits, the high bit on the left.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
}  // namespace

int paintTinyNumber(SDL_Surface* surface, int x, int y, int number, uint32_t pixel) {
  if (!surface || surface->format->BytesPerPixel != 4) return 0;
  const std::string digits = std::to_string(number < 0 ? 0 : number);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  int pen = x;
  for (char ch : digits) {
    const auto& rows = kDigits[ch - '0'];
    for (int row = 0; row < kTinyDigitHeight; ++row)
      for (int col = 0; col < kTinyDigitWidth; ++col) {
        // The mask runs 4, 2, 1 from left to right, so a row value of 6 lights columns 0 and 1.
        if (!(rows[row] & (4 >> col))) continue;
        const int px = pen + col, py = y + row;
        if (px < 0 || py < 0 || px >= surface->w || py >= surface->h) continue;
        auto* line = static_cast<uint8_t*>(surface->pixels) + py * surface->pitch;
        reinterpret_cast<uint32_t*>(line)[px] = pixel;
      }
    pen += kTinyDigitWidth + 1;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // The gap after the last digit is taken off: two digits move the pen 8 columns and return 7,
  // even where dots were clipped.
  return pen - x - 1;
}

}  // namespace engine

/*
 * Turns the letters written in portrait codes into numbers, and expressions back into letters,
 * with nothing returned for an unknown letter so that the caller can keep its present value.
 */
#include "dialogue/writer/writer_codes.hpp"

#include <cmath>

namespace korvanith {

std::optional<double> portraitOfLetter(char32_t letter) {
  switch (letter) {
    case U'0': return 0.0;
    case U'S': return 1.0;
    case U'R': return 2.0;
    case U'N': return 3.0;
    case U'T': return 4.0;
    case U'L': return 5.0;
    case U'A': return 10.0;
    case U'a': return 11.0;
    case U'B': return 12.0;
    case U'r': return 15.0;
    case U'u': return 18.0;
    case U'K': return 20.0;
    default: return std::nullopt;
  }
}

std::optional<double> expressionOfLetter(char32_t letter) {
  if (letter >= U'0' && letter <= U'9') return static_cast<double>(letter - U'0');
  if (letter >= U'A' && letter <= U'E') return static_cast<double>(10 + (letter - U'A'));
  return std::nullopt;
}

// Rounds first, so 9.6 counts as 10 and gives "A"; 15 is out of range and gives "0".
char expressionLetter(double expression) {
  const double e = std::round(expression);
  if (e < 0 || e > 14) return '0';
  const int n = static_cast<int>(e);
  return static_cast<char>(n < 10 ? '0' + n : 'A' + (n - 10));
}

}  // namespace korvanith

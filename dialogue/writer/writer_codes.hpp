#pragma once
// The arguments of the writer's portrait codes "\F" and "\E".
#include <optional>

namespace korvanith {

// The portrait character of a "\F" letter; nothing for another letter.
std::optional<double> portraitOfLetter(char32_t letter);
// The expression of a "\E" argument: "0"-"9" and "A"-"E" (10 to 14).
std::optional<double> expressionOfLetter(char32_t letter);
// The "\E" argument of an expression: the inverse of expressionOfLetter;
// "0" for an expression outside 0 to 14.
char expressionLetter(double expression);

}  // namespace korvanith

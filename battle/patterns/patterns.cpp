/*
 * Turns an attack number into the function that runs it, by a linear search of two fixed tables:
 * one for the attacks open to ordinary dispatchers and one for the optional boss's. Neighbouring
 * numbers can share a step, which may then read `type` itself: sideSpades tells 23 from 21 that
 * way.
 */
#include "battle/patterns/patterns.hpp"

#include <cmath>

namespace korvanith {
namespace {

struct PatternEntry {
  int type;
  PatternStep step;
};

using namespace patterns;

constexpr PatternEntry kRegular[] = {
    {0, diamondMakers}, {1, verticalDiamonds},  {2, clubsFromTheRight}, {3, darkClubsAboveAndBelow},
    {4, darkClubs},     {14, smallBullets},     {20, fallingSpades},    {21, sideSpades},
    {23, sideSpades},   {24, steeredSpades},    {26, blockGrid},        {27, fallingBlocks},
    {30, rabbits},      {32, carrotThrower},    {33, heartShapers},     {34, skyChains},
    {35, skyChains},    {81, puzzlePiecePairs}, {82, puzzlePiecePairs}, {83, puzzlePiecePairs},
    {85, fakeDuo},
};

constexpr PatternEntry kVirer[] = {
    {45, suitBombs},     {46, suitBombs},      {47, suitBombs},      {48, suitBombs},       {49, suitBombs},
    {50, suitBombs},     {55, bigScythes},     {56, bigScythes},     {57, bigScythes},      {58, bigScythes},
    {61, carousel},      {62, carousel},       {65, spadeRings},     {66, spadeRings},      {67, spadeRings},
    {68, spadeRings},    {70, virerTeleports}, {71, virerTeleports}, {72, darkClubVolleys}, {73, risingDiamonds},
    {74, diamondsBelow}, {75, centreScythes},  {76, centreScythes},  {77, finale},
};

template <std::size_t N>
PatternStep find(const PatternEntry (&table)[N], double type) {
  // A fractional number such as 21.5 ends here with null, as NaN does, since it equals nothing;
  // 21.0 is its own floor and goes on to the search.
  if (type != std::floor(type)) return nullptr;
  for (const PatternEntry& e : table)
    if (e.type == type) return e.step;
  return nullptr;
}

}  // namespace

PatternStep regularPattern(double type) { return find(kRegular, type); }
PatternStep virerPattern(double type) { return find(kVirer, type); }

}  // namespace korvanith

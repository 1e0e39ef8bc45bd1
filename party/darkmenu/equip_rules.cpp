/*
 * Works out what gear does to a hero's AT, DF and MAG and swaps a worn piece with a spare one, all
 * on the shared GameState from global(). Hero and place arrive as doubles, so heroNumber and
 * placeIndex first turn them into array indices or refuse them. previewEntry builds on heroTotals
 * and mayTake and writes no state. exchangeWithList does write, but just the two ids: the itemat,
 * itemdf and itemmag bonuses are left as they were.
 */
#include "party/darkmenu/equip_rules.hpp"

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/core/value.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

// Takes whole numbers from 1 to kHeroCount - 1. Written as a negated range test so that NaN is
// refused too; h is set only on success.
bool heroNumber(double hero, std::size_t& h) {
  if (!(hero >= 1 && hero < static_cast<double>(kHeroCount)) || !engine::req(hero, engine::round(hero))) return false;
  h = static_cast<std::size_t>(engine::round(hero));
  return true;
}

bool placeIndex(double place, std::size_t& p) {
  if (!(place >= kWeaponPlace && place <= kArmor2Place) || !engine::req(place, engine::round(place))) return false;
  p = static_cast<std::size_t>(engine::round(place));
  return true;
}

double* wornCell(std::size_t h, std::size_t p) {
  GameState& g = global();
  switch (p) {
    case 0:
      return &g.charweapon[h];
    case 1:
      return &g.chararmor1[h];
    default:
      return &g.chararmor2[h];
  }
}

// A single space counts as no ability, just like an empty text.
bool blank(const std::string& ability) { return ability.empty() || ability == " "; }

}  // namespace

StatTotals heroTotals(double hero) {
  std::size_t h = 0;
  if (!heroNumber(hero, h)) return {};
  const GameState& g = global();
  StatTotals t;
  t.at = g.at[h] + g.itemat[h][0] + g.itemat[h][1] + g.itemat[h][2];
  t.df = g.df[h] + g.itemdf[h][0] + g.itemdf[h][1] + g.itemdf[h][2];
  t.mag = g.mag[h] + g.itemmag[h][0] + g.itemmag[h][1] + g.itemmag[h][2];
  return t;
}

bool mayTake(const GearRecord& piece, double hero) {
  if (engine::req(hero, 1)) return engine::req(piece.char1, 1);
  if (engine::req(hero, 2)) return engine::req(piece.char2, 1);
  if (engine::req(hero, 3)) return engine::req(piece.char3, 1);
  return false;
}

// With a total AT of 14, a worn bonus of 2 and an entry of 5, the change is 3 and 17 is shown. A
// refused entry returns the present totals with `allowed` false.
EquipPreview previewEntry(double hero, double place, const GearRecord& entry, const std::string& wornAbility) {
  EquipPreview preview;
  preview.shown = heroTotals(hero);
  std::size_t h = 0, p = 0;
  if (!heroNumber(hero, h) || !placeIndex(place, p) || !mayTake(entry, hero)) return preview;
  const GameState& g = global();
  preview.allowed = true;
  preview.change.at = entry.at - g.itemat[h][p];
  preview.change.df = entry.df - g.itemdf[h][p];
  preview.change.mag = entry.mag - g.itemmag[h][p];
  preview.shown.at += preview.change.at;
  preview.shown.df += preview.change.df;
  preview.shown.mag += preview.change.mag;
  // Losing an ability also makes the two texts differ, so this test has to come first.
  if (blank(entry.ability) && !blank(wornAbility))
    preview.ability = AbilityChange::Lost;
  else if (entry.ability != wornAbility)
    preview.ability = AbilityChange::Differs;
  return preview;
}

double wornAt(double hero, double place) {
  std::size_t h = 0, p = 0;
  if (!heroNumber(hero, h) || !placeIndex(place, p)) return 0;
  return *wornCell(h, p);
}

// Does not ask mayTake; the caller must. A result of 0 can also mean that an empty cell was
// swapped in.
double exchangeWithList(double hero, double place, double cell) {
  std::size_t h = 0, p = 0;
  if (!heroNumber(hero, h) || !placeIndex(place, p) || !(cell >= 0 && cell < 12) ||
      !engine::req(cell, engine::round(cell))) {
    engine::logLine("equipment: no exchange of hero " + engine::asString(engine::Value(hero)) + ", place " +
                    engine::asString(engine::Value(place)) + ", cell " + engine::asString(engine::Value(cell)));
    return 0;
  }
  GameState& g = global();
  // Both armour places draw on the one armour list.
  auto& list = p == 0 ? g.weapon : g.armor;
  double& entry = list[static_cast<std::size_t>(engine::round(cell))];
  // References into the state: the swap writes through them, and `worn` then reads the new id.
  double& worn = *wornCell(h, p);
  std::swap(entry, worn);
  return worn;
}

}  // namespace korvanith

#pragma once
// The equipment page's arithmetic, apart from its drawing: a hero's totals,
// the preview of a list entry in place of a worn piece, and the exchange.
#include <string>

#include "party/tables/records.hpp"

namespace korvanith {

// The worn places: the bonus arrays' index (itemat[hero][place] ...).
inline constexpr double kWeaponPlace = 0, kArmor1Place = 1, kArmor2Place = 2;

struct StatTotals {
  double at = 0, df = 0, mag = 0;
};

// A hero's AT, DF and MAG as the menus show them: the base plus the
// bonuses of places 0 to 2. Nothing for a number that is no hero.
StatTotals heroTotals(double hero);

// Whether `hero` (1 to 3) may take the piece.
bool mayTake(const GearRecord& piece, double hero);

// How an entry's ability compares with that of the piece it would replace.
enum class AbilityChange { Same, Differs, Lost };

// What the stats area shows while a list entry is under the cursor. When the
// hero may not take it, nothing changes.
struct EquipPreview {
  bool allowed = false;
  StatTotals change;  // the entry's values minus the replaced piece's bonuses
  StatTotals shown;   // the totals with the change added
  AbilityChange ability = AbilityChange::Same;
};
EquipPreview previewEntry(double hero, double place, const GearRecord& entry, const std::string& wornAbility);

// The entry of the spare weapons (place 0) or armours (places 1, 2) and the
// piece the hero wears there change places. Gives the id now worn. Nothing
// changes (and 0 is given) for a bad hero, place or cell.
double exchangeWithList(double hero, double place, double cell);

// The id the hero wears at a place; 0 for none or a bad hero or place.
double wornAt(double hero, double place);

}  // namespace korvanith

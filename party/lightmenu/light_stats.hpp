#pragma once
// What the light-world menu's STAT page says of the hero: the experience
// still needed for the next level, and the names of the light weapon and
// armour worn.
#include <string>

namespace korvanith {

// The threshold of LV 1 to 19 minus `lxp`; 0 from LV 20 on (and for a level
// that is no whole number from 1 to 19).
double lightNextExp(double llv, double lxp);
// The shown names of `lweapon` (2, 6 and 7 have their own) and `larmor`
// (3 has its own); any other value gives a default name.
std::string lightWeaponName(double lweapon);
std::string lightArmorName(double larmor);
// True when the name is long enough for the page's remark (7 letters or more).
bool lightNameIsLong(const std::string& name);

}  // namespace korvanith

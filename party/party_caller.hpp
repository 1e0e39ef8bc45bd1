#pragma once
// The fields of the calling instance that the party scripts write: an add
// reports `noroom`, a check `haveit` and `itemcount`, a removal `removed`,
// a field use `usable`, a light recovery `recovered` and `maxedout`; and the
// caller's own caches, which an add or a shift rebuilds in the instance that
// runs it (a chest that adds a key item does not refresh the menu's copy).
// An object that calls the party scripts holds one of these.
#include <array>
#include <string>

#include "party/party_state.hpp"

namespace korvanith {

// One cache entry per cell of the spare weapons or armours.
struct GearCache {
  Texts<kListCells> name, desc, ability;
  Reals<kListCells> at{}, df{}, mag{}, char1{}, char2{}, char3{}, value{}, abilityicon{}, icon{};
};

// The piece a hero wears in one place, by hero 0..3.
struct WornCache {
  Texts<kHeroCount> name, desc, ability;
  Reals<kHeroCount> abilityicon{}, icon{};
};

struct PartyCaller {
  double noroom = 0, haveit = 0, itemcount = 0, removed = 0;
  double usable = 0;
  double recovered = 0, maxedout = 0;

  Texts<kListCells> itemdesc;  // by cell of `item`: the dark-world menu's descriptions
  Texts<kListCells> keyitemname, keyitemdesc;
  Reals<kListCells> keyitemusable{};
  GearCache weapons, armors;  // weaponname .. weaponicon, armorname .. armoricon
  WornCache charweapon, chararmor1, chararmor2;
};

}  // namespace korvanith

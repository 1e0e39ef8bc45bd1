#pragma once
// What a treasure chest holds and which flag remembers that it was emptied,
// by the room it stands in and, in some rooms, its place there: the rows of
// data/chests.txt (its format is written at its top), loaded at the boot.
#include <string>

#include "frame/tables/row_conditions.hpp"

namespace korvanith {

struct ChestContents {
  double itemflag = 104;           // the flag that is 1 once the chest is emptied
  std::string itemtype = "armor";  // armor, weapon, item, key or gold
  double t_itemid = 4;             // the id within that kind, or the amount of gold
  double extratext = 0;            // 1: the party may remark on the empty chest
  bool removed = false;            // no chest stands here now
};

// The contents of a chest standing at `place` now.
ChestContents chestContents(const RowPlace& place);

}  // namespace korvanith

/*
 * Looks up the table row for a chest's place and turns its fields into a ChestContents.
 */
#include "overworld/chests/chest_contents.hpp"

#include "frame/state/game_state.hpp"
#include "frame/tables/field_rows.hpp"

namespace korvanith {
namespace {

// Built on first use, so the registration below, which runs during static initialisation, finds it
// ready.
FieldRows& rows() {
  static FieldRows table({{"itemflag", FieldKind::number()},
                          {"itemtype", FieldKind::word({"armor", "weapon", "item", "key", "gold"})},
                          {"t_itemid", FieldKind::number()},
                          {"extratext", FieldKind::number()},
                          {"removed", FieldKind::number()}});
  return table;
}

const bool registered = rows().registerAs("data/chests.txt");

}  // namespace

ChestContents chestContents(const RowPlace& place) {
  const FieldValues v = rows().at(place, global());
  ChestContents c;
  // A column the row leaves out keeps the struct's default: no itemflag gives 104.
  c.itemflag = v.number("itemflag").value_or(c.itemflag);
  c.itemtype = v.text("itemtype").value_or(c.itemtype);
  c.t_itemid = v.number("t_itemid").value_or(c.t_itemid);
  c.extratext = v.number("extratext").value_or(c.extratext);
  c.removed = v.number("removed").value_or(0) > 0.5;
  return c;
}

}  // namespace korvanith

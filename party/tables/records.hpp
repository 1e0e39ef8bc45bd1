#pragma once
// The record lookups: one id of a table, with its texts in the current
// language. An empty id gives the table's empty record; an id the table
// does not hold gives the empty record too, and one log line.
#include <string>

namespace korvanith {

// scr_iteminfo: a dark item. Empty record: blank texts, target 0, price 0,
// not usable; id 0 has the description "---".
struct ItemRecord {
  std::string itemnameb = " ";  // the short name (battle item list, shops)
  std::string itemdescb = " ";  // the short description (battle item list)
  double itemtarget = 0;        // 0 none, 1 one hero, 2 the party
  double value = 0;             // the price
  double usable = 0;            // 1: using it uses it up
};
ItemRecord scr_iteminfo(double id);

// The item's name as the dark-world menu lists it (" " for none), and its
// description there ("---" for none).
std::string itemMenuName(double id);
std::string itemMenuDesc(double id);

// scr_keyiteminfo: a key item; " " and "---" for 0 and ids without a row.
struct KeyItemRecord {
  std::string tempkeyitemname = " ";
  std::string tempkeyitemdesc = "---";
  double tempkeyitemusable = 0;
};
KeyItemRecord scr_keyiteminfo(double id);

// scr_weaponinfo and scr_armorinfo: the same record for both (an armour has
// no style). Entry 0 is the empty place: a weapon 0 can be worn by nobody,
// an armour 0 (taking the armour off) by heroes 1 and 3.
struct GearRecord {
  std::string name = " ", desc = " ";
  std::string message2 = " ", message3 = " ";  // the remarks of hero 2 and hero 3 when it is chosen for them
  double at = 0, df = 0, mag = 0, bolts = 0, grazeamt = 0, grazesize = 0;
  std::string style = " ";
  double char1 = 0, char2 = 0, char3 = 0;  // 1: hero 1, 2, 3 may equip it
  std::string ability = " ";
  double abilityicon = 0;  // the frame of the menu's icon strip beside the ability, 0 none
  double icon = 0;         // the frame that stands for it in lists
  double value = 0;
};
// Weapon 1's remark for hero 2 is another text while `plot` is below 30.
GearRecord scr_weaponinfo(double id);
// Armour 4's remark for hero 3 is blank while the field ambush scene
// (obj_hethrafightevent) exists.
GearRecord scr_armorinfo(double id);

// scr_spellinfo: a spell. Ids without a row leave the defaults.
struct SpellRecord {
  std::string spellname = " ", spellnameb = " ", spelldesc = " ", spelldescb = " ";
  double spelltarget = 1;  // 0 none (the caster or the party), 1 one ally, 2 one enemy
  double cost = -1;        // tension points, -1 none
  double spellusable = 0;  // 1: it can be cast from the field menu
};
// Spell 4 costs less while hero 2 holds weapon 7.
SpellRecord scr_spellinfo(double spell);

// A table text by its key; " " for a table cell that names none.
std::string tableText(const std::string& key);

}  // namespace korvanith

#pragma once
// The enemy table: what each enemy type writes into its slot of the enemy
// record at set-up. The numbers and the acts are data (data/battle/
// enemy_types.txt and enemy_acts.txt, read by battle_tables.cpp); the few
// rules that are not plain numbers (type 19's defence, type 9's story mark,
// type 7's random act names) are below in code.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvanith {

class obj_monsterparent;

// When an act row applies: all of its terms must hold.
struct ActCondition {
  bool zared = false;                 // hero 2 is in the party
  std::optional<double> plotBelow;    // `plot` < this
  std::optional<double> plotFrom;     // `plot` >= this
  std::optional<double> flagSet;      // flag[this] is 1
  std::optional<double> tempflagSet;  // tempflag[this] is 1
  std::optional<double> nameSet;      // the type's random act-name set is this (0..2)
};

struct EnemyTypeRow {
  int line = 0;
  double type = 0, hp = 0, at = 0, df = 0, gold = 0, sparepoint = 0, mercymax = 0;
  std::string nameKey;
  std::string openingKey;  // empty: the encounter's line stays
};

// One act of a type; later rows whose condition holds replace earlier ones
// for the same act (a second name, a second form).
struct EnemyActRow {
  int line = 0;
  double type = 0, act = 0, actor = 1, cost = 0;
  std::string nameKey;
  std::string descKey;  // empty: no description
  ActCondition when;
};

struct EnemyTable {
  std::map<int, EnemyTypeRow> types;
  std::vector<EnemyActRow> acts;  // in file order
};

const EnemyTable& enemyTable();
void setEnemyTable(EnemyTable table);

// Fills slot `myself` of the calling enemy from `monstertype[myself]`.
void scr_monstersetup(obj_monsterparent& self);

}  // namespace korvanith

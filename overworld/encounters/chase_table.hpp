#pragma once
// How each room's chase enemies look, pace, notice the player and chase,
// and which battle a touch starts: the rows of data/chase_enemies.txt (its
// format is written at its top), loaded at the boot.
#include "frame/tables/field_rows.hpp"

namespace korvanith {

// The fields the rows holding at `place` set now; the enemy's own defaults
// stand for the rest.
FieldValues chaseEnemySetUp(const RowPlace& place);

}  // namespace korvanith

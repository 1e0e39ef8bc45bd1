/*
 * Declares the columns of the chase enemy table, registers the table under its data path during
 * static initialisation, and answers lookups for a place against the current game state.
 */
#include "overworld/encounters/chase_table.hpp"

#include "frame/state/game_state.hpp"

namespace korvanith {
namespace {

// The table is a local static, built on first call, so the registration below can use it without
// relying on the order in which globals are initialised.
FieldRows& rows() {
  static FieldRows table({{"myencounter", FieldKind::number()},
                          {"sprite", FieldKind::sprite()},
                          {"touchsprite", FieldKind::sprite()},
                          {"pacetype", FieldKind::number()},
                          {"chasetype", FieldKind::number()},
                          {"radius", FieldKind::number()},
                          {"alertcon", FieldKind::number()},
                          {"touchflag", FieldKind::number()},
                          {"eraser", FieldKind::number()},
                          {"ignoresolid", FieldKind::number()},
                          {"offscreen_frozen", FieldKind::number()},
                          {"moveradius", FieldKind::number()},
                          {"removed", FieldKind::number()}});
  return table;
}

const bool registered = rows().registerAs("data/chase_enemies.txt");

}  // namespace

FieldValues chaseEnemySetUp(const RowPlace& place) { return rows().at(place, global()); }

}  // namespace korvanith

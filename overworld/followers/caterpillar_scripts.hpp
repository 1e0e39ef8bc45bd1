#pragma once
// Making the followers and steering their trail: the scripts that the field
// controller, the party routines and scenes call.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_caterpillarchara;

// Creates a follower at (x, y) for a hero (1 Dava, 2 Zared, 3 Ziriru) as
// follower `index` (0 for party slot 1, 1 for slot 2), stores it in
// `cinstance[index]` and gives it `target` 12 + 12 x index. Ziriru gets his
// own sprites; everyone else Zared's. An index other than 0 or 1 makes
// nothing (one log line) and gives null.
obj_caterpillarchara* scr_makecaterpillar(double x, double y, double hero, double index);

// The followers of the party as a dark room begins: `cinstance` is cleared,
// then each of party slots 1 and 2 that holds a hero gets its follower on the
// leader (at its sprite's offset from the leader's position), with `target`
// 12 x slot. A room without a leader gets none (one log line).
void makePartyFollowers();

// Rebuilds the follower's trail as a straight line from the leader to the
// follower's own position: entry 0 is the leader, entry `target` the
// follower. The rebuilt entries face up until scr_caterpillar_facing.
void scr_caterpillar_interpolate(obj_caterpillarchara& self);

// Turns every follower's trail (entries 0 to 24) to one facing.
void scr_caterpillar_facing(double facing);

}  // namespace korvanith

/*
 * Creates the party's followers and rewrites the trails they walk along. The followers are reached
 * through `cinstance` or the world, and their trails are changed in place; their own end step then
 * reads the entry at `target` to place and turn them.
 */
#include "overworld/followers/caterpillar_scripts.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/caterpillar_sprites.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {
namespace {

constexpr double kZiriru = 3;

}  // namespace

obj_caterpillarchara* scr_makecaterpillar(double x, double y, double hero, double index) {
  if (!(engine::req(index, 0) || engine::req(index, 1))) {
    engine::logLine("scr_makecaterpillar: follower index " + std::to_string(index) +
                    " is neither 0 nor 1; no follower is made");
    return nullptr;
  }
  engine::Game& game = engine::Game::current();
  const std::size_t i = engine::req(index, 0) ? 0 : 1;
  // Creation already runs onCreate, which sets `target` to 12 and gives Zared's sprites. The lines
  // below must follow it, or their values would be overwritten.
  auto* follower = game.world().create<obj_caterpillarchara>(x, y);
  caterpillarGlobals().cinstance[i] = follower->id;
  // Index 0 gives 12 and index 1 gives 24, so the second follower walks twice as far back on the
  // trail.
  follower->target = kFollowerSpacing + kFollowerSpacing * static_cast<double>(i);
  if (engine::req(hero, kZiriru)) follower->setSprites(ziriruSprites(game.sprites()));
  return follower;
}

void makePartyFollowers() {
  CaterpillarGlobals& c = caterpillarGlobals();
  // Cleared before the leader is looked up, so a room without one does not keep ids from the room
  // before.
  c.cinstance.fill(engine::kNoone);
  const obj_mainchara* leader = caterpillarLeader(engine::Game::current(), "makePartyFollowers");
  if (!leader) return;
  const GameState& g = global();
  for (std::size_t slot = 1; slot <= kFollowerCount; ++slot) {
    const double hero = g.char_[slot];
    if (engine::req(hero, 0)) continue;
    obj_caterpillarchara* f = scr_makecaterpillar(leader->x, leader->y, hero, static_cast<double>(slot - 1));
    if (!f) continue;
    // The offsets depend on the sprite set, so they are read only after the maker has given the
    // hero his own. The trail keeps the leader's bare position.
    f->x += f->offsetX();
    f->y += f->offsetY();
    f->target = kFollowerSpacing * static_cast<double>(slot);
  }
}

// Entries beyond `target` are left as they were. With `target` 12, the leader at x 100 and the
// follower at 40, entry 6 becomes 70.
void scr_caterpillar_interpolate(obj_caterpillarchara& self) {
  const obj_mainchara* leader = caterpillarLeader(self.game(), "scr_caterpillar_interpolate");
  if (!leader) return;
  self.remx[0] = leader->x;
  self.remy[0] = leader->y;
  self.facing[0] = global().facing;
  const std::size_t t = self.targetIndex();
  const double span = static_cast<double>(t);
  // Stops at 1, so the unsigned index never wraps, and a `target` of 0 skips the loop and its
  // division by zero.
  for (std::size_t i = t; i >= 1; --i) {
    const double along = static_cast<double>(i) / span;
    self.remx[i] = engine::lerp(leader->x, self.x, along);
    self.remy[i] = engine::lerp(leader->y, self.y, along);
    self.facing[i] = kFacingUp;
  }
}

void scr_caterpillar_facing(double facing) {
  engine::Game::current().world().with<obj_caterpillarchara>([facing](obj_caterpillarchara& f) {
    // Changes the stored facings only; a follower's picture turns when its next end step reads
    // them.
    for (std::size_t i = 0; i < kTrailTurned; ++i) f.facing[i] = facing;
  });
}

}  // namespace korvanith

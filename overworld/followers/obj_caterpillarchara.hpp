#pragma once
// A party member walking behind the leader. Each follower keeps a trail of
// the leader's positions and facings, newest first, that grows by one entry
// in every frame in which the leader moved; the follower stands on the entry
// `target` frames back, so it retraces the leader's own path. While the
// leader stands still the trail, and so the follower, stands still too.
//
// Followers live for one room visit: the field controller, the party
// routines and scenes make them (scr_makecaterpillar) and `cinstance` holds
// them. Scenes hide them behind markers, move them, or take their sprite
// (`fun` 1) and hand them back.
#include <array>
#include <cstddef>

#include "engine/object/instance.hpp"
#include "overworld/followers/caterpillar_sprites.hpp"

namespace korvanith {

class obj_mainchara;

// Entries 0 to 25: the deepest follower (target 24) also reads the entry one
// past its own to tell a running step from a walking one.
inline constexpr std::size_t kTrailLength = 26;
// The entries that scr_caterpillar_facing turns, 0 to 24.
inline constexpr std::size_t kTrailTurned = 25;
inline constexpr double kFollowerSpacing = 12;  // frames of trail between followers

class obj_caterpillarchara : public engine::Instance, public CaterpillarSprites {
  ENGINE_OBJECT(obj_caterpillarchara, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onEndStep() override;

  // Takes a sprite set (and shows the sprite of the global facing).
  void setSprites(const CaterpillarSprites& set);
  // The ordinary sprite of a facing (0 down, 1 right, 2 up, 3 left).
  engine::SpriteIndex spriteFor(double f) const;
  // Where the follower stands relative to its trail entry: Zared's sprites
  // are taller than the others'.
  double offsetX() const;
  double offsetY() const;
  // The follower that blushes: Ziriru, known by his down sprite.
  bool canBlush() const;
  // The trail entry the follower stands on, kept inside the trail.
  std::size_t targetIndex() const;

  double target = kFollowerSpacing;
  std::array<double, kTrailLength> remx{}, remy{}, facing{};
  double blushtimer = 0;
  double fun = 0;
  double walk = 0, walkbuffer = 0, walktimer = 0, runmove = 0;
  double darkmode = 0;
  // Marked and read by the damage routines when a field hazard hits this
  // follower's slot; `myheight` places the damage number.
  double hurt = 0, hurttimer = 0, myheight = 0;

 private:
  void fillTrail(const obj_mainchara& leader);
  void followLeader(const obj_mainchara& leader);
  void animateWalk(bool moved);
  void blush(const obj_mainchara& leader);
};

// The leader the followers walk after, or null (logged once) when the room
// has none.
obj_mainchara* caterpillarLeader(engine::Game& game, const char* who);

}  // namespace korvanith

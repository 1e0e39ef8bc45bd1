#pragma once
// Scenes stand plain markers in for the followers, move the markers about,
// and then hand the followers back on them. A scene that does this derives
// from CaterpillarMarkers: `s` is Zared's marker and `r` Ziriru's.
#include "engine/object/instance.hpp"

namespace korvanith {

struct CaterpillarMarkers {
  virtual ~CaterpillarMarkers() = default;
  engine::InstanceId s = engine::kNoone;  // Zared's marker
  engine::InstanceId r = engine::kNoone;  // Ziriru's marker
};

// For each follower that is Zared or Ziriru: a dark-world marker at its
// place showing its sprite, kept in `s` or `r`, and the follower hidden (it
// still follows the leader unseen). Both fields are cleared first.
void scr_markify_caterpillar(CaterpillarMarkers& scene);

// For each follower that is Zared or Ziriru: the follower goes to its marker
// with a trail rebuilt from there, shows the sprite of the global facing and
// is made visible; the marker is destroyed. Scenes then turn the trail with
// scr_caterpillar_facing. A marker that no longer exists leaves its follower
// where it is (one log line), shown.
void scr_unmarkify_caterpillar(CaterpillarMarkers& scene);

}  // namespace korvanith

#pragma once
// A whole game for the field hazards: small rooms made in code or the real
// rooms, with the trace in memory. A party of three can be set up first,
// and a field bullet put on the player's heart.
#include <string>

#include "engine/game.hpp"
#include "engine/object/instance.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/field_kinds.hpp"
#include "tests/game/encounters/field_fixture.hpp"

namespace korvanith::hazard_test {

using namespace gametest::keys;
using field_test::FieldGame;
using field_test::Json;

// The dark player at (100, 100): its heart's box is (112, 140) to (127, 149).
inline constexpr double kPlayerX = 100, kPlayerY = 100;
inline const std::string kPlayer = "inst obj_mainchara 100 100\ninst obj_darkcontroller 0 0\n";

// Dava, Zared and Ziriru in the party with these HP (of 100 each).
inline void partyOfThree(double dava, double zared, double ziriru) {
  GameState& g = global();
  g.char_ = {1, 2, 3};
  g.hp[1] = dava;
  g.hp[2] = zared;
  g.hp[3] = ziriru;
  g.maxhp[1] = g.maxhp[2] = g.maxhp[3] = 100;
}

class HazardGame : public FieldGame {
 public:
  template <typename T>
  int count() {
    return game().world().count<T>();
  }
  // A field bullet of `damage` for `target` right on the player's heart.
  obj_overworldbulletparent* bulletOnHeart(double damage, double target) {
    auto* b = game().world().create<obj_overworldbulletparent>(kPlayerX + 14, kPlayerY + 42);
    b->sprite_index = game().sprites().get("spr_diamondbullet");
    b->damage = damage;
    b->target = target;
    b->active = 1;
    return b;
  }
  // How many times the sound `name` started.
  std::size_t plays(const std::string& name) const {
    std::size_t n = 0;
    for (const Json& j : traced("sound", name)) n += j["action"] == "play" ? 1 : 0;
    return n;
  }
  // Steps until `done` or `limit` frames; the frames stepped.
  template <typename F>
  int stepUntil(F done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      step();
    }
    return limit;
  }
};

}  // namespace korvanith::hazard_test

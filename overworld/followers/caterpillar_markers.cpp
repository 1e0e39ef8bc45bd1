#include "overworld/followers/caterpillar_markers.hpp"

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"

namespace korvanith {
namespace {

constexpr double kZared = 2, kZiriru = 3;
// The trail is rebuilt from this far below the marker, then the follower is lifted back onto it.
constexpr double kRebuildDrop = 10;

// The marker field of the hero in a follower's party slot, or null for a
// hero without one.
engine::InstanceId* markerFieldOf(CaterpillarMarkers& scene, std::size_t index) {
  const double hero = global().char_[index + 1];
  if (engine::req(hero, kZared)) return &scene.s;
  if (engine::req(hero, kZiriru)) return &scene.r;
  return nullptr;
}

obj_caterpillarchara* followerAt(engine::Game& game, std::size_t index) {
  return game.world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[index]);
}

}  // namespace

void scr_markify_caterpillar(CaterpillarMarkers& scene) {
  engine::Game& game = engine::Game::current();
  scene.s = engine::kNoone;
  scene.r = engine::kNoone;
  for (std::size_t i = 0; i < kFollowerCount; ++i) {
    obj_caterpillarchara* f = followerAt(game, i);
    engine::InstanceId* field = f ? markerFieldOf(scene, i) : nullptr;
    if (!field) continue;
    *field = scr_dark_marker(f->x, f->y, f->sprite_index)->id;
    f->visible = false;
  }
}

void scr_unmarkify_caterpillar(CaterpillarMarkers& scene) {
  engine::Game& game = engine::Game::current();
  for (std::size_t i = 0; i < kFollowerCount; ++i) {
    obj_caterpillarchara* f = followerAt(game, i);
    engine::InstanceId* field = f ? markerFieldOf(scene, i) : nullptr;
    if (!field) continue;
    engine::Instance* m = game.world().find(*field);
    if (m) {
      // The follower keeps its trail only where its x and y both equal the
      // marker's x: the test the scenes were laid out against.
      if (!(engine::req(f->x, m->x) && engine::req(f->y, m->x))) {
        f->x = m->x;
        f->y = m->y + kRebuildDrop;
        scr_caterpillar_interpolate(*f);
        f->y -= kRebuildDrop;
      }
    } else {
      engine::logOnce("scr_unmarkify_caterpillar:nomarker",
                      "scr_unmarkify_caterpillar: the marker of follower " + std::to_string(i) +
                          " no longer exists; the follower is shown where it stands");
    }
    f->sprite_index = f->spriteFor(global().facing);
    f->visible = true;
    if (m) m->destroy();
  }
}

}  // namespace korvanith

/*
 * Clears a finished battle out of the world: the flag goes first, then the texts, then the objects
 * kind by kind, with a count kept for the trace. It also makes the hidden hero that serves as the
 * soul's anchor.
 */
#include "battle/scene_battle.hpp"

#include "battle/display/battle_text.hpp"
#include "battle/display/obj_dmgwriter.hpp"
#include "battle/display/obj_tensionbar.hpp"
#include "battle/enemy_contract.hpp"
#include "battle/heroes/obj_attackpress.hpp"
#include "battle/heroes/obj_heroparent.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/obj_spellphase.hpp"
#include "battle/soul/bullet_box.hpp"
#include "battle/soul/bullets.hpp"
#include "battle/soul/darkener.hpp"
#include "battle/soul/obj_grazebox.hpp"
#include "battle/soul/obj_heart.hpp"
#include "battle/soul/soul_flight.hpp"
#include "engine/game.hpp"
#include "engine/trace/trace.hpp"
#include "frame/state/game_state.hpp"

namespace korvanith {

// The anchor is a full hero object that is merely not drawn. The caller gets its id, which can
// still be looked up safely once the object is gone.
engine::InstanceId scr_soulanchor(double x, double y) {
  auto* dava = engine::Game::current().world().create<obj_herodava>(x, y);
  dava->visible = false;
  return dava->id;
}

namespace {

template <class T>
int removeEvery(engine::World& w) {
  // Stays 0 when the world holds none of the type, so clearing a kind that is absent does nothing.
  int n = 0;
  w.with<T>([&n](T& i) {
    i.destroy();
    ++n;
  });
  return n;
}

}  // namespace

void scr_removebattle() {
  // Lowered before the removals, so code that reads it while they run already finds the battle
  // over.
  global().fighting = 0;
  engine::World& w = engine::Game::current().world();
  closeBattleTexts();
  int removed = 0;
  removed += removeEvery<obj_battlecontroller>(w);
  removed += removeEvery<obj_heroparent>(w);
  removed += removeEvery<obj_tensionbar>(w);
  removed += removeEvery<obj_monsterparent>(w);
  removed += removeEvery<obj_bulletparent>(w);
  removed += removeEvery<obj_bulletgenparent>(w);
  removed += removeEvery<obj_heart>(w);
  removed += removeEvery<obj_moveheart>(w);
  removed += removeEvery<obj_returnheart>(w);
  removed += removeEvery<obj_heartmarker>(w);
  removed += removeEvery<obj_battlesolid>(w);
  removed += removeEvery<obj_grazebox>(w);
  removed += removeEvery<obj_darkener>(w);
  removed += removeEvery<obj_whiteedge>(w);
  removed += removeEvery<obj_attackpress>(w);
  removed += removeEvery<obj_spellphase>(w);
  removed += removeEvery<obj_battleblcon>(w);
  removed += removeEvery<obj_dmgwriter>(w);
  // The count leaves out the texts, which closeBattleTexts handles on its own.
  if (engine::Trace* t = engine::activeTrace()) t->emit("battle_removed", {{"objects", removed}});
}

}  // namespace korvanith

/*
 * Plays the short recovery after the slide and draws the room's backdrop. onCreate picks between a
 * first arrival, where it lays the player down and sets the step alarm, and a later one, where it
 * lets him go at once. The alarm moves the landing() table on to getUp, which hands control back.
 */
#include "story/field/chase/obj_darklanding.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/party_members.hpp"
#include "rooms/readables/readables.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_darklanding;

constexpr double kLieFrames = 45;
constexpr double kZiriruHero = 3;
constexpr double kLaterVisit = 99;
constexpr double kBackdropX = 160, kBackdropDepth = 1000005;

}  // namespace

void obj_darklanding::onCreate() {
  engine::Game& g = game();
  GameState& gs = global();
  depth = kBackdropDepth;
  visible = true;
  if (engine::rge(gs.plot, story::kLanded)) {
    // The table has no row 99, so onStep plays nothing on such a visit.
    con = kLaterVisit;
    // The slide, which plays on every entry of its room, arrives here holding
    // the player; on a later visit nothing else would let go.
    if (engine::req(gs.interact, 1)) gs.interact = 0;
    if (engine::truthy(scr_havechar(kZiriruHero))) {
      auto* spot = g.world().create<obj_readable_room1>(240, 240);
      spot->image_xscale = 8;
      spot->image_yscale = 2;
      rd = spot->id;
    }
    return;
  }
  con = 1;
  gs.interact = 1;
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) {
    p->fun = 1;
    p->sprite_index = g.sprites().get("spr_dava_fallen_dark");
  }
  // Row 1 has no wait of its own; this alarm is what takes `con` from 1 to 2.
  alarm[scene::kStepAlarm] = kLieFrames;
}

const scene::Scene& obj_darklanding::landing() {
  using namespace scene;
  // getUp stands before tempSave so that the save holds the new plot and the open menu.
  static const Scene kLanding{{
      {1, {}, stay()},
      {2, {does(&Self::getUp), tempSave()}, stay()},
  }};
  return kLanding;
}

void obj_darklanding::getUp() {
  engine::Game& g = game();
  GameState& gs = global();
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) {
    p->sprite_index = g.sprites().get("spr_davad_dark");
    p->fun = 0;
  }
  gs.facing = kFacingDown;
  gs.interact = 0;
  // No row has this number, so the scene is over.
  con = 3;
  gs.flag[flags::kMenuDisabled] = 0;
  // Raises the plot but doesn't pull a later one back.
  if (engine::rlt(gs.plot, story::kLanded)) gs.plot = story::kLanded;
}

void obj_darklanding::onStep() { playScene(landing()); }

void obj_darklanding::onDraw() {
  engine::Game& g = game();
  g.drawSpriteExt(g.sprites().get("spr_landing_backdrop"), 0, kBackdropX, 0, kDarkWorldScale, kDarkWorldScale, 0,
                  engine::kWhite, 1);
}

void obj_darklanding::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, rd);
}

ENGINE_REGISTER_OBJECT(obj_darklanding);

}  // namespace korvanith

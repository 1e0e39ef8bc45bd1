/*
 * Lets a block either speak a line or slide one cell when the player examines it. User event 0
 * goes to `talk` or `push` by the value of `event`; `push` only checks the way and records the
 * slide, and `onStep` carries it out over the next frames. The global `interact` ties these
 * together: a push needs it at 0, holds it at 1 during the slide, and the last slide frame gives
 * it back.
 */
#include "overworld/puzzles/blocks/obj_pushableblock.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/object/object_registry.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/puzzles/puzzle_common.hpp"

namespace korvanith {
namespace {

constexpr double kSlideStep = 8;    // px a frame
constexpr double kSlideFrames = 5;  // one 40-px cell
constexpr double kProbeSize = 15;   // the square beyond the block
constexpr double kTalkStyle = 6;    // the dark world's text
constexpr double kPuzzleDonePlot = 50;

// Facings become screen steps with y growing downward: 0 is down, 1 right, 2 up and 3 left. Other
// values move nothing.
double stepX(double dir) { return engine::req(dir, 1) ? 1 : engine::req(dir, 3) ? -1 : 0; }
double stepY(double dir) { return engine::req(dir, 0) ? 1 : engine::req(dir, 2) ? -1 : 0; }

}  // namespace

void obj_pushableblock::onCreate() {
  // The base goes first, so the sprite, scale and `event` set below are the ones that stay.
  obj_interactablesolid::onCreate();
  sprite_index = game().sprites().get("spr_npc_block");
  image_xscale = kDarkWorldScale;
  image_yscale = kDarkWorldScale;
  event = 1;
  movecourse = movedir = movetimer = 0;
}

void obj_pushableblock::onUser(int index) {
  if (index != 0) return;
  if (engine::req(event, 1)) return talk();
  myinteract = 0;
  // The `interact` test also keeps a second push from starting in the middle of a slide.
  if (engine::req(event, 0) && engine::req(global().interact, 0)) push();
}

void obj_pushableblock::talk() {
  GameState& g = global();
  g.msc = 0;
  g.typer = kTalkStyle;
  g.fc = 0;
  g.fe = 0;
  // The line is chosen at each talk, so a block still in the room changes its words once the plot
  // reaches 50.
  g.msg[0] = engine::rge(g.plot, kPuzzleDonePlot) ? scr_zq_get_lang_string("obj_pushableblock_after")
                                                  : scr_zq_get_lang_string("obj_pushableblock_before");
  g.interact = 1;
  myinteract = 3;
  mydialoguer = openDialogueBox();
}

// Down and right start at the block's far edge, while up and left start one block size back plus
// 5. For a 40 by 40 block at (100, 100) the square spans y 140 to 154 when pushed down and y 65 to
// 79 when pushed up, both clear of the block itself.
obj_pushableblock::Corner obj_pushableblock::probeCorner(double dir) const {
  const double w = spriteWidth(), h = spriteHeight();
  switch (static_cast<int>(engine::round(dir))) {
    case 0:
      return {x + 2, y + h};
    case 1:
      return {x + w, y + 2};
    case 2:
      return {x + 2, y - h + 5};
    case 3:
      return {x - w + 5, y + 2};
    default:
      return {x, y};
  }
}

bool obj_pushableblock::pushFree(double dir) const {
  const Corner c = probeCorner(dir);
  // Both corners count as inside, so the 15 px square ends 14 px after its start.
  const double right = c.x + kProbeSize - 1, bottom = c.y + kProbeSize - 1;  // inclusive corners
  engine::Collision& col = engine::Game::current().collision();
  // The enemy barrier belongs to the chase enemies, a layer above; it is found by name.
  const engine::ObjectId barrier = engine::ObjectRegistry::get().find("obj_solidenemy");
  for (engine::ObjectId kind :
       {engine::objectId<obj_solidblock>(), engine::objectId<obj_interactablesolid>(), barrier}) {
    // Where no such object is registered, the barrier is left out and the other two kinds still
    // decide.
    if (kind == engine::kNoObject) continue;
    if (col.collisionRectangle(c.x, c.y, right, bottom, kind, false, this)) return false;
  }
  return true;
}

void obj_pushableblock::push() {
  const double dir = global().facing;
  puzzleClick();  // every try clicks
  if (!pushFree(dir)) return;
  sprite_index = game().sprites().get("spr_npc_block");
  global().interact = 1;
  movecourse = 1;
  // The facing is copied, so a change of the global facing during the slide does not bend its
  // path.
  movedir = dir;
  movetimer = 0;
}

void obj_pushableblock::onStep() {
  releaseAfterTalk(*this);
  if (engine::req(movecourse, 1)) {
    x += kSlideStep * stepX(movedir);
    y += kSlideStep * stepY(movedir);
    movetimer += 1;
    // The fifth move is made before this test, so a block pushed right from x 100 stops at exactly
    // 140.
    if (engine::rge(movetimer, kSlideFrames)) {
      movecourse = 0;
      global().interact = 0;
    }
  }
  // The depth is set after the move, so it fits the position reached in this frame.
  scr_depth(*this);
}

void obj_pushableblock::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, event);
  ENGINE_FIELD(v, movecourse);
  ENGINE_FIELD(v, movedir);
  ENGINE_FIELD(v, movetimer);
}

ENGINE_REGISTER_OBJECT(obj_pushableblock);

}  // namespace korvanith

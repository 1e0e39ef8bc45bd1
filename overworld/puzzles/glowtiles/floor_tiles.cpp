/*
 * Turns an overlap test into a dark, lit or stood-on look and a `stepped` mark that outlasts the
 * touch. Each tile object passes itself in as `self`, because the shared part holds the state but
 * not the instance whose sprite it changes. In its step the object decides whether it is touched
 * and `stepFrame` does the rest. The hourglass reads `stepped` to count the tiles and `stepnoise`
 * to chime.
 */
#include "overworld/puzzles/glowtiles/floor_tiles.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/puzzles/blocks/obj_pushableblock.hpp"
#include "overworld/puzzles/glowtiles/obj_glowtilepuzz.hpp"

namespace korvanith {
namespace {

constexpr double kAfterTouch = 3;      // stood on for this frame and two more
constexpr double kTileDepth = 999000;  // over the floor, under everyone

}  // namespace

void FloorTile::light(engine::Instance& self) {
  active = 1;
  self.sprite_index = self.game().sprites().get("spr_glowtile_step");
}

void FloorTile::turnOff(engine::Instance& self) {
  active = 0;
  stepped = 0;
  // Below zero the countdown only moves further from 0, so a tile put out while stood on never
  // reaches the branch of `stepFrame` that would give it the lit look.
  stepbuffer = -1;
  self.sprite_index = self.game().sprites().get("spr_glowtile_off");
}

bool FloorTile::stepFrame(engine::Instance& self, bool touched) {
  // Counted down before the touch is looked at. A tile last touched on frame 10 holds 3, reads 2
  // and 1 on frames 11 and 12, and clears `stepped` at 0 on frame 13. A lasting touch puts it back
  // to 3 each frame, so it never gets there.
  stepbuffer -= 1;
  if (engine::req(stepbuffer, 0)) {
    stepped = 0;
    self.sprite_index = self.game().sprites().get("spr_glowtile_step");
  }
  if (!touched || !engine::req(active, 1)) return false;
  // Coming back before the buffer runs out is still the same stand and brings no second chime.
  const bool fresh = !engine::req(stepped, 1);
  if (fresh) {
    askChime();
    self.sprite_index = self.game().sprites().get("spr_glowtile_on");
  }
  stepped = 1;
  stepbuffer = kAfterTouch;
  return fresh;
}

bool FloorTile::partyOn(const engine::Instance& self) {
  const engine::Collision& c = self.game().collision();
  return c.placeMeeting(self, self.x, self.y, engine::objectId<obj_mainchara>()) ||
         c.placeMeeting(self, self.x, self.y, engine::objectId<obj_caterpillarchara>());
}

void FloorTile::askChime() {
  // Only a mark is set, so several tiles stepped on in one frame share one sound.
  if (auto* puzzle = engine::Game::current().world().first<obj_glowtilepuzz>()) puzzle->stepnoise = 1;
}

void FloorTile::walkTileFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, active);
  ENGINE_FIELD(v, stepped);
  ENGINE_FIELD(v, stepbuffer);
}

void obj_glowtile::onCreate() {
  image_xscale = kDarkWorldScale;
  image_yscale = kDarkWorldScale;
  image_speed = 0;
  depth = kTileDepth;
  turnOff(*this);
  if (auto* puzzle = game().world().first<obj_glowtilepuzz>()) tilenumber = puzzle->registerTile(*this);
}

void obj_glowtile::onStep() { stepFrame(*this, partyOn(*this)); }

void obj_glowtile::walkFields(engine::GlobalsVisitor& v) {
  walkTileFields(v);
  ENGINE_FIELD(v, tilenumber);
}

void obj_blocktile::onCreate() {
  image_xscale = kDarkWorldScale;
  image_yscale = kDarkWorldScale;
  image_speed = 0;
  depth = kTileDepth;
  stepped = 0;
  stepbuffer = -1;
  light(*this);
}

void obj_blocktile::onStep() {
  const engine::Collision& c = game().collision();
  auto* block = static_cast<obj_pushableblock*>(c.instancePlace(*this, x, y, engine::objectId<obj_pushableblock>()));
  stepFrame(*this, block || partyOn(*this));
  // Only a block at rest takes the solved look: one that slides off the
  // tile must not keep it from the frames it still overlapped.
  if (block && engine::req(block->movecourse, 0)) block->sprite_index = game().sprites().get("spr_npc_block_solved");
}

void obj_blocktile::walkFields(engine::GlobalsVisitor& v) { walkTileFields(v); }

ENGINE_REGISTER_OBJECT(obj_glowtile);
ENGINE_REGISTER_OBJECT(obj_blocktile);

}  // namespace korvanith

/*
 * Runs characters whose particulars come from the rows of a room table. Creation sets defaults and
 * then runs the create rows; a talk loads a default text, runs the talk rows and opens the
 * dialogue. In between, the begin step handles the talking animation and turns an idle character
 * back to its default facing.
 */
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "rooms/characters/room_characters.hpp"
#include "rooms/table/room_table.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_npc_facing);

namespace {

// A local static is built on the first call, whatever order the program's other static objects are
// built in.
RoomTable& facingTable() {
  static RoomTable table("data/room_content/obj_npc_facing.txt");
  return table;
}
const RoomTable& registered = facingTable();

constexpr double kLightTalkSpeed = 0.2, kDarkTalkSpeed = 0.1;
constexpr double kTalkLockout = 5;

}  // namespace

// `self` only gives access to the game's sprites; `sprites` receives them. obj_npc_dorodo calls
// this too.
void setDefaultFacingSprites(engine::Instance& self, FacingSprites& sprites) {
  engine::Sprites& s = self.game().sprites();
  sprites.dtsprite = s.get("spr_dorodo_d");
  sprites.rtsprite = s.get("spr_dorodo_r");
  sprites.utsprite = s.get("spr_dorodo_u");
  sprites.ltsprite = s.get("spr_dorodo_l");
}

void obj_npc_facing::onCreate() {
  obj_interactablesolid::onCreate();
  setDefaultFacingSprites(*this, *this);
  facing = dfacing = kFacingDown;
  talked = 0;
  normalanim = 1;
  image_speed = 0;
  if (engine::req(global().darkzone, 1)) image_xscale = image_yscale = kDarkWorldScale;
  // Runs after the defaults, so that rows can replace them, and before facing, height and depth
  // are worked out from the result.
  runCreateRows(facingTable(), *this);
  scr_npcdir(*this);
  // Placed, or made by a scene, at its bottom edge.
  y -= spriteHeight();
  // Either flag skips scr_depth and keeps the present depth, but depthbonus is added in both
  // cases.
  if (depthFixed) depthcancel = 1;
  if (!engine::truthy(depthcancel)) scr_depth(*this);
  depth += depthbonus;
}

void obj_npc_facing::onDestroy() { handOverRelease(*this, *this, *this, kTalkLockout); }

void obj_npc_facing::onBeginStep() {
  talkingAnimation(*this, normalanim, myinteract, remanimspeed);
  if ((engine::req(normalanim, 1) || engine::req(normalanim, 2)) && engine::req(myinteract, 0)) facing = dfacing;
  scr_npcdir(*this);
}

void obj_npc_facing::onUser(int index) {
  if (index != 0) return;
  roomTalkPreamble(scr_zq_get_lang_string("obj_npc_facing_default"));
  image_speed = engine::req(global().darkzone, 1) ? kDarkTalkSpeed : kLightTalkSpeed;
  runTalkRows(facingTable(), *this);
  // Taken after the talk rows, so a speed set by a row is the one handed to talkingAnimation
  // later.
  remanimspeed = image_speed;
  roomTalkOpen(*this, *this, *this, kTalkLockout);
  // Counted last, so the rows of a first talk still see the count from before it.
  talked += 1;
}

void obj_npc_facing::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_SPRITE_FIELD(v, dtsprite);
  ENGINE_SPRITE_FIELD(v, rtsprite);
  ENGINE_SPRITE_FIELD(v, utsprite);
  ENGINE_SPRITE_FIELD(v, ltsprite);
  ENGINE_FIELD(v, dfacing);
  ENGINE_FIELD(v, talked);
  ENGINE_FIELD(v, normalanim);
  ENGINE_FIELD(v, remanimspeed);
  ENGINE_FIELD(v, depthbonus);
  ENGINE_FIELD(v, depthcancel);
  ENGINE_FIELD(v, type);
}

}  // namespace korvanith

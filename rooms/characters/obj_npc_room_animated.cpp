/*
 * Runs the talks of looping characters and of readable signs, each kind with a row table of its
 * own. Both kinds set defaults, apply their create rows and only then settle their depth, because
 * a row may fix it. Talks go from default text through the talk rows to the box, and destruction
 * hands over a release with the same lockout. Neither kind changes its image speed for a talk.
 */
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "rooms/characters/room_characters.hpp"
#include "rooms/table/room_table.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_npc_room_animated);
ENGINE_REGISTER_OBJECT(obj_npc_sign);

namespace {

RoomTable& animatedTable() {
  static RoomTable table("data/room_content/obj_npc_room_animated.txt");
  return table;
}
RoomTable& signTable() {
  static RoomTable table("data/room_content/obj_npc_sign.txt");
  return table;
}
const RoomTable& animatedRegistered = animatedTable();
const RoomTable& signRegistered = signTable();

constexpr double kLoopSpeed = 0.2;
constexpr double kTalkLockout = 5;

// Called before the create rows, so a row that sets its own scale replaces the dark world's.
void darkWorldSize(engine::Instance& self) {
  if (engine::req(global().darkzone, 1)) self.image_xscale = self.image_yscale = kDarkWorldScale;
}

}  // namespace

// Its animation loops whether or not a talk is on.
void obj_npc_room_animated::onCreate() {
  obj_interactablesolid::onCreate();
  if (sprite_index == engine::kNoSprite) sprite_index = game().sprites().get("spr_normalnpc");
  talked = 0;
  image_speed = kLoopSpeed;
  depthcancel = 0;
  darkWorldSize(*this);
  runCreateRows(animatedTable(), *this);
  // A fixed depth must survive, so it cancels the scr_depth call below.
  if (depthFixed) depthcancel = 1;
  if (!engine::truthy(depthcancel)) scr_depth(*this);
}

void obj_npc_room_animated::onDestroy() { handOverRelease(*this, *this, *this, kTalkLockout); }

void obj_npc_room_animated::onUser(int index) {
  if (index != 0) return;
  roomTalkPreamble(scr_zq_get_lang_string("obj_npc_room_animated_default"));
  runTalkRows(animatedTable(), *this);
  roomTalkOpen(*this, *this, *this, kTalkLockout);
  talked += 1;
}

void obj_npc_room_animated::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, talked);
  ENGINE_FIELD(v, depthcancel);
}

void obj_npc_sign::onCreate() {
  obj_interactablesolid::onCreate();
  if (sprite_index == engine::kNoSprite) sprite_index = game().sprites().get("spr_npc_sign");
  image_speed = 0;
  // This flag runs the opposite way to depthcancel: 1 asks for scr_depth, and a fixed depth clears
  // it.
  setdepth = 1;
  read = 0;
  darkWorldSize(*this);
  runCreateRows(signTable(), *this);
  if (depthFixed) setdepth = 0;
  if (engine::truthy(setdepth)) scr_depth(*this);
}

void obj_npc_sign::onDestroy() { handOverRelease(*this, *this, *this, kTalkLockout); }

void obj_npc_sign::onUser(int index) {
  if (index != 0) return;
  roomTalkPreamble(scr_zq_get_lang_string("obj_npc_sign_default"));
  runTalkRows(signTable(), *this);
  // Raised between the rows and the opening: on a first reading the rows see 0, while roomTalkOpen
  // already runs with 1.
  read += 1;
  roomTalkOpen(*this, *this, *this, kTalkLockout);
}

void obj_npc_sign::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, read);
  ENGINE_FIELD(v, setdepth);
  ENGINE_FIELD(v, num);
  ENGINE_FIELD(v, colortxt);
}

}  // namespace korvanith

/*
 * Puts still characters and props into rooms and runs their talks, with their differences kept in
 * two row tables. Creation sets defaults first and then runs the create rows of both tables, so a
 * row has the last word on all but the depth. A talk follows the same pattern: default text, talk
 * rows, then the box. The smoke puffs are separate instances that move, fade and destroy
 * themselves.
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

ENGINE_REGISTER_OBJECT(obj_npc_room);
ENGINE_REGISTER_OBJECT(obj_cakesmoke);

namespace {

RoomTable& stillTable() {
  static RoomTable table("data/room_content/obj_npc_room.txt");
  return table;
}
// The dark world's rows, in a table of their own; no room has rows in both.
RoomTable& darkStillTable() {
  static RoomTable table("data/room_content/obj_npc_room_dark.txt");
  return table;
}
// Binding these references builds both tables while the program's statics are initialised, not at
// the first character's creation.
const RoomTable& registered = stillTable();
const RoomTable& registeredDark = darkStillTable();

constexpr double kTalkSpeed = 0.2;
constexpr double kTalkLockout = 5;
constexpr int kSmokeAlarm = 11;
constexpr double kSmokeEvery = 6;

}  // namespace

void obj_npc_room::onCreate() {
  obj_interactablesolid::onCreate();
  if (sprite_index == engine::kNoSprite) sprite_index = game().sprites().get("spr_normalnpc");
  talked = 0;
  tempvar = 0;
  image_speed = 0;
  depthcancel = 0;
  normalanim = 1;
  if (engine::req(global().darkzone, 1)) image_xscale = image_yscale = kDarkWorldScale;
  runCreateRows(stillTable(), *this);
  runCreateRows(darkStillTable(), *this);
  if (depthFixed) depthcancel = 1;
  if (!engine::truthy(depthcancel)) scr_depth(*this);
}

void obj_npc_room::onDestroy() { handOverRelease(*this, *this, *this, kTalkLockout); }

void obj_npc_room::onBeginStep() { talkingAnimation(*this, normalanim, myinteract, remanimspeed); }

void obj_npc_room::onAlarm(int index) {
  if (index != kSmokeAlarm) return;
  // The alarm rearms itself, so once started it makes a puff every 6 steps for as long as the
  // instance lives.
  alarm[kSmokeAlarm] = kSmokeEvery;
  engine::Instance* puff =
      game().world().create<obj_cakesmoke>(x + 40 + game().random().random(10), y + 16 + game().random().random(4));
  puff->depth = depth;
}

void obj_npc_room::onUser(int index) {
  if (index != 0) return;
  roomTalkPreamble(scr_zq_get_lang_string("obj_npc_room_default"));
  image_speed = kTalkSpeed;
  runTalkRows(stillTable(), *this);
  runTalkRows(darkStillTable(), *this);
  // Saved after the rows have run, so that a speed set by a row is the one talkingAnimation is
  // given.
  remanimspeed = image_speed;
  roomTalkOpen(*this, *this, *this, kTalkLockout);
  // Counted after the rows, which therefore see 0 during the first talk.
  talked += 1;
}

void obj_npc_room::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, talked);
  ENGINE_FIELD(v, tempvar);
  ENGINE_FIELD(v, depthcancel);
  ENGINE_FIELD(v, normalanim);
  ENGINE_FIELD(v, remanimspeed);
  ENGINE_FIELD(v, normal_kills);
  ENGINE_FIELD(v, fence);
  ENGINE_FIELD(v, noroom);
}

void obj_cakesmoke::onCreate() {
  sprite_index = game().sprites().get("spr_cakesmoke");
  gravity_direction = 90;
  gravity = 0.2;
  setHspeed(1 + game().random().random(2));
  friction = 0.08;
  timer = 0;
  image_xscale = image_yscale = 1;
}

void obj_cakesmoke::onStep() {
  timer += 1;
  // From an alpha of 1, step 16 leaves 0.9 and step 25 about 0, by which time the puff has grown
  // to 2.2 times its size.
  if (timer >= 16) image_alpha -= 0.1;
  if (engine::rle(image_alpha, 0)) {
    destroy();
    return;
  }
  image_xscale += 0.05;
  image_yscale += 0.05;
}

void obj_cakesmoke::walkFields(engine::GlobalsVisitor& v) { ENGINE_FIELD(v, timer); }

}  // namespace korvanith

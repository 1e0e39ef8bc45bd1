#include "rooms/readables/readables.hpp"

#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/field_menus.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "rooms/table/room_table.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_readable_room1);
ENGINE_REGISTER_OBJECT(obj_readable);

namespace {

RoomTable& readableTable() {
  static RoomTable table("data/room_content/obj_readable_room1.txt");
  return table;
}
const RoomTable& registered = readableTable();

// A read is ended with a shorter confirm lockout than a talk, so reading
// the next thing along a wall feels quick.
constexpr double kTableLockout = 3, kFixedLockout = 5;

void release(Interactable& self, double lockout) {
  if (!releaseAfterTalk(self)) return;
  engine::Game::current().world().with<obj_mainchara>([lockout](obj_mainchara& p) { p.onebuffer = lockout; });
}

// An invisible zone the size of the solid block, stretched by its scale.
void becomeZone(engine::Instance& self) {
  if (self.sprite_index == engine::kNoSprite) self.sprite_index = self.game().sprites().get("spr_solidblock");
  self.visible = false;
  self.image_speed = 0;
}

}  // namespace

void obj_readable_room1::onCreate() {
  myinteract = 0;
  read = 0;
  tempvar = 0;
  becomeZone(*this);
  runCreateRows(readableTable(), *this);
}

void obj_readable_room1::onDestroy() { handOverRelease(*this, *this, *this, kTableLockout); }

void obj_readable_room1::onStep() { release(*this, kTableLockout); }

void obj_readable_room1::onUser(int index) {
  if (index != 0) return;
  myinteract = 3;
  roomTalkPreamble(scr_zq_get_lang_string("obj_readable_room1_default"));
  game().world().with<obj_darkcontroller>([](obj_darkcontroller& menu) { menu.charcon = 0; });
  runTalkRows(readableTable(), *this);
  roomTalkOpen(*this, *this, *this, kTableLockout);
  read += 1;
}

void obj_readable_room1::walkFields(engine::GlobalsVisitor& v) {
  obj_interactable::walkFields(v);
  ENGINE_FIELD(v, read);
  ENGINE_FIELD(v, tempvar);
  ENGINE_FIELD(v, shine);
}

void obj_readable::onCreate() {
  myinteract = 0;
  becomeZone(*this);
}

void obj_readable::onDestroy() { handOverRelease(*this, *this, *this, kFixedLockout); }

void obj_readable::onStep() { release(*this, kFixedLockout); }

// The one text, in the light world's style in either world.
void obj_readable::onUser(int index) {
  if (index != 0) return;
  GameState& g = global();
  g.msg[0] = scr_zq_get_lang_string("obj_readable_text");
  g.msc = 0;
  g.typer = 5;
  g.fc = 0;
  g.fe = 0;
  g.interact = 1;
  roomTalkOpen(*this, *this, *this, kFixedLockout);
}

}  // namespace korvanith

// The side effects of the room tables' rows that are more than a number or
// a page: each a ROOM_HOOK named in the rows (hook=NAME), run in the
// instance whose row names it.
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/puzzles/area5/obj_forest_area5_puzzle.hpp"
#include "party/light/light_items.hpp"
#include "rooms/characters/room_characters.hpp"
#include "rooms/readables/readables.hpp"
#include "rooms/table/room_table.hpp"

namespace korvanith {
namespace {

constexpr double kGlintSpeed = 0.1;
constexpr double kGlintOffsetX = 10, kGlintOffsetY = 6;
constexpr double kFourReadablesDone = 99;
constexpr double kRoom2CountsFromY = 160;
constexpr double kFenceX = 81, kFenceY = 122;
constexpr double kDinerGift = 1;  // light item 1
constexpr double kGiftGiven = 1, kGiftNoRoom = 2;
constexpr std::size_t kDinerGiftFlag = 261;  // 1 given, 2 offered with no room; never offered again

template <typename T>
void eachOf(engine::Instance& self, auto&& fn) {
  self.game().world().with<T>(fn);
}

}  // namespace

// room_dark3a: a glint marks the pebble until it is taken.
ROOM_HOOK(pebble_glint) {
  auto* readable = dynamic_cast<obj_readable_room1*>(&self);
  if (!readable) return;
  obj_marker* glint =
      scr_dark_marker(self.x + kGlintOffsetX, self.y + kGlintOffsetY, self.game().sprites().get("spr_shine"));
  glint->image_speed = kGlintSpeed;
  readable->shine = glint->id;
}

// room_forest_area5: reading the tree knocks it over; its wall and its read
// zone (which may be this very readable) go with it.
ROOM_HOOK(fallen_tree) {
  global().flag[flags::kFallenTree] = 1;
  snd_play("snd_screenshake");
  self.game().world().create<obj_shake>(0, 0);
  std::vector<engine::InstanceId> gone;
  eachOf<obj_tempblock_room>(self, [&](obj_tempblock_room& t) {
    for (engine::InstanceId id : {t.tree, t.block, t.talkto}) gone.push_back(id);
    t.tree = t.block = t.talkto = engine::kNoone;
  });
  for (engine::InstanceId id : gone)
    if (engine::Instance* i = self.game().world().find(id)) i->destroy();
}

// room_cc_zirer: the first read of each readable counts for all of them.
ROOM_HOOK(four_readables_count) {
  eachOf<obj_readable_room1>(self, [](obj_readable_room1& r) { r.tempvar += 1; });
}
ROOM_HOOK(four_readables_done) {
  global().flag[flags::kDavaThirdDescription] = 1;
  eachOf<obj_readable_room1>(self, [](obj_readable_room1& r) { r.tempvar = kFourReadablesDone; });
}

// room_hospital_room2: only the readables of the lower row share a count.
ROOM_HOOK(lower_row_count) {
  eachOf<obj_readable_room1>(self, [](obj_readable_room1& r) {
    if (engine::rge(r.y, kRoom2CountsFromY)) r.tempvar += 1;
  });
}

// room_castle_town: one read turns every readable of the room to its
// second text.
ROOM_HOOK(read_them_all) {
  eachOf<obj_readable_room1>(self, [](obj_readable_room1& r) { r.read += 1; });
}

// room_forest_moonstrider: the coins under the fallen body, once.
ROOM_HOOK(moonstrider_coins) {
  snd_play("snd_item");
  global().gold += 40;
}

// The shop windows and the mailbox of the town's streets chime.
ROOM_HOOK(street_chime) { snd_play("snd_chime"); }

// room_town_south: the police window's bell, then the town scene answers.
ROOM_HOOK(police_window) { snd_play("snd_deskbell"); }

// room_cc_prison_previrer: the party turns to face the door.
ROOM_HOOK(face_the_door) {
  global().facing = kFacingRight;
  eachOf<obj_caterpillarchara>(self, [](obj_caterpillarchara& c) { c.sprite_index = c.rsprite; });
}

// room_graveyard: the bench places the fence piece beside it.
ROOM_HOOK(graveyard_fence) {
  auto* bench = dynamic_cast<obj_npc_room*>(&self);
  if (!bench) return;
  obj_marker* piece = scr_marker(kFenceX, kFenceY, self.game().sprites().get("spr_npc_fence"));
  scr_depth(*piece);
  bench->fence = piece->id;
}

// room_diner: the gift is offered once; with no room for it the offer ends
// in its own pages and is not made again.
ROOM_HOOK(diner_gift) {
  auto* giver = dynamic_cast<obj_npc_room*>(&self);
  if (!giver) return;
  GameState& g = global();
  g.flag[kDinerGiftFlag] = kGiftGiven;
  giver->noroom = 0;
  scr_litemget(kDinerGift, *giver);
  if (engine::req(giver->noroom, 1)) g.flag[kDinerGiftFlag] = kGiftNoRoom;
}

// room_dark1: the glint gives the writer its two sounds, hides, and turns
// on the text's fast-forward.
ROOM_HOOK(first_glint) {
  GameState& g = global();
  eachOf<obj_npc_room_animated>(self, [](obj_npc_room_animated& a) { a.visible = false; });
  g.flag[flags::kAutoMash] = 1;
}

}  // namespace korvanith

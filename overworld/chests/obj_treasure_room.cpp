/*
 * Stands as a solid the player can open, takes its contents from the chest table when it is
 * created, and builds the text pages for one opening at a time. The flag numbered itemflag decides
 * the outcome: while it is not 1 an opening tries to give the thing, and success sets it, so later
 * openings show the empty text. A full list leaves the flag alone and sets close instead, and the
 * begin step then shuts the lid once myinteract is back at 0.
 */
#include "overworld/chests/obj_treasure_room.hpp"

#include "dialogue/box/face_prefix.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/audio_wrappers.hpp"
#include "frame/language/localization.hpp"
#include "frame/scenes/scene_fields.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/chests/chest_contents.hpp"
#include "overworld/field_menus.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "party/inventory/dark_lists.hpp"
#include "party/party_members.hpp"
#include "party/tables/records.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_treasure_room);

namespace {

constexpr double kShut = 0, kOpen = 1;
constexpr double kLightStyle = 5, kDarkStyle = 6;
constexpr double kZared = 2, kZiriru = 3;
constexpr double kZiriruRemarkFace = 8, kZaredRemarkFace = 7, kZiriruPleasedFace = 0;
// The chest trophy: every chest opened counts in its flag.
constexpr double kChestTrophy = 23;
constexpr double kChestTrophyCounter = flags::kChestsOpened;
// The field fight with the zirer: while it runs early in the story, a chest
// tells the party to put on what it held. A story object, found by name.
constexpr const char* kZirerScene = "obj_hethrafightevent";
// Inclusive: at plot 40 the hint still shows, at 41 it does not.
constexpr double kZirerHintLastPlot = 40;
// The smouldering cake's puffs, which a room may start on a chest: an
// object of the room content, found by name.
constexpr const char* kCakeSmoke = "obj_cakesmoke";
constexpr int kSmokeAlarm = 11;
constexpr double kSmokeEvery = 6;

bool inRoom(const char* room) { return engine::Game::current().roomName() == room; }
bool inParty(double hero) { return engine::req(scr_havechar(hero), 1); }

}  // namespace

void obj_treasure_room::onCreate() {
  sprite_index = game().sprites().get("spr_treasurechest");
  obj_interactablesolid::onCreate();
  const engine::RoomState& room = game().room();
  const ChestContents c = chestContents({game().roomName(), x, y, room.width, room.height});
  if (c.removed) {
    destroy();
    return;
  }
  itemflag = c.itemflag;
  itemtype = c.itemtype;
  t_itemid = c.t_itemid;
  extratext = c.extratext;
  if (engine::req(global().darkzone, 1)) image_xscale = image_yscale = kDarkWorldScale;
  // The lid is read back from the flag, so a chest emptied on an earlier visit stands open when
  // the room is entered again.
  image_index = engine::req(flagAt(itemflag), 1) ? kOpen : kShut;
  scr_depth(*this);
}

void obj_treasure_room::onBeginStep() {
  // onUser leaves myinteract at 3, so a chest waiting to shut keeps its lid open until that value
  // returns to 0.
  if (!engine::req(myinteract, 0) || !engine::req(close, 1)) return;
  image_index = kShut;
  close = 0;
}

void obj_treasure_room::onAlarm(int index) {
  if (index != kSmokeAlarm) return;
  const engine::ObjectId smoke = engine::ObjectRegistry::get().find(kCakeSmoke);
  // Returning here does not set the alarm again, so an absent smoke object ends the chain after
  // one log line.
  if (smoke == engine::kNoObject) {
    engine::logOnce("chest-cakesmoke", std::string("chest: ") + kCakeSmoke + " is not in this build; no smoke rises");
    return;
  }
  engine::Instance* puff =
      game().world().create(smoke, x + 40 + game().random().random(10), y + 16 + game().random().random(4));
  puff->depth = depth;
  // The alarm re-arms itself, so one start from outside gives a puff every 6 frames.
  alarm[kSmokeAlarm] = kSmokeEvery;
}

void obj_treasure_room::onUser(int index) {
  if (index != 0) return;
  GameState& g = global();
  game().world().with<obj_darkcontroller>([](obj_darkcontroller& menu) { menu.charcon = 0; });
  g.msc = 0;
  g.typer = engine::req(g.darkzone, 1) ? kDarkStyle : kLightStyle;
  g.fc = 0;
  g.fe = 0;
  g.interact = 1;
  image_index = kOpen;
  if (engine::req(flagAt(itemflag), 1))
    fillEmptyChestPages();
  else
    fillFoundPages();
  myinteract = 3;
  // Comes after the fill calls so that the box starts with this chest's pages in g.msg.
  mydialoguer = openDialogueBox();
  talked += 1;
}

void obj_treasure_room::fillEmptyChestPages() {
  GameState& g = global();
  g.msg[0] = inRoom("room_field_maze") ? scr_zq_get_lang_string("obj_treasure_room_empty_maze")
                                       : scr_zq_get_lang_string("obj_treasure_room_empty");
  // extratext marks the chests with a remark, and the two rooms limit it further. Ziriru must be
  // in the party; Zared alone adds nothing.
  const bool remarks = (inRoom("room_forest_dancers1") || inRoom("room_cc_4f")) && engine::req(extratext, 1);
  if (remarks && inParty(kZiriru)) {
    if (inParty(kZared)) {
      g.msg[0] = scr_zq_get_lang_string("obj_treasure_room_empty_remark_both");
      // Face changes take page slots of their own: slot 1 switches the face, slot 2 holds the line
      // spoken with it, and 3 and 4 repeat this for the second speaker.
      scr_zirface(1, kZiriruRemarkFace);
      g.msg[2] = scr_zq_get_lang_string("obj_treasure_room_empty_ziriru_both");
      scr_zarface(3, kZaredRemarkFace);
      g.msg[4] = scr_zq_get_lang_string("obj_treasure_room_empty_zared_both");
    } else {
      g.msg[0] = scr_zq_get_lang_string("obj_treasure_room_empty_remark");
      scr_zirface(1, kZiriruRemarkFace);
      g.msg[2] = scr_zq_get_lang_string("obj_treasure_room_empty_ziriru");
    }
  }
  // Runs last, so this room's own text replaces the first page whatever was chosen above.
  if (inRoom("room_forest_area3A")) g.msg[0] = scr_zq_get_lang_string("obj_treasure_room_empty_area3a");
}

void obj_treasure_room::fillFoundPages() {
  GameState& g = global();
  snd_play("snd_chestopen");
  std::string name, kind;
  // Cleared because the get calls receive this chest and leave their verdict in noroom, which the
  // test below reads.
  noroom = 0;
  if (itemtype == "armor") {
    name = scr_armorinfo(t_itemid).name;
    scr_armorget(t_itemid, *this);
    kind = scr_zq_get_lang_string("obj_treasure_room_kind_armor");
  } else if (itemtype == "weapon") {
    name = scr_weaponinfo(t_itemid).name;
    scr_weaponget(t_itemid, *this);
    kind = scr_zq_get_lang_string("obj_treasure_room_kind_weapon");
  } else if (itemtype == "item") {
    name = scr_iteminfo(t_itemid).itemnameb;
    scr_itemget(t_itemid, *this);
    kind = scr_zq_get_lang_string("obj_treasure_room_kind_item");
  } else if (itemtype == "key") {
    name = scr_keyiteminfo(t_itemid).tempkeyitemname;
    scr_keyitemget(t_itemid, *this);
    kind = scr_zq_get_lang_string("obj_treasure_room_kind_key");
  } else {
    // Gold always fits.
    name = std::to_string(static_cast<long long>(engine::round(t_itemid))) +
           scr_zq_get_lang_string("obj_treasure_room_gold_unit");
    // The amount is added as stored, while the text above shows it rounded: 40 reads as 40, not as
    // the 40.000000 that std::to_string would give a double.
    g.gold += t_itemid;
    noroom = 0;
    kind = scr_zq_get_lang_string("obj_treasure_room_kind_gold");
  }
  g.msg[0] = scr_zq_get_subst_string(scr_zq_get_lang_string("obj_treasure_room_found"), {name});
  if (itemtype == "gold") g.msg[0] += "%";
  if (engine::req(noroom, 0)) {
    g.msg[1] = scr_zq_get_subst_string(scr_zq_get_lang_string("obj_treasure_room_stored"), {name, kind});
    // The zirer text overwrites page 1, so this has to follow the ordinary assignment.
    if (sceneExists(kZirerScene) && engine::rle(g.plot, kZirerHintLastPlot)) {
      g.msg[1] = scr_zq_get_subst_string(scr_zq_get_lang_string("obj_treasure_room_stored_zirer"), {name, kind});
      scr_zirface(2, kZiriruPleasedFace);
      g.msg[3] = scr_zq_get_lang_string("obj_treasure_room_zirer_0");
      g.msg[4] = scr_zq_get_lang_string("obj_treasure_room_zirer_1");
      g.msg[5] = scr_zq_get_lang_string("obj_treasure_room_zirer_2");
      setSceneField(kZirerScene, "equipcon", 1);
    }
    // Set only after the thing has been stored; the full-list path leaves it clear, which is what
    // lets the player try again.
    flagAt(itemflag) = 1;
    if (auto* trophies = game().world().first<obj_event_manager>())
      trophies->trigger_event(kEventTrophy, kChestTrophy, kChestTrophyCounter);
  } else {
    g.msg[1] = scr_zq_get_subst_string(scr_zq_get_lang_string("obj_treasure_room_noroom"), {kind});
    close = 1;
  }
}

void obj_treasure_room::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, itemflag);
  ENGINE_FIELD(v, itemtype);
  ENGINE_FIELD(v, t_itemid);
  ENGINE_FIELD(v, extratext);
  ENGINE_FIELD(v, close);
  ENGINE_FIELD(v, talked);
  ENGINE_FIELD(v, noroom);
}

}  // namespace korvanith

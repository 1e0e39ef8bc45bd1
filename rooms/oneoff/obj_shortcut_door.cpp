/*
 * Carries the party to another room through a timed sequence held in con. onCreate decides from
 * the plot whether the door works; onUser opens the choice, whose message stores door_destination
 * and sets con to 50. onStep then waits for the reply to close, pauses, covers the view in black,
 * and changes room after a further delay, with g.interact keeping the player still throughout.
 * doortimer is shared by both delays and is reset before each.
 */
#include "rooms/oneoff/obj_shortcut_door.hpp"

#include "dialogue/scr_text.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_shortcut_door);

namespace {

constexpr double kWorksFromPlot = 60, kLastDoorFromPlot = 154;
constexpr const char* kLastDoorRoom = "room_forest_fightzared";
constexpr double kDoorMessage = 460;
constexpr double kDarkStyle = 6;
constexpr double kLightX = 6, kLightY = 96, kLightDepth = 895000, kLightSpeed = 0.125;
// Order of con during a departure: 50 and 51 pass in one step if the box is already gone, 52 lasts
// 6 steps and 53 lasts 30, so the room change comes 36 steps after the box is seen closed.
constexpr double kDeparting = 50, kReplyShowing = 51, kBeforeBlack = 52, kBlack = 53, kGone = 54;
constexpr double kBeforeBlackFrames = 6, kBlackFrames = 30;
constexpr double kCoverScale = 700, kCoverDepth = -100, kCoverMargin = 10;
constexpr double kRoomChange = 3, kShortcutEntrance = 23;

}  // namespace

void obj_shortcut_door::onCreate() {
  obj_interactablesolid::onCreate();
  GameState& g = global();
  g.flag[flags::kNoItemComments] = 0;
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  // Starting with its own room means door_destination holds a real room index even before one is
  // picked.
  door_location = door_destination = game().roomIndex();
  // At plot 100 the door in kLastDoorRoom is off and one in another room is on; from 154 both are
  // on.
  on = g.plot >= kWorksFromPlot && (game().roomName() != kLastDoorRoom || g.plot >= kLastDoorFromPlot) ? 1 : 0;
  if (engine::req(on, 1)) {
    sprite_index = game().sprites().get("spr_shortcut_door");
    obj_marker* light = scr_dark_marker(x + kLightX, y + kLightY, game().sprites().get("spr_shortcut_door_light"));
    light->depth = kLightDepth;
    light->image_speed = kLightSpeed;
    weirdlight = light->id;
  } else {
    sprite_index = game().sprites().get("spr_shortcut_door_off");
  }
  image_index = 0;
}

void obj_shortcut_door::onUser(int index) {
  if (index != 0) return;
  GameState& g = global();
  g.msc = 0;
  g.typer = kDarkStyle;
  g.fc = 0;
  g.fe = 0;
  g.interact = 1;
  g.msc = kDoorMessage;
  scr_text(kDoorMessage, this);
  // A dormant door's first page closes the box, so no destination is offered.
  if (engine::req(on, 0)) g.msg[0] = scr_zq_get_lang_string("obj_shortcut_door_dormant");
  myinteract = 3;
  mydialoguer = openDialogueBox();
  talked += 1;
}

void obj_shortcut_door::onStep() {
  GameState& g = global();
  engine::World& world = game().world();
  if (engine::req(con, 0)) {
    releaseAfterTalk(*this);  // the player's confirm lockout of 5 frames
    return;
  }
  // A separate test from the chain below, so the door opens and the wait for the reply begins in
  // the same step. It runs once, as con moves on at its end.
  if (engine::req(con, kDeparting)) {
    // Looked up by id because the light may no longer exist.
    if (engine::Instance* light = world.find(weirdlight)) light->destroy();
    weirdlight = engine::kNoone;
    snd_play("snd_shortcut_door");
    image_index = 1;
    con = kReplyShowing;
  }
  if (engine::req(con, kReplyShowing)) {
    g.interact = 1;
    if (!world.find(mydialoguer)) {
      con = kBeforeBlack;
      doortimer = 0;
    }
  } else if (engine::req(con, kBeforeBlack)) {
    doortimer += 1;
    if (doortimer >= kBeforeBlackFrames) {
      // Silence comes first, so that the departure sound is not stopped along with the rest.
      snd_free_all();
      snd_play("snd_shortcut_depart");
      // The cover starts 10 pixels above and left of the view and is scaled by 700, so no edge of
      // the room shows around it.
      const engine::RoomState& room = game().room();
      obj_marker* cover =
          scr_dark_marker(room.view.x - kCoverMargin, room.view.y - kCoverMargin, game().sprites().get("spr_pxwhite"));
      cover->image_xscale = cover->image_yscale = kCoverScale;
      cover->depth = kCoverDepth;
      cover->image_blend = engine::kBlack;
      con = kBlack;
      doortimer = 0;
    }
  } else if (engine::req(con, kBlack)) {
    doortimer += 1;
    if (doortimer >= kBlackFrames) {
      g.facing = kFacingDown;
      con = kGone;
      snd_play("snd_shortcut_door");
      g.interact = kRoomChange;
      // Made before the room change so that it is there to lift the black on arrival.
      world.create<obj_persistentfadein>(0, 0);
      g.entrance = kShortcutEntrance;
      // con is already 54, which no branch handles, so a door that steps again before the change
      // takes effect does nothing more.
      if (!game().gotoRoom(static_cast<int>(door_destination))) {
        // A destination the room order lacks: the party stays, free again.
        engine::logLine("shortcut door: no room " + std::to_string(door_destination) + " to travel to");
        g.interact = 0;
        con = 0;
      }
    }
  }
}

void obj_shortcut_door::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, talked);
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, door_location);
  ENGINE_FIELD(v, door_destination);
  ENGINE_FIELD(v, on);
  ENGINE_FIELD(v, doortimer);
  ENGINE_FIELD(v, weirdlight);
}

}  // namespace korvanith

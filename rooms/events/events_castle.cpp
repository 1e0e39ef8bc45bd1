// The room events of the card castle: the locked prison door before the
// optional boss, the throne room after the king, and Zared's talks before
// the fountain.
#include <algorithm>
#include <vector>

#include "dialogue/scr_text.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/doors/doors.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/walls.hpp"
#include "rooms/characters/room_characters.hpp"
#include "rooms/events/event_flags.hpp"
#include "rooms/events/obj_event_room.hpp"
#include "rooms/readables/readables.hpp"

namespace korvanith {

using namespace room_events;

namespace {

// The prison door.
constexpr double kDoorPictureDx = -48, kDoorPictureDy = -170;
// The lower depth is drawn in front, so the glow covers the door's picture.
constexpr double kDoorDepth = 500000, kGlowDepth = 400000;
constexpr double kDoorClosed = 0, kDoorGlow = 1, kDoorOpen = 2;
constexpr double kDoorwayDx = 15;
constexpr double kAfterBossWallX = 1600, kAfterBossWallY = 1040;
constexpr double kSongPitch = 0.85;
// The volume is (x - 200) / 1400, held between 0.2 and 0.8: x = 900 gives 0.5, the least holds up
// to x = 480 and the most is reached at x = 1320.
constexpr double kSwellFromX = 200, kSwellOver = 1400, kSwellLeast = 0.2, kSwellMost = 0.8;
// At 0.03 a step the glow is fully opaque after 34 steps; the rest of the 80 hold it there before
// the message.
constexpr double kGlowRise = 0.03, kGlowSteps = 80, kOpenedWait = 60;
constexpr double kDoorOpening = 5, kDoorAnswered = 20;

// The throne room.
constexpr double kThroneWallX = 260, kThroneWallY = 740, kThroneWallWidth = 8;

// Before the fountain.
constexpr double kLeftEdge = 30, kBackFromLeftEdge = 32;
constexpr double kTopLine = 280, kBackFromTop = 282;
constexpr double kLongWait = 900;  // 30 seconds in the room
constexpr double kFountainQuestion = 445;

}  // namespace

// Builds the closed door first and then takes away what the boss flag has outdated. Below 5 the
// picture, the solid and the readable all stay; at 5 the picture shows the open frame over a real
// doorway; from 6 on all three are gone and a wall stands elsewhere.
void obj_event_room::makePrisonDoor() {
  GameState& s = global();
  engine::Game& g = game();
  s.flag[flags::kFootstepsMuted] = 0;
  const double boss = s.flag[flags::kOptionalBoss];
  // A song already playing is left alone, so it doesn't restart. A new one starts silent, and
  // stepPrisonDoor sets its volume from the player's place.
  if (!snd_is_playing(s.currentsong[1]) && engine::rlt(boss, kBossOver)) {
    s.currentsong[0] = snd_init("previrer.ogg");
    s.currentsong[1] = mus_loop_ext(s.currentsong[0], 1, kSongPitch);
    mus_volume(s.currentsong[1], 0, 0);
  }
  obj_marker* door = scr_dark_marker(x + kDoorPictureDx, y + kDoorPictureDy, g.sprites().get("spr_prisondoor"));
  door->depth = kDoorDepth;
  door->image_index = kDoorClosed;
  doorimg = door->id;
  doorsolid = g.world().create<obj_soliddark>(x, y)->id;
  doorevent = g.world().create<obj_readable_room1>(x, y)->id;
  // Takes the id by reference and clears it even when the instance is already gone, so no stale id
  // is kept.
  const auto remove = [&](engine::InstanceId& held) {
    if (engine::Instance* i = g.world().find(held)) i->destroy();
    held = engine::kNoone;
  };
  if (engine::req(boss, kDoorOpenedBefore)) {
    door->image_index = kDoorOpen;
    remove(doorsolid);
    remove(doorevent);
    door_door = g.world().create<obj_doorA>(x + kDoorwayDx, y)->id;
    noteEvent("prison_door_open");
  }
  if (engine::rge(boss, kBossOver)) {
    remove(doorsolid);
    remove(doorevent);
    remove(doorimg);
    finalsolid = g.world().create<obj_soliddark>(kAfterBossWallX, kAfterBossWallY)->id;
    noteEvent("prison_door_gone");
  }
}

// Plays the opening as a chain on con, at most one link a step: 5 starts the glow, 6 brightens it,
// 7 opens the message, 8 waits for the box to close and opens the door, 10 builds the doorway and
// 11 ends it. The pair 20 and 21 is a separate chain that plays one sound once.
void obj_event_room::stepPrisonDoor() {
  GameState& s = global();
  engine::Game& g = game();
  // The song swells as the player walks towards the door, and never falls
  // back in a visit.
  if (engine::Instance* player = playerOrLog()) {
    m = std::max((player->x - kSwellFromX) / kSwellOver, kSwellLeast);
    m = std::max(m, maxm);
    // The peak is stored before the upper cap. At x = 1600 it is 1.0 and the volume 0.8; walking
    // back to x = 900 computes 0.5, but the peak keeps the volume at 0.8.
    maxm = m;
    m = std::min(m, kSwellMost);
    mus_volume(s.currentsong[1], m, 0);
  }
  engine::Instance* door = g.world().find(doorimg);
  // A lost picture costs only the glow: the chain goes on, since the later links look their
  // markers up again and skip those they can't find.
  if (engine::req(con, kDoorOpening) && boxGone()) {
    if (!door) {
      engine::logLine("obj_event_room: the prison door's picture is gone; it opens unseen");
    } else {
      obj_marker* glow = scr_dark_marker(door->x, door->y, door->sprite_index);
      glow->depth = kGlowDepth;
      glow->image_alpha = 0;
      glow->image_index = kDoorGlow;
      doorimg2 = glow->id;
    }
    con = 6;
    timer = 0;
    snd_play("snd_reveal");
    noteEvent("prison_door_glow");
  } else if (engine::req(con, 6)) {
    s.interact = 1;
    if (engine::Instance* glow = g.world().find(doorimg2)) glow->image_alpha += kGlowRise;
    timer += 1;
    if (engine::rge(timer, kGlowSteps)) con = 7;
  } else if (engine::req(con, 7)) {
    s.typer = kNarratorStyle;
    s.fc = kNoFace;
    s.msg[0] = scr_zq_get_lang_string("obj_event_room_prison_door_opens");
    openBox();
    con = 8;
  } else if (engine::req(con, 8) && boxGone()) {
    // The picture beneath changes to its open frame before the glow over it goes, so the closed
    // door isn't seen again.
    if (door) door->image_index = kDoorOpen;
    if (engine::Instance* glow = g.world().find(doorimg2)) glow->destroy();
    doorimg2 = engine::kNoone;
    g.world().create<obj_shake>(0, 0);
    snd_play("snd_locker");
    snd_play("snd_hit_heavy");
    // No branch answers to 9, so the chain rests here during the alarm's 60 steps, with the player
    // still held.
    con = 9;
    alarm[kStepAlarm] = kOpenedWait;
    noteEvent("prison_door_opens");
  } else if (engine::req(con, 10)) {
    for (engine::InstanceId* held : {&doorsolid, &doorevent}) {
      if (engine::Instance* i = g.world().find(*held)) i->destroy();
      *held = engine::kNoone;
    }
    door_door = g.world().create<obj_doorA>(x + kDoorwayDx, y)->id;
    // The player is let go only now, with the solid gone and the doorway in place.
    s.interact = 0;
    con = 11;
    noteEvent("prison_doorway");
  } else if (engine::req(con, kDoorAnswered) && boxGone()) {
    snd_play("snd_noise");
    noteEvent("prison_door_cue");
    con = 21;
  }
}

// After the king the throne room stands empty: its readables go, and its
// signs become plain walls with their pictures.
void obj_event_room::makeThroneRoom() {
  if (engine::rlt(global().plot, kKingBeatenPlot)) return;
  engine::Game& g = game();
  auto* throneWall = g.world().create<obj_soliddark>(kThroneWallX, kThroneWallY);
  throneWall->image_xscale = kThroneWallWidth;
  block = throneWall->id;
  g.world().with<obj_readable_room1>([](obj_readable_room1& r) { r.destroy(); });
  // The first sign gives the picture its place, so this has to come before the signs are destroyed
  // below.
  if (const obj_npc_sign* first = g.world().first<obj_npc_sign>()) {
    obj_marker* picture = scr_dark_marker(first->x, first->y, g.sprites().get("spr_throneroom_empty"));
    scr_depth(*picture);
    th = picture->id;
  } else {
    engine::logLine("obj_event_room: room_cc_throneroom has no sign (obj_npc_sign); no picture of the empty room");
  }
  // Gathered first and replaced afterwards, so that no block is created while the world is still
  // walking its signs.
  std::vector<obj_npc_sign*> signs;
  g.world().with<obj_npc_sign>([&](obj_npc_sign& sign) { signs.push_back(&sign); });
  for (obj_npc_sign* sign : signs) {
    auto* standIn = g.world().create<obj_solidblock>(sign->x, sign->y);
    standIn->sprite_index = sign->sprite_index;
    standIn->image_xscale = standIn->image_yscale = kDarkWorldScale;
    scr_depth(*standIn);
    // Destroyed last, because the block takes its place and sprite from the sign.
    sign->destroy();
  }
  noteEvent("throne_room_emptied");
}

// Zared before the fountain: the left edge and the top are refused or
// opened by the story's progress.
void obj_event_room::stepBeforeFountain() {
  GameState& s = global();
  // Counts every step, during talks too, so the long wait is measured from the start of the room
  // and not from the last talk.
  timer += 1;
  engine::Instance* player = playerOrLog();
  if (!player) return;
  if (engine::req(s.interact, 0) && engine::req(con, 0)) {
    // Once the party has seen the hat on the roof, only the left edge is refused.
    const bool hatSeen = engine::req(s.flag[flags::kHatSceneShown], 1);
    bool talk = false;
    double fe = 0;
    if (player->x <= kLeftEdge && hatSeen) {
      s.msg[0] = scr_zq_get_lang_string("obj_event_room_fountain_refused_0");
      s.msg[1] = scr_zq_get_lang_string("obj_event_room_fountain_refused_1");
      // Needs both an earlier finished talk and 900 steps; a first refusal after a long wait still
      // gets the usual words.
      if (engine::rge(talked, 1) && engine::rge(timer, kLongWait)) {
        fe = 3;
        s.msg[0] = scr_zq_get_lang_string("obj_event_room_fountain_refused_again");
      }
      s.facing = kFacingRight;
      // 32 lies outside the x <= 30 test. Left at the edge, the player would set off the same talk
      // again as soon as this one closed.
      player->x = kBackFromLeftEdge;
      talk = true;
    } else if (player->x <= kLeftEdge && !hatSeen && engine::rle(s.plot, kKingBeatenPlot)) {
      s.msg[0] = scr_zq_get_lang_string("obj_event_room_fountain_first_0");
      s.msg[1] = scr_zq_get_lang_string("obj_event_room_fountain_first_1");
      s.msg[2] = scr_zq_get_lang_string("obj_event_room_fountain_first_2");
      s.msg[3] = scr_zq_get_lang_string("obj_event_room_fountain_first_3");
      s.msg[4] = scr_zq_get_lang_string("obj_event_room_fountain_first_4");
      s.msg[5] = scr_zq_get_lang_string("obj_event_room_fountain_first_5");
      s.msg[6] = scr_zq_get_lang_string("obj_event_room_fountain_first_6");
      s.facing = kFacingRight;
      // The player isn't moved here, so it is this step from 240 to 241 that keeps the talk from
      // repeating at the edge. From 241 until 244 the left edge then brings no talk while the hat
      // is unseen.
      s.plot = kFountainTalkPlot;
      talk = true;
    } else if (player->y <= kTopLine && !hatSeen && engine::rlt(s.plot, kFountainOpenPlot)) {
      if (engine::rge(s.plot, kFountainTalkPlot)) {
        fe = 2;
        s.msg[0] = scr_zq_get_lang_string("obj_event_room_fountain_not_yet");
      } else {
        s.msc = kFountainQuestion;
        scr_text(kFountainQuestion, this);
      }
      s.facing = kFacingDown;
      player->y = kBackFromTop;
      // Going to the top first also uses up the left edge's first talk, as that one needs a plot
      // of at most 240. A plot already past 240 is kept.
      if (engine::rle(s.plot, kKingBeatenPlot)) s.plot = kFountainTalkPlot;
      talk = true;
    } else if (player->x <= kLeftEdge && !hatSeen && engine::rge(s.plot, kFountainOpenPlot)) {
      s.msg[0] = scr_zq_get_lang_string("obj_event_room_fountain_go_up_0");
      s.msg[1] = scr_zq_get_lang_string("obj_event_room_fountain_go_up_1");
      s.facing = kFacingRight;
      player->x = kBackFromLeftEdge;
      talk = true;
    }
    if (talk) {
      con = 1;
      s.interact = 1;
      s.typer = kZaredStyle;
      s.fc = kZaredFace;
      s.fe = fe;
      noteEvent("fountain_talk");
      openBox();
    }
  } else if (engine::req(con, 1) && boxGone()) {
    // Control returns and con goes back to 0 together, which arms the edges again; talked counts
    // finished talks only.
    s.interact = 0;
    con = 0;
    talked += 1;
  }
}

}  // namespace korvanith

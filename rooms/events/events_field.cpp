// The room events of the field and the forest: Dadodi's talk across the
// meadow path, the candy counters over the two candy trees, the rest room's
// talk before the maze, and the revive after the lost forest fight.
#include <cmath>

#include "dialogue/box/face_prefix.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/fades.hpp"
#include "rooms/characters/room_characters.hpp"
#include "rooms/events/event_flags.hpp"
#include "rooms/events/obj_event_room.hpp"

namespace korvanith {

using namespace room_events;

namespace {

constexpr double kCandiesPerTree = 2;
constexpr double kOverlayInFront = 5;
constexpr double kOverlayBaseAlpha = 0.7, kOverlayPulse = 0.3, kOverlayPeriod = 8;
constexpr double kRestRoomTalkY = 40;
constexpr double kRevivedHp = 10;
constexpr double kCoverX = -100, kCoverY = -100, kCoverScale = 600, kCoverDepth = 1000;
constexpr double kReviveBlackFrames = 30, kReviveLaughFrames = 60;
constexpr double kLaughGain = 0.8;
constexpr uint32_t kBlack = 0;

}  // namespace

// room_field2: Dadodi across the path, once, as the player passes the
// instance's x.
void obj_event_room::makeMeadowTalk() {
  if (engine::rge(global().plot, kMeadowTalkPlot)) destroy();
}

void obj_event_room::stepMeadowTalk() {
  GameState& s = global();
  if (engine::req(con, 0) && engine::req(s.interact, 0)) {
    engine::Instance* player = playerOrLog();
    if (!player || player->x < x) return;
    s.fc = kDadodiFace;
    s.typer = kDadodiStyle;
    s.interact = 1;
    if (engine::req(s.flag[kMeadowTalkFlag], 1)) {
      // Page 0 would otherwise show whatever expression the last talk left.
      s.fe = 0;
      s.msg[0] = scr_zq_get_lang_string("obj_event_room_meadow_0");
      scr_zirface(1, 11);
      s.msg[2] = scr_zq_get_lang_string("obj_event_room_meadow_2");
      scr_dadface(3, 3);
      s.msg[4] = scr_zq_get_lang_string("obj_event_room_meadow_4");
    } else {
      s.fe = 6;
      s.msg[0] = scr_zq_get_lang_string("obj_event_room_meadow_other_0");
      scr_zirface(1, 11);
      s.msg[2] = scr_zq_get_lang_string("obj_event_room_meadow_other_2");
      scr_dadface(3, 2);
      s.msg[4] = scr_zq_get_lang_string("obj_event_room_meadow_other_4");
      s.flag[kMeadowTalkFlag] = 2;
    }
    if (engine::rlt(s.plot, kMeadowTalkPlot)) s.plot = kMeadowTalkPlot;
    noteEvent("meadow_talk");
    con = 1;
    openBox();
  } else if (engine::req(con, 1) && boxGone()) {
    s.interact = 0;
    destroy();
  }
}

// room_field2A and room_field_puzzle1: a blinking overlay over the candy
// tree shows how many candies are gone, until the tree is bare.
void obj_event_room::makeCandyCounter() {
  candyFlag_ = game().roomName() == "room_field2A" ? flags::kCandyTreeField : flags::kCandyTreePuzzle;
  if (engine::rge(flagAt(candyFlag_), kCandiesPerTree)) {
    destroy();
    return;
  }
  const obj_npc_room* tree = game().world().first<obj_npc_room>();
  if (!tree) {
    engine::logLine("obj_event_room: " + game().roomName() + " has no candy tree (obj_npc_room); no counter");
    destroy();
    return;
  }
  obj_marker* overlay = scr_dark_marker(tree->x, tree->y, game().sprites().get("spr_candytree_overlay"));
  scr_depth(*overlay);
  overlay->depth -= kOverlayInFront;
  candytree = overlay->id;
  noteEvent("candy_counter");
}

void obj_event_room::stepCandyCounter() {
  engine::Instance* overlay = game().world().find(candytree);
  if (!overlay) return;
  siner += 1;
  overlay->image_alpha = kOverlayBaseAlpha + kOverlayPulse * std::sin(siner / kOverlayPeriod);
  const double taken = flagAt(candyFlag_);
  overlay->image_index = taken;
  if (engine::rge(taken, kCandiesPerTree)) {
    overlay->destroy();
    candytree = engine::kNoone;
    noteEvent("candy_tree_bare");
    destroy();
  }
}

// room_forest_savepoint_relax: Dadodi and Zared at the way into the maze.
void obj_event_room::makeRestRoomTalk() {
  if (engine::rge(global().plot, kRestRoomTalkPlot)) {
    destroy();
    return;
  }
  con = 1;
}

void obj_event_room::stepRestRoomTalk() {
  GameState& s = global();
  if (engine::req(con, 1) && engine::rlt(s.plot, kRestRoomTalkPlot) && engine::req(s.interact, 0)) {
    engine::Instance* player = playerOrLog();
    if (!player || player->y > kRestRoomTalkY) return;
    s.interact = 1;
    s.typer = kDadodiStyle;
    s.fe = 2;
    s.fc = kDadodiFace;
    s.msg[0] = scr_zq_get_lang_string("obj_event_room_relax_0");
    scr_zarface(1, 1);
    s.msg[2] = scr_zq_get_lang_string("obj_event_room_relax_2");
    s.msg[3] = scr_zq_get_lang_string("obj_event_room_relax_3");
    scr_dadface(4, 3);
    s.msg[5] = scr_zq_get_lang_string("obj_event_room_relax_5");
    noteEvent("rest_room_talk");
    con = 2;
    openBox();
  } else if (engine::req(con, 2) && boxGone()) {
    s.plot = kRestRoomTalkPlot;
    s.interact = 0;
    con = 3;
  }
}

// room_forest_savepoint3 after the fight against Zared and Dadodi was lost:
// the party wakes here, in the dark, to their laughter. The defeat is
// played once: its mark is cleared when the revive has played, so a later
// entry in the same run finds the room as it is.
void obj_event_room::makeRevive() {
  GameState& s = global();
  if (!engine::req(s.tempflag[tempflags::kLostTheForestDuo], 1)) {
    destroy();
    return;
  }
  for (std::size_t hero : {std::size_t{1}, std::size_t{3}})
    if (engine::rlt(s.hp[hero], 1)) s.hp[hero] = kRevivedHp;
  s.fighting = 0;
  s.interact = 1;
  obj_marker* cover = scr_dark_marker(kCoverX, kCoverY, game().sprites().get("spr_pxwhite"));
  cover->image_blend = kBlack;
  cover->image_xscale = cover->image_yscale = kCoverScale;
  cover->depth = kCoverDepth;
  blackmarker = cover->id;
  con = 10;
  alarm[kStepAlarm] = kReviveBlackFrames;
  noteEvent("revive");
}

void obj_event_room::stepRevive() {
  GameState& s = global();
  if (engine::req(con, 10)) {
    snd_free_all();
    con = 10.5;
    snd_play("snd_hurt");
  } else if (engine::req(con, 11.5)) {
    snd_volume(snd_play("snd_laugh_dadodi"), kLaughGain, 0);
    snd_volume(snd_play("snd_laugh_zared"), kLaughGain, 0);
    con = 12;
    alarm[kStepAlarm] = kReviveLaughFrames;
  } else if (engine::req(con, 13)) {
    game().world().create<obj_fadein>(0, 0);
    if (engine::Instance* cover = game().world().find(blackmarker)) cover->destroy();
    blackmarker = engine::kNoone;
    s.tempflag[tempflags::kLostTheForestDuo] = 0;
    s.interact = 0;
    noteEvent("revive_done");
    destroy();
  }
}

}  // namespace korvanith

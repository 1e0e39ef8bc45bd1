/*
 * Fits a castle room to the saved flags once, when the controller is created, and then starts a
 * song if none is playing. The room's name picks the branch, and the flags decide which walls,
 * spikes or chest appear. Later work happens only on the fourth floor, where onStep counts marked
 * paintings until it makes the chest and sets the flag that ends the counting. On a later visit
 * onCreate reads that flag and restores the chest and the marks.
 */
#include "story/castle/floors/obj_cc_event.hpp"

#include <string>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/chests/obj_treasure_room.hpp"
#include "overworld/effects/effects_props.hpp"
#include "overworld/walls.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

constexpr double kBlockerX = 1040, kBlockerY = 160, kBlockerWidth = 6;
constexpr double kGate2fX = 800, kGate4fX = 680, kGate2fY = 280, kGate4fY = 920, kSpikeGap = 40, kGateWidth = 2;
constexpr double kSpikesDown = 1, kSpikeDepth = 900000;
constexpr double kChestX = 480, kChestY = 980;
constexpr double kPaintingsToMark = 3;

}  // namespace

void obj_cc_event::onCreate() {
  engine::Game& g = game();
  GameState& s = global();
  const std::string room = g.roomName();
  // The blocker goes up only while this flag is 0. Entering the fifth floor sets it in the last
  // branch below, so the wall is missing from the next visit on.
  if (room == "room_cc_1f" && engine::req(s.flag[flags::kFifthFloorReached], 0)) {
    auto* wall = g.world().create<obj_soliddark>(kBlockerX, kBlockerY);
    wall->image_xscale = kBlockerWidth;
    elevatorblocker = wall->id;
  } else if (room == "room_cc_2f") {
    spikeGate(kGate2fX, kGate2fY, flags::kFirstTrapSolved);
  } else if (room == "room_cc_4f") {
    spikeGate(kGate4fX, kGate4fY, flags::kSecondTrapSolved);
    if (engine::req(s.flag[flags::kPaintingChest], 1)) {
      g.world().with<obj_bluhpainting>([](obj_bluhpainting& p) {
        // The marks live on the paintings and not in the flags, so a finished puzzle has to be
        // shown again by hand.
        p.bluh = 1;
        p.image_index = 1;
      });
      makeChest();
    }
  } else if (room == "room_cc_5f") {
    s.flag[flags::kFifthFloorReached] = 1;
  }
  startSong();
}

// Two spikes side by side, down once the trap room that opens them is
// solved; up, a wall closes the gap between them.
void obj_cc_event::spikeGate(double gx, double gy, std::size_t solvedFlag) {
  engine::Game& g = game();
  const bool open = engine::req(global().flag[solvedFlag], 1);
  // On the second floor this puts the spikes at x 800 and 840.
  for (std::size_t i = 0; i < spike.size(); ++i) {
    obj_marker* m = scr_dark_marker(gx + kSpikeGap * static_cast<double>(i), gy, g.sprites().get("spr_spikes"));
    m->depth = kSpikeDepth;
    m->image_index = open ? kSpikesDown : 0;
    spike[i] = m->id;
  }
  // An open gate gets its lowered spikes but no wall, and darksolid keeps kNoone.
  if (open) return;
  auto* wall = g.world().create<obj_soliddark>(gx, gy);
  wall->image_xscale = kGateWidth;
  darksolid = wall->id;
}

void obj_cc_event::makeChest() { chest = game().world().create<obj_treasure_room>(kChestX, kChestY)->id; }

// The castle's rooms from the first floor on hear the castle's song (the
// Vadudu room its own); the rooms before it in the order, the basement's.
void obj_cc_event::startSong() {
  GameState& s = global();
  // A song that is already playing carries on from room to room instead of starting again.
  if (snd_is_playing(s.currentsong[1])) return;
  engine::Game& g = game();
  const int firstFloor = g.roomOrder().find("room_cc_1f");
  std::string file = "basement.ogg";
  if (g.roomIndex() >= firstFloor) file = g.roomName() == "room_cc_vadudu" ? "may_2009.ogg" : "card_castle.ogg";
  scene::loopSongNow(file, 1, 1);
}

void obj_cc_event::onStep() {
  GameState& s = global();
  if (game().roomName() != "room_cc_4f" || !engine::req(s.flag[flags::kPaintingChest], 0)) return;
  // The count is taken afresh each frame, so a painting that stays marked is not added twice.
  bluhtotal = 0;
  game().world().with<obj_bluhpainting>([this](obj_bluhpainting& p) {
    if (engine::req(p.bluh, 1)) bluhtotal += 1;
  });
  if (engine::rlt(bluhtotal, kPaintingsToMark)) return;
  snd_play("snd_chime");
  makeChest();
  // Set in the same frame as the chest is made. Otherwise the next step would count three again
  // and make another.
  s.flag[flags::kPaintingChest] = 1;
}

void obj_cc_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, elevatorblocker);
  ENGINE_FIELD(v, spike);
  ENGINE_FIELD(v, darksolid);
  ENGINE_FIELD(v, chest);
  ENGINE_FIELD(v, bluhtotal);
}

ENGINE_REGISTER_OBJECT(obj_cc_event);

}  // namespace korvanith

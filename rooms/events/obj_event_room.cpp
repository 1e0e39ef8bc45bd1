#include "rooms/events/obj_event_room.hpp"

#include <string_view>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/puzzles/puzzle_common.hpp"
#include "overworld/puzzles/suits/obj_suitspuzz.hpp"
#include "overworld/walls.hpp"

namespace korvanith {

// Where a room's suit lock stands, its answer, and its spikes and wall.
struct obj_event_room::SuitLockRoom {
  std::string_view room;
  double lockX, lockY;
  double slots;
  std::array<double, 4> answer;
  std::array<double, 2> spikeX, spikeY;
  double wallXscale, wallYscale;
  bool remembered;  // flag 290 keeps it open
};

namespace {

constexpr double kSpikeDepth = 900000, kSpikesDown = 1;
constexpr double kHoldFrames = 20;
constexpr double kHintY = 680, kHintDepth = 800000;
constexpr double kHintX[3] = {320, 840, 1400};
constexpr double kNever = suits::kNeverMatches;

}  // namespace

const obj_event_room::SuitLockRoom* obj_event_room::suitLock() const {
  static const SuitLockRoom rooms[] = {
      {"room_field_secret1", 1000, 100, 4, {2, 4, 3, 1}, {1300, 1300}, {240, 280}, 1, 3, false},
      {"room_forest_beforetrefoil", 180, 140, 3, {1, 2, 3, kNever}, {400, 440}, {240, 240}, 2, 1, true},
  };
  const std::string& name = game().roomName();
  for (const SuitLockRoom& r : rooms)
    if (r.room == name) return &r;
  return nullptr;
}

void obj_event_room::onCreate() {
  visible = false;
  if (const SuitLockRoom* r = suitLock()) makeSuitLock(*r);
}

void obj_event_room::makeSuitLock(const SuitLockRoom& r) {
  engine::Game& g = game();
  auto* l = g.world().create<obj_suitspuzz>(r.lockX, r.lockY);
  l->max_suit = r.slots;
  l->sol = r.answer;
  l->drawclue = 0;
  lock = l->id;
  const engine::SpriteIndex spikeSprite = g.sprites().get("spr_spikes");
  for (std::size_t i = 0; i < 2; ++i) {
    obj_marker* m = scr_dark_marker(r.spikeX[i], r.spikeY[i], spikeSprite);
    m->depth = kSpikeDepth;
    spikes[i] = m->id;
  }
  auto* w = g.world().create<obj_soliddark>(r.spikeX[0], r.spikeY[0]);
  w->image_xscale = r.wallXscale;
  w->image_yscale = r.wallYscale;
  wall = w->id;
  if (!r.remembered) return;
  const engine::SpriteIndex hints = g.sprites().get("spr_suitslock_hint");
  for (int i = 0; i < 3; ++i) {
    obj_marker* h = scr_dark_marker(kHintX[i], kHintY, hints);
    h->image_index = i;
    h->depth = kHintDepth;
  }
  if (engine::truthy(global().flag[flags::kTrefoilLockOpen])) {
    for (engine::InstanceId s : spikes)
      if (engine::Instance* m = g.world().find(s)) m->image_index = kSpikesDown;
    w->destroy();
    wall = engine::kNoone;
    l->won = 1;
  }
}

void obj_event_room::stepSuitLock(const SuitLockRoom& r) {
  engine::Game& g = game();
  GameState& s = global();
  auto* l = g.world().find<obj_suitspuzz>(lock);
  const bool open = !r.remembered || engine::req(s.flag[flags::kTrefoilLockOpen], 0);
  if (engine::req(pcon, 0) && engine::req(s.interact, 0) && l && engine::req(l->won, 1) && open) {
    if (engine::Instance* w = g.world().find(wall)) w->destroy();
    wall = engine::kNoone;
    s.interact = 1;
    pcon = 1;
    for (engine::InstanceId spike : spikes)
      if (engine::Instance* m = g.world().find(spike)) m->image_index = kSpikesDown;
  } else if (engine::req(pcon, 1)) {
    ptimer = 0;
    snd_play(kPuzzleRumbleSound);
    puzzleShake();
    pcon = 2;
  } else if (engine::req(pcon, 2)) {
    ptimer += 1;
    if (engine::rge(ptimer, kHoldFrames)) {
      ptimer = 0;
      pcon = 3;
      s.interact = 0;
      if (r.remembered) s.flag[flags::kTrefoilLockOpen] = 1;
    }
  }
}

void obj_event_room::onStep() {
  if (const SuitLockRoom* r = suitLock()) stepSuitLock(*r);
}

void obj_event_room::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, pcon);
  ENGINE_FIELD(v, ptimer);
  ENGINE_FIELD(v, lock);
  ENGINE_FIELD(v, spikes);
  ENGINE_FIELD(v, wall);
}

ENGINE_REGISTER_OBJECT(obj_event_room);

}  // namespace korvanith

/*
 * Runs the small events of a room by looking the room's name up in two tables, one of suit locks
 * and one of blocks, at creation and again in every step. onCreate lets the matching entry build
 * its objects, and onStep then drives it. Zared's scene and the suit lock are state machines that
 * take one branch a step: hers counts in con, which alarm 4 also advances, and the lock counts in
 * pcon and ptimer. Both set the global interact to 1 while they hold the player and put it back to
 * 0 at their end.
 */
#include "rooms/events/obj_event_room.hpp"

#include <string_view>

#include "dialogue/box/face_prefix.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/interaction.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/puzzles/puzzle_common.hpp"
#include "overworld/puzzles/suits/obj_suitspuzz.hpp"
#include "overworld/walls.hpp"

namespace korvanith {

// Where a room's suit lock stands, its answer, and its spikes and wall.
struct obj_event_room::SuitLockRoom {
  std::string_view room;
  double lockX, lockY;
  double slots;
  // Holds four entries for every lock; one with fewer slots fills the rest with kNever, as the
  // three-slot lock does.
  std::array<double, 4> answer;
  // Spike i stands at spikeX[i], spikeY[i]. The wall is placed at spike 0 and stretched along the
  // row: 1 by 3 where the spikes are stacked at y 240 and 280, 2 by 1 where they stand side by
  // side at x 400 and 440.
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
constexpr double kSecondMazePart = 5;
constexpr double kZaredTalkedPlot = 100;
constexpr double kZaredReach = 120;  // the player this far below her, or higher, starts the talk
constexpr double kWalkOffSpeed = 10, kWalkOffAnimation = 0.25, kWalkOffFrames = 30;
constexpr double kZaredStyle = 30, kZiriruStyle = 31;
constexpr double kZaredFace = 1, kZiriruFace = 2;
constexpr int kStepAlarm = 4;
constexpr int kArrivalFacingEvent = 3;
constexpr double kArrivalFacingSteps = 6;

}  // namespace

// The table is static, so the returned pointer stays valid between steps; null means the room has
// no suit lock.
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

// One room's block: what it makes at creation and does in each step.
struct obj_event_room::Block {
  std::string_view room;
  // Either pointer may be null when a room has nothing to do at that moment, so it is tested
  // before the call.
  void (obj_event_room::*create)();
  void (obj_event_room::*step)();
};

// Whole names are compared, so room_field2 and room_field2A get different blocks though one name
// begins the other.
const obj_event_room::Block* obj_event_room::blockOf(const std::string& room) {
  using E = obj_event_room;
  static const E::Block blocks[] = {
      {"room_field2", &E::makeMeadowTalk, &E::stepMeadowTalk},
      {"room_field2A", &E::makeCandyCounter, &E::stepCandyCounter},
      {"room_field_puzzle1", &E::makeCandyCounter, &E::stepCandyCounter},
      {"room_dorhouse", &E::makeHouse, &E::stepHouse},
      {"room_town_davayard", &E::makeYard, &E::stepArrivalFacing},
      {"room_davahallway", &E::makeHallway, &E::stepArrivalFacing},
      {"room_cc_prison_previrer", &E::makePrisonDoor, &E::stepPrisonDoor},
      {"room_cc_throneroom", &E::makeThroneRoom, nullptr},
      {"room_forest_savepoint3", &E::makeRevive, &E::stepRevive},
      {"room_forest_savepoint_relax", &E::makeRestRoomTalk, &E::stepRestRoomTalk},
      {"room_forest_maze_zared", &E::makeMazeZared, &E::stepMazeZared},
      {"room_cc_prefountain", nullptr, &E::stepBeforeFountain},
  };
  for (const E::Block& b : blocks)
    if (b.room == room) return &b;
  return nullptr;
}

// The order matters: con and rem_facing are reset before the create method runs, so what it sets
// there lasts, as con = 1 does for Zared. talked and timer are zeroed after it, so a value a
// create method put in them would be lost.
void obj_event_room::onCreate() {
  visible = false;
  con = 0;
  timer = 0;
  rem_facing = -1;
  facing_timer = 0;
  if (const SuitLockRoom* r = suitLock()) makeSuitLock(*r);
  if (const Block* b = blockOf(game().roomName()); b && b->create) (this->*(b->create))();
  talked = 0;
  timer = 0;
}

engine::Instance* obj_event_room::playerOrLog() {
  engine::Instance* player = game().world().first<obj_mainchara>();
  if (!player)
    engine::logOnce("obj_event_room-player:" + game().roomName(),
                    "obj_event_room: " + game().roomName() + " has no player; its event waits");
  return player;
}

// Does nothing while no trace is active, so a caller needs no test of its own.
void obj_event_room::noteEvent(const char* what) const {
  if (engine::Trace* t = engine::activeTrace()) t->emit("event_fired", {{"room", game().roomName()}, {"what", what}});
}

// The answer comes from d_ex() alone; box_, which openBox sets, is not consulted.
bool obj_event_room::boxGone() const { return !d_ex(); }

void obj_event_room::openBox() { box_ = openDialogueBox(); }

// The counter rises before the test, so from a facing_timer of 0 the calls one to six write the
// facing and the seventh leaves it alone. With rem_facing at -1 nothing is written, though the
// calls are still counted.
void obj_event_room::onUser(int index) {
  if (index != kArrivalFacingEvent) return;
  facing_timer += 1;
  if (engine::rle(facing_timer, kArrivalFacingSteps) && engine::rge(rem_facing, 0)) global().facing = rem_facing;
}

void obj_event_room::makeMazeZared() {
  GameState& s = global();
  // Set ahead of the plot test, so a return visit, which ends just below, still starts the second
  // part.
  s.flag[flags::kMazeProgress] = kSecondMazePart;
  if (engine::rge(s.plot, kZaredTalkedPlot)) {
    destroy();
    return;
  }
  // The instance itself is Zared, downcast, until she walks off.
  sprite_index = game().sprites().get("spr_zaredd_dark");
  image_xscale = image_yscale = kDarkWorldScale;
  image_index = 0;
  image_speed = 0;
  visible = true;
  scr_depth(*this);
  con = 1;
}

// con picks the branch: 1 waits for the player, 2 for the first box to close, 3 for the alarm, 4
// opens the second box, 5 waits for that one to close, and 6 matches nothing, so the scene cannot
// start again in this visit.
void obj_event_room::stepMazeZared() {
  engine::Game& g = game();
  GameState& s = global();
  const obj_mainchara* player = g.world().first<obj_mainchara>();
  // y grows downwards: with her at y 200 the talk starts once the player is at y 320 or less.
  // While interact is not 0 the talk waits.
  if (engine::req(con, 1) && player && player->y <= y + kZaredReach && engine::req(s.interact, 0)) {
    s.msc = 0;
    s.fc = kZaredFace;
    s.fe = 2;
    s.typer = kZaredStyle;
    s.msg[0] = scr_zq_get_lang_string("obj_event_room_maze_zared_0");
    s.msg[1] = scr_zq_get_lang_string("obj_event_room_maze_zared_1");
    // The first number is a place in the message list: the face calls take 2, 4, 8, 10 and 12, the
    // indexes the text lines skip. A page added or moved has to keep both in step.
    scr_zirface(2, 8);
    s.msg[3] = scr_zq_get_lang_string("obj_event_room_maze_zared_3");
    scr_zarface(4, 9);
    s.msg[5] = scr_zq_get_lang_string("obj_event_room_maze_zared_5");
    s.msg[6] = scr_zq_get_lang_string("obj_event_room_maze_zared_6");
    s.msg[7] = scr_zq_get_lang_string("obj_event_room_maze_zared_7");
    scr_dadface(8, 3);
    s.msg[9] = scr_zq_get_lang_string("obj_event_room_maze_zared_9");
    scr_zirface(10, 1);
    s.msg[11] = scr_zq_get_lang_string("obj_event_room_maze_zared_11");
    scr_zarface(12, 6);
    s.msg[13] = scr_zq_get_lang_string("obj_event_room_maze_zared_13");
    s.msg[14] = scr_zq_get_lang_string("obj_event_room_maze_zared_14");
    s.msg[15] = scr_zq_get_lang_string("obj_event_room_maze_zared_15");
    // Raised when the talk opens, not when it ends, and never lowered, so a later plot is kept.
    // From here on makeMazeZared ends early on the next entry.
    if (engine::rlt(s.plot, kZaredTalkedPlot)) s.plot = kZaredTalkedPlot;
    s.interact = 1;
    con = 2;
    openBox();
  } else if (engine::req(con, 2) && boxGone()) {
    sprite_index = g.sprites().get("spr_zaredu_dark");
    image_speed = kWalkOffAnimation;
    setVspeed(-kWalkOffSpeed);
    // con 3 has no branch, so she keeps moving up at 10 a step until the alarm makes it 4, some
    // 300 further north.
    con = 3;
    alarm[kStepAlarm] = kWalkOffFrames;
  } else if (engine::req(con, 4)) {
    s.fc = kZiriruFace;
    s.fe = 6;
    s.typer = kZiriruStyle;
    s.msg[0] = scr_zq_get_lang_string("obj_event_room_maze_zared_ziriru");
    openBox();
    con = 5;
  } else if (engine::req(con, 5) && boxGone()) {
    s.interact = 0;
    s.facing = kFacingDown;
    con = 6;
  }
}

// Adds one to whatever con holds, so the alarm belongs only with a state that waits for it.
void obj_event_room::onAlarm(int index) {
  if (index == kStepAlarm) con += 1;
}

void obj_event_room::makeSuitLock(const SuitLockRoom& r) {
  engine::Game& g = game();
  auto* l = g.world().create<obj_suitspuzz>(r.lockX, r.lockY);
  l->max_suit = r.slots;
  l->sol = r.answer;
  l->drawclue = 0;
  // Ids are kept rather than pointers, so a later step can look an object up and find it gone.
  lock = l->id;
  const engine::SpriteIndex spikeSprite = g.sprites().get("spr_spikes");
  for (std::size_t i = 0; i < 2; ++i) {
    obj_marker* spike = scr_dark_marker(r.spikeX[i], r.spikeY[i], spikeSprite);
    spike->depth = kSpikeDepth;
    spikes[i] = spike->id;
  }
  auto* w = g.world().create<obj_soliddark>(r.spikeX[0], r.spikeY[0]);
  w->image_xscale = r.wallXscale;
  w->image_yscale = r.wallYscale;
  wall = w->id;
  // Only the remembered lock gets the three hints and can be found open; the other starts shut at
  // every visit.
  if (!r.remembered) return;
  const engine::SpriteIndex hints = g.sprites().get("spr_suitslock_hint");
  for (int i = 0; i < 3; ++i) {
    obj_marker* h = scr_dark_marker(kHintX[i], kHintY, hints);
    h->image_index = i;
    h->depth = kHintDepth;
  }
  // Rebuilds the opened state without the rumble: won is 1, but the set flag keeps stepSuitLock
  // from playing the opening again.
  if (engine::truthy(global().flag[flags::kTrefoilLockOpen])) {
    for (engine::InstanceId s : spikes)
      if (engine::Instance* spike = g.world().find(s)) spike->image_index = kSpikesDown;
    w->destroy();
    wall = engine::kNoone;
    l->won = 1;
  }
}

// If won is seen in step N, the wall goes at once and the player is held, the rumble comes in N+1,
// and ptimer counts 1 to 20 from N+2 to N+21, when the player is let go. pcon 3 matches nothing,
// so a lock opens once per visit.
void obj_event_room::stepSuitLock(const SuitLockRoom& r) {
  engine::Game& g = game();
  GameState& s = global();
  auto* l = g.world().find<obj_suitspuzz>(lock);
  // True while the opening may still be played: at all times for a lock that is not remembered,
  // and only at flag 0 for the one that is.
  const bool open = !r.remembered || engine::req(s.flag[flags::kTrefoilLockOpen], 0);
  if (engine::req(pcon, 0) && engine::req(s.interact, 0) && l && engine::req(l->won, 1) && open) {
    if (engine::Instance* w = g.world().find(wall)) w->destroy();
    wall = engine::kNoone;
    s.interact = 1;
    pcon = 1;
    for (engine::InstanceId spike : spikes)
      if (engine::Instance* shown = g.world().find(spike)) shown->image_index = kSpikesDown;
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

// No room is in both tables, so at most one of these two calls runs.
void obj_event_room::onStep() {
  if (const SuitLockRoom* r = suitLock()) stepSuitLock(*r);
  if (const Block* b = blockOf(game().roomName()); b && b->step) (this->*(b->step))();
}

// Lists the public fields, without the private box_ and candyFlag_; a new field reaches the
// visitor only with a line here.
void obj_event_room::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, timer);
  ENGINE_FIELD(v, talked);
  ENGINE_FIELD(v, rem_facing);
  ENGINE_FIELD(v, facing_timer);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, candytree);
  ENGINE_FIELD(v, doorimg);
  ENGINE_FIELD(v, doorimg2);
  ENGINE_FIELD(v, doorsolid);
  ENGINE_FIELD(v, doorevent);
  ENGINE_FIELD(v, door_door);
  ENGINE_FIELD(v, finalsolid);
  ENGINE_FIELD(v, m);
  ENGINE_FIELD(v, maxm);
  ENGINE_FIELD(v, blackmarker);
  ENGINE_FIELD(v, pie);
  ENGINE_FIELD(v, th);
  ENGINE_FIELD(v, block);
  ENGINE_FIELD(v, pcon);
  ENGINE_FIELD(v, ptimer);
  ENGINE_FIELD(v, lock);
  ENGINE_FIELD(v, spikes);
  ENGINE_FIELD(v, wall);
}

ENGINE_REGISTER_OBJECT(obj_event_room);

}  // namespace korvanith

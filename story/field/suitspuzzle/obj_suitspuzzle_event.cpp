/*
 * Sets up the lock, the easel, the spikes and the wall of a puzzle room, then plays the scene that
 * follows when the lock is solved. `plot` decides the form at creation: at 71 talking doubles take
 * the pair's place and `con` waits in step 15, while from 72 on the room is left solved and the
 * object removes itself. After that onStep drives the table, whose first row polls the lock, lets
 * `opened` clear the way and swaps the doubles for the moving actors. The ids kept in the members
 * are what tie these parts together.
 */
#include "story/field/suitspuzzle/obj_suitspuzzle_event.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/puzzles/puzzle_common.hpp"
#include "overworld/puzzles/suits/obj_suitspuzz.hpp"
#include "overworld/walls.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_suitspuzzle_event);

namespace {

using namespace scene;
using Self = obj_suitspuzzle_event;
using voices::dadodi;
using voices::zared;

constexpr double kLockX = 180, kLockY = 60, kLockSlots = 3;
constexpr double kAnswer[3] = {suits::kClub, suits::kHeart, suits::kClub};
constexpr double kEaselX = 400, kEaselY = 160, kEaselDepth = 900000;
constexpr double kSpikeX = 520, kSpikeY[3] = {240, 280, 320}, kSpikeDepth = 800000, kSpikesDown = 1;
constexpr double kWallWidth = 2, kWallHeight = 6;  // over the three spikes, 40 x 120
constexpr double kZaredX = 372, kZaredY = 170;
constexpr double kDoublesDown = 100;
// Speeds are in px a frame. kBackPast is the gap between the two on their way back, and kStopAt
// the x that Zared has to reach before both halt.
constexpr double kRunOff = 14, kRunAnim = 0.5, kRunBack = 12, kBackPast = 50, kStopAt = 380, kLeave = 12;

Actor zaredMarker() { return held(&Self::s); }
Actor theEasel() { return held(&Self::easel); }

obj_caterpillarchara* firstFollower(engine::Game& g) {
  return g.world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[0]);
}

// Nothing here clears `won`, so after the lock opens only `interact` keeps this test false. Step
// 14 parks `con` at 15 for 30 frames; freeing the player in that time would play the opening a
// second time.
Test lockOpened() {
  return [](Context& c) {
    const auto* lock = c.self.game().world().find<obj_suitspuzz>(c.as<Self>().puzzle);
    return engine::req(global().interact, 0) && lock && engine::req(lock->won, 1);
  };
}

// Tested with <= because she moves 12 px at a time and may pass 380 without touching it. A missing
// marker counts as arrived, so step 17 can't hang.
Test zaredBack() {
  return [](Context& c) {
    const engine::Instance* z = liveInstance(c, c.as<Self>().s);
    return !z || z->x <= kStopAt;
  };
}

// A value other than 0 also turns the follower to the right; 0 only lets go and leaves the sprite
// as it is. Step 15 sets it and step 22 has to clear it again.
Action followerFun(double fun) {
  return [fun](Context& c) {
    if (obj_caterpillarchara* f = firstFollower(c.self.game())) {
      f->fun = fun;
      if (engine::truthy(fun)) f->sprite_index = f->spriteFor(kFacingRight);
    }
  };
}

}  // namespace

void obj_suitspuzzle_event::onCreate() {
  engine::Game& g = game();
  GameState& st = global();
  image_xscale = image_yscale = kDarkWorldScale;
  auto* lock = g.world().create<obj_suitspuzz>(kLockX, kLockY);
  lock->max_suit = kLockSlots;
  // The lock uses three slots, so the fourth entry is filled with a value that never matches.
  lock->sol = {kAnswer[0], kAnswer[1], kAnswer[2], suits::kNeverMatches};
  puzzle = lock->id;
  obj_marker* e = scr_dark_marker(kEaselX, kEaselY, g.sprites().get("spr_zuvivo_easel"));
  e->depth = kEaselDepth;
  easel = e->id;
  for (std::size_t i = 0; i < spike.size(); ++i) {
    obj_marker* m = scr_dark_marker(kSpikeX, kSpikeY[i], g.sprites().get("spr_spikes"));
    m->depth = kSpikeDepth;
    spike[i] = m->id;
  }
  // One wall does for all three spikes: it starts at the first one's y of 240 and its 120 px reach
  // to 360, the lower end of the spike at 320.
  auto* wall = g.world().create<obj_soliddark>(kSpikeX, kSpikeY[0]);
  wall->image_xscale = kWallWidth;
  wall->image_yscale = kWallHeight;
  block = wall->id;
  obj_marker* z = scr_dark_marker(kZaredX, kZaredY, g.sprites().get("spr_zaredu_dark"));
  s = z->id;
  sprite_index = g.sprites().get("spr_dadodi_ut");
  // Raising `plot` first lets a first visit and a return with the lock still shut take the same
  // branch: 60 becomes 71 and enters it, 71 enters it directly, and 72 skips it for the solved
  // room.
  if (engine::rlt(st.plot, story::kSuitsLockReached)) st.plot = story::kSuitsLockReached;
  if (engine::req(st.plot, story::kSuitsLockReached)) {
    con = 15;
    standInDoubles();
  }
  if (engine::rge(st.plot, story::kSuitsLockOpened)) {
    setUpSolved();
    con = 999;
    // Only the object itself, which would be Dadodi, goes; the lock and the lowered spikes stay in
    // the room.
    destroy();
  }
}

// While the lock is shut the pair are plain characters the player can talk to.
void obj_suitspuzzle_event::standInDoubles() {
  engine::Game& g = game();
  // The real actors are only hidden, not moved, so `opened` can show them again where they were.
  visible = false;
  if (engine::Instance* z = g.world().find(s)) z->visible = false;
  auto stand = [&](double atX, double atY, const char* d, const char* r, const char* u, const char* l) {
    auto* npc = g.world().create<obj_npc_facing>(atX, atY);
    npc->dtsprite = g.sprites().get(d);
    npc->rtsprite = g.sprites().get(r);
    npc->utsprite = g.sprites().get(u);
    npc->ltsprite = g.sprites().get(l);
    npc->facing = npc->dfacing = kFacingUp;
    npc->sprite_index = npc->utsprite;
    // Moved before scr_depth, so that the depth belongs to the place where the double ends up.
    npc->y += kDoublesDown;
    scr_depth(*npc);
    return npc->id;
  };
  lnpc = stand(x, y, "spr_dadodi_dt", "spr_dadodi_rt", "spr_dadodi_ut", "spr_dadodi_lt");
  snpc = stand(kZaredX, kZaredY, "spr_zaredd_dark", "spr_zaredr_dark", "spr_zaredu_dark", "spr_zaredl_dark");
}

// Runs as step 15 ends, before the table gives the pair their new sprites. The wall's id and the
// doubles' ids are reset once they are destroyed, so no later lookup goes after a dead instance.
void obj_suitspuzzle_event::opened() {
  engine::Game& g = game();
  if (engine::Instance* wall = g.world().find(block)) wall->destroy();
  block = engine::kNoone;
  for (engine::InstanceId m : spike)
    if (engine::Instance* sp = g.world().find(m)) sp->image_index = kSpikesDown;
  visible = true;
  if (engine::Instance* z = g.world().find(s)) z->visible = true;
  for (engine::InstanceId d : {lnpc, snpc})
    if (engine::Instance* npc = g.world().find(d)) npc->destroy();
  lnpc = snpc = engine::kNoone;
}

// Leads to the state the whole scene would have left: wall gone, spikes down, Zared and the easel
// away. The lock is new on each visit, so its suits and `won` are filled in by hand.
void obj_suitspuzzle_event::setUpSolved() {
  engine::Game& g = game();
  for (engine::InstanceId m : {s, easel})
    if (engine::Instance* gone = g.world().find(m)) gone->destroy();
  s = easel = engine::kNoone;
  if (auto* lock = g.world().find<obj_suitspuzz>(puzzle)) {
    for (std::size_t i = 0; i < 3; ++i) lock->suit[i] = kAnswer[i];
    lock->won = 1;
  }
  if (engine::Instance* wall = g.world().find(block)) wall->destroy();
  block = engine::kNoone;
  for (engine::InstanceId m : spike)
    if (engine::Instance* sp = g.world().find(m)) sp->image_index = kSpikesDown;
}

// Zared comes back in from the view's right edge, Dadodi 50 px behind her.
void obj_suitspuzzle_event::runBackIn() {
  engine::Game& g = game();
  const engine::ViewSpec& view = g.room().view;
  if (engine::Instance* z = g.world().find(s)) {
    // Only x is set, since the pair ran off level and still have their y. Both move at 12, so the
    // gap of 50 holds: from a view edge at 640 Zared is at 388 after 21 frames and at 376 after
    // 22, where she stops with Dadodi at 426.
    z->x = view.x + view.w;
    z->sprite_index = g.sprites().get("spr_zaredl_dark");
    z->setHspeed(-kRunBack);
  }
  x = view.x + view.w + kBackPast;
  sprite_index = g.sprites().get("spr_dadodi_lt");
  setHspeed(-kRunBack);
}

// The lock scene: 15 waits for the code; the pair run off (13), and after
// 30 frames (14) come back for one line (16 to 19) and leave (20, 22).
const Scene& obj_suitspuzzle_event::table() {
  static const Scene kScene{
      {
          {15,
           {},
           until(lockOpened()),
           {set(&GameState::facing, kFacingRight), followerFun(1), sound("snd_locker"), [](Context&) { puzzleShake(); },
            holdPlayer(), does(&Self::opened), show(self(), "spr_dadodi_rt"), show(zaredMarker(), "spr_zaredr_dark")},
           timer(11, 60)},
          {12,
           {show(zaredMarker(), "spr_zaredl_dark"), show(self(), "spr_dadodi_lt"),
            beat({lines(zared, 0, {"obj_suitspuzzle_event_open_0"})})},
           noBox(),
           to(13)},
          {13,
           {show(zaredMarker(), "spr_zaredr_dark"), animate(zaredMarker(), kRunAnim), motion(zaredMarker(), kRunOff, 0),
            show(self(), "spr_dadodi_rt"), motion(self(), kRunOff, 0),
            beat(
                {lines(zared, 2, {"obj_suitspuzzle_event_run_0"}), lines(dadodi, 2, {"obj_suitspuzzle_event_run_1"})})},
           noBox(),
           to(14)},
          // Back to 15 with the player still held, so the lock's test stays off.
          {14, {}, timer(15, 30)},
          {16, {does(&Self::runBackIn), animate(zaredMarker(), kRunAnim)}, to(17)},
          {17, {}, until(zaredBack()), {halt(zaredMarker()), halt(self())}, timer(18, 15)},
          {19,
           {show(zaredMarker(), "spr_zaredu_dark"), show(self(), "spr_dadodi_ut"),
            beat({lines(zared, 0, {"obj_suitspuzzle_event_back_0"})})},
           noBox(),
           to(20)},
          {20,
           {show(zaredMarker(), "spr_zaredr_dark"), animate(zaredMarker(), kRunAnim), motion(zaredMarker(), kLeave, 0),
            show(self(), "spr_dadodi_rt"), motion(self(), kLeave, 0), motion(theEasel(), kLeave, 0)},
           timer(21, 30)},
          {22,
           {followerFun(0), set(&GameState::facing, kFacingDown), freePlayer(), raisePlot(story::kSuitsLockOpened)},
           to(23)},
      },
  };
  // The last row leads to 23, which has no row of its own, so the scene rests there. On the next
  // visit `plot` is 72 and onCreate takes the solved branch.
  return kScene;
}

void obj_suitspuzzle_event::onStep() { playScene(table()); }

void obj_suitspuzzle_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, puzzle);
  ENGINE_FIELD(v, easel);
  ENGINE_FIELD(v, spike);
  ENGINE_FIELD(v, block);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, lnpc);
  ENGINE_FIELD(v, snpc);
}

}  // namespace korvanith

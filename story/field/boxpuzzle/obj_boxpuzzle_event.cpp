/*
 * Runs the box puzzle room from the party's walk in to the way out through the gate. onStep plays
 * two tables side by side: puzzle(), stepped by con, and leftEdge(), stepped by leavecon while
 * that is at least 1. startPuzzle frees the player and switches the edge check on, watch then
 * polls the blocks until two are solved, and openGate takes the player back. interact is the lock
 * they share: remarks, edge check and solving wait for it to be 0. Zared and Ziriru pass from
 * followers to markers, to characters and to markers again, under new ids.
 */
#include "story/field/boxpuzzle/obj_boxpuzzle_event.hpp"

#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/doors.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/puzzles/blocks/obj_pushableblock.hpp"
#include "overworld/puzzles/glowtiles/floor_tiles.hpp"
#include "overworld/puzzles/puzzle_common.hpp"
#include "overworld/walls.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_boxpuzzle_event;

constexpr double kShut = 0, kOpen = 1;
constexpr double kGateWallY = 120, kGateWidth = 2;
constexpr double kZaredBehind = 100, kZiriruBehind = 50;
// Four a frame for 40 frames carries the party about 160 into the room. With the player at x 40,
// the markers for Dava, Ziriru and Zared end near 200, 150 and 100.
constexpr double kWalkInSpeed = 4, kWalkInFrames = 40;
constexpr double kAtTheTop = 100;
// In a room 640 wide this is x 480.
constexpr double kZaredsPlace = 0.75;  // of the room's width: her place right of the gate
constexpr double kLeftEdge = 70;
// Matches no step of the puzzle table, fails the test for leavecon in onStep and equals none of
// the values watch() looks for, so a solved room stays still.
constexpr double kDone = -1;
const scene::Box kBottom{1};

// Null for kNoone or a destroyed instance. The waits in the table take null as having arrived, so
// a lost marker does not hang the scene.
engine::Instance* liveOf(engine::Game& g, engine::InstanceId id) { return g.world().find(id); }
// The x at which both markers turn up towards the gate, 20 left of the middle: 300 in a room 640
// wide.
double gateLane(engine::Game& g) { return g.room().width / 2 - 20; }

}  // namespace

void obj_boxpuzzle_event::onCreate() {
  engine::Game& g = game();
  sprite_index = g.sprites().get("spr_boxpuzzle_gate");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  if (engine::rge(global().plot, story::kBoxPuzzleSolved)) {
    con = leavecon = boxcon = boxon = kDone;
    image_index = kOpen;
    return;
  }
  image_index = kShut;
  // The gate itself only changes its picture; this wall is what blocks the way, and openGate
  // destroys it through groundblock.
  auto* wall = g.world().create<obj_soliddark>(x, kGateWallY);
  wall->image_xscale = kGateWidth;
  groundblock = wall->id;
  global().facing = kFacingRight;
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) p->sprite_index = p->spriteFor(kFacingRight);
  con = 1;
  leavecon = boxcon = boxon = 0;
  // The door stays off through the opening talk, and startPuzzle activates it again.
  g.world().deactivateObject(engine::objectId<obj_doorB>());
}

// The puzzle, step by step: the walk in (1, 3), the talk and Ziriru's walk up
// (5 to 14), Zared's run to her place (5.5 to 9.5), the puzzle (15, 20), and
// the way out through the open gate (25 to 34).
const scene::Scene& obj_boxpuzzle_event::puzzle() {
  using namespace scene;
  const Actor zared = held(&Self::zar), ziriru = held(&Self::zir), dava = held(&Self::k);
  const Actor zaredOut = held(&Self::zar3), ziriruOut = held(&Self::zir3);
  // The numbers are labels and not the order of play: step 14 goes to 5.5, and 9.5 goes to 15. In
  // step 3 playerToMarker has to come before the marker is destroyed, since it takes its place
  // from it. The second list holds the player while con is 2 or 28.
  static const Scene kPuzzle{
      {
          {1, {does(&Self::walkIn)}, timer(2, kWalkInFrames)},
          {3,
           {halt(zared), halt(ziriru), halt(dava), playerToMarker(dava), scene::destroy(dava), balloon(ziriru, 20)},
           timer(4, 30)},
          {5,
           {beat({lines(voices::ziriru, 8, {"obj_boxpuzzle_event_5_0"}),
                  lines(voices::zared, 0, {"obj_boxpuzzle_event_5_2"}),
                  lines(voices::ziriru, 8, {"obj_boxpuzzle_event_5_4"})})},
           noBox(),
           to(6)},
          {6,
           {show(zared, "spr_zaredu_dark"), face(player(), kFacingUp), show(ziriru, "spr_ziriruu"),
            motion(ziriru, 0, -6), animate(ziriru, 0.25)},
           to(12)},
          {12,
           {},
           until([](Context& c) {
             // Ziriru walks up at 6 a frame, so the test is for 100 or less; an exact match could
             // be stepped over.
             const engine::Instance* z = liveOf(c.self.game(), c.as<Self>().zir);
             return !z || z->y <= kAtTheTop;
           }).each(face(player(), kFacingUp)),
           {show(ziriru, "spr_zirirud"), halt(ziriru)},
           timer(13, 10)},
          {14,
           {beat({lines(voices::ziriru, 3,
                        {"obj_boxpuzzle_event_14_0", "obj_boxpuzzle_event_14_1", "obj_boxpuzzle_event_14_2",
                         "obj_boxpuzzle_event_14_3"}),
                  lines(voices::zared, 2, {"obj_boxpuzzle_event_14_5"})})},
           noBox(),
           to(5.5)},
          {5.5,
           {face(player(), kFacingRight), show(zared, "spr_zaredr_dark"), motion(zared, 12, 0), animate(zared, 0.334)},
           to(6.5)},
          {6.5,
           {},
           until([](Context& c) {
             // Zared runs right at 12 a frame here, and the motion set on arrival replaces it with
             // the run upwards.
             const engine::Instance* z = liveOf(c.self.game(), c.as<Self>().zar);
             return !z || z->x >= c.self.game().room().width * kZaredsPlace;
           }),
           {show(zared, "spr_zaredu_dark"), motion(zared, 0, -12)},
           to(7.5)},
          {7.5,
           {},
           until([](Context& c) {
             const engine::Instance* z = liveOf(c.self.game(), c.as<Self>().zar);
             return !z || z->y <= kAtTheTop;
           }),
           {halt(zared)},
           timer(8.5, 10)},
          {9.5,
           {show(zared, "spr_zaredd_dark"), beat({lines(voices::zared, 1, {"obj_boxpuzzle_event_95_0"}),
                                                  lines(voices::ziriru, 3, {"obj_boxpuzzle_event_95_2"}),
                                                  lines(voices::zared, 2, {"obj_boxpuzzle_event_95_4"}),
                                                  lines(voices::ziriru, 8, {"obj_boxpuzzle_event_95_6"})})},
           noBox(),
           to(15)},
          {15, {does(&Self::startPuzzle)}, to(20)},
          {20, {}, until([](Context& c) { return c.as<Self>().watch(); }), {does(&Self::openGate)}, timer(25, 30)},
          {26,
           {beat({lines(voices::ziriru, 0, {"obj_boxpuzzle_event_26_0"}),
                  lines(voices::zared, 0, {"obj_boxpuzzle_event_26_2", "obj_boxpuzzle_event_26_3"})})},
           noBox(),
           to(27)},
          {27, {face(player(), kFacingUp), does(&Self::outThroughTheGate)}, to(28)},
          {28,
           {},
           until([](Context& c) {
             // Zared comes from the right of the gate, so she has arrived when x has fallen to the
             // lane; Ziriru comes from the left and is tested the other way round in step 32.
             const engine::Instance* z = liveOf(c.self.game(), c.as<Self>().zar3);
             return (!z || z->x <= gateLane(c.self.game())) && !d_ex();
           }),
           {show(zaredOut, "spr_zaredu_dark"), motion(zaredOut, 0, -8)},
           timer(29, 60)},
          {30,
           {show(ziriruOut, "spr_zirirud"), beat({lines(voices::ziriru, 8, {"obj_boxpuzzle_event_30_0"})}, kBottom)},
           noBox(),
           to(31)},
          {31,
           {depthByY(ziriruOut), show(ziriruOut, "spr_zirirur"), motion(ziriruOut, 6, 0), animate(ziriruOut, 0.25)},
           to(32)},
          {32,
           {},
           until([](Context& c) {
             const engine::Instance* z = liveOf(c.self.game(), c.as<Self>().zir3);
             return !z || z->x >= gateLane(c.self.game());
           }),
           {show(ziriruOut, "spr_ziriruu"), motion(ziriruOut, 0, -6)},
           timer(33, 30)},
          {34,
           {does(&Self::blocksTalk), raisePlot(story::kBoxPuzzleSolved), face(player(), kFacingDown), freePlayer(),
            does<Self>([](Self& e) { e.leavecon = 0; }), tempSave()},
           to(35)},
      },
      {{2, {holdPlayer()}}, {28, {holdPlayer()}}},
  };
  return kPuzzle;
}

// Zared's word whenever the player makes for the way back while the puzzle runs.
const scene::Scene& obj_boxpuzzle_event::leftEdge() {
  using namespace scene;
  static const Scene kEdge{{
      {1,
       {},
       until([](Context& c) {
         // interact must be 0, so Zared does not speak up while another remark is open or after
         // openGate has taken the player.
         const obj_mainchara* p = c.self.game().world().first<obj_mainchara>();
         return p && p->x < kLeftEdge && engine::req(global().interact, 0);
       }),
       {[](Context& c) {
          // Put at exactly 70, the player is no longer below the edge, so the check does not fire
          // again the moment step 2 sets the player free.
          if (obj_mainchara* p = c.self.game().world().first<obj_mainchara>()) p->x = kLeftEdge;
        },
        face(player(), kFacingRight), holdPlayer(), beat({lines(voices::zared, 7, {"obj_boxpuzzle_event_edge_0"})})},
       to(2)},
      {2, {}, noBox(), {freePlayer()}, later(1)},
  }};
  return kEdge;
}

// The party stood in by markers that walk in from the door together.
void obj_boxpuzzle_event::walkIn() {
  engine::Game& g = game();
  global().interact = 1;
  obj_mainchara* p = g.world().first<obj_mainchara>();
  if (!p) return;
  // An empty slot falls back to the player's own y, so the markers can be placed even without
  // followers. Slot 1 is used for Zared and slot 0 for Ziriru.
  const auto followerY = [&](std::size_t i) {
    const auto* f = g.world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[i]);
    return f ? f->y : p->y;
  };
  obj_marker* zared = scr_dark_marker(p->x - kZaredBehind, followerY(1), g.sprites().get("spr_zaredr_dark"));
  obj_marker* ziriru = scr_dark_marker(p->x - kZiriruBehind, followerY(0), g.sprites().get("spr_zirirur"));
  obj_marker* dava = scr_dark_marker(p->x, p->y, g.sprites().get("spr_davar_dark"));
  zar = zared->id;
  zir = ziriru->id;
  k = dava->id;
  // The followers go only after their y has been read for the markers above.
  g.world().with<obj_caterpillarchara>([](obj_caterpillarchara& f) { f.destroy(); });
  // The player is hidden while the marker walks in its place.
  p->visible = false;
  for (obj_marker* m : {zared, ziriru, dava}) {
    m->setHspeed(kWalkInSpeed);
    m->image_speed = 0.2;
  }
}

void obj_boxpuzzle_event::startPuzzle() {
  engine::Game& g = game();
  GameState& s = global();
  s.flag[flags::kBoxPuzzleBegun] = 1;
  // blocksTalk sets this back to 1 once the scene is over.
  g.world().with<obj_pushableblock>([](obj_pushableblock& b) { b.event = 0; });
  // Turns a marker into a character on the same spot. The marker's id is cleared in either case;
  // if the marker was gone, the character's id stays kNoone and outThroughTheGate passes over it.
  const auto talker = [&](engine::InstanceId& marker, engine::InstanceId& character) {
    if (engine::Instance* m = g.world().find(marker)) {
      character = g.world().create<obj_npc_facing>(m->x, m->y)->id;
      m->destroy();
    }
    marker = engine::kNoone;
  };
  talker(zir, zir2);
  talker(zar, zar2);
  s.interact = 0;
  // boxcon 1 arms the hint in watch(), and leavecon 1 is the first step of leftEdge(), which
  // onStep plays from now on.
  boxcon = 1;
  leavecon = 1;
  g.world().activateObject(engine::objectId<obj_doorB>());
}

// One step of the running puzzle: the blocks and tiles counted, the remarks
// on the first block and on a player on a tile; true once two blocks rest on
// tiles while the player is free.
bool obj_boxpuzzle_event::watch() {
  engine::Game& g = game();
  GameState& s = global();
  const engine::SpriteIndex solved = g.sprites().get("spr_npc_block_solved");
  const engine::SpriteIndex lit = g.sprites().get("spr_glowtile_on");
  // Counted afresh on each call, so a block pushed off its tile drops out of the count at once.
  boxcount = 0;
  tilecount = 0;
  g.world().with<obj_pushableblock>([&](obj_pushableblock& b) {
    if (b.sprite_index == solved) boxcount += 1;
  });
  g.world().with<obj_blocktile>([&](obj_blocktile& t) {
    if (t.sprite_index == lit) tilecount += 1;
  });
  // Read once for the two remarks below. The later tests read interact again, because a remark
  // started in this call has set it to 1 by then.
  const bool free = engine::req(s.interact, 0);
  using scene::lines;
  namespace voices = scene::voices;
  // boxon walks from 0 to 4 and does not go back, so both remarks come once. The first solved
  // block takes it from 0 to 1, and closing that box makes it 2. If no block is solved after that,
  // this remark makes it 3, and closing it makes it 4.
  if (engine::req(boxcount, 0) && free && engine::req(boxon, 2)) {
    scene::fillBeat({lines(voices::ziriru, 1, {"obj_boxpuzzle_event_lost_0"}),
                     lines(voices::zared, 2, {"obj_boxpuzzle_event_lost_2"})});
    s.interact = 1;
    d_make();
    boxon = 3;
  } else if (engine::req(boxcount, 1) && free && engine::req(boxon, 0)) {
    scene::fillBeat({lines(voices::ziriru, 6, {"obj_boxpuzzle_event_first_0"}),
                     lines(voices::zared, 2, {"obj_boxpuzzle_event_first_2", "obj_boxpuzzle_event_first_3"})});
    // This remark is no step of a table, so holding the player and opening the box are done by
    // hand here; closed() below gives the player back.
    s.interact = 1;
    d_make();
    boxon = 1;
  }
  // With a box open interact is 1, so a second block solved during a remark counts once the box is
  // closed and the player is free.
  if (boxcount >= 2 && engine::req(s.interact, 0)) return true;
  // Two lit tiles with one solved block means that something other than a solved block lights the
  // second. boxcon goes from 1 to 2 here and to 3 when the box closes, so the hint comes once.
  if (engine::req(tilecount, 2) && engine::req(boxcount, 1) && engine::req(s.interact, 0) && engine::req(boxcon, 1)) {
    scene::fillBeat({lines(voices::ziriru, 6, {"obj_boxpuzzle_event_hint_0", "obj_boxpuzzle_event_hint_1"}),
                     lines(voices::zared, 1, {"obj_boxpuzzle_event_hint_3", "obj_boxpuzzle_event_hint_4"}),
                     lines(voices::ziriru, 1, {"obj_boxpuzzle_event_hint_6"}),
                     lines(voices::zared, 2, {"obj_boxpuzzle_event_hint_8"})});
    s.interact = 1;
    d_make();
    boxcon = 2;
  }
  if (!d_ex()) {
    // Moves a counter from its open value to the next and frees the player: boxon 1 becomes 2, for
    // example. A counter with another value returns early and leaves interact alone, so the hold
    // that leftEdge() puts on the player is not lifted from here.
    const auto closed = [&](double& counter, double open) {
      if (!engine::req(counter, open)) return;
      counter = open + 1;
      s.interact = 0;
    };
    closed(boxcon, 2);
    closed(boxon, 1);
    closed(boxon, 3);
  }
  return false;
}

void obj_boxpuzzle_event::openGate() {
  image_index = kOpen;
  if (engine::Instance* wall = game().world().find(groundblock)) wall->destroy();
  groundblock = engine::kNoone;
  // Holds the player from the solved puzzle through the walk out, until step 34.
  global().interact = 1;
  puzzleShake();
  snd_play(kPuzzleRumbleSound);
}

// Markers take the two characters' places for the walk out.
void obj_boxpuzzle_event::outThroughTheGate() {
  engine::Game& g = game();
  // The marker copies the character's place before the character is destroyed. If the character is
  // gone, the out id stays kNoone and the later steps take that marker as arrived.
  const auto marker = [&](engine::InstanceId& character, engine::InstanceId& out, const char* sprite) {
    if (engine::Instance* c = g.world().find(character)) {
      out = scr_dark_marker(c->x, c->y, g.sprites().get(sprite))->id;
      c->destroy();
    }
    character = engine::kNoone;
  };
  marker(zir2, zir3, "spr_zirirur");
  marker(zar2, zar3, "spr_zaredl_dark");
  // Zared sets off at once, while Ziriru's new marker stands still until step 31.
  if (engine::Instance* zared = g.world().find(zar3)) {
    scr_depth(*zared);
    zared->setHspeed(-8);
    zared->image_speed = 0.334;
  }
}

void obj_boxpuzzle_event::blocksTalk() {
  game().world().with<obj_pushableblock>([](obj_pushableblock& b) { b.event = 1; });
}

void obj_boxpuzzle_event::onStep() {
  playScene(puzzle());
  // leavecon is the step counter of this table, passed in by name, so step 34 of the puzzle ends
  // the edge check by setting it to 0.
  if (leavecon >= 1) edge_.play(*this, leavecon, leftEdge(), "leavecon");
}

void obj_boxpuzzle_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, leavecon);
  ENGINE_FIELD(v, boxcon);
  ENGINE_FIELD(v, boxon);
  ENGINE_FIELD(v, boxcount);
  ENGINE_FIELD(v, tilecount);
  ENGINE_FIELD(v, groundblock);
  ENGINE_FIELD(v, zar);
  ENGINE_FIELD(v, zir);
  ENGINE_FIELD(v, k);
  ENGINE_FIELD(v, zar2);
  ENGINE_FIELD(v, zir2);
  ENGINE_FIELD(v, zar3);
  ENGINE_FIELD(v, zir3);
}

ENGINE_REGISTER_OBJECT(obj_boxpuzzle_event);

}  // namespace korvanith

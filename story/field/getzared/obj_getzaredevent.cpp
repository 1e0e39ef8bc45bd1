/*
 * Brings Zared back into the party in a field room and sets up that room's north door to suit the
 * plot. onCreate builds the doorway and arms up to two scenes, which onStep then plays: con counts
 * the steps of her return and rcon those of Ziriru's remark on the door. Both wait until interact
 * is 0 before they take hold of the player, and both give control back in their last step. Each
 * also moves the plot on at its end, and onCreate reads the plot to decide what a later visit
 * still shows.
 */
#include "story/field/getzared/obj_getzaredevent.hpp"

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/doors.hpp"
#include "overworld/encounters/obj_chaseenemy.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/walls.hpp"
#include "party/party_members.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_getzaredevent;

// The north door: its picture over the doorway of the room's top wall, and
// the wall that shuts the doorway until the second tile puzzle is solved;
// then walls either side of the doorway and the door in it, at twice its size.
constexpr double kDoorX = 400, kDoorY = 40, kDoorDepth = 600000;
constexpr double kDoorwayY = 120, kDoorwayWidth = 3;
constexpr double kLeftPostX = 380, kRightPostX = 500, kWayX = 440;
constexpr double kShut = 0, kOpen = 1;
constexpr double kSignX = 520, kSignY = 260;
constexpr double kCheckersX = 250, kCheckersY = 240, kCheckersRadius = 30;
constexpr double kTriggerBefore = 80;  // the player comes within this of her x
constexpr double kWalkSpeed = 5, kWalkAnimation = 0.2;
constexpr double kTurnAtY = 200;
constexpr double kBesideTheFollower = 60;
constexpr double kWanderSpeed = 1, kWanderAnimation = 0.1;
constexpr double kSecondPitch = 0.95;
constexpr double kRemarkFrom = 80;
constexpr double kZared = 2, kZiriru = 3;
// No step of comeBack bears this number, so with con at this value no part of her return plays.
constexpr double kDone = -1;
const scene::Voice kFanfareNarration{0, 51, nullptr, false};
const scene::Voice kSlowNarration{0, 52, nullptr, false};
const scene::Box kUnskippable{{}, 0, 0};

// Null when the first slot holds no living follower. The callers then skip Ziriru's poses, and
// besideTheParty ends the walk early.
obj_caterpillarchara* firstFollower(engine::Game& g) {
  return g.world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[0]);
}

// Builds an action that starts the loaded song and sets the pitch on the handle just returned.
// currentsong[0] must be filled first, which step 6 does. Step 7 plays it at pitch 1 and step 10
// again at 0.95.
scene::Action fanfare(double pitch) {
  return [pitch](scene::Context&) {
    GameState& g = global();
    g.currentsong[1] = mus_play(g.currentsong[0]);
    snd_pitch(g.currentsong[1], pitch);
  };
}

}  // namespace

void obj_getzaredevent::onCreate() {
  engine::Game& g = game();
  GameState& s = global();
  sprite_index = g.sprites().get("spr_zaredu_dark");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  obj_marker* picture = scr_dark_marker(kDoorX, kDoorY, g.sprites().get("spr_field_northdoor"));
  picture->depth = kDoorDepth;
  doormarker = picture->id;
  // Before the puzzle is solved one wall, stretched to three times its width, closes the doorway
  // from x 400. Afterwards two plain walls stand at 380 and 500, with the door between them at
  // 440.
  if (engine::rlt(s.plot, story::kSecondTilesDone)) {
    picture->image_index = kShut;
    auto* wall = g.world().create<obj_soliddark>(kDoorX, kDoorwayY);
    wall->image_xscale = kDoorwayWidth;
    block = wall->id;
  } else {
    picture->image_index = kOpen;
    g.world().create<obj_soliddark>(kLeftPostX, kDoorwayY);
    g.world().create<obj_soliddark>(kRightPostX, kDoorwayY);
    auto* way = g.world().create<obj_doorA>(kWayX, kDoorwayY);
    way->image_xscale = way->image_yscale = kDarkWorldScale;
    door = way->id;
    g.world().create<obj_npc_sign>(kSignX, kSignY);
    visible = false;
    // Only the exact plot value arms the remark. Its last step raises the plot, so coming back to
    // the room does not play it again.
    if (engine::req(s.plot, story::kSecondTilesDone)) rcon = 1;
    // The enemy is placed only behind an open door and only until the plot says it has been met.
    if (engine::rlt(s.plot, story::kSmallCheckersMet)) {
      auto* checkers = g.world().create<obj_chaseenemy>(kCheckersX, kCheckersY);
      checkers->radius = kCheckersRadius;
      zirer = checkers->id;
    }
  }
  con = 1;
  // Comes after the door is built and overrides the con set just above, so a visitor who already
  // has Zared still finds the doorway but not her return.
  if (engine::rge(s.plot, story::kZaredBack)) {
    visible = false;
    con = kDone;
  }
}

// The return, step by step: the player seen (1), her turn (2), the talk (4),
// her walk over (3.1 to 3.3), the fanfare (5 to 7), her last line once its
// text has had its time and is closed (9), her walk away under the second
// text (10) and the new party once that one has had its time too (13).
const scene::Scene& obj_getzaredevent::comeBack() {
  using namespace scene;
  // Built once, on the first call, and shared from then on, so the steps reach the object through
  // the context and keep nothing of their own. A timer names a waiting value and not the next
  // step: con rests at 3 and goes on at 4, and likewise 3.4 leads to 4.4, 8 to 9 and 12 to 13.
  // Renumbering a step after a timer means changing that timer as well.
  static const Scene kComeBack{{
      {1,
       {},
       until(playerNear),
       {face(player(), kFacingUp), does(&Self::ziriruLooksUp), holdPlayer(),
        beat({lines(voices::zared, 9, {"obj_getzaredevent_1_0"})})},
       to(1.1)},
      {1.1, {}, noBox(), to(2)},
      {2, {show(self(), "spr_zaredd_dark"), balloon(self(), 30)}, timer(3, 30)},
      {4,
       {beat({lines(voices::zared, 0, {"obj_getzaredevent_4_0"}),
              lines(voices::ziriru, 6, {"obj_getzaredevent_4_2", "obj_getzaredevent_4_3"}),
              lines(voices::zared, 1, {"obj_getzaredevent_4_5", "obj_getzaredevent_4_6"}),
              lines(voices::ziriru, 8, {"obj_getzaredevent_4_8", "obj_getzaredevent_4_9"}),
              lines(voices::zared, 1, {"obj_getzaredevent_4_11"}),
              lines(voices::ziriru, 1,
                    {"obj_getzaredevent_4_13", "obj_getzaredevent_4_14", "obj_getzaredevent_4_15",
                     "obj_getzaredevent_4_16"}),
              lines(voices::zared, 0, {"obj_getzaredevent_4_18", "obj_getzaredevent_4_19"}),
              lines(voices::ziriru, 8, {"obj_getzaredevent_4_21"}),
              lines(voices::zared, 0, {"obj_getzaredevent_4_23"})})},
       noBox(),
       to(3.1)},
      {3.1,
       {does<Self>([](Self& z) { z.walkcon = 1; }), motion(self(), 0, kWalkSpeed), animate(self(), kWalkAnimation)},
       to(3.2)},
      {3.2,
       {},
       until([](Context& c) { return c.self.y >= kTurnAtY; }),
       {show(self(), "spr_zaredl_dark"), motion(self(), -kWalkSpeed, 0)},
       to(3.3)},
      {3.3,
       {},
       until(besideTheParty),
       {show(self(), "spr_zaredr_dark"), halt(self()), face(player(), kFacingLeft), does(&Self::ziriruLooksLeft)},
       timer(3.4, 30)},
      {4.4,
       {beat({lines(voices::zared, 0, {"obj_getzaredevent_44_0"}),
              lines(voices::ziriru, 8, {"obj_getzaredevent_44_2"})})},
       noBox(),
       to(5)},
      {5,
       {[](Context&) {
         // Everything is stopped and freed before step 6 loads the fanfare and step 7 plays it.
         // With the loading first, the new song would be freed along with the old ones.
         snd_stop_all();
         snd_free_all();
       }},
       later(6)},
      {6, {[](Context&) { global().currentsong[0] = snd_init("fanfare.ogg"); }}, later(7)},
      {7, {fanfare(1), beat({lines(kFanfareNarration, 0, {"obj_getzaredevent_7_0"})}, kUnskippable)}, timer(8, 340)},
      {9, {}, noBox(), {beat({lines(voices::zared, 8, {"obj_getzaredevent_9_0"})})}, to(9.5)},
      {9.5, {}, noBox(), to(10)},
      {10,
       {show(self(), "spr_zaredl_dark"), motion(self(), -kWanderSpeed, 0), animate(self(), kWanderAnimation),
        fanfare(kSecondPitch), beat({lines(kSlowNarration, 0, {"obj_getzaredevent_10_0"})}, kUnskippable)},
       timer(12, 320)},
      {13, {}, noBox(), {does(&Self::rejoin)}, to(14)},
  }};
  return kComeBack;
}

// Ziriru's word on the door the tile puzzle opened; it asks after the
// practice battle when the player skipped it.
const scene::Scene& obj_getzaredevent::doorRemark() {
  using namespace scene;
  // Counted by rcon, which ends at 3. No step has that number, so the scene then stays idle
  // although onStep keeps calling it.
  static const Scene kRemark{{
      {1,
       {},
       until([](Context& c) {
         // With no player in the room the step just goes on waiting. The test of interact keeps
         // the remark from breaking into another scene or talk.
         const obj_mainchara* p = c.self.game().world().first<obj_mainchara>();
         return p && p->x >= kRemarkFrom && engine::req(global().interact, 0);
       }),
       {holdPlayer(),
        choose([](Context&) { return engine::req(global().flag[flags::kPracticeEnding], 0); },
               beat({lines(voices::ziriru, 3,
                           {"obj_getzaredevent_door_nopractice_0", "obj_getzaredevent_door_nopractice_1",
                            "obj_getzaredevent_door_nopractice_2"})}),
               beat({lines(voices::ziriru, 3,
                           {"obj_getzaredevent_door_0", "obj_getzaredevent_door_1", "obj_getzaredevent_door_2"})}))},
       to(2)},
      {2, {}, noBox(), {freePlayer(), raisePlot(story::kDoorRemarkDone)}, to(3)},
  }};
  return kRemark;
}

bool obj_getzaredevent::playerNear(scene::Context& c) {
  const obj_mainchara* p = c.self.game().world().first<obj_mainchara>();
  // Only x is compared, and there is no upper limit: with her at 600 any free player from 520 on
  // sets it off, at whatever height.
  return p && p->x >= c.self.x - kTriggerBefore && engine::req(global().interact, 0);
}

// She stops beside the first follower. With no follower to walk up to she
// would walk off for ever, so she stops where she is.
bool obj_getzaredevent::besideTheParty(scene::Context& c) {
  const obj_caterpillarchara* f = firstFollower(c.self.game());
  if (!f) {
    // Asked again on every step of the walk, so the message is logged under a key just once.
    // Returning true ends the step, and its next actions halt her.
    engine::logOnce("getzared-no-follower", "obj_getzaredevent: no follower to walk up to; Zared stops where she is");
    return true;
  }
  // She comes from the right and walks past the follower to its left side. At 5 a step she can
  // miss the exact spot, hence the comparison: with the follower at 402 the mark is 342, and from
  // 345 she stops at 340.
  return c.self.x <= f->x - kBesideTheFollower;
}

void obj_getzaredevent::ziriruLooksUp() {
  if (obj_caterpillarchara* f = firstFollower(game())) {
    // fun stays 1 for the whole scene until rejoin clears it. ziriruLooksLeft changes only the
    // picture and counts on this having run before.
    f->fun = 1;
    f->sprite_index = game().sprites().get("spr_ziriruu");
  }
}

void obj_getzaredevent::ziriruLooksLeft() {
  if (obj_caterpillarchara* f = firstFollower(game())) f->sprite_index = game().sprites().get("spr_zirirul");
}

// The party is Dava, Ziriru and Zared from here; she walks on out of sight,
// and follows from the next room on.
void obj_getzaredevent::rejoin() {
  GameState& g = global();
  snd_stop_all();
  // The party is cleared before it is filled again, and Ziriru is added before Zared, so the order
  // of these calls is the order in which they join.
  scr_losechar();
  scr_getchar(kZiriru);
  scr_getchar(kZared);
  // The plot is only ever raised here, so a story already further on is not set back.
  if (engine::rlt(g.plot, story::kZaredBack)) g.plot = story::kZaredBack;
  g.facing = kFacingDown;
  if (obj_mainchara* p = game().world().first<obj_mainchara>()) p->sprite_index = p->spriteFor(kFacingDown);
  if (obj_caterpillarchara* f = firstFollower(game())) f->fun = 0;
  // Control comes back last, once the party, the plot and the player's picture are settled.
  g.interact = 0;
}

void obj_getzaredevent::onStep() {
  playScene(comeBack());
  // walkcon becomes 1 when she starts to walk and is not reset, so her depth follows her height
  // from then on. Until then she stands still and keeps the depth she has.
  if (engine::req(walkcon, 1)) scr_depth(*this);
  // The remark has its own runner and counter, so it can be under way without disturbing con.
  if (rcon >= 1) remark_.play(*this, rcon, doorRemark(), "rcon");
}

// Hands the counters and the stored ids to the visitor by name. A field added to the class stays
// unseen by it until it gets a line here.
void obj_getzaredevent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, rcon);
  ENGINE_FIELD(v, walkcon);
  ENGINE_FIELD(v, doormarker);
  ENGINE_FIELD(v, block);
  ENGINE_FIELD(v, door);
  ENGINE_FIELD(v, zirer);
}

ENGINE_REGISTER_OBJECT(obj_getzaredevent);

}  // namespace korvanith

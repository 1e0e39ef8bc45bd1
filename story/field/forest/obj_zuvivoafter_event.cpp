/*
 * Runs a one-time talk as a list of numbered steps, with `con` as the step counter. onCreate
 * checks `plot` and then the walk flag, and either sets `con` to 1, so that onStep plays scene(),
 * or destroys the object at once, leaving a plain standing figure if the talk was already had. The
 * steps call the small member functions for his turns and carry the pair's name to the later boxes
 * in `name`. The last step puts the standing figure in place, gives the player back, raises the
 * flag and destroys the object, in that order.
 */
#include "story/field/forest/obj_zuvivoafter_event.hpp"

#include <algorithm>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/field/forest/pair_name.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using namespace scene;
using Self = obj_zuvivoafter_event;

// Measured one way only: with him at x 600 the meeting starts once the party is at 460 or further
// right, so also when it comes from beyond him.
constexpr double kNoticeDistance = 140;  // how far left of him the party is seen
// Matches the climb of step 22, 8 px a frame for 10 frames, so that he stands as high on a later
// visit as where the first one left him.
constexpr double kStandAbove = 80;       // where he stands on later visits
constexpr double kMet = 1;
// No step has this number, so a scene played with it finds nothing to run.
constexpr double kDone = 999;
constexpr double kFanfareStyle = 51;
const Box kFanfareBox{std::nullopt, 0, 0};
const Voice kFanfare{0, kFanfareStyle, nullptr, false};

}  // namespace

void obj_zuvivoafter_event::onCreate() {
  const GameState& g = global();
  image_xscale = image_yscale = kDarkWorldScale;
  sprite_index = game().sprites().get("spr_dadodi_dt");
  visible = true;
  // Once the castle has taken the party apart the meeting is long past; it
  // must not play again and reset the walk that follows it.
  if (engine::rge(g.plot, story::kInTheCardCastle)) {
    con = kDone;
    destroy();
    return;
  }
  // The flag goes on to hold the later stops of the walk, 3 and up, so the test is for 1 or more
  // and not for 1 itself.
  if (engine::rge(g.flag[flags::kDadodiWalk], kMet)) {
    standHere(-kStandAbove);
    con = kDone;
    destroy();
    return;
  }
  con = 1;
}

bool obj_zuvivoafter_event::partyNear(Context& c) {
  const obj_mainchara* p = c.self.game().world().first<obj_mainchara>();
  // A missing player or a non-zero `interact` only puts the meeting off: step 1 asks again until
  // all of it holds.
  return p && p->x >= c.self.x - kNoticeDistance && engine::req(global().interact, 0);
}

void obj_zuvivoafter_event::displeasedRight() {
  sprite_index = game().sprites().get("spr_dadodi_lt_displeased");
  // The left-facing sprite is mirrored to look right. facingLeft() has to put the sign back, or
  // the sprites after it would be mirrored too.
  image_xscale = -kDarkWorldScale;
}

void obj_zuvivoafter_event::facingLeft() {
  sprite_index = game().sprites().get("spr_dadodi_lt");
  image_xscale = kDarkWorldScale;
}

void obj_zuvivoafter_event::standHere(double dy) {
  // An object of its own, so it stays when this one is destroyed. `dy` is -80 on a later visit and
  // 0 at the end of the scene, when he has already walked up.
  auto* standing = game().world().create<obj_npc_room>(x, y + dy);
  standing->sprite_index = game().sprites().get("spr_dadodi_dt");
  npc = standing->id;
}

// The meeting, step by step: seen (1), the talk (3), his turn away and
// back (4 to 13), the talk goes on (15, 18), the fanfare (19, cut off at
// 21) and his walk up the path (22 to 25).
const Scene& obj_zuvivoafter_event::scene() {
  // Goes through the context because one static scene serves whichever object plays it. Step 3
  // fills `name` before its box asks for it.
  static const auto name = [](Context& c) { return c.as<Self>().name; };
  static const Scene kScene{{
      {1,
       {},
       until(partyNear),
       {freeSongs(), face(player(), kFacingRight), holdPlayer(), does(&Self::facingLeft), balloonAt(self(), 40, -20),
        followersFace(kFacingRight)},
       timer(2, 30)},
      {3,
       {does<Self>([](Self& e) { e.name = pairNameText(); }),
        beat({lines(voices::dadodi, 6, {"obj_zuvivoafter_event_3_0", "obj_zuvivoafter_event_3_1"}),
              lines(voices::ziriru, 6, {"obj_zuvivoafter_event_3_3"}),
              lines(voices::zared, 0, {"obj_zuvivoafter_event_3_5", "obj_zuvivoafter_event_3_6"}),
              lines(voices::dadodi, 3, {"obj_zuvivoafter_event_3_8", "obj_zuvivoafter_event_3_9"})}),
        substitute({8}, name)},
       noBox(),
       to(4)},
      {4, {does(&Self::displeasedRight), motion(self(), 4, 0)}, timer(4, 10)},
      {5, {motion(self(), 0, 0)}, timer(6, 20)},
      {7,
       {beat({lines(voices::dadodi, 7,
                    {"obj_zuvivoafter_event_7_0", "obj_zuvivoafter_event_7_1", "obj_zuvivoafter_event_7_2"})})},
       noBox(),
       timer(9, 20)},
      {10,
       {beat({lines(voices::zared, 12,
                    {"obj_zuvivoafter_event_10_0", "obj_zuvivoafter_event_10_1", "obj_zuvivoafter_event_10_2",
                     "obj_zuvivoafter_event_10_3"})})},
       noBox(),
       to(11)},
      {11, {does(&Self::facingLeft), motion(self(), -8, 0)}, timer(12, 10)},
      {13, {halt(self())}, timer(14, 15)},
      {15,
       {beat({lines(voices::dadodi, 6, {"obj_zuvivoafter_event_15_0"}),
              lines(voices::zared, 2, {"obj_zuvivoafter_event_15_2"}),
              lines(voices::dadodi, 3, {"obj_zuvivoafter_event_15_4", "obj_zuvivoafter_event_15_5"})}),
        substitute({4}, name)},
       noBox(),
       {show(self(), "spr_dadodi_dt")},
       timer(17, 60)},
      {18,
       {does(&Self::facingLeft),
        beat({lines(voices::dadodi, 3, {"obj_zuvivoafter_event_18_0"}),
              lines(voices::zared, 2, {"obj_zuvivoafter_event_18_2"}),
              lines(voices::ziriru, 3, {"obj_zuvivoafter_event_18_4", "obj_zuvivoafter_event_18_5"}),
              lines(voices::dadodi, 8, {"obj_zuvivoafter_event_18_7"})}),
        [](Context&) { global().currentsong[0] = snd_init("fanfare.ogg"); }},
       noBox(),
       to(19)},
      {19,
       {[](Context&) {
          // Slot 0 holds the stream loaded in step 18, slot 1 what is playing. The step waits for
          // its timer and not for the box, so step 21 has to close the box itself.
          GameState& g = global();
          g.currentsong[1] = mus_play(g.currentsong[0]);
        },
        beat({lines(kFanfare, 0, {"obj_zuvivoafter_event_19_0"})}, kFanfareBox)},
       timer(20, 120)},
      {21,
       {freeSongs(), closeBoxNow(), beat({lines(voices::zared, 8, {"obj_zuvivoafter_event_21_0"})})},
       noBox(),
       to(22)},
      {22, {show(self(), "spr_dadodi_dt"), motion(self(), 0, -8)}, timer(22, 10)},
      {23, {}, noBox(), to(25)},
      {25,
       {does<Self>([](Self& e) { e.standHere(0); }), freePlayer(),
        [](Context&) {
          double& walk = global().flag[flags::kDadodiWalk];
          // Only ever raises the flag: 0 becomes 1, but a 4 from further along the walk stays 4.
          walk = std::max(walk, kMet);
        },
        scene::destroy(self())},
       stay()},
  }};
  return kScene;
}

void obj_zuvivoafter_event::onStep() { playScene(scene()); }

void obj_zuvivoafter_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, name);
  ENGINE_FIELD(v, npc);
}

ENGINE_REGISTER_OBJECT(obj_zuvivoafter_event);

}  // namespace korvanith

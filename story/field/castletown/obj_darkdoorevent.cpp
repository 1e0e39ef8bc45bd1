/*
 * Runs two step machines on one door: hcon drives a talk, con the walk through the door and the
 * change of room. onCreate reads plot to decide which of them still have work, and onStep plays
 * each one while its counter is below kOff. Both wait for the shared interact to be 0 before they
 * start, then hold the player.
 */
#include "story/field/castletown/obj_darkdoorevent.hpp"

#include <algorithm>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/doors/obj_move_to_point.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_darkdoorevent;

constexpr double kTalkFrom = 220;
constexpr double kDoorY = 200;
constexpr double kSongFade = 60;
// At 0.04 a step, full alpha is used up in 25 steps, well within the 40 that con rests at 2.
constexpr double kFadeStep = 0.04;
constexpr double kZiriruX = 420;

obj_caterpillarchara* ziriruFollower(engine::Game& g) {
  // Whoever is in the first follower slot is taken as Ziriru; callers must be ready for null.
  return g.world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[0]);
}

}  // namespace

void obj_darkdoorevent::onCreate() {
  const GameState& g = global();
  sprite_index = game().sprites().get("spr_castletown_darkdoor");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  image_index = 0;
  visible = true;
  con = 1;
  hcon = 1;
  // The two tests are separate because the talk can be over with the passage still ahead: at plot
  // 32 only hcon is off, at 33 both are and the door shows frame 1.
  if (engine::rge(g.plot, story::kDoorTalkDone)) hcon = kOff;
  if (engine::rge(g.plot, story::kThroughTheDoor)) {
    con = kOff;
    image_index = 1;
  }
}

const scene::Scene& obj_darkdoorevent::talk() {
  using namespace scene;
  static const Scene kTalk{{
      {1,
       {},
       until(crossed),
       {holdPlayer(),
        [](Context&) {
          GameState& g = global();
          g.fc = 2;
          g.fe = 3;
          g.typer = 31;
        },
        message(140)},
       to(2)},
      {2, {}, noBox(), {raisePlot(story::kDoorTalkDone), freePlayer()}, to(3)},
  }};
  return kTalk;
}

// The passage: Dava fades through the door (1, 2), Ziriru follows (4 to 8),
// the door shuts behind them (20) and the field opens (22, 24).
const scene::Scene& obj_darkdoorevent::passage() {
  using namespace scene;
  // This names the field r, not an instance, so it can go into a static table; step 4 fills r
  // before step 6 uses it.
  const Actor ziriru = held(&Self::r);
  // Numbers missing from the list, such as 5, 7 and 21, are the waits set by timer(), so a new
  // step should not take them.
  static const Scene kPassage{
      {
          {1, {}, until(atTheDoor), {holdPlayer(), fadeSong(0, kSongFade)}, timer(2, 40)},
          {3, {}, pick([](Context& c) { return followed(c) ? to(4) : to(20); })},
          {4, {does(&Self::ziriruWalksIn)}, timer(5, 20)},
          {6, {halt(ziriru), show(ziriru, "spr_zirirud")}, timer(7, 40)},
          {8, {scene::visible(ziriru, false)}, to(20)},
          {20, {frame(self(), 1), sound("snd_hit_heavy"), shake()}, timer(21, 70)},
          {22,
           {[](Context&) {
              // Even without a follower, waits of 40 and 70 steps come before this, so the song's
              // 60-step fade has run out.
              snd_stop_all();
              snd_free_all();
            },
            fadeOut(0.025)},
           timer(23, 60)},
          {24, {does(&Self::intoTheField)}, stay()},
      },
      {{2, {does(&Self::fadeDava)}}},
  };
  return kPassage;
}

bool obj_darkdoorevent::crossed(scene::Context& c) {
  const obj_mainchara* p = c.self.game().world().first<obj_mainchara>();
  // Any place at or beyond the line counts, so a fast player cannot jump over it, and one who
  // crosses while interact is set is caught later.
  return p && p->x >= kTalkFrom && engine::req(global().interact, 0);
}

bool obj_darkdoorevent::atTheDoor(scene::Context& c) {
  const obj_mainchara* p = c.self.game().world().first<obj_mainchara>();
  return p && p->y <= kDoorY && engine::req(global().interact, 0);
}

bool obj_darkdoorevent::followed(scene::Context& c) { return ziriruFollower(c.self.game()) != nullptr; }

void obj_darkdoorevent::fadeDava() {
  if (obj_mainchara* p = game().world().first<obj_mainchara>()) p->image_alpha -= kFadeStep;
}

void obj_darkdoorevent::ziriruWalksIn() {
  engine::Game& g = game();
  obj_caterpillarchara* f = ziriruFollower(g);
  const obj_mainchara* p = g.world().first<obj_mainchara>();
  if (!f || !p) return;
  // The follower itself is only hidden; this marker takes its place, and it is what the later
  // steps halt, redraw and hide.
  obj_marker* m = scr_dark_marker(f->x, f->y, g.sprites().get("spr_ziriruu"));
  m->image_speed = 0.25;
  // The 20 steps match the timer of step 4; change them together, or the marker is halted early or
  // stands waiting.
  scr_move_to_point_over_time(*m, kZiriruX, p->y - 10, 20);
  f->visible = false;
  r = m->id;
}

void obj_darkdoorevent::intoTheField() {
  engine::Game& g = game();
  GameState& gs = global();
  gs.plot = story::kThroughTheDoor;
  // No other step of the passage gives control back.
  gs.interact = 0;
  gs.facing = kFacingDown;
  g.world().create<obj_persistentfadein>(0, 0);
  g.gotoRoom("room_field_start");
}

void obj_darkdoorevent::onStep() {
  // The talk goes first, so it is the first to test interact when both lines are reached in the
  // same step.
  if (engine::rlt(hcon, kOff)) talker_.play(*this, hcon, talk(), "hcon");
  if (engine::rlt(con, kOff)) playScene(passage());
}

void obj_darkdoorevent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, hcon);
  ENGINE_FIELD(v, r);
}

ENGINE_REGISTER_OBJECT(obj_darkdoorevent);

}  // namespace korvanith

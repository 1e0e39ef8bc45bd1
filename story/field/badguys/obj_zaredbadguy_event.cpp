/*
 * Plays a one-time cutscene in which Dadodi, drawn by this object, and Zared, drawn by a marker,
 * strike a pose in a white flash and run off. onCreate sets the two up or, once plot has passed
 * the scene, destroys the object. After that onStep hands the step table to playScene, and the
 * table calls back into spotted, flash, dropThePose and handBack. The player is held from spotted,
 * which sets interact to 1, until handBack in the last step, so the chain of steps must stay
 * unbroken. flash and the table share wtimer and whitefade.
 */
#include "story/field/badguys/obj_zaredbadguy_event.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/effects/obj_excblcon.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_zaredbadguy_event);

namespace {

using namespace scene;
using Self = obj_zaredbadguy_event;
using voices::dadodi;
using voices::zared;
using voices::ziriru;

constexpr double kStumpX = 1120, kStumpY = 752, kStumpDepth = 950000;
constexpr double kZaredRight = 80, kZaredUp = 16;
constexpr double kTriggerLead = 200;
constexpr double kBalloonRight = 30, kBalloonUp = 20;
constexpr double kPan = 4, kPanFrames = 30;
constexpr double kSongVolume = 0.7;
// The counter's first frame is 1, so frames 1 to 25 add 25 times 0.04, one full alpha, before the
// pose changes on 26. Fading starts on 29 and takes off the same 25 steps, reaching zero on frame
// 53, seven frames before the step ends at 60. A new rate needs new frame numbers, or the change
// of pose shows through.
constexpr double kFlashIn = 0.04, kFlashOut = 0.04, kFlashAt = 26, kFlashHoldTo = 28, kFlashEnds = 60;
constexpr double kFlashDepth = -100, kFlashScale = 1000, kFlashCorner = -10;
constexpr double kPoseShift = 60, kPoseAnim = 0.2;
constexpr double kRunDown = 16, kRunAnim = 0.5;

// Names the member s and not an id, because the table is built once and the marker has to be
// looked up when a step plays.
Actor zaredMarker() { return held(&Self::s); }

Test playerWalkedUp() {
  // True from 200 left of the object onwards: for an object at x 900, once the player reaches 700.
  // While interact is not 0 the scene waits, so it does not start over something else that holds
  // the player.
  return [](Context& c) {
    const obj_mainchara* p = c.self.game().world().first<obj_mainchara>();
    return p && p->x >= c.self.x - kTriggerLead && engine::req(global().interact, 0);
  };
}

Action followersFun(double fun) {
  return [fun](Context& c) {
    const engine::SpriteIndex ziriruRight = c.self.game().sprites().get("spr_zirirur");
    c.self.game().world().with<obj_caterpillarchara>([&](obj_caterpillarchara& f) {
      f.fun = fun;
      // Just the follower whose right-facing sprite is Ziriru's is turned to the right. The
      // closing call with 0 resets fun and leaves the sprites alone.
      if (engine::truthy(fun) && f.spriteFor(kFacingRight) == ziriruRight) f.sprite_index = ziriruRight;
    });
  };
}

// Dadodi's boast after the flash names the pair as they were named in the field.
Action boast() {
  // The name is read when step 15 plays, and the chosen beat is run on the spot. A choice made
  // while the static table was being built would stay fixed from then on. Any value other than 1
  // or 2 gets the last line.
  return [](Context& c) {
    const double name = global().flag[flags::kPairName];
    if (engine::req(name, 1))
      beat({lines(dadodi, 3, {"obj_zaredbadguy_event_boast_1"})})(c);
    else if (engine::req(name, 2))
      beat({lines(dadodi, 3, {"obj_zaredbadguy_event_boast_2"})})(c);
    else
      beat({lines(dadodi, 3, {"obj_zaredbadguy_event_boast_0"})})(c);
  };
}

}  // namespace

void obj_zaredbadguy_event::onCreate() {
  engine::Game& g = game();
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  image_index = 0;
  sprite_index = g.sprites().get("spr_dadodi_lt");
  // Placed before the plot check, so the stump also stands on later visits, when the object itself
  // goes away at once.
  obj_marker* stump = scr_dark_marker(kStumpX, kStumpY, g.sprites().get("spr_treestump"));
  stump->depth = kStumpDepth;
  treestump = stump->id;
  con = 1;
  if (engine::rge(global().plot, story::kBadGuysPosed)) {
    // 999 matches no step of the table, so nothing can play on the object while it is being
    // destroyed. The return also skips Zared's marker, and s stays kNoone.
    con = 999;
    destroy();
    return;
  }
  s = scr_dark_marker(x + kZaredRight, y - kZaredUp, g.sprites().get("spr_zaredr_dark"))->id;
}

void obj_zaredbadguy_event::spotted() {
  engine::Game& g = game();
  snd_free_all();
  global().facing = kFacingRight;
  global().interact = 1;
  sprite_index = g.sprites().get("spr_dadodi_lt");
  // The marker may be gone, so it is looked up by id and tested; the scene goes on without the
  // turn if it is.
  if (engine::Instance* z = g.world().find(s)) z->sprite_index = g.sprites().get("spr_zaredl_dark");
  exc = g.world().create<obj_excblcon>(x + kBalloonRight, y - kBalloonUp)->id;
}

// The flash, counted from its first frame: in to full white over 25 frames,
// the pose struck behind it on frame 26, held white to 28, then out.
void obj_zaredbadguy_event::flash() {
  // Counted even when the white marker is missing. The pose on frame 26 and the end of step 14 at
  // 60 both hang on wtimer, so a lost marker costs the fade but does not stall the scene.
  wtimer += 1;
  engine::Instance* white = game().world().find(whitefade);
  if (white) {
    if (wtimer < kFlashAt) white->image_alpha += kFlashIn;
    if (wtimer > kFlashHoldTo) white->image_alpha -= kFlashOut;
  }
  if (engine::req(wtimer, kFlashAt)) strikeThePose();
}

void obj_zaredbadguy_event::strikeThePose() {
  engine::Game& g = game();
  sprite_index = g.sprites().get("spr_dadodi_pose");
  if (engine::Instance* z = g.world().find(s)) {
    z->sprite_index = g.sprites().get("spr_zaredb_spellready");
    // The negative scale mirrors the sprite about its origin, and x moves 60 to the right along
    // with it. dropThePose takes back scale, animation and shift together; one without the other
    // would leave Zared 60 off her place.
    z->image_xscale = -kDarkWorldScale;
    z->image_speed = kPoseAnim;
    z->x += kPoseShift;
  }
}

void obj_zaredbadguy_event::dropThePose() {
  engine::Game& g = game();
  if (engine::Instance* z = g.world().find(s)) {
    // strikeThePose left the marker animating at 0.2, so speed and frame go to 0 and the annoyed
    // sprite rests on its first frame.
    z->image_speed = 0;
    z->image_index = 0;
    z->sprite_index = g.sprites().get("spr_zaredl_annoyed");
    z->image_xscale = kDarkWorldScale;
    z->x -= kPoseShift;
  }
  sprite_index = g.sprites().get("spr_dadodi_lt_annoyed");
}

void obj_zaredbadguy_event::handBack() {
  GameState& st = global();
  st.facing = kFacingDown;
  st.interact = 0;
  // Raised only from below, so a plot that is already further on is not set back. onCreate
  // compares against the same value to tell that the scene is over.
  if (st.plot < story::kBadGuysPosed) st.plot = story::kBadGuysPosed;
}

// The scene, step by step; each timer(n, f) waits f frames and goes on at n + 1.
const Scene& obj_zaredbadguy_event::table() {
  // Built on the first call and shared afterwards, so it holds member pointers and no instance
  // ids. Near the end the numbers do not play in rising order: step 27 waits at 27.1 and goes on
  // at 28.1, which waits at 28 and goes on at 29. The pan in 28.1 uses the speed and frame count
  // of step 1 with the sign turned, which takes the camera back.
  static const Scene kScene{
      {
          {1,
           {},
           until(playerWalkedUp()),
           {does(&Self::spotted), followersFun(1), ownCamera(true), pan(kPan, 0, kPanFrames)},
           timer(2, kPanFrames)},
          {3,
           {song("dadodi.ogg", kSongVolume, 1),
            beat({lines(ziriru, 10, {"obj_zaredbadguy_event_meet_0"}),
                  lines(zared, 2, {"obj_zaredbadguy_event_meet_1"}), lines(dadodi, 1, {"obj_zaredbadguy_event_meet_2"}),
                  lines(zared, 2, {"obj_zaredbadguy_event_meet_3"}), lines(dadodi, 2, {"obj_zaredbadguy_event_meet_4"}),
                  lines(zared, 4, {"obj_zaredbadguy_event_meet_5"})})},
           noBox(),
           to(4)},
          {4, {show(self(), "spr_dadodi_dt"), sound("snd_impact"), shake()}, timer(5, 5)},
          {6, {beat({lines(dadodi, 2, {"obj_zaredbadguy_event_down_0"})})}, noBox(), to(7)},
          {7, {show(zaredMarker(), "spr_zaredd_dark"), sound("snd_impact"), shake()}, timer(8, 5)},
          // A box still open when the five frames are up is waited out first.
          {9, {}, noBox(), {beat({lines(zared, 2, {"obj_zaredbadguy_event_down_1"})})}, to(9.1)},
          {9.1, {}, noBox(), to(10)},
          {10, {show(self(), "spr_dadodi_rt"), show(zaredMarker(), "spr_zaredl_dark")}, timer(11, 5)},
          {12, {beat({lines(zared, 3, {"obj_zaredbadguy_event_pose_0"})})}, noBox(), to(13)},
          // The flash.
          {13,
           {sound("snd_bell"), does<Self>([](Self& self) {
              // The flash starts clear because flash() adds to image_alpha, and wtimer goes back
              // to 0 because the frames 26, 28 and 60 are counted from here. whitefade keeps the
              // id so that flash() can find the marker and step 14 can destroy it.
              obj_marker* white = scr_marker(kFlashCorner, kFlashCorner, self.game().sprites().get("spr_whiteflash"));
              white->image_alpha = 0;
              white->image_xscale = white->image_yscale = kFlashScale;
              white->depth = kFlashDepth;
              self.whitefade = white->id;
              self.wtimer = 0;
            })},
           later(14)},
          {14,
           {},
           until([](Context& c) { return c.as<Self>().wtimer >= kFlashEnds; }).each(does(&Self::flash)),
           {scene::destroy(held(&Self::whitefade))},
           to(15)},
          {15, {boast()}, noBox(), to(16)},
          {16, {}, timer(17, 30)},
          {18, {freeSongs(), beat({lines(ziriru, 8, {"obj_zaredbadguy_event_after_0"})})}, noBox(), to(19)},
          {19,
           {does(&Self::dropThePose),
            beat({lines(
                      zared, 6,
                      {"obj_zaredbadguy_event_sulk_0", "obj_zaredbadguy_event_sulk_1", "obj_zaredbadguy_event_sulk_2"}),
                  lines(dadodi, 6, {"obj_zaredbadguy_event_sulk_3"}),
                  lines(ziriru, 1, {"obj_zaredbadguy_event_sulk_4", "obj_zaredbadguy_event_sulk_5"})})},
           noBox(),
           to(20)},
          {20,
           {show(self(), "spr_dadodi_lt"), show(zaredMarker(), "spr_zaredl_dark"),
            beat({lines(zared, 1, {"obj_zaredbadguy_event_argue_0"}),
                  lines(dadodi, 2, {"obj_zaredbadguy_event_argue_1"}),
                  lines(zared, 2, {"obj_zaredbadguy_event_argue_2"}),
                  lines(dadodi, 2, {"obj_zaredbadguy_event_argue_3"})})},
           noBox(),
           to(21)},
          {21, {show(zaredMarker(), "spr_zaredr_dark")}, timer(22, 30)},
          {23, {beat({lines(zared, 1, {"obj_zaredbadguy_event_go_0"})})}, noBox(), to(24)},
          {24, {show(self(), "spr_dadodi_rt")}, timer(25, 30)},
          {26, {beat({lines(dadodi, 3, {"obj_zaredbadguy_event_go_1"})})}, noBox(), to(27)},
          {27,
           {show(self(), "spr_dadodi_dt"), motion(self(), 0, kRunDown), show(zaredMarker(), "spr_zaredd_dark"),
            animate(zaredMarker(), kRunAnim), motion(zaredMarker(), 0, kRunDown)},
           timer(27.1, 30)},
          {28.1, {pan(-kPan, 0, kPanFrames)}, timer(28, kPanFrames)},
          {29, {song("forest.ogg", kSongVolume, 1), does(&Self::handBack), followersFun(0), ownCamera(false)}, to(30)},
      },
  };
  return kScene;
}

void obj_zaredbadguy_event::onStep() { playScene(table()); }

void obj_zaredbadguy_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, treestump);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, exc);
  ENGINE_FIELD(v, whitefade);
  ENGINE_FIELD(v, wtimer);
}

}  // namespace korvanith

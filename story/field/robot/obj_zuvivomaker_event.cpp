/*
 * Plays the robot cutscene from a table of numbered steps, with `con` as the current step.
 * Creation sets up the bush and starts at step 1, or ends at once if the scene is already done.
 * The actors are markers held by instance id: walkIn, the easel step and burstOut store the ids,
 * and later steps look them up again. The builder fills `stat` before it goes, judge turns that
 * into `type`, and `type` picks the talk that follows. handBack must run before the object
 * destroys itself, since it gives the hidden player back and marks the scene done.
 */
#include "story/field/robot/obj_zuvivomaker_event.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/field/robot/obj_zuvivocontroller.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_zuvivomaker_event);

namespace {

using namespace scene;
using Self = obj_zuvivomaker_event;
using voices::dadodi;
using voices::zared;
using voices::ziriru;

// A smaller depth is nearer the viewer, so the bush at 850000 lies behind the easel at 700000.
constexpr double kBushX = 305, kBushY = 20, kBushDepth = 850000, kBushOpen = 1;
constexpr double kStandY = 200;
constexpr double kDavaX = 0, kZiriruX = -50;
constexpr double kWalkIn = 4, kWalkInAnim = 0.2;
constexpr double kEaselX = 280, kEaselY = -80, kEaselDepth = 700000, kEaselFall = 3, kEaselGravity = 0.5;
// Falling from -80 at speed 3 plus 0.5 a frame, the easel covers the 235 to the landing mark in
// about 25 frames and is then moving about 15 a frame. It can pass the mark by several pixels, so
// the resting height is a separate value that is set outright.
constexpr double kEaselLands = 155, kEaselStands = 160;
constexpr double kWalkOn = 8, kWalkOnAnim = 0.25, kDrift = 1;
constexpr double kSongVolume = 0.6;
// Offsets from the bush: with the bush at (305, 20) Zared starts at (393, 64). At 8 a frame she
// needs 16 frames to pass 185, reaching 192, and is then put back on 185.
constexpr double kZaredFromBushX = 88, kZaredFromBushY = 44, kZaredDrop = 8, kZaredDropAnim = 0.25;
constexpr double kZaredStops = 185, kDadodiRun = 8, kDadodiStops = 460;
constexpr double kDebrisInFront = 20;
constexpr double kStepBack = 8, kStepBackAnim = 0.334;
constexpr double kLeave = 12, kLeaveAnim = 0.334, kSongFade = 30;

// The first line has no portrait but Dadodi's voice.
const Voice kUnseenDadodi{0, 32, nullptr, false};

// These name a field, not an instance. The table is built once, before the markers exist, so the
// id has to be read when a step runs.
Actor dava() { return held(&Self::k); }
Actor ziriruMarker() { return held(&Self::zir); }
// `s` is inherited from CaterpillarMarkers, so &Self::s is a pointer to a member of that base;
// Self is spelled out because it would not be deduced.
Actor zaredMarker() { return held<Self>(&Self::s); }
Actor theEasel() { return held(&Self::easel); }

Test easelLanded() {
  return [](Context& c) {
    const engine::Instance* e = liveInstance(c, c.as<Self>().easel);
    // A missing easel counts as landed, so the scene cannot wait forever on it.
    return !e || e->y >= kEaselLands;
  };
}

Test builderGone() {
  // Also true before a builder has been created, which is why step 25 creates it among its opening
  // actions and only then waits.
  return [](Context& c) { return c.self.game().world().first<obj_zuvivocontroller>() == nullptr; };
}

// Zared lands and Dadodi comes to a stop, each in its own time; the step
// waits for both.
Action stopWhenThere() {
  // Repeated while step 32 waits. The count starts from 0 on each pass and gains one for each
  // actor in place, so it reaches 2 only when both are there on the same pass; without the reset,
  // one actor would be counted again and again.
  return does<Self>([](Self& self) {
    engine::Game& g = self.game();
    self.move_finished = 0;
    engine::Instance* z = g.world().find(self.s);
    // The speed test makes this a one-time landing: once the speed is 0, later passes leave her
    // sprite and frame alone.
    if (z && z->y >= kZaredStops && z->vspeed() > 0) {
      z->setVspeed(0);
      z->y = kZaredStops;
      z->image_speed = 0;
      z->image_index = 0;
      z->sprite_index = g.sprites().get("spr_zaredl_dark");
    }
    // If Zared's marker is gone she counts as arrived, so Dadodi alone can finish the step.
    if (!z || z->y >= kZaredStops) self.move_finished += 1;
    if (self.x >= kDadodiStops) {
      self.setHspeed(0);
      self.x = kDadodiStops;
      self.move_finished += 1;
    }
  });
}

// The verdict's lines, by the verdict.
Action verdictLines() {
  // The chosen beat is built and run on the spot with the current context, so `type` must already
  // be set; step 124 runs judge just before this. Types 0 to 5 are the stats, and kNoStats falls
  // to the default.
  return [](Context& c) {
    switch (static_cast<int>(c.as<Self>().type)) {
      case robot::kTie:
        beat({lines(zared, 4, {"obj_zuvivomaker_event_tie_0"})})(c);
        break;
      case 0:
        beat({lines(zared, 4, {"obj_zuvivomaker_event_stat0_0"})})(c);
        break;
      case 1:
        beat({lines(zared, 4, {"obj_zuvivomaker_event_stat1_0"})})(c);
        break;
      case 2:
        beat({lines(zared, 4, {"obj_zuvivomaker_event_stat2_0"})})(c);
        break;
      case 3:
        beat({lines(zared, 4,
                    {"obj_zuvivomaker_event_stat3_0", "obj_zuvivomaker_event_stat3_1", "obj_zuvivomaker_event_stat3_2",
                     "obj_zuvivomaker_event_stat3_3"}),
              lines(ziriru, 6, {"obj_zuvivomaker_event_stat3_4"})})(c);
        break;
      case 4:
        beat({lines(zared, 4, {"obj_zuvivomaker_event_stat4_0"})})(c);
        break;
      case 5:
        beat({lines(zared, 4, {"obj_zuvivomaker_event_stat5_0", "obj_zuvivomaker_event_stat5_1"})})(c);
        break;
      default:
        if (engine::Instance* z = liveInstance(c, c.as<Self>().s)) z->image_speed = 0;
        beat({lines(zared, 0,
                    {"obj_zuvivomaker_event_none_0", "obj_zuvivomaker_event_none_1", "obj_zuvivomaker_event_none_2",
                     "obj_zuvivomaker_event_none_3"})})(c);
        break;
    }
  };
}

bool noStats(Context& c) { return engine::req(c.as<Self>().type, robot::kNoStats); }

// The closing talk: pleased after any robot with stars, put out after one without.
Action closingLines() {
  return choose(
      noStats,
      [](Context& c) {
        // Step 128 shows her ordinary right-facing sprite first, so this has to come after it to
        // stay visible.
        show(zaredMarker(), "spr_zaredl_annoyed")(c);
        beat({lines(zared, 6, {"obj_zuvivomaker_event_sulk_0"}), lines(dadodi, 13, {"obj_zuvivomaker_event_sulk_1"}),
              lines(zared, 2, {"obj_zuvivomaker_event_sulk_2"}),
              lines(dadodi, 14, {"obj_zuvivomaker_event_sulk_3", "obj_zuvivomaker_event_sulk_4"})})(c);
      },
      beat({lines(zared, 2, {"obj_zuvivomaker_event_close_0"}),
            lines(dadodi, 13, {"obj_zuvivomaker_event_close_1", "obj_zuvivomaker_event_close_2"})}));
}

}  // namespace

void obj_zuvivomaker_event::onCreate() {
  image_xscale = image_yscale = kDarkWorldScale;
  sprite_index = game().sprites().get("spr_dadodi_lt");
  // Made before the flag is tested, because a finished scene still needs the bush, shown open.
  obj_marker* b = scr_dark_marker(kBushX, kBushY, game().sprites().get("spr_zuvivo_bush"));
  b->depth = kBushDepth;
  b->image_speed = 0;
  bush = b->id;
  stat.fill(0);
  con = 1;
  if (engine::req(global().flag[flags::kRobotSceneDone], 1)) {
    b->image_index = kBushOpen;
    eventUser(1);
    // No step in the table has this number, so the scene cannot start if a step still runs before
    // the object is gone.
    con = 999;
    destroy();
  }
}

// The scene, step by step as its table runs; each timer(n, f) waits f
// frames and goes on at n + 1.
const Scene& obj_zuvivomaker_event::table() {
  // Built on the first call and shared by later instances, so no entry may capture an instance;
  // each reaches its data through the context or a member pointer. Because timer(n, f) goes on at
  // n + 1, the step after timer(8.3, 30) must be numbered 9.3, and renumbering one means
  // renumbering the other.
  static const Scene kScene{
      {
          // Dava and Ziriru walk in from the left.
          {1, {freeSongs(), holdPlayer(), does(&Self::walkIn)}, timer(2, 30)},
          {3, {halt(dava()), halt(ziriruMarker())}, timer(4, 20)},
          {5,
           {beat({lines(kUnseenDadodi, 0, {"obj_zuvivomaker_event_meet_0"}),
                  lines(ziriru, 3, {"obj_zuvivomaker_event_meet_1"})})},
           noBox(),
           to(5.1)},
          // Dadodi, in his mustache.
          {5.1,
           {song("dadodi.ogg", kSongVolume, 1), show(self(), "spr_dadodi_lt_mustache"),
            beat({lines(dadodi, 13, {"obj_zuvivomaker_event_mustache_0"}),
                  lines(ziriru, 1, {"obj_zuvivomaker_event_mustache_1"}),
                  lines(dadodi, 14, {"obj_zuvivomaker_event_mustache_2"})})},
           noBox(),
           to(6)},
          {6,
           {sound("snd_dadodi_laugh"), show(self(), "spr_dadodi_lt_laugh_mustache"), animate(self(), 0.25)},
           timer(7, 50)},
          {8,
           {show(self(), "spr_dadodi_lt_mustache"), halt(self()),
            beat({lines(ziriru, 11, {"obj_zuvivomaker_event_disguise_0"}),
                  lines(dadodi, 13, {"obj_zuvivomaker_event_disguise_1"}),
                  lines(ziriru, 12, {"obj_zuvivomaker_event_disguise_2"}),
                  lines(dadodi, 14, {"obj_zuvivomaker_event_disguise_3"}),
                  lines(ziriru, 1,
                        {"obj_zuvivomaker_event_disguise_4", "obj_zuvivomaker_event_disguise_5",
                         "obj_zuvivomaker_event_disguise_6"}),
                  lines(dadodi, 14, {"obj_zuvivomaker_event_disguise_7"})})},
           noBox(),
           to(8.1)},
          // The easel drops from above.
          {8.1,
           {does<Self>([](Self& self) {
              obj_marker* e = scr_dark_marker(kEaselX, kEaselY, self.game().sprites().get("spr_zuvivo_easel"));
              e->depth = kEaselDepth;
              e->setVspeed(kEaselFall);
              e->gravity = kEaselGravity;
              // Stored before step 8.2 starts its test, which would take an unset id for an easel
              // that has landed.
              self.easel = e->id;
            }),
            sound("snd_fall")},
           to(8.2)},
          {8.2,
           {},
           until(easelLanded()),
           {does<Self>([](Self& self) {
              if (engine::Instance* e = self.game().world().find(self.easel)) {
                // Gravity has to go as well as the speed, or the easel would start falling again
                // on the next frame.
                e->gravity = 0;
                e->setVspeed(0);
                e->y = kEaselStands;
              }
            }),
            sound("snd_impact"), shake()},
           timer(8.3, 30)},
          {9.3,
           {},
           noBox(),
           {show(dava(), "spr_davar_dark"), show(ziriruMarker(), "spr_zirirur"), motion(dava(), kWalkOn, 0),
            motion(ziriruMarker(), kWalkOn, 0), animate(dava(), kWalkOnAnim), animate(ziriruMarker(), kWalkOnAnim),
            motion(self(), -kDrift, 0)},
           timer(10, 26)},
          {11,
           {halt(dava()), halt(ziriruMarker()), motion(self(), 0, 0), show(dava(), "spr_davau_dark"),
            show(ziriruMarker(), "spr_ziriruu")},
           timer(12, 30)},
          {13,
           {beat({lines(dadodi, 14, {"obj_zuvivomaker_event_invite_0", "obj_zuvivomaker_event_invite_1"})})},
           noBox(),
           to(23)},
          {23, {freeSongs(), halt(dava()), halt(ziriruMarker())}, timer(24, 5)},
          // The robot builder, until it is gone.
          {25,
           {song("zuvivomachine.ogg", kSongVolume, 1),
            [](Context& c) { c.self.game().world().create<obj_zuvivocontroller>(0, 0); }},
           until(builderGone()),
           to(30)},
          {30,
           {freeSongs(), show(dava(), "spr_davar_dark"), show(ziriruMarker(), "spr_zirirur"),
            beat({lines(dadodi, 14, {"obj_zuvivomaker_event_built_0"}),
                  lines(ziriru, 8, {"obj_zuvivomaker_event_built_1"})})},
           noBox(),
           to(31)},
          // Zared bursts out of the bush.
          {31, {does(&Self::burstOut)}, to(32)},
          {32, {}, until([](Context& c) { return c.as<Self>().move_finished >= 2; }).each(stopWhenThere()), to(35)},
          {35,
           {song("dadodi.ogg", kSongVolume, 1),
            beat({lines(zared, 2, {"obj_zuvivomaker_event_burst_0", "obj_zuvivomaker_event_burst_1"})})},
           noBox(),
           to(39)},
          {39,
           {depthByY(zaredMarker()), animate(zaredMarker(), kStepBackAnim), motion(zaredMarker(), -kStepBack, 0),
            motion(dava(), -kStepBack, 0), motion(ziriruMarker(), -kStepBack, 0)},
           timer(40, 12)},
          {41,
           {halt(zaredMarker()), halt(dava()), halt(ziriruMarker()), halt(self()),
            show(zaredMarker(), "spr_zaredu_dark")},
           timer(123, 60)},
          // The verdict.
          {124, {does(&Self::judge), verdictLines()}, noBox(), pick([](Context& c) {
             // A robot without stars goes through 126, where Zared looks up for 60 frames;
             // timer(127, 60) then leads to 128, where both paths meet. The test reads the `type`
             // that judge wrote earlier in this step.
             return noStats(c) ? to(126) : to(128);
           })},
          {126, {halt(zaredMarker()), show(zaredMarker(), "spr_zaredu_dark")}, timer(127, 60)},
          {128, {show(zaredMarker(), "spr_zaredr_dark"), closingLines()}, noBox(), to(49)},
          // Zared and Dadodi leave with the easel.
          {49,
           {show(zaredMarker(), "spr_zaredr_dark"), animate(zaredMarker(), kLeaveAnim),
            motion(zaredMarker(), kLeave, 0), motion(theEasel(), kLeave, 0), motion(self(), kLeave, 0),
            fadeSong(0, kSongFade)},
           timer(50, 60)},
          {51, {freeSongs(), beat({lines(ziriru, 0, {"obj_zuvivomaker_event_after_0"})})}, noBox(), to(52)},
          {52, {show(dava(), "spr_davar_dark"), show(ziriruMarker(), "spr_zirirur")}, timer(54, 5)},
          {55, {does(&Self::handBack), tempSave(), scene::destroy(self())}, stay()},
      },
      {{2, {holdPlayer()}}},
  };
  return kScene;
}

void obj_zuvivomaker_event::walkIn() {
  engine::Game& g = game();
  y = kStandY;
  const obj_mainchara* player = g.world().first<obj_mainchara>();
  // Without a player the markers use Dadodi's own height, 200, set just above; without a first
  // follower Ziriru's marker uses the player's height.
  const double playerY = player ? player->y : y;
  const obj_caterpillarchara* first = g.world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[0]);
  const double followerY = first ? first->y : playerY;
  obj_marker* d = scr_dark_marker(kDavaX, playerY, g.sprites().get("spr_davar_dark"));
  obj_marker* z = scr_dark_marker(kZiriruX, followerY, g.sprites().get("spr_zirirur"));
  for (obj_marker* m : {d, z}) {
    // Both move at the same speed and so stay 50 apart: in the 30 frames of step 1 Dava goes from
    // 0 to about 120 and Ziriru from -50 to about 70.
    m->setHspeed(kWalkIn);
    m->image_speed = kWalkInAnim;
  }
  k = d->id;
  zir = z->id;
  // The real characters are hidden, not removed, while the markers act in their place; handBack
  // needs the player again.
  g.world().with<obj_caterpillarchara>([](obj_caterpillarchara& f) { f.visible = false; });
  g.world().with<obj_mainchara>([](obj_mainchara& p) { p.visible = false; });
}

void obj_zuvivomaker_event::burstOut() {
  engine::Game& g = game();
  snd_play("snd_bush_ambush");
  engine::Instance* b = g.world().find(bush);
  const double bx = b ? b->x : kBushX, by = b ? b->y : kBushY;
  if (b) b->image_index = kBushOpen;
  obj_marker* z = scr_dark_marker(bx + kZaredFromBushX, by + kZaredFromBushY, g.sprites().get("spr_zaredd_dark"));
  z->setVspeed(kZaredDrop);
  z->image_speed = kZaredDropAnim;
  // Settled before the debris is made, because the debris takes its depth from hers.
  scr_depth(*z);
  s = z->id;
  obj_marker* debris = scr_dark_marker(z->x, z->y, g.sprites().get("spr_zuvivo_bushdebris"));
  debris->depth = z->depth - kDebrisInFront;
  bush_debris_obj = debris->id;
  bush_debris = 1;
  // This object is Dadodi, so he starts running right as Zared drops; stopWhenThere ends both
  // movements.
  setHspeed(kDadodiRun);
}

// The debris rides on Zared, just in front of her, for as long as both are there.
void obj_zuvivomaker_event::debrisRides() {
  if (!engine::req(bush_debris, 1)) return;
  engine::Instance* z = game().world().find(s);
  engine::Instance* debris = game().world().find(bush_debris_obj);
  if (!z || !debris) return;
  debris->x = z->x;
  debris->y = z->y;
  // Worked out again on each step because Zared's depth changes during the scene, as when step 39
  // sets it by her height.
  debris->depth = z->depth - kDebrisInFront;
}

void obj_zuvivomaker_event::judge() {
  // Depends on the builder having written `stat`. It was filled with zeros at creation, so if
  // nothing was written the verdict is kNoStats and the scene takes the sulking path.
  const robot::Verdict v = robot::judge(stat);
  type = v.type;
  topstat = v.topstat;
  topstatlevel = v.topstatlevel;
}

void obj_zuvivomaker_event::handBack() {
  engine::Game& g = game();
  // Must be set before scr_unmarkify_caterpillar, which is handed this object and its marker
  // fields.
  r = zir;
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) {
    // The player takes over Dava's final position, so this has to happen before the markers are
    // destroyed. Without the marker the player keeps the old position but is still made visible.
    if (const engine::Instance* d = g.world().find(k)) {
      p->x = d->x;
      p->y = d->y;
    }
    p->visible = true;
  }
  scr_unmarkify_caterpillar(*this);
  scr_caterpillar_facing(kFacingRight);
  global().facing = kFacingDown;
  for (engine::InstanceId m : {k, zir, s})
    if (engine::Instance* marker = g.world().find(m)) marker->destroy();
  eventUser(1);
  // Step 55 calls tempSave after this method, so the flag is already set when that runs.
  global().flag[flags::kRobotSceneDone] = 1;
  global().interact = 0;
}

void obj_zuvivomaker_event::onStep() {
  // The table goes first so that the debris follows the position and depth Zared was given in this
  // same step.
  playScene(table());
  debrisRides();
}

void obj_zuvivomaker_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, stat);
  ENGINE_FIELD(v, bush);
  ENGINE_FIELD(v, k);
  ENGINE_FIELD(v, zir);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, r);
  ENGINE_FIELD(v, easel);
  ENGINE_FIELD(v, bush_debris);
  ENGINE_FIELD(v, bush_debris_obj);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, topstat);
  ENGINE_FIELD(v, topstatlevel);
  ENGINE_FIELD(v, move_finished);
}

}  // namespace korvanith

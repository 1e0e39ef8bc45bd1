// The elevator's scene: the first ride up from the prison (steps 1 to 63)
// and the panel's rides (100 to 102).
#include "story/castle/elevator/obj_elevatorcontroller.hpp"
#include "overworld/player/facing.hpp"

#include <algorithm>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_elevatorcontroller);

namespace {

using namespace scene;
using Self = obj_elevatorcontroller;

constexpr const char* kFirstRideRoom = "room_cc_prisonelevator";
constexpr const char* kButtonSound = "snd_select";
constexpr const char* kBumpSound = "snd_bounce_bump";
constexpr const char* kStartChime = "snd_chime";
constexpr const char* kNoiseFile = "elevator.ogg";

// The cab is drawn behind every figure, so the door's black gap never hides
// the party walking in.
constexpr double kBehindEveryone = 500000;
// All three walk in along this column, and Ziriru and Zared come back to it on their way out.
// ziriruSteps also reads it as a sign: a figure still at exactly 300 has not turned yet, so
// nothing may shift its x before the turn.
constexpr double kStartX = 300;
constexpr double kWalk = 4, kWalkAnim = 0.25;
// At 4 a frame from y 420, Dava reaches 200 after 55 frames. Zared needs 65 from 460, then 15 more
// to go from x 300 to 240.
constexpr double kDavaStopsAt = 200, kZaredTurnsAt = 200, kZaredStopsAt = 240;
// Ziriru, from 500, passes 275 after 57 frames and then veers for 48, about 60 to the right and
// 108 up. That makes some 105 frames, longer than the other two need, so step 2 can wait on
// Ziriru's count alone.
constexpr double kZiriruVeersAt = 275, kVeerRight = 1.25, kVeerUp = 2.25, kVeerFrames = 48;
// The panel's ride noise: it rises for 9 frames, and falls from frame 30.
constexpr double kRideVolume = 0.7, kRidePitch = 0.5, kRideFrames = 40;
// The pitch climbs from 0.5 to 0.86 in 9 frames, holds, and from frame 30 loses 0.08 a frame,
// passing zero at about frame 40. Over those last frames the volume sinks from 0.7 to about 0.15,
// so little is left to hear when the noise is freed.
constexpr double kRideRise = 0.04, kRideRiseFrames = 9, kRideFallFrom = 30, kRideFall = 0.08, kRideFade = 0.05;
// The first ride's noise.
constexpr double kFirstVolume = 0.6, kFirstPitch = 0.1, kFirstRise = 0.015, kFirstLowest = 0.1;
constexpr double kNoiseFadeFrames = 60;
constexpr double kJingleGain = 0.8;
constexpr double kStepsAway = 3;  // frames the player stands off its spot before Zared calls out

const Box top{0};

// These hand over a pointer to a member, not an id. The scene table is built once, while the ids
// exist only after startFirstRide has stored them in a particular controller.
Actor dava() { return held(&Self::k); }
Actor zared() { return held(&Self::s); }
Actor ziriru() { return held(&Self::r); }

}  // namespace

void obj_elevatorcontroller::onCreate() {
  GameState& g = global();
  depth = kBehindEveryone;
  // The cab's hum covers the steps: none are heard in the elevator rooms.
  g.flag[flags::kFootstepsMuted] = 1;
  cno = g.flag[flags::kElevatorStop];
  // The values carry blue in the high byte and red in the low one: 4235519 is 0x40A0FF, so red
  // 255, green 160 and blue 64. Read the other way round, the cyan would be yellow.
  const uint32_t grey = 4210752, navy = 8388608, midGrey = 8421504, orange = 4235519, cyan = 16776960;
  // The index is the floor number kept in the elevator's flag, so the order matters. Entry 2 is
  // the plain white of kFirstRideFloor.
  const uint32_t floors[kFloors] = {engine::mixColour(grey, engine::kWhite, 0.25),
                                    engine::mixColour(grey, engine::kWhite, 0.67),
                                    engine::kWhite,
                                    engine::mixColour(midGrey, navy, 0.5),
                                    engine::mixColour(orange, engine::kWhite, 0.5),
                                    engine::mixColour(cyan, engine::kWhite, 0.5)};
  for (int i = 0; i < kFloors; ++i) bg_c[static_cast<std::size_t>(i)] = floors[i];
  // The three colours start equal, so the cab opens in its floor's colour with no blend due. bg_c
  // has to be filled first, and the flag's value goes through floorColour instead of indexing the
  // array directly.
  prev_bg_c = ideal_bg_c = cur_bg_c = floorColour(cno);
  con = 0;
  // The first ride is the prison elevator's: the castle's cab is reached only after it.
  if (engine::rlt(g.plot, story::kFirstElevatorRide) && game().roomName() == kFirstRideRoom) {
    con = 1;
    // The player is held from creation, before step 1 has had a frame to run. Step 1 repeats both
    // the hold and the removal of the followers, which also catches any follower made in between.
    g.interact = 1;
    game().world().with<obj_caterpillarchara>([](obj_caterpillarchara& f) { f.destroy(); });
  }
}

// The cab's machines first, so that the scene's hold of the player in a
// step wins over the ride's own release in the same frame.
void obj_elevatorcontroller::onStep() {
  debugKeys();
  moveCab();
  blendColour();
  runBars();
  moveView();
  runDoors();
  adjustFollowers();
  playScene(scene());
}

// Builds the table on the first call and shares it between controllers, so the steps reach their
// own object through the context or a Self reference. A timer names the step it waits in and comes
// out at the next number: step 6 waits 45 frames in 7 and goes on at 8. The second list holds the
// work done on every frame of such a wait, so its numbers must match the timers'.
const Scene& obj_elevatorcontroller::scene() {
  static const Scene kScene{
      {
          // The first ride: the three walk into the cab.
          {1, {does(&Self::startFirstRide)}, to(2)},
          {2,
           {},
           until([](Context& c) { return c.as<Self>().a_timer >= kVeerFrames; }).each(does(&Self::ziriruSteps)),
           to(3)},
          {3, {halt(dava()), halt(zared()), halt(ziriru())}, timer(4, 30)},
          {5,
           {show(ziriru(), "spr_zirirud"), beat({lines(voices::ziriru, 11, {"obj_elevatorcontroller_5_0"})})},
           noBox(),
           to(6)},
          {6, {does(&Self::startEndlessRide), show(ziriru(), "spr_ziriruu"), sound(kButtonSound)}, timer(7, 45)},
          {8,
           {show(ziriru(), "spr_zirirud"), beat({lines(voices::ziriru, 11, {"obj_elevatorcontroller_8_0"})})},
           noBox(),
           to(9)},
          {9, {motion(ziriru(), 0, 2), animate(ziriru(), 0.2)}, timer(10, 15)},
          {11,
           {halt(ziriru()), show(ziriru(), "spr_ziriru_sit"), animate(ziriru(), 0.25), sound(kBumpSound)},
           timer(12, 12)},
          {13, {animate(ziriru(), 0), frame(ziriru(), 2)}, timer(15, 20)},
          {16, {beat({lines(voices::ziriru, 0, {"obj_elevatorcontroller_16_0"})})}, noBox(), to(17)},
          {17,
           {motion(zared(), -kWalk, 0), animate(zared(), 0.2), show(dava(), "spr_dava_fallen_dark"), sound(kBumpSound)},
           timer(18, 10)},
          {19, {halt(zared()), show(zared(), "spr_zaredr_wall")}, timer(20, 120)},
          // The long way up.
          {21,
           {beat({lines(voices::zared, 0, {"obj_elevatorcontroller_21_0", "obj_elevatorcontroller_21_1"}),
                  lines(voices::ziriru, 11, {"obj_elevatorcontroller_21_3"}),
                  lines(voices::zared, 0, {"obj_elevatorcontroller_21_5", "obj_elevatorcontroller_21_6"}),
                  lines(voices::ziriru, 11, {"obj_elevatorcontroller_21_8"}),
                  lines(voices::zared, 7,
                        {"obj_elevatorcontroller_21_10", "obj_elevatorcontroller_21_11",
                         "obj_elevatorcontroller_21_12"})})},
           noBox(),
           timer(23, 90)},
          {24,
           {beat({lines(voices::zared, 0, {"obj_elevatorcontroller_24_0", "obj_elevatorcontroller_24_1"}),
                  lines(voices::ziriru, 3, {"obj_elevatorcontroller_24_3", "obj_elevatorcontroller_24_4"}),
                  lines(voices::zared, 6, {"obj_elevatorcontroller_24_6", "obj_elevatorcontroller_24_7"}),
                  lines(voices::ziriru, 6, {"obj_elevatorcontroller_24_9"}),
                  lines(voices::zared, 0, {"obj_elevatorcontroller_24_11", "obj_elevatorcontroller_24_12"})})},
           noBox(),
           timer(26, 90)},
          {27,
           {beat({lines(voices::zared, 0, {"obj_elevatorcontroller_27_0", "obj_elevatorcontroller_27_1"}),
                  lines(voices::ziriru, 0, {"obj_elevatorcontroller_27_3"}),
                  lines(voices::zared, 0, {"obj_elevatorcontroller_27_5"}),
                  lines(voices::ziriru, 6, {"obj_elevatorcontroller_27_7", "obj_elevatorcontroller_27_8"}),
                  lines(voices::zared, 0, {"obj_elevatorcontroller_27_10"}),
                  lines(voices::ziriru, 8, {"obj_elevatorcontroller_27_12"}),
                  lines(voices::zared, 2, {"obj_elevatorcontroller_27_14", "obj_elevatorcontroller_27_15"})})},
           noBox(),
           timer(29, 45)},
          // The arrival at the top.
          {30,
           {does<Self>([](Self& self) {
             // Takes the cab out of its endless ride. No floor is chosen here, because
             // startEndlessRide already wrote newcno in step 6.
             self.movecon = kRiding;
             // The fade lasts 60 frames, as long as the wait in step 31. Step 32 frees the stream
             // only after that, so a shorter wait would cut the noise off while it can still be
             // heard.
             snd_volume(self.ele_noise_ind, 0, kNoiseFadeFrames);
           })},
           timer(31, 60)},
          {32, {does(&Self::freeNoise), animate(ziriru(), -0.25)}, timer(33, 7)},
          {34,
           {frame(ziriru(), 0), show(ziriru(), "spr_zirirud"), animate(ziriru(), 0.2), motion(ziriru(), 0, kWalk)},
           until([](Context& c) {
             // A marker that no longer exists counts as having arrived. Otherwise the scene would
             // wait here for good with the player still held.
             const engine::Instance* m = liveInstance(c, c.as<Self>().r);
             // Ziriru stands at about y 194 by now: 272 at the veer, less 108, plus 30 from step
             // 9. At 4 a frame that is 19 frames of walking.
             return !m || m->y >= 270;
           }),
           to(35)},
          {35,
           {show(ziriru(), "spr_zirirul"), motion(ziriru(), -6, 0)},
           until([](Context& c) {
             const engine::Instance* m = liveInstance(c, c.as<Self>().r);
             // The tests use a bound and not equality, since a walk need not land on the exact
             // value. Here x goes from about 360 to 300 at 6 a frame, in 10 frames.
             return !m || m->x <= kStartX;
           }),
           to(36)},
          {36, {halt(ziriru()), show(ziriru(), "spr_ziriruu")}, timer(37, 20)},
          {38, {beat({lines(voices::ziriru, 0, {"obj_elevatorcontroller_38_0"})}, top)}, noBox(), to(39)},
          {39,
           {show(ziriru(), "spr_zirirud"), animate(ziriru(), 0.2), motion(ziriru(), 0, kWalk), freePlayer(),
            does(&Self::davaBecomesThePlayer), sound(kBumpSound)},
           to(40)},
          // Zared calls Dava back once he takes a few steps.
          {40,
           {},
           until([](Context& c) { return c.as<Self>().movecounter >= kStepsAway; }).each(does(&Self::countPlayerSteps)),
           {holdPlayer(), beat({lines(voices::zared, 0, {"obj_elevatorcontroller_40_0"})})},
           to(40.1)},
          {40.1, {}, noBox(), to(41)},
          {41,
           {show(zared(), "spr_zaredr_dark_downcast"), animate(zared(), 0.1), motion(zared(), 2, 0),
            face(player(), kFacingLeft)},
           timer(43, 15)},
          {44, {halt(zared()), show(zared(), "spr_zaredr_dark_downcast")}, timer(45, 30)},
          {46,
           {beat({lines(voices::zared, 0,
                        {"obj_elevatorcontroller_46_0", "obj_elevatorcontroller_46_1", "obj_elevatorcontroller_46_2",
                         "obj_elevatorcontroller_46_3"})})},
           noBox(),
           to(47)},
          {47, {show(zared(), "spr_zaredu_dark")}, timer(48, 30)},
          {49, {beat({lines(voices::zared, 0, {"obj_elevatorcontroller_49_0"})})}, noBox(), to(50)},
          {50, {show(zared(), "spr_zaredl_dark_downcast")}, timer(51, 60)},
          {52,
           {show(zared(), "spr_zaredr_dark"),
            beat({lines(voices::zared, 1, {"obj_elevatorcontroller_52_0", "obj_elevatorcontroller_52_1"})})},
           noBox(),
           to(53)},
          {53,
           {show(zared(), "spr_zaredd_dark"), animate(zared(), 0.2), motion(zared(), 0, kWalk)},
           until([](Context& c) {
             const engine::Instance* m = liveInstance(c, c.as<Self>().s);
             return !m || m->y >= 260;
           }),
           to(54)},
          {54,
           {face(player(), kFacingDown), show(zared(), "spr_zaredr_dark"), motion(zared(), kWalk, 0)},
           until([](Context& c) {
             const engine::Instance* m = liveInstance(c, c.as<Self>().s);
             // This is a case that oversteps: from about x 230, at 4 a frame, Zared reaches 298
             // and then 302, and never stands at 300.
             return !m || m->x >= kStartX;
           }),
           to(55)},
          {55,
           {show(zared(), "spr_zaredd_dark_downcast"), animate(zared(), 0.125), motion(zared(), 0, 3)},
           until([](Context& c) {
             const engine::Instance* m = liveInstance(c, c.as<Self>().s);
             return !m || m->y >= 320;
           }),
           to(56)},
          {56, {freeSongs(), halt(zared())}, timer(57, 30)},
          {58,
           {[](Context&) { global().currentsong[0] = snd_init("charjoined.ogg"); },
            beat({lines(voices::zared, 0, {"obj_elevatorcontroller_58_0", "obj_elevatorcontroller_58_1"})}, top)},
           noBox(),
           to(59)},
          {59, {show(zared(), "spr_zaredd_dark"), animate(zared(), 0.2), motion(zared(), 0, 6)}, timer(60, 50)},
          {61,
           {[](Context&) {
              // Slot 0 holds the loaded stream and slot 1 the playing voice. Step 56 empties them
              // before step 58 loads the jingle, so it is ready to play here, and step 63 frees it
              // again.
              GameState& g = global();
              g.currentsong[1] = mus_play(g.currentsong[0]);
              mus_volume(g.currentsong[1], kJingleGain, 0);
            },
            beat({lines(voices::narrator, 0, {"obj_elevatorcontroller_61_0"})}, top)},
           timer(62, 110)},
          // The narration is cut off wherever it stands; the cab now stands at
          // the first floor, though it keeps the top floor's white until the
          // next ride.
          {63,
           {raisePlot(story::kFirstElevatorRide), closeBoxNow(), freeSongs(), freePlayer(),
            setFlag(flags::kElevatorStop, 1)},
           stay()},
          // A ride the panel asked for.
          {100, {holdPlayer(), does(&Self::startPanelRide)}, timer(101, kRideFrames)},
          {102, {does(&Self::endPanelRide)}, stay()},
      },
      {
          {7, {does<Self>([](Self& self) {
             // Over the 45 frames of this wait the pitch climbs from 0.1 to about 0.775, which
             // sounds like the cab gathering speed.
             self.pitchcount += kFirstRise;
             self.applyNoise();
           })}},
          {31, {holdPlayer(), does<Self>([](Self& self) {
                  // The fall mirrors the rise and takes about 45 of the 60 frames. The test comes
                  // before the subtraction, so the pitch may settle slightly under 0.1, by less
                  // than one step.
                  if (self.pitchcount > kFirstLowest) self.pitchcount -= kFirstRise;
                  snd_pitch(self.ele_noise_ind, std::max(0.0, self.pitchcount));
                })}},
          {101, {holdPlayer(), does(&Self::panelRideNoise)}},
      },
  };
  return kScene;
}

// ---- the first ride

void obj_elevatorcontroller::startFirstRide() {
  engine::Game& g = game();
  g.world().with<obj_caterpillarchara>([](obj_caterpillarchara& f) { f.destroy(); });
  global().interact = 1;
  // The player object is hidden and not destroyed, because a marker plays Dava until
  // davaBecomesThePlayer puts the real one in its place.
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) p->visible = false;
  auto walkIn = [&](double startY, const char* sprite) {
    obj_marker* m = scr_dark_marker(kStartX, startY, g.sprites().get(sprite));
    scr_depth(*m);
    m->setVspeed(-kWalk);
    m->image_speed = kWalkAnim;
    // The id is kept and not the pointer, as the marker is looked up again in later frames and may
    // be gone by then.
    return m->id;
  };
  // The starts lie 40 apart, so at 4 a frame the three follow each other at intervals of 10
  // frames.
  k = walkIn(420, "spr_davau_dark");
  s = walkIn(460, "spr_zaredu_dark");
  r = walkIn(500, "spr_ziriruu");
  jup = 0;
  a_timer = 0;
}

// Each walks up to its place: Dava to the back, Zared to the left wall,
// Ziriru veering off to the panel on the right.
void obj_elevatorcontroller::ziriruSteps() {
  engine::World& w = game().world();
  engine::Sprites& sprites = game().sprites();
  // The test for upward speed makes this happen once. After the halt the speed is zero, and the
  // sprite is not set again on later frames.
  if (engine::Instance* m = w.find(k); m && m->vspeed() < 0 && m->y <= kDavaStopsAt) {
    scr_halt(*m);
    m->sprite_index = sprites.get("spr_davad_dark");
  }
  if (engine::Instance* m = w.find(s)) {
    // The turn clears the vertical speed, which rules this branch out from then on and leaves the
    // one below to watch for the wall.
    if (m->vspeed() < 0 && m->y <= kZaredTurnsAt && engine::req(m->x, kStartX)) {
      m->sprite_index = sprites.get("spr_zaredl_dark");
      m->setVspeed(0);
      m->setHspeed(-kWalk);
    } else if (m->hspeed() < 0 && m->x <= kZaredStopsAt) {
      scr_halt(*m);
      // Puts Zared exactly on the mark even if the last stride went past it.
      m->x = kZaredStopsAt;
      m->sprite_index = sprites.get("spr_zaredr_dark");
    }
  }
  if (engine::Instance* m = w.find(r)) {
    // jup is 0 during the walk up and 1 during the veer. The change of state keeps the veer from
    // starting twice and lets a_timer begin counting on the following frame.
    if (engine::req(jup, 0) && m->y <= kZiriruVeersAt && engine::req(m->x, kStartX)) {
      m->setHspeed(kVeerRight);
      m->setVspeed(-kVeerUp);
      jup = 1;
    } else if (engine::req(jup, 1)) {
      a_timer += 1;
      // The halt uses the same limit that step 2 waits for, so Ziriru stops on the frame that ends
      // the walk-in.
      if (a_timer >= kVeerFrames) scr_halt(*m);
    }
  } else {
    // This ends the wait at once, and step 3 then halts Dava and Zared wherever they have got to.
    a_timer = kVeerFrames;  // no Ziriru to wait for
  }
}

// Starts a ride with no length of its own: the cab keeps going while the three talk, until step 30
// changes movecon. The noise begins at its lowest pitch, for step 7 to raise.
void obj_elevatorcontroller::startEndlessRide() {
  startNoise(kFirstVolume, kFirstPitch);
  movecon = kEndlessStart;
  newcno = kFirstRideFloor;
}

// The sit-down played backwards: Ziriru gets up.
void obj_elevatorcontroller::davaBecomesThePlayer() {
  engine::World& w = game().world();
  obj_mainchara* p = w.first<obj_mainchara>();
  engine::Instance* m = w.find(k);
  // The position has to be copied before the marker is destroyed below. If either one is missing,
  // the player stays where it was.
  if (p && m) {
    p->x = m->x;
    p->y = m->y;
  }
  if (m) m->destroy();
  // Clearing the id leaves the scene's Dava actor pointing at nothing instead of at a destroyed
  // marker.
  k = engine::kNoone;
  global().facing = kFacingDown;
  if (p) {
    p->visible = true;
    p->sprite_index = p->spriteFor(kFacingDown);
    // Remembers the spot for countPlayerSteps. It is taken after the move to the marker, or that
    // jump itself would count as walking.
    dremx = p->x;
    dremy = p->y;
  }
  movecounter = 0;
}

// Counts frames spent away from the remembered spot, not strides. The spot does not move along, so
// one stride followed by standing still reaches 3 as well, while going back pauses the count
// without clearing it.
void obj_elevatorcontroller::countPlayerSteps() {
  const obj_mainchara* p = game().world().first<obj_mainchara>();
  if (!p) {
    movecounter = kStepsAway;  // nobody to wait for
    return;
  }
  if (!engine::req(p->x, dremx) || !engine::req(p->y, dremy)) movecounter += 1;
}

// ---- the panel's rides

void obj_elevatorcontroller::startPanelRide() {
  // A cab already in motion keeps its state, so a ride is not started over halfway. The chime and
  // the noise begin afresh either way.
  if (engine::req(movecon, 0)) movecon = kRideStart;
  snd_play(kStartChime);
  startNoise(kRideVolume, kRidePitch);
  // startNoise sets the pitch and volume but not this counter, which must be zero for the rise to
  // happen on a second ride.
  pitchtimer = 0;
}

void obj_elevatorcontroller::panelRideNoise() {
  pitchtimer += 1;
  if (pitchtimer <= kRideRiseFrames) pitchcount += kRideRise;
  if (pitchtimer >= kRideFallFrom) {
    // The pitch stops falling once it is at or below zero, but the volume has no such test. Both
    // are clamped at zero on their way to the voice, not in the fields.
    if (pitchcount > 0) pitchcount -= kRideFall;
    volcount -= kRideFade;
  }
  applyNoise();
  snd_volume(ele_noise_ind, std::max(0.0, volcount), 0);
}

void obj_elevatorcontroller::endPanelRide() {
  GameState& g = global();
  freeNoise();
  // Stores the floor the cab shows now, which onCreate reads back when the next elevator room is
  // entered. Without it the cab would return to the colour of the earlier stop.
  g.flag[flags::kElevatorStop] = cno;
  g.interact = 0;
  g.facing = kFacingDown;
}

// ---- the noise: a music stream looped as a sound, its pitch and volume
// driven by the scene frame by frame.

void obj_elevatorcontroller::startNoise(double volume, double pitch) {
  // The old stream has to go first: its handle is overwritten on the next line and could not be
  // freed afterwards.
  freeNoise();
  ele_noise = snd_init(kNoiseFile);
  // Two handles are kept because they serve different calls: pitch and volume act on the looping
  // voice, while freeing takes the stream.
  ele_noise_ind = snd_loop(ele_noise);
  pitchcount = pitch;
  volcount = volume;
  snd_volume(ele_noise_ind, volume, 0);
  snd_pitch(ele_noise_ind, pitch);
}

void obj_elevatorcontroller::applyNoise() { snd_pitch(ele_noise_ind, std::max(0.0, pitchcount)); }

void obj_elevatorcontroller::freeNoise() {
  // Zero means that no noise is loaded, so this can be called at any time, even twice or before
  // the first ride.
  if (engine::req(ele_noise, 0)) return;
  snd_free(ele_noise);
  ele_noise = 0;
  ele_noise_ind = 0;
}

// Hands the fields to the visitor by name, including con from the base class. A field added to the
// class stays unknown to the visitor until it is listed here.
void obj_elevatorcontroller::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, cno);
  ENGINE_FIELD(v, cmax);
  ENGINE_FIELD(v, newcno);
  ENGINE_FIELD(v, dir);
  ENGINE_FIELD(v, bg_c);
  ENGINE_FIELD(v, prev_bg_c);
  ENGINE_FIELD(v, ideal_bg_c);
  ENGINE_FIELD(v, cur_bg_c);
  ENGINE_FIELD(v, merge_amt);
  ENGINE_FIELD(v, mergespeed);
  ENGINE_FIELD(v, mergecon);
  ENGINE_FIELD(v, movecon);
  ENGINE_FIELD(v, movetimer);
  ENGINE_FIELD(v, doorcon);
  ENGINE_FIELD(v, doorx);
  ENGINE_FIELD(v, rectcon);
  ENGINE_FIELD(v, rectspeed);
  ENGINE_FIELD(v, maxrectspeed);
  ENGINE_FIELD(v, rect_alpha);
  ENGINE_FIELD(v, recty);
  ENGINE_FIELD(v, rectspacing);
  ENGINE_FIELD(v, shakecon);
  ENGINE_FIELD(v, shakeamt);
  ENGINE_FIELD(v, charadjustcon);
  ENGINE_FIELD(v, exist);
  ENGINE_FIELD(v, charremy);
  ENGINE_FIELD(v, k);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, r);
  ENGINE_FIELD(v, jup);
  ENGINE_FIELD(v, a_timer);
  ENGINE_FIELD(v, movecounter);
  ENGINE_FIELD(v, dremx);
  ENGINE_FIELD(v, dremy);
  ENGINE_FIELD(v, ele_noise);
  ENGINE_FIELD(v, ele_noise_ind);
  ENGINE_FIELD(v, pitchcount);
  ENGINE_FIELD(v, volcount);
  ENGINE_FIELD(v, pitchtimer);
}

}  // namespace korvanith

/*
 * Stages four lobby scenes, kept apart by type: onCreate picks the morning arrival below plot 2,
 * the talk after class at exactly 3 and the phone call from 251 on, and endOfTalk turns the talk
 * into the walk behind Zared. With other plot values type stays 0 and onStep plays nothing. The
 * walk advances on scon with a runner of its own, the other scenes on con, and onAlarm passes the
 * step alarm to the counter in use. The actors are markers held by id; the real player is hidden
 * during the arrival and the talk.
 */
#include "story/light/school/obj_schoollobbycutscene.hpp"

#include "dialogue/box/obj_choicer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/camera_view.hpp"
#include "overworld/doors/doors.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/doors/markers.hpp"
#include "overworld/effects/obj_excblcon.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/walls.hpp"
#include "rooms/readables/readables.hpp"
#include "story/light/light_scenes.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

// The values of type. They are not plot values, though kArrival and its plot limit lie close
// together.
constexpr double kArrival = 1, kTalk = 2, kLead = 3, kCall = 4;
constexpr double kArrivalBelowPlot = 2;
// The talk needs plot 3 exactly, and the walk ends by setting 4, so coming back to the lobby does
// not replay them.
constexpr double kAfterClassPlot = 3, kLeadEndsPlot = 4;
constexpr double kEveningPlot = 250, kCallPlot = 251;
constexpr double kFromTheNextRoom = 2;  // entrance 2: back through a B door
constexpr double kCameraJump = 40;
constexpr double kHeldFrames = 50;  // the player is held again every frame until the talk begins
constexpr double kClassroomDoorX = 110, kClassroomDoorY = 200;
constexpr double kCrunchFrame = 16, kLastChalkFrame = 21;
constexpr double kForcedAnswerAfter = 30;
constexpr double kQuestion = 104, kEveningCall = 365;
// Zared's lead through the lobby.
constexpr double kLeadStopX = 448, kLeadTurnX = 450, kLeadWaitX = 404, kLeadTopY = 42, kLastTalkY = 80;
// The player counts as running when a step is longer than 3 pixels, and 15 such frames change what
// Zared says at the end.
constexpr double kLeadPace = 3, kRunningPlayer = 3, kRanEnough = 15;
// Each edge puts the player back 2 pixels inside it, so the test no longer holds when the talk is
// over and he has to walk out again to set it off.
constexpr double kEastEdge = 560, kEastBack = 558, kSouthEdge = 300, kSouthBack = 298;
constexpr double kExitX = 450, kExitY = 20;
constexpr double kPhoneFromY = 320;

// Zared in the plain style of the school's screens, for her one line that
// cannot be hurried; the narrator of the call, with no portrait.
const scene::Voice kZaredPlain{1, 2, nullptr, false};
const scene::Voice kPlainNarrator{0, 5, nullptr, false};

}  // namespace

void obj_schoollobbycutscene::onCreate() {
  engine::Game& g = game();
  GameState& s = global();
  con = 0;
  type = 0;
  if (engine::req(s.entrance, kFromTheNextRoom)) s.facing = kFacingDown;
  // This test stands apart from the chain below: at plot 250 the room gets its evening light and
  // birds but no scene, and from 251 on it gets the call as well.
  if (engine::rge(s.plot, kEveningPlot)) {
    sunset = eveningLight(0, "spr_schoollobby_sunset")->id;
    // A song that is already playing runs on, so entering the lobby again does not start it over.
    if (!snd_is_playing(s.currentsong[1])) {
      scene::loopSongNow("mus_birdnoise.ogg", 0.6, 0.7);
    }
  }
  if (engine::req(s.plot, kAfterClassPlot)) {
    startAfterClass();
  } else if (engine::rge(s.plot, kCallPlot)) {
    type = kCall;
  } else if (engine::rlt(s.plot, kArrivalBelowPlot)) {
    type = kArrival;
    s.interact = 1;
    obj_marker* pair = scr_marker(460, 360, g.sprites().get("spr_dorodo_handhold_u"));
    pair->depth = 10000;
    pair->setVspeed(-2);
    pair->image_speed = 0.2;
    dorodo = pair->id;
    // con 1 has no row; the alarm makes it 2 after 2 frames. The pair is already moving up at 2 a
    // frame, so by row 4, 2 + 83 frames on, it has gone about 170 pixels, from y 360 to about 190.
    con = 1;
    alarm[scene::kStepAlarm] = 2;
  }
}

// The morning arrival: each row waits its frames from the one before.
const scene::Scene& obj_schoollobbycutscene::arrival() {
  using namespace scene;
  using Self = obj_schoollobbycutscene;
  // Names the member, not an id. The table below is static and is built before davaStepsOut has
  // made the second marker, so ids have to be read when a row runs.
  const Actor her = held(&Self::dorodo);
  const Actor him = held(&Self::dava);
  // In row 16 the pan and Dava's walk both go left at 3 a frame, so he keeps his place on the
  // screen. The pan's 118 frames are the waits of rows 16, 18 and 20, 30 + 78 + 10, so it ends as
  // row 22 halts him. Changing one of those waits means changing the pan too.
  static const Scene kArrivalScene{{
      {2, {does(&Self::cameraUp)}, timer(3, 83)},
      {4, {halt(her)}, timer(5, 40)},
      {6, {show(her, "spr_dorodo_hug"), halt(her)}, timer(7, 20)},
      {8, {removeWriters(), frame(her, 1)}, timer(9, 5)},
      {10, {frame(her, 2)}, timer(11, 55)},
      {12, {removeWriters(), animate(her, -0.2)}, timer(13, 10)},
      {14, {show(her, "spr_dorodo_d"), halt(her), does(&Self::davaStepsOut)}, timer(15, 20)},
      {16,
       {show(her, "spr_dorodo_l"), pan(-3, 0, 118), show(him, "spr_daval"), animate(him, 0.25), motion(him, -3, 0)},
       timer(17, 30)},
      {18, {show(her, "spr_dorodo_r"), motion(her, 2, 0), animate(her, 0.2)}, timer(19, 78)},
      {20, {fadeOut(0.02)}, timer(21, 10)},
      {22, {halt(him), show(him, "spr_davau"), motion(him, 0, -0.5)}, timer(23, 40)},
      {24, {freeSongs()}, timer(25, 1)},
      {26, {fadeIntoNextRoom(), gotoRoom("room_rezoreclass")}, stay()},
  }};
  return kArrivalScene;
}

// After class: Zared's talk. Each row waits its frames, or for its box,
// before the next; an expression a row names holds for the rows after it.
const scene::Scene& obj_schoollobbycutscene::afterClass() {
  using namespace scene;
  using Self = obj_schoollobbycutscene;
  const Actor her = held(&Self::zar);
  const Actor him = held(&Self::dava);
  // Follows each change to a new animated sprite, so that the animation starts at picture 0 and
  // fits the fixed wait after it.
  const Action fromFrame0 = frame(held(&Self::zar), 0);
  // From row 56 until row 85 Dava's marker is hidden and Zared's marker carries the action alone,
  // with a new sprite for each stage. Rows 29 and 93 also have a helper that runs every frame
  // while they wait, listed at the end of the table.
  static const Scene kAfterClass{
      {
          {29,
           {show(him, "spr_davar"), show(her, "spr_zared_eatchalk"), fromFrame0, animate(her, 0.2)},
           until([](Context& c) {
             // If Zared is missing the wait ends, so the scene does not hang. At 0.2 a frame
             // picture 21 comes after about 105 frames; crunch, which runs alongside, sounds at
             // picture 16, after about 80.
             engine::Instance* z = liveInstance(c, c.as<Self>().zar);
             return !z || z->image_index >= kLastChalkFrame;
           }),
           {show(her, "spr_zaredr"), halt(her)},
           timer(30, 40)},
          {31, {show(her, "spr_zaredd")}, timer(32, 30)},
          {33, {show(her, "spr_zaredl"), motion(her, -0.5, 0), animate(her, 0.1)}, timer(34, 40)},
          {35,
           {does<Self>([](Self& s) {
              engine::Instance* z = s.game().world().find(s.zar);
              if (!z) return;
              // She set out from 240 at half a pixel a frame for 40 frames, which already makes
              // 220; setting it removes any small difference before the alert is placed from her
              // position.
              z->x = 220;
              scr_halt(*z);
              s.game().world().create<obj_excblcon>(z->x + 10, z->y - 10)->alarm[0] = 40;
            }),
            sound("snd_enemy_alert")},
           timer(36, 70)},
          {37,
           {show(him, "spr_davar"), set(&GameState::facing, kFacingRight),
            beat({lines(voices::zared, 0, {"obj_schoollobbycutscene_37_0", "obj_schoollobbycutscene_37_1"})})},
           noBox(),
           to(38)},
          {38, {show(her, "spr_zaredu")}, timer(39, 60)},
          {40,
           {show(her, "spr_zaredr"),
            beat({lines(voices::zared, 0, {"obj_schoollobbycutscene_40_0", "obj_schoollobbycutscene_40_1"})})},
           noBox(),
           timer(41, 90)},
          {42,
           {show(her, "spr_zaredr_lookup"),
            beat({lines(voices::zared, 0, {"obj_schoollobbycutscene_42_0", "obj_schoollobbycutscene_42_1"})})},
           noBox(),
           timer(43, 60)},
          {44, {show(her, "spr_zaredd_plain")}, timer(45, 30)},
          {46, {show(her, "spr_zaredl")}, timer(47, 60)},
          {48, {beat({lines(voices::zared, 1, {"obj_schoollobbycutscene_48_0"})})}, noBox(), to(49)},
          {49, {motion(her, -1, 0), animate(her, 0.1)}, timer(50, 56)},
          {51, {motion(him, -0.5, 0), animate(him, 0.1)}, timer(52, 80)},
          {53, {halt(her), halt(him)}, timer(54, 50)},
          {55, {beat({lines(voices::zared, 1, {"obj_schoollobbycutscene_55_0"})})}, noBox(), to(56)},
          {56,
           {scene::visible(him, false), show(her, "spr_zared_davashoulder"), fromFrame0, animate(her, 0.2)},
           timer(57, 25)},
          {58, {animate(her, 0)}, timer(59, 30)},
          {60, {beat({lines(voices::zared, 1, {"obj_schoollobbycutscene_60_0"})})}, noBox(), timer(61, 50)},
          {62, {show(her, "spr_zared_davagrab"), fromFrame0, animate(her, 0.334)}, timer(63, 9)},
          {64, {sound("snd_clunk")}, timer(65, 6)},
          {66, {animate(her, 0)}, timer(67, 60)},
          {68, {beat({lines(voices::zared, 2, {"obj_schoollobbycutscene_68_0"})})}, noBox(), to(69)},
          {69, {loopSong("s_nova.ogg")}, timer(70, 60)},
          {71,
           {beat(
               {lines(voices::zared, 2,
                      {"obj_schoollobbycutscene_71_0", "obj_schoollobbycutscene_71_1", "obj_schoollobbycutscene_71_2",
                       "obj_schoollobbycutscene_71_3", "obj_schoollobbycutscene_71_4", "obj_schoollobbycutscene_71_5",
                       "obj_schoollobbycutscene_71_6", "obj_schoollobbycutscene_71_7", "obj_schoollobbycutscene_71_8",
                       "obj_schoollobbycutscene_71_9", "obj_schoollobbycutscene_71_10", "obj_schoollobbycutscene_71_11",
                       "obj_schoollobbycutscene_71_12", "obj_schoollobbycutscene_71_13"})})},
           noBox(),
           to(72)},
          {72,
           {does<Self>([](Self&) { snd_free(global().currentsong[0]); }), show(her, "spr_zared_grabsmile"), fromFrame0,
            animate(her, 0.2)},
           timer(73, 20)},
          {74, {animate(her, 0)}, timer(75, 30)},
          {76, {beat({lines(kZaredPlain, 3, {"obj_schoollobbycutscene_76_0"})}, Box{{}, 0})}, noBox(), to(77)},
          {77,
           {songOnce("s_nova_clip.ogg"), does<Self>([](Self&) { snd_pitch(global().currentsong[0], 0.667); }),
            show(her, "spr_zared_davagrab_eat"), fromFrame0, animate(her, 1.0 / 15)},
           timer(78, 89)},
          {79, {does<Self>([](Self&) { snd_free(global().currentsong[0]); }), animate(her, 0)}, timer(80, 60)},
          {81, {show(her, "spr_zared_davadrop"), fromFrame0, animate(her, 0.334), sound("snd_noise")}, timer(82, 12)},
          {83, {animate(her, 0)}, timer(84, 30)},
          {85,
           {does<Self>([](Self& s) {
              engine::Instance* z = s.game().world().find(s.zar);
              engine::Instance* d = s.game().world().find(s.dava);
              if (!z || !d) return;
              // Undoes row 56, which hid this marker.
              d->visible = true;
              d->sprite_index = s.game().sprites().get("spr_davar_sit");
              // Placed from where she now stands. From 220 she walked left 1 a frame through the
              // 56 and 80 frames of rows 49 and 51, to about 84, so he sits at about 65.
              d->x = z->x - 19;
            }),
            show(her, "spr_zaredr"), halt(her), beat({lines(voices::zared, 0, {"obj_schoollobbycutscene_85_0"})})},
           noBox(),
           to(86)},
          {86, {motion(her, 2, 0), animate(her, 0.2)}, timer(87, 30)},
          {88, {halt(her)}, timer(89, 30)},
          {90,
           {show(her, "spr_zaredr_lookup"),
            beat({lines(voices::zared, 0, {"obj_schoollobbycutscene_90_0", "obj_schoollobbycutscene_90_1"})})},
           noBox(),
           to(91)},
          {91, {show(her, "spr_zaredl")}, timer(92, 30)},
          // She does not wait long for an answer: after 30 frames she takes
          // the second one herself.
          {93,
           {does<Self>([](Self& s) { s.choosetimer = 0; }), message(kQuestion)},
           until([](Context& c) { return c.as<Self>().choosetimer >= kForcedAnswerAfter || !d_ex(); }),
           to(94)},
          {94,
           {},
           noBox(),
           {show(her, "spr_zaredr"), beat({lines(voices::zared, 0,
                                                 {"obj_schoollobbycutscene_94_0", "obj_schoollobbycutscene_94_1",
                                                  "obj_schoollobbycutscene_94_2"})})},
           to(95)},
          {95, {}, noBox(), {motion(her, 2, 0), animate(her, 0.2)}, timer(96, 20)},
          {97, {halt(her)}, timer(98, 30)},
          {99,
           {beat({lines(voices::zared, 0, {"obj_schoollobbycutscene_99_0"})})},
           noBox(),
           {does(&Self::endOfTalk)},
           stay()},
      },
      {
          {29, {does(&Self::crunch)}},
          {93, {does(&Self::forcedAnswer)}},
      },
  };
  return kAfterClass;
}

// Zared leads the way, on `scon`; the player walks freely meanwhile.
const scene::Scene& obj_schoollobbycutscene::lead() {
  using namespace scene;
  using Self = obj_schoollobbycutscene;
  const Actor her = held(&Self::zar);
  // Runs on every frame of rows 1 to 4, while the player walks freely. It is left out from row 5
  // on, where the last talk and the walk out have taken him over.
  const Action keepInside = does(&Self::edges);
  static const Scene kLeadSteps{
      {
          {1,
           {},
           until([](Context& c) {
             engine::Instance* z = liveInstance(c, c.as<Self>().zar);
             return !z || z->x >= kLeadStopX;
           }),
           {does<Self>([](Self& s) {
              // Her pace can carry her a few pixels past 448, by an amount that depends on the
              // player's speed, so she is set on 450, the line she then walks up.
              if (engine::Instance* z = s.game().world().find(s.zar)) z->x = kLeadTurnX;
            }),
            show(her, "spr_zaredl"), halt(her)},
           to(2)},
          {2,
           {},
           until([](Context& c) {
             auto* p = c.self.game().world().first<obj_mainchara>();
             // She waits at the corner until the player is within reach of it. Without a player
             // this wait goes on.
             return p && p->x >= kLeadWaitX;
           }),
           to(3)},
          {3,
           {show(her, "spr_zaredu")},
           until([](Context& c) {
             engine::Instance* z = liveInstance(c, c.as<Self>().zar);
             return !z || z->y <= kLeadTopY;
           }),
           {show(her, "spr_zaredd"), halt(her)},
           to(4)},
          {4,
           {},
           until([](Context& c) {
             auto* p = c.self.game().world().first<obj_mainchara>();
             // The test on interact keeps this talk from opening on top of an edge talk, which
             // holds interact at 1 until its box is gone.
             return p && p->y <= kLastTalkY && engine::req(global().interact, 0);
           }),
           {does(&Self::lastTalk)},
           to(5)},
          {5, {}, noBox(), {does(&Self::walkOut)}, timer(6, 34)},
          {7, {set(&GameState::plot, kLeadEndsPlot), fadeIntoNextRoom(), gotoRoom("room_schooldoor")}, stay()},
      },
      {
          {1, {does(&Self::walkRight), keepInside}},
          {2, {keepInside}},
          {3, {does(&Self::walkUp), keepInside}},
          {4, {keepInside}},
      },
  };
  return kLeadSteps;
}

// The evening: the call comes once, when Dava walks down the lobby.
const scene::Scene& obj_schoollobbycutscene::evening() {
  using namespace scene;
  using Self = obj_schoollobbycutscene;
  static const Scene kEvening{{
      {0,
       {},
       until([](Context& c) {
         const GameState& g = global();
         auto* p = c.self.game().world().first<obj_mainchara>();
         // eveningCall sets the flag, so on a later visit this row simply goes on waiting and the
         // lobby stays free to walk in. After the call con ends at 3, which has no row.
         return p && engine::req(g.flag[flags::kLateHomeCalls], 0) && engine::req(g.interact, 0) && p->y >= kPhoneFromY;
       }),
       {does(&Self::eveningCall)},
       to(2)},
      {2, {}, noBox(), {freePlayer()}, to(3)},
  }};
  return kEvening;
}

void obj_schoollobbycutscene::onStep() {
  GameState& s = global();
  if (engine::req(type, kArrival)) {
    // Held and hidden throughout: the player is made after the scene, and
    // Dava is the marker that Dorodo leads.
    s.interact = 1;
    if (auto* p = game().world().first<obj_mainchara>()) p->visible = false;
    playScene(arrival());
  } else if (engine::req(type, kTalk)) {
    // The hold is set again on every frame up to row 29, so that anything freeing the player while
    // the room starts does not last.
    if (engine::rlt(con, 29)) s.interact = 1;
    playScene(afterClass());
  } else if (engine::req(type, kLead)) {
    // She moves up and down the room next to a player who moves too, so her depth is worked out
    // afresh each frame.
    if (engine::Instance* z = game().world().find(zar)) scr_depth(*z);
    // Rows are picked by scon here; con was left at 1 by endOfTalk and plays no part in the walk.
    leadRunner_.play(*this, scon, lead());
  } else if (engine::req(type, kCall)) {
    playScene(evening());
  }
}

// While Zared leads, the step timer counts her lead's steps.
void obj_schoollobbycutscene::onAlarm(int index) {
  // Row 5's timer(6, 34) depends on this: the alarm turns scon 6 into 7, the row that changes the
  // room. Returning here keeps the same alarm from reaching the base class as well.
  if (index == scene::kStepAlarm && engine::req(type, kLead)) {
    scon += 1;
    return;
  }
  SceneObject::onAlarm(index);
}

void obj_schoollobbycutscene::startAfterClass() {
  engine::Game& g = game();
  GameState& s = global();
  type = kTalk;
  auto* p = g.world().first<obj_mainchara>();
  // The player is moved only if both he and the marker exist. His place is then handed to Dava's
  // marker, and the constants serve when there is no player at all.
  if (auto* b = g.world().first<obj_markerB>(); p && b) {
    p->x = b->x;
    p->y = b->y;
  }
  const double atX = p ? p->x : kClassroomDoorX, atY = p ? p->y : kClassroomDoorY;
  if (p) p->visible = false;
  obj_marker* d = scr_marker(atX, atY, g.sprites().get("spr_davad"));
  scr_depth(*d);
  dava = d->id;
  obj_marker* z = scr_marker(240, 192, g.sprites().get("spr_zaredd"));
  scr_depth(*z);
  // Comes after scr_depth, which would otherwise overwrite it. A lower depth is drawn nearer, so
  // she stands in front of what shares her height.
  z->depth -= 5;
  zar = z->id;
  // Closes the way back into the classroom: the doors go and a solid block takes their place at
  // 110, 200. endOfTalk later adds something to read at that same spot.
  g.world().with<obj_doorA>([](obj_doorA& door) { door.destroy(); });
  doorsolid = g.world().create<obj_solidblock>(kClassroomDoorX, kClassroomDoorY)->id;
  s.interact = 1;
  // con 28 has no row, so nothing moves until the alarm makes it 29 after 50 frames.
  con = 28;
  alarm[scene::kStepAlarm] = kHeldFrames;
}

void obj_schoollobbycutscene::cameraUp() {
  engine::Game& g = game();
  if (auto* p = g.world().first<obj_mainchara>()) p->cutscene = 1;
  engine::RoomState& room = g.room();
  // Set before the view is moved by hand, so that following the player does not compete with the
  // jump and the pan.
  room.viewFollowHeld = true;
  room.view.y -= kCameraJump;
  scr_pan(0, -1, 20);
}

void obj_schoollobbycutscene::davaStepsOut() {
  engine::Instance* her = game().world().find(dorodo);
  if (!her) return;
  // Up to now one marker stood for the pair. This one starts from her present place, 4 to the
  // right and 21 below, and row 16 then turns it left and sends it off.
  obj_marker* him = scr_marker(her->x + 4, her->y + 21, game().sprites().get("spr_davau"));
  scr_depth(*him);
  dava = him->id;
}

void obj_schoollobbycutscene::crunch() {
  engine::Instance* z = game().world().find(zar);
  // chalksound lets the noise sound once, since the picture is at 16 or above on many of the
  // frames that follow.
  if (!z || engine::truthy(chalksound) || z->image_index < kCrunchFrame) return;
  chalksound = 1;
  snd_play("snd_noise");
}

void obj_schoollobbycutscene::forcedAnswer() {
  auto* choicer = game().world().first<obj_choicer_old>();
  // Frames without a choicer are not counted, so the 30 frames run from when the choice appears
  // and not from when the question opens.
  if (!choicer) return;
  choosetimer += 1;
  // An answer the player has already given stands. Otherwise the choice is unlocked and set first
  // and the choicer's user event 0 is fired last, so that the event finds both values in place.
  // Choices count from 0, so 1 is the second answer.
  if (choosetimer >= kForcedAnswerAfter && !engine::truthy(choicer->choiced)) {
    choicer->canchoose = 1;
    choicer->mychoice = 1;
    choicer->eventUser(0);
  }
}

void obj_schoollobbycutscene::endOfTalk() {
  engine::Game& g = game();
  GameState& s = global();
  g.world().create<obj_readable_room1>(kClassroomDoorX, kClassroomDoorY);
  engine::Instance* d = g.world().find(dava);
  // The player takes over from the marker, so its position has to be copied before the marker is
  // destroyed below.
  if (auto* p = g.world().first<obj_mainchara>(); p && d) {
    p->x = d->x + 6;
    p->y = d->y + 2;
    p->visible = true;
  }
  s.facing = kFacingRight;
  if (d) d->destroy();
  s.interact = 0;
  // From the next step onStep plays lead() from row 1 instead of the talk, whose row 99 has no
  // next row of its own. Zared's marker and zar are kept, since she leads on from where she
  // stands.
  type = kLead;
  con = 1;
  scon = 1;
}

// Zared keeps a step ahead: 3 pixels a frame, or one more than a running
// player's step.
void obj_schoollobbycutscene::walkRight() {
  engine::Instance* z = game().world().find(zar);
  auto* p = game().world().first<obj_mainchara>();
  // Once she has reached 448 her speed is left alone, so this cannot undo the halt that ends row
  // 1.
  if (!z || z->x >= kLeadStopX) return;
  double pace = kLeadPace;
  z->image_speed = 0.2;
  // With px 4 she moves 5 a frame; with px 3 the test fails and she keeps to 3. ran adds up such
  // frames over this walk and the one upwards, and lastTalk reads the sum.
  if (p && p->px > kRunningPlayer) {
    ran += 1;
    pace = p->px + 1;
    z->image_speed = 0.4;
  }
  z->sprite_index = game().sprites().get("spr_zaredr");
  z->setHspeed(pace);
}

void obj_schoollobbycutscene::walkUp() {
  engine::Instance* z = game().world().find(zar);
  auto* p = game().world().first<obj_mainchara>();
  if (!z || z->y <= kLeadTopY) return;
  double pace = -kLeadPace;
  z->image_speed = 0.2;
  // Up is negative here, so a py of -4 counts as running and gives her -5.
  if (p && p->py < -kRunningPlayer) {
    ran += 1;
    pace = p->py - 1;
    z->image_speed = 0.4;
  }
  z->setVspeed(pace);
}

void obj_schoollobbycutscene::lastTalk() {
  GameState& s = global();
  s.interact = 1;
  // Built by hand because a beat expects the context that a scene row would pass to it; scon is
  // the counter of the scene being played.
  scene::Context here{*this, scon};
  // With 14 running frames she says the ordinary lines; from 15 on the flag is set and she says
  // the others.
  if (engine::rlt(ran, kRanEnough)) {
    scene::beat({scene::lines(scene::voices::zared, 1,
                              {"obj_schoollobbycutscene_lead_0", "obj_schoollobbycutscene_lead_1",
                               "obj_schoollobbycutscene_lead_2", "obj_schoollobbycutscene_lead_3"})})(here);
  } else {
    s.flag[flags::kRanInTheLobby] = 1;
    scene::beat({scene::lines(scene::voices::zared, 1,
                              {"obj_schoollobbycutscene_lead_ran_0", "obj_schoollobbycutscene_lead_ran_1",
                               "obj_schoollobbycutscene_lead_ran_2", "obj_schoollobbycutscene_lead_ran_3"})})(here);
  }
}

void obj_schoollobbycutscene::walkOut() {
  engine::Game& g = game();
  // The walk out must not touch the way up to the hallway.
  g.world().with<obj_doorC>([](obj_doorC& door) { door.destroy(); });
  if (engine::Instance* z = g.world().find(zar)) {
    z->sprite_index = g.sprites().get("spr_zaredu");
    z->image_speed = 0.2;
    // Her sideways speed is cleared so that she goes straight up, at the same 1 pixel a frame as
    // the player.
    z->setHspeed(0);
    z->setVspeed(-1);
  }
  if (auto* p = g.world().first<obj_mainchara>()) {
    p->fun = 1;
    p->sprite_index = g.sprites().get("spr_davau");
    p->image_speed = 0.2;
    // He heads for 450, 20 in a straight line from wherever he stopped, so his speed is split
    // between across and up. Row 7 changes the room after 34 frames, whether or not he has
    // arrived.
    p->motionSet(engine::pointDirection(p->x, p->y, kExitX, kExitY), 1);
  }
  auto* fade = g.world().create<obj_fadeout>(0, 0);
  // The room changes 34 frames from here, and 34 x 0.03 = 1.02, so a shorter wait would need a
  // faster fade.
  fade->fadespeed = 0.03;
}

// Zared keeps Dava in the lobby while she leads: at the east and the south
// edge she calls him back.
void obj_schoollobbycutscene::edges() {
  GameState& s = global();
  auto* p = game().world().first<obj_mainchara>();
  if (!p) return;
  scene::Context here{*this, scon};
  // Both edges need interact 0 and the east is tested first, so at the south-east corner one talk
  // opens and the other has to wait until the player is free again.
  if (engine::req(s.interact, 0) && p->x >= kEastEdge) {
    p->x = kEastBack;
    s.interact = 1;
    s.facing = kFacingLeft;
    // From the second time on her first line is another; the rest stay.
    if (engine::rgt(teast, 0))
      scene::beat({scene::lines(
          scene::voices::zared, 0,
          {"obj_schoollobbycutscene_east_again", "obj_schoollobbycutscene_east_1", "obj_schoollobbycutscene_east_2",
           "obj_schoollobbycutscene_east_3", "obj_schoollobbycutscene_east_4"})})(here);
    else
      scene::beat({scene::lines(
          scene::voices::zared, 0,
          {"obj_schoollobbycutscene_east_0", "obj_schoollobbycutscene_east_1", "obj_schoollobbycutscene_east_2",
           "obj_schoollobbycutscene_east_3", "obj_schoollobbycutscene_east_4"})})(here);
    teast += 1;
    // Marks the hold as one that this method has set and has to release.
    dex = 1;
  } else if (engine::req(s.interact, 0) && p->y >= kSouthEdge) {
    p->y = kSouthBack;
    s.interact = 1;
    s.facing = kFacingUp;
    if (engine::rgt(tsouth, 0))
      scene::beat({scene::lines(scene::voices::zared, 0,
                                {"obj_schoollobbycutscene_south_again", "obj_schoollobbycutscene_south_1",
                                 "obj_schoollobbycutscene_south_2"})})(here);
    else
      scene::beat({scene::lines(scene::voices::zared, 0,
                                {"obj_schoollobbycutscene_south_0", "obj_schoollobbycutscene_south_1",
                                 "obj_schoollobbycutscene_south_2"})})(here);
    tsouth += 1;
    dex = 1;
  }
  // Runs on later frames, once the box has gone. Without dex it would also free a player whom some
  // other code is holding with interact at 1.
  if (engine::truthy(dex) && !d_ex() && engine::req(s.interact, 1)) {
    dex = 0;
    s.interact = 0;
  }
}

void obj_schoollobbycutscene::eveningCall() {
  GameState& s = global();
  s.interact = 1;
  s.fc = 0;
  s.typer = kPlainNarrator.typer;
  // Set as the call opens and not when it ends, so row 0's test fails from here on and the phone
  // does not ring a second time.
  s.flag[flags::kLateHomeCalls] = 1;
  snd_play("snd_phone");
  // Lets the message run outside a row's own action list, with con as its counter. Row 2 then
  // waits for the box to close before it frees the player.
  scene::Context here{*this, con};
  scene::message(kEveningCall)(here);
}

void obj_schoollobbycutscene::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, scon);
  ENGINE_FIELD(v, ran);
  ENGINE_FIELD(v, teast);
  ENGINE_FIELD(v, tsouth);
  ENGINE_FIELD(v, dex);
  ENGINE_FIELD(v, choosetimer);
  ENGINE_FIELD(v, chalksound);
  ENGINE_FIELD(v, dorodo);
  ENGINE_FIELD(v, dava);
  ENGINE_FIELD(v, zar);
  ENGINE_FIELD(v, doorsolid);
  ENGINE_FIELD(v, sunset);
}

ENGINE_REGISTER_OBJECT(obj_schoollobbycutscene);

}  // namespace korvanith

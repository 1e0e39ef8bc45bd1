/*
 * Plays three scenes on one object, with `type` naming the scene and `con` the row. The field
 * scene brings the party in as markers, crowns the small checker and starts the battle; its last
 * row turns the same object into the aftermath, which ends by leaving the room. The crown fall
 * ends a battle by clearing the enemies and then the object. Each scene is a table that onStep
 * plays, with the methods as its larger steps. They share the marker ids `s`, `r`, `k` and `l` for
 * Zared, Ziriru, Dava and Dadodi.
 */
#include "story/field/checkers/obj_checker_animtest.hpp"

#include "battle/enemy_contract.hpp"
#include "battle/turn_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/doors/obj_move_to_point.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/party_members.hpp"
#include "rooms/readables/readables.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_checker_animtest);

namespace {

using namespace scene;
using Self = obj_checker_animtest;

constexpr const char* kCastleRoom = "room_cc_6f";
// Where the crown sits on the checker, measured from its x and y; in the crown fall its marker
// starts here.
constexpr double kCrownX = 24, kCrownY = 10;
// The tilted crown is held 10 higher while it flies; the landing test and the landing itself both
// reckon with the same 10.
constexpr double kCrownTilt = -45, kCrownLift = 10;
constexpr double kCrownFling = 5, kCrownGravity = 0.5, kCrownFriction = 0.2, kCrownSlide = 1;
constexpr double kBlownAway = 3;  // the crown's speed when the gust lets go of it
// The shrinking ends by speed and not by frame: from 0.25 to 0.4 at 0.01 a frame takes about 15
// frames, at 0.02 about 8.
constexpr double kShrinkFrom = 0.25, kShrinkTo = 0.4;
constexpr double kFloorAbove = 30;
constexpr double kHopX = 40, kHopY = 46, kLanding = 4;
constexpr double kLegsTucked = 2;
constexpr double kOutOfTheBattle = 720;
constexpr double kReadableWidth = 1.6;

// The field scene.
constexpr const char* kFieldRoom = "room_field_checkersboss";
constexpr double kFirstFightPlot = 60;  // the plot once the field's fight is over
constexpr double kFieldEncounter = 12;
// A larger depth lies further back.
constexpr double kBattleDepth = 4000, kBehindEverything = 100000, kTileDepth = 700000;
constexpr double kZiriruSlot = 3;  // the hero number of Ziriru
constexpr double kOffScreen = 800;
// At 5 pixels a frame for 28 frames each marker comes 140 further, so they stop near 40, 90 and
// 140.
constexpr double kMarkerX[3] = {-100, -50, 0};  // Zared, Ziriru, Dava
constexpr double kDadodiX = 500;
constexpr double kWalk = 5, kWalkAnim = 0.2, kWithdrawAnim = 0.25;
// 10 pixels for 3 frames, three times over, brings Dadodi from 500 to about 410.
constexpr double kApproach = 10, kApproaches = 3, kThudPitchStep = 16;
constexpr double kWithdraw = 2, kWithdrawFrames = 20;
constexpr double kPlayerFollowsFrom = 140;
constexpr double kPan = 5, kPanFrames = 16;
constexpr double kStepIn = 40, kStroll = 2, kStopPast = 520, kStandAt = 480;
constexpr double kTileX[3] = {880, 840, 800}, kTileY[3] = {240, 280, 320};
// kTileInFrames is both the length of the rise and a third of the wait, so the two change
// together.
constexpr double kTileIn = 0.1, kTileInFrames = 10, kTileOut = 0.1;
constexpr double kCrownDrop = 4, kCrownAbove = 40, kCrownOnHead = 8, kCrownMeets = 10, kCrownedDrop = 2;
constexpr double kGrowthSpeed = 0.334, kGrownFrame = 4;
constexpr double kBossLeft = 18, kBossUp = 90;
// Used for both the move and the wait on it, so that the halt in row 31 comes when the boss has
// arrived.
constexpr double kToBattleFrames = 20;

// The aftermath.
constexpr double kDadodiRide = 18, kZaredRun = 12, kZaredRunAnim = 0.5, kZaredStopAt = 460;
constexpr double kZaredStep = 2, kRideAway = 12, kLaughAnim = 0.2, kZiriruFollow = 6, kWalkOn = 8;
constexpr double kSongVolume = 0.6, kSongFade = 50;
constexpr double kHandBackFade = 0.05;

using voices::dadodi;
using voices::zared;
using voices::ziriru;

// Null once the crown is gone; the tests that wait on it treat that as done, so that a lost crown
// can't hold a scene up.
engine::Instance* crownOf(Context& c) { return liveInstance(c, c.as<Self>().crown); }

Wait crownLanded() {
  return until([](Context& c) {
    const engine::Instance* m = crownOf(c);
    // `maxy` is the floor. With a floor at 300 and a crown 20 high, say, this passes at 270, and
    // the 10 given back on landing sets the crown's foot on 300.
    return !m || m->y >= c.as<Self>().maxy - m->spriteHeight() - kCrownLift;
  });
}

}  // namespace

// Two rooms start the object by themselves. Elsewhere `con` stays 0, for which the field scene and
// the crown fall have no row, so either of them waits until something sets `con`.
void obj_checker_animtest::onCreate() {
  con = 0;
  if (game().roomName() == kCastleRoom) {
    secondtime = 1;
    con = 1;
    image_xscale = image_yscale = kDarkWorldScale;
  } else if (game().roomName() == kFieldRoom) {
    // Once the field's fight is won the checker is gone from here.
    if (!engine::rlt(global().plot, kFirstFightPlot)) {
      destroy();
      return;
    }
    con = 1;
    image_xscale = image_yscale = kDarkWorldScale;
  }
}

namespace {

// The line that ends with the pair's name; any value but the three names
// gives the line without one.
Lines pairNameLine(double chosen) {
  if (engine::req(chosen, 1)) return lines(voices::kept, 0, {"obj_checker_animtest_name_1"});
  if (engine::req(chosen, 2)) return lines(voices::kept, 0, {"obj_checker_animtest_name_2"});
  if (engine::req(chosen, 3)) return lines(voices::kept, 0, {"obj_checker_animtest_name_3"});
  return lines(voices::kept, 0, {"obj_checker_animtest_name_0"});
}

}  // namespace

namespace {

// `s` and `r` are the follower markers' fields, kept where the toolkit finds them.
Actor zaredMarker() { return held<Self>(&Self::s); }
Actor ziriruMarker() { return held<Self>(&Self::r); }
// Empty from setUp, where Dava is the player again, until partyAsMarkers.
Actor davaMarker() { return held(&Self::k); }
Actor dadodiMarker() { return held(&Self::l); }

// Dadodi's first words end with the pair's name; the line is chosen when he
// speaks, as the name could have been given anew before the party came.
Action dadodiStopsTheParty() {
  // beat makes an action; calling the result with `c` is what runs it.
  return [](Context& c) {
    Self& s = c.as<Self>();
    const Lines pairName = pairNameLine(global().flag[flags::kPairName]);
    s.name = pairName.keys.front();
    beat({lines(dadodi, 0, {"obj_checker_animtest_stop_0"}), pairName,
          lines(voices::kept, 0, {"obj_checker_animtest_stop_2"}), lines(ziriru, 3, {"obj_checker_animtest_stop_3"}),
          lines(dadodi, 1, {"obj_checker_animtest_stop_4"})})(c);
  };
}

// Each approach has its own line; Zared answers the last.
Action dadodiWarns() {
  return [](Context& c) {
    // `warnpitch` counts the approaches done, 0 to 2 here. Row 10 raises it after the box has
    // closed, so the thud and the warning of one approach see the same number.
    const double n = c.as<Self>().warnpitch;
    if (engine::req(n, 0))
      beat({lines(dadodi, 2, {"obj_checker_animtest_warn_0"})})(c);
    else if (engine::req(n, 1))
      beat({lines(dadodi, 1, {"obj_checker_animtest_warn_1"})})(c);
    else
      beat({lines(dadodi, 3, {"obj_checker_animtest_warn_2"}), lines(zared, 9, {"obj_checker_animtest_warn_3"})})(c);
  };
}

Test pastTheStandingPlace() {
  // Measured against the view and not the room, as the view has moved on with the player by then.
  return [](Context& c) { return c.self.x > c.self.game().room().view.x + kStopPast; };
}

Test crownOnTheHead() {
  return [](Context& c) {
    // The crown falls from above, so its y grows until it is within 10 pixels of the checker's
    // own.
    const engine::Instance* m = crownOf(c);
    return !m || m->y >= c.self.y - kCrownMeets;
  };
}

Test zaredAtTheEdge() {
  return [](Context& c) {
    const engine::Instance* m = liveInstance(c, c.as<Self>().s);
    return !m || m->x >= c.self.game().room().view.x + kZaredStopAt;
  };
}

}  // namespace

// The field scene: each row waits its frames (timer) or its box (noBox)
// before the next; the three approaches run 6 to 10 three times.
const Scene& obj_checker_animtest::fieldScene() {
  // Built once and used by later instances too, so nothing in it may hold on to `this` or to an
  // id; the rows go through `c`, `Self&` or a member pointer. timer(2, 28) parks `con` at 2 for 28
  // frames and row 3 follows. The second list runs each frame while `con` has its number: 12, 19
  // and 25 are such parked numbers, while 22 is a row waiting for a condition that its own frame
  // action brings about.
  static const Scene kField{
      {
          // The party walks in from the left; Dadodi waits in the middle.
          {1, {holdPlayer(), does(&Self::walkIn)}, timer(2, 28)},
          {3, {freeSongs(), halt(zaredMarker()), halt(ziriruMarker()), halt(davaMarker())}, timer(4, 15)},
          {5, {dadodiStopsTheParty()}, noBox(), to(6)},
          // He closes in, three times.
          {6, {does(&Self::approach)}, timer(7, 3)},
          {8, {halt(dadodiMarker())}, timer(9, 15)},
          {10, {dadodiWarns()}, noBox(), {does<Self>([](Self& s) { s.warnpitch += 1; })}, pick([](Context& c) {
             // After the first and second warnings the count is 1 and 2 and he comes again; at 3
             // he withdraws.
             return c.as<Self>().warnpitch < kApproaches ? to(6) : to(11);
           })},
          // He withdraws up and out of the way; the party walks on.
          {11,
           {motion(zaredMarker(), kWalk, 0), motion(ziriruMarker(), kWalk, 0), motion(davaMarker(), kWalk, 0),
            animate(zaredMarker(), kWithdrawAnim), animate(ziriruMarker(), kWithdrawAnim),
            animate(davaMarker(), kWithdrawAnim), show(dadodiMarker(), "spr_dadodi_dt"),
            motion(dadodiMarker(), 0, -kWithdraw), scene::depth(dadodiMarker(), kBehindEverything)},
           timer(12, 96)},
          // The set-up: Dava is the player again, and the view pans on.
          {13, {does(&Self::setUp), pan(kPan, 0, kPanFrames)}, timer(14, kPanFrames)},
          {15,
           {beat({lines(ziriru, 8, {"obj_checker_animtest_talk_0"}), lines(zared, 6, {"obj_checker_animtest_talk_1"}),
                  lines(dadodi, 3, {"obj_checker_animtest_talk_2"}), lines(zared, 2, {"obj_checker_animtest_talk_3"}),
                  lines(dadodi, 6, {"obj_checker_animtest_talk_4"})})},
           noBox(),
           to(16)},
          // The small checker comes forward; three tiles flash.
          {16,
           {does(&Self::stepForward)},
           until(pastTheStandingPlace()),
           {does<Self>([](Self& s) {
             // The mirrored walk ends just past 520; turning the picture back needs the 40 of
             // stepForward taken off again, hence 480.
             s.setHspeed(0);
             s.x = s.game().room().view.x + kStandAt;
             s.sprite_index = s.game().sprites().get("spr_smallchecker_front");
             s.image_xscale = kDarkWorldScale;
           })},
           timer(17, 30)},
          {18, {sound("snd_bell"), does(&Self::flashTiles)}, timer(19, kTileInFrames * 3)},
          // The crowning.
          {20, {does(&Self::crownDrops)}, until(crownOnTheHead()), {does(&Self::crowned)}, timer(21, 50)},
          {22,
           {sound("snd_power"), animate(self(), kShrinkFrom)},
           until([](Context& c) { return c.self.image_speed >= kShrinkTo; }),
           {animate(self(), 0), frame(self(), 1)},
           timer(23, 60)},
          {24,
           {show(self(), "spr_smallchecker_transform2"), frame(self(), 0), animate(self(), kGrowthSpeed)},
           timer(25, 40)},
          {26, {does(&Self::growsIntoTheBoss)}, timer(27, 30)},
          {28,
           {show(zaredMarker(), "spr_zaredr_dark"), show(ziriruMarker(), "spr_zirirur"),
            beat({lines(dadodi, 6, {"obj_checker_animtest_grown_0"})})},
           noBox(),
           to(29)},
          // The battle; the scene waits out the battle's entry at the boss's place.
          {29,
           {followersBack(), followersFace(kFacingRight), encounterSetup(kFieldEncounter),
            battle({kFieldEncounter, 3, true, "checkers.ogg"}), does(&Self::toTheBattlePlace)},
           timer(30, kToBattleFrames)},
          {31, {halt(self())}, timer(32, 10)},
          {33, {does(&Self::becomeTheAftermath)}, stay()},
      },
      {
          {12, {does(&Self::withdrawStep)}},
          {19, {[](Context& c) {
             Self& s = c.as<Self>();
             // Counted before it is used: frames 1 to 10 add 0.1 each and reach 1, and frames 11
             // to 20 bring the tiles back to 0. The rest of the 30 frame wait passes with them
             // unseen.
             s.ttimer += 1;
             const double step = s.ttimer <= kTileInFrames ? kTileIn : -kTileOut;
             for (engine::InstanceId t : s.tile)
               if (engine::Instance* flash = liveInstance(c, t)) flash->image_alpha += step;
           }}},
          {22, {does<Self>([](Self& s) { s.image_speed += 0.01; })}},
          {25, {does<Self>([](Self& s) {
             // At 0.334 a frame the picture gets to 4 after about 12 of the 40 frames and is held
             // there, or it would run on.
             if (s.image_index < kGrownFrame) return;
             s.image_speed = 0;
             s.image_index = kGrownFrame;
           })}},
      },
  };
  return kField;
}

// The aftermath: the battle is over, and Zared goes with Dadodi.
const Scene& obj_checker_animtest::aftermath() {
  // Starts at row 0, the `con` that becomeTheAftermath leaves, and lets 60 frames pass before it
  // looks at `fighting`. Dadodi's marker is still the one from walkIn, while the party is made
  // into markers anew in row 10; rows that move Zared, Ziriru or Dava have to come after that.
  static const Scene kAfter{
      {
          {0, {}, timer(1, 60)},
          {2, {}, until([](Context&) { return engine::req(global().fighting, 0); }), timer(3, 15)},
          {4, {beat({lines(zared, 6, {"obj_checker_animtest_after_0"})})}, noBox(), to(5)},
          {5, {motion(dadodiMarker(), kDadodiRide, 0)}, timer(6, 20)},
          {7, {halt(dadodiMarker()), show(dadodiMarker(), "spr_dadodi_lt")}, timer(8, 15)},
          {9,
           {beat({lines(dadodi, 3, {"obj_checker_animtest_after_1", "obj_checker_animtest_after_2"}),
                  lines(zared, 2, {"obj_checker_animtest_after_3"})})},
           noBox(),
           to(10)},
          {10,
           {does(&Self::partyAsMarkers),
            beat({lines(ziriru, 1,
                        {"obj_checker_animtest_stay_0", "obj_checker_animtest_stay_1", "obj_checker_animtest_stay_2",
                         "obj_checker_animtest_stay_3", "obj_checker_animtest_stay_4", "obj_checker_animtest_stay_5"}),
                  lines(
                      zared, 6,
                      {"obj_checker_animtest_stay_6", "obj_checker_animtest_stay_7", "obj_checker_animtest_stay_8"})})},
           noBox(),
           to(11)},
          {11, {show(ziriruMarker(), "spr_zirirud")}, timer(12, 30)},
          {13,
           {show(ziriruMarker(), "spr_zirirul"),
            beat({lines(ziriru, 6, {"obj_checker_animtest_turn_0"}), lines(zared, 0, {"obj_checker_animtest_turn_1"}),
                  lines(dadodi, 3, {"obj_checker_animtest_turn_2"}),
                  lines(ziriru, 1, {"obj_checker_animtest_turn_3"})})},
           noBox(),
           to(14)},
          {14, {show(zaredMarker(), "spr_zaredd_dark")}, timer(15, 30)},
          {16,
           {show(zaredMarker(), "spr_zaredr_dark"),
            beat({lines(zared, 2, {"obj_checker_animtest_look_0"}),
                  lines(ziriru, 12,
                        {"obj_checker_animtest_look_1", "obj_checker_animtest_look_2", "obj_checker_animtest_look_3",
                         "obj_checker_animtest_look_4", "obj_checker_animtest_look_5"})})},
           noBox(),
           to(17)},
          {17, {show(zaredMarker(), "spr_zaredl_dark_downcast")}, timer(18, 60)},
          {19,
           {beat(
               {lines(zared, 0,
                      {"obj_checker_animtest_down_0", "obj_checker_animtest_down_1", "obj_checker_animtest_down_2"})})},
           noBox(),
           to(20)},
          {20,
           {show(zaredMarker(), "spr_zaredd_dark_downcast"), motion(zaredMarker(), 0, kZaredStep),
            animate(zaredMarker(), kWalkAnim)},
           timer(21, 10)},
          {22,
           {depthByY(zaredMarker()), depthByY(ziriruMarker()), depthByY(davaMarker()), halt(zaredMarker())},
           timer(23, 30)},
          {24,
           {beat({lines(zared, 0, {"obj_checker_animtest_down_3", "obj_checker_animtest_down_4"})})},
           noBox(),
           to(25)},
          {25,
           {show(zaredMarker(), "spr_zaredr_dark"), motion(zaredMarker(), kZaredRun, 0),
            animate(zaredMarker(), kZaredRunAnim)},
           until(zaredAtTheEdge()),
           {halt(zaredMarker()), show(zaredMarker(), "spr_zaredl_dark"), show(davaMarker(), "spr_davar_dark"),
            show(ziriruMarker(), "spr_zirirur")},
           to(26)},
          {26,
           {beat({lines(zared, 3, {"obj_checker_animtest_go_0"})})},
           noBox(),
           {show(ziriruMarker(), "spr_ziriru_shock_overworld")},
           timer(27, 20)},
          {28,
           {song("dadodi.ogg", kSongVolume, 1), show(ziriruMarker(), "spr_zirirur"),
            beat({lines(dadodi, 2, {"obj_checker_animtest_ride_0", "obj_checker_animtest_ride_1"}),
                  lines(zared, 2, {"obj_checker_animtest_ride_2"}), lines(ziriru, 3, {"obj_checker_animtest_ride_3"}),
                  lines(dadodi, 1, {"obj_checker_animtest_ride_4"}), lines(zared, 2, {"obj_checker_animtest_ride_5"}),
                  lines(dadodi, 3, {"obj_checker_animtest_ride_6"}), lines(zared, 2, {"obj_checker_animtest_ride_7"}),
                  lines(dadodi, 1, {"obj_checker_animtest_ride_8"}),
                  lines(zared, 6, {"obj_checker_animtest_ride_9", "obj_checker_animtest_ride_10"}),
                  lines(dadodi, 3, {"obj_checker_animtest_ride_11"})})},
           noBox(),
           to(29)},
          {29,
           {fadeSong(0, kSongFade), sound("snd_dadodi_laugh"), show(dadodiMarker(), "spr_dadodi_lt_laugh"),
            animate(dadodiMarker(), kLaughAnim), motion(dadodiMarker(), kRideAway, 0),
            show(zaredMarker(), "spr_zaredr_dark"), animate(zaredMarker(), kZaredRunAnim),
            motion(zaredMarker(), kRideAway, 0)},
           timer(30, 70)},
          {31, {motion(ziriruMarker(), kZiriruFollow, 0), animate(ziriruMarker(), kWithdrawAnim)}, timer(32, 20)},
          {33,
           {freeSongs(), set(&GameState::facing, kFacingUp), halt(ziriruMarker()),
            beat({lines(ziriru, 1,
                        {"obj_checker_animtest_last_0", "obj_checker_animtest_last_1", "obj_checker_animtest_last_2",
                         "obj_checker_animtest_last_3", "obj_checker_animtest_last_4", "obj_checker_animtest_last_5",
                         "obj_checker_animtest_last_6"})})},
           noBox(),
           to(34)},
          {34,
           {motion(davaMarker(), kWalkOn, 0), motion(ziriruMarker(), kWalkOn, 0), animate(davaMarker(), kWithdrawAnim),
            animate(ziriruMarker(), kWithdrawAnim)},
           timer(35, 10)},
          {36, {fadeOut(kHandBackFade)}, timer(37, 30)},
          {38, {does(&Self::handBack)}, stay()},
      },
      {{2, {does<Self>([](Self& s) { s.victimer += 1; })}}},
  };
  return kAfter;
}

void obj_checker_animtest::walkIn() {
  engine::Game& g = game();
  const engine::ViewSpec& view = g.room().view;
  // Waits out of sight on the right until the view comes to it.
  x = view.x + kOffScreen;
  sprite_index = g.sprites().get("spr_smallchecker_front");
  image_speed = kWalkAnim;
  const obj_mainchara* player = g.world().first<obj_mainchara>();
  const double playerY = player ? player->y : y;
  // Follower 0 is Ziriru and 1 is Zared. The size is tested before the index is used, and a
  // missing follower gets the player's height so that its marker still stands in line.
  auto heightOf = [&](int index) {
    const auto& followers = caterpillarGlobals().cinstance;
    const obj_caterpillarchara* f =
        static_cast<std::size_t>(index) < followers.size()
            ? g.world().find<obj_caterpillarchara>(followers[static_cast<std::size_t>(index)])
            : nullptr;
    return f ? f->y : playerY;
  };
  const char* sprites[3] = {"spr_zaredr_dark", "spr_zirirur", "spr_davar_dark"};
  const double heights[3] = {heightOf(1), heightOf(0), playerY};
  // These three arrays and kMarkerX share one order, Zared, Ziriru, Dava; a change to one has to
  // be made in all four.
  engine::InstanceId* fields[3] = {&s, &r, &k};
  for (int i = 0; i < 3; ++i) {
    obj_marker* m = scr_dark_marker(kMarkerX[i], heights[i], g.sprites().get(sprites[i]));
    m->setHspeed(kWalk);
    m->image_speed = kWalkAnim;
    *fields[i] = m->id;
  }
  l = scr_dark_marker(kDadodiX, playerY, g.sprites().get("spr_dadodi_lt"))->id;
  // The real followers and the player are hidden, not removed: the markers act for them, and setUp
  // shows the player again.
  g.world().with<obj_caterpillarchara>([](obj_caterpillarchara& f) { f.visible = false; });
  g.world().with<obj_mainchara>([](obj_mainchara& p) { p.visible = false; });
}

void obj_checker_animtest::approach() {
  const double voice = snd_play("snd_impact");
  // Each thud is a little higher: 1, then 1.0625, then 1.125.
  snd_pitch(voice, 1 + warnpitch / kThudPitchStep);
  if (engine::Instance* d = game().world().find(l)) {
    d->sprite_index = game().sprites().get("spr_dadodi_lt");
    d->setHspeed(-kApproach);
  }
}

// Dadodi rides up for 20 frames; the player keeps up with Dava's marker once
// it is well into the room, so the view comes along.
void obj_checker_animtest::withdrawStep() {
  engine::World& w = game().world();
  // Tested before the count goes up, so the stop comes once, after 20 calls: 40 pixels at 2 a
  // frame.
  if (engine::req(ltimer, kWithdrawFrames))
    if (engine::Instance* d = w.find(l)) d->setVspeed(0);
  ltimer += 1;
  const engine::Instance* dava = w.find(k);
  obj_mainchara* player = w.first<obj_mainchara>();
  if (dava && player && dava->x >= kPlayerFollowsFrom) player->x = dava->x;
}

void obj_checker_animtest::setUp() {
  engine::World& w = game().world();
  snd_free_all();
  global().facing = kFacingRight;
  // All three halt before anything is read, so that the player takes Dava's final x.
  for (engine::InstanceId marker : {s, r, k})
    if (engine::Instance* m = w.find(marker)) scr_halt(*m);
  if (obj_mainchara* p = w.first<obj_mainchara>()) {
    if (const engine::Instance* dava = w.find(k)) p->x = dava->x;
    p->sprite_index = p->spriteFor(kFacingRight);
    p->visible = true;
    p->cutscene = 1;
  }
  // The marker goes after the player has taken its place; clearing `k` keeps later steps from
  // looking for it.
  if (engine::Instance* dava = w.find(k)) dava->destroy();
  k = engine::kNoone;
  if (engine::Instance* d = w.find(l)) d->sprite_index = game().sprites().get("spr_dadodi_rt");
}

void obj_checker_animtest::stepForward() {
  sprite_index = game().sprites().get("spr_smallchecker_idle");
  // A negative scale mirrors the picture about its origin, which shifts it sideways; the 40 added
  // to x makes up for that.
  image_xscale = -kDarkWorldScale;
  x += kStepIn;
  setHspeed(kStroll);
}

void obj_checker_animtest::flashTiles() {
  const engine::SpriteIndex flash = game().sprites().get("spr_checkertile_flash");
  // Reset here so that the rise in row 19 has its full 10 frames. The tiles start clear, as that
  // row adds to their alpha and doesn't set it.
  ttimer = 0;
  for (std::size_t i = 0; i < tile.size(); ++i) {
    obj_marker* t = scr_marker(kTileX[i], kTileY[i], flash);
    t->image_alpha = 0;
    t->depth = kTileDepth;
    tile[i] = t->id;
  }
}

void obj_checker_animtest::crownDrops() {
  image_speed = 0;
  image_index = 0;
  obj_marker* m = scr_dark_marker(x + kCrownOnHead, game().room().view.y - kCrownAbove,
                                  game().sprites().get("spr_smallchecker_crown"));
  // One less than the checker's depth puts the crown in front of it.
  m->depth = depth - 1;
  m->setVspeed(kCrownDrop);
  crown = m->id;
}

void obj_checker_animtest::crowned() {
  // The marker goes in the same step as the sprite changes, so the two are not seen together.
  if (engine::Instance* m = game().world().find(crown)) m->destroy();
  crown = engine::kNoone;
  sprite_index = game().sprites().get("spr_smallchecker_transform");
  image_index = 0;
  y += kCrownedDrop;
  snd_play("snd_reveal");
}

void obj_checker_animtest::growsIntoTheBoss() {
  engine::Game& g = game();
  // The new picture needs another corner: 18 left and 90 up from where the small checker stood.
  x -= kBossLeft;
  y -= kBossUp;
  sprite_index = g.sprites().get("spr_checkers_idle");
  image_index = 0;
  image_speed = 0;
  snd_play("snd_battle_intro_clash");
  // shake() gives an action that wants a Context; this method is not handed one, so it is made
  // from the object and its `con`.
  scene::Context c{*this, con};
  shake()(c);
  // `s` and `r` still name the markers from walkIn; the real followers come back in row 29.
  if (engine::Instance* m = g.world().find(s)) m->sprite_index = g.sprites().get("spr_zared_shock_r");
  if (engine::Instance* m = g.world().find(r)) m->sprite_index = g.sprites().get("spr_ziriru_shock_overworld");
}

void obj_checker_animtest::toTheBattlePlace() {
  depth = kBattleDepth;
  const GameState& g = global();
  // Heads for the first enemy's place, so that the checker stands where the battle has its boss
  // when row 33 hides it.
  scr_move_to_point_over_time(*this, g.monstermakex[0], g.monstermakey[0], kToBattleFrames);
}

// By now the battle has made the real boss where this checker stands.
void obj_checker_animtest::becomeTheAftermath() {
  visible = false;
  // `type` and `con` change together: 33 belongs to the field scene's table and has no meaning in
  // the aftermath, which starts at 0.
  type = kAftermath;
  con = 0;
  victimer = 0;
}

// The party stands as markers again for the talk after the battle.
void obj_checker_animtest::partyAsMarkers() {
  engine::Game& g = game();
  // Covers the followers, whose markers go into `s` and `r` of this object. Dava is no follower,
  // so his marker is made here from the player's place and picture.
  scr_markify_caterpillar(*this);
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) {
    k = scr_dark_marker(p->x, p->y, p->sprite_index)->id;
    p->visible = false;
  }
}

void obj_checker_animtest::handBack() {
  GameState& g = global();
  // The plot is raised and the flag set only while the plot is still below 60; with a later plot
  // both are left alone.
  if (engine::rlt(g.plot, kFirstFightPlot)) {
    g.plot = kFirstFightPlot;
    if (engine::req(g.flag[flags::kPuzzlePiecePaid], 1)) g.flag[flags::kPuzzlePieceMoved] = 1;
  }
  scr_losechar();
  // Comes after scr_losechar, so that hero 3 is in the party when the next room starts.
  scr_getchar(kZiriruSlot);
  game().world().create<obj_persistentfadein>(0, 0);
  g.interact = 3;
  g.entrance = 1;
  // Left to the end so that the party, `interact` and `entrance` are in place when the next room
  // starts.
  game().gotoNextRoom();
}

// The crown fall: each row waits its frames from the one before (the
// castle's waits are shorter).
const Scene& obj_checker_animtest::crownFall() {
  // inCastle picks one of two values, and values in the same position belong together: 30 frames
  // with a hop of -3 under gravity 1, 10 frames with -6 under gravity 2. Both hops rise for about
  // three frames, the second twice as high, so a change to one pace needs its matching numbers
  // changed as well.
  static const Scene kFall{
      {
          {1,
           {does<Self>([](Self& s) {
             s.image_speed = 0;
             s.image_index = 0;
             // From here the crown is an object of its own, and `crown` is how the later rows find
             // it.
             obj_marker* m =
                 scr_dark_marker(s.x + kCrownX, s.y + kCrownY, s.game().sprites().find("spr_smallchecker_crown"));
             m->image_xscale = m->image_yscale = kDarkWorldScale;
             m->depth = s.depth - 1;
             s.crown = m->id;
           })},
           timer(2, 30)},
          {3,
           {does<Self>([](Self& s) {
             // A latch, so that the gust sounds once for the object.
             if (s.windsound == 0) snd_play("snd_wing");
             s.windsound = 1;
           })},
           until([](Context& c) {
             const engine::Instance* m = crownOf(c);
             // The frame action of row 3 adds 0.2 or 0.4 to the speed, so 3 is reached after about
             // 15 or 8 frames.
             return !m || m->hspeed() >= kBlownAway;
           }),
           {},
           to(4)},
          {4,
           {does<Self>([](Self& s) {
             // The checker's foot is the floor the crown falls to; it has to be set before
             // crownLanded is asked.
             s.maxy = s.y + s.spriteHeight();
             if (engine::Instance* m = s.game().world().find(s.crown)) {
               m->image_angle = kCrownTilt;
               m->y -= kCrownLift;
               m->gravity = kCrownGravity;
               m->setHspeed(kCrownFling);
               m->friction = kCrownFriction;
             }
           })},
           crownLanded(),
           {does<Self>([](Self& s) {
             engine::Instance* m = s.game().world().find(s.crown);
             if (!m) return;
             // Gives back the 10 pixels taken when it was tilted. Gravity, fall and friction are
             // cleared too, so that the crown slides on at 1 pixel a frame without slowing.
             m->y += kCrownLift;
             m->image_angle = 0;
             m->gravity = 0;
             m->setVspeed(0);
             m->friction = 0;
             m->setHspeed(kCrownSlide);
             if (s.secondtime != 1) return;
             // The castle keeps the crown where it fell: it can be read.
             auto* readable = s.game().world().create<obj_readable_room1>(m->x, m->y);
             readable->image_xscale = kReadableWidth;
             readable->image_yscale = 1;
             // The same speed as the crown, so the readable spot stays on it.
             readable->setHspeed(kCrownSlide);
             s.interactcrown = readable->id;
           })},
           timer(5, [](Context& c) { return c.as<Self>().inCastle(30, 10); })},
          {6,
           {sound("snd_item"), animate(self(), kShrinkFrom),
            does<Self>([](Self& s) { s.maxy = s.y + s.spriteHeight() - kFloorAbove; })},
           until([](Context& c) { return c.self.image_speed >= kShrinkTo; }),
           {animate(self(), 0), frame(self(), 1)},
           timer(7, [](Context& c) { return c.as<Self>().inCastle(30, 10); })},
          {8,
           {does<Self>([](Self& s) {
             // The new picture is placed afresh, 40 right and 46 down. `maxy` was measured in row
             // 6 from the old place and picture, 30 above the foot, and would come out wrong if it
             // were taken after this.
             s.x += kHopX;
             s.y += kHopY;
             s.sprite_index = s.game().sprites().find("spr_smallchecker_legtuck");
             s.image_index = 0;
             s.image_speed = s.inCastle(0.25, 0.5);
             s.setVspeed(s.inCastle(-3, -6));
             s.gravity = s.inCastle(1, 2);
           })},
           // Down again onto its floor (it starts the hop just above it).
           until([](Context& c) { return c.self.vspeed() > 0 && c.self.y >= c.as<Self>().maxy - kLanding; }),
           {does<Self>([](Self& s) {
             // The test passes from 4 pixels above the floor, and a fast fall may go past it, so y
             // is set to the floor exactly.
             s.y = s.maxy;
             s.gravity = 0;
             s.setVspeed(0);
           })},
           timer(9, [](Context& c) { return c.as<Self>().inCastle(30, 10); })},
          {10,
           {does<Self>([](Self& s) { s.setHspeed(s.inCastle(3, 6)); })},
           until([](Context& c) { return c.self.x >= c.self.game().room().view.x + kOutOfTheBattle; }),
           {does<Self>([](Self& s) { s.endTheBattle(); })},
           stay()},
      },
      {
          {3, {[](Context& c) {
             if (engine::Instance* m = crownOf(c)) m->setHspeed(m->hspeed() + c.as<Self>().inCastle(0.2, 0.4));
           }}},
          {6, {does<Self>([](Self& s) { s.image_speed += s.inCastle(0.01, 0.02); })}},
          {8, {does<Self>([](Self& s) {
             // Holds frame 2 once it is reached, as the picture would otherwise run on.
             if (s.image_index < kLegsTucked) return;
             s.image_speed = 0;
             s.image_index = kLegsTucked;
           })}},
          {10, {does<Self>([](Self& s) { s.image_angle -= s.inCastle(5, 10); })}},
      },
  };
  return kFall;
}

// No enemy is left, so the next phase is the win; the boss is gone with it.
void obj_checker_animtest::endTheBattle() {
  GameState& g = global();
  // Cleared before scr_attackphase is called, so that it finds no enemy left.
  for (double& m : g.monster) m = 0;
  scr_attackphase();
  game().world().with<obj_monsterparent>([](obj_monsterparent& m) { m.destroy(); });
  destroy();
}

void obj_checker_animtest::onStep() {
  // A `type` other than the two named here plays the field scene.
  if (engine::req(type, kCrownFall))
    playScene(crownFall());
  else if (engine::req(type, kAftermath))
    playScene(aftermath());
  else
    playScene(fieldScene());
}

void obj_checker_animtest::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, secondtime);
  ENGINE_FIELD(v, maxy);
  ENGINE_FIELD(v, windsound);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, r);
  ENGINE_FIELD(v, k);
  ENGINE_FIELD(v, l);
  ENGINE_FIELD(v, warnpitch);
  ENGINE_FIELD(v, ltimer);
  ENGINE_FIELD(v, tile);
  ENGINE_FIELD(v, ttimer);
  ENGINE_FIELD(v, crown);
  ENGINE_FIELD(v, victimer);
}

}  // namespace korvanith

// The castle front's second part: Dadodi crashes in and talks, the first
// battle with Zared, the stranger's unmasking and Ziriru joining in her
// place (steps 40 to 109).
#include <cmath>
#include <numbers>

#include "battle/battle_end.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/doors/obj_move_to_point.hpp"
#include "overworld/effects/effects_anim.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/party_members.hpp"
#include "save/save_file/save_file.hpp"
#include "story/field/castlefront/obj_darkcastle_event.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_darkcastle_event;

constexpr double kFirstEncounter = 2;
constexpr double kKeepsTheScene = 3;  // specialbattle: the scene keeps the player and camera
// The numbers `scr_getchar` takes. Ziriru's is used again for the follower, and the two must
// agree.
constexpr double kZaredHero = 2, kZiriruHero = 3;
// Given to Dava's and Zared's markers after the battle, while Ziriru's new marker gets 1000 in
// step 81.
constexpr double kMarkerDepth = 6000;
// From 720 to 360 right of the view's left edge is 360 pixels, which takes 12 frames at 32 and
// ends at 336.
constexpr double kBikeSpeed = 32;
constexpr double kBikeStops = 360;  // from the view's left edge
// Zared's line after the unmasking keeps the voice the last text left.
const scene::Voice kZaredInZiriruStyle{1, 31, &scr_zarface, false};

}  // namespace

// Step 50 splits the scene by whether the legend was skipped: 51 leads to the long talk in 52, 54
// to the shorter one in 55 to 67. Both meet again at 70, which waits for the last box of either,
// so neither talk waits for it itself. Steps 72 to 75 start the battle and sit it out, and from 77
// on the markers stand in for the party again until `ziriruJoins` gives it back. A timer's number
// is one below the step it leads to.
std::vector<scene::Step> obj_darkcastle_event::firstBattle() {
  using namespace scene;
  // The fields are read when an action runs, so one name can follow several markers. `r` is the
  // stranger thrown aside in `crash` and, from step 79 on, the new marker that takes the hood off.
  const Actor dava = held(&Self::k), zared = held(&Self::s), ziriru = held(&Self::r), bike = held(&Self::l);
  // The stranger's two short entrances. Each runs in at 16 for 15 frames, about 240 pixels, and
  // goes back at 8, which covers the same way in 30.
  const Actor first = held(&Self::r2), second = held(&Self::r3);
  const Box bottom{1};
  const Voice hooded = voices::ziriru;  // style 6 while his hood is on
  return {
      {40, {}, noBox(), {show(zared, "spr_zaredu_dark"), sound("snd_enemy_alert")}, timer(44, 50)},
      {45, {sound("snd_bike_rev"), does(&Self::bikeIn)}, until(bikeArrived), {does(&Self::crash)}, timer(47, 60)},
      {48,
       {[](Context&) {
          // Starts the song that `crash` loaded 60 frames earlier.
          GameState& g = global();
          g.currentsong[1] = mus_loop_ext(g.currentsong[0], 0.7, 1);
        },
        choose(legendSkipped,
               beat({lines(voices::dadodi, 1, {"obj_darkcastle_event_48s_0", "obj_darkcastle_event_48s_1"}),
                     lines(voices::zared, 9, {"obj_darkcastle_event_48s_3"}),
                     lines(voices::dadodi, 0, {"obj_darkcastle_event_48s_5"})},
                    bottom),
               beat({lines(voices::dadodi, 1,
                           {"obj_darkcastle_event_48_0", "obj_darkcastle_event_48_1", "obj_darkcastle_event_48_2",
                            "obj_darkcastle_event_48_3"}),
                     lines(voices::zared, 9, {"obj_darkcastle_event_48_5"}),
                     lines(voices::dadodi, 0, {"obj_darkcastle_event_48_7"})},
                    bottom))},
       noBox(),
       {sound("snd_bike_rev"), show(bike, "spr_dadodibike_l"), does<Self>([](Self& e) { e.siner = 0; })},
       to(50)},
      {50,
       {},
       until([](Context& c) { return c.as<Self>().siner >= c.as<Self>().maxamt; }).each(does(&Self::turnBike)),
       {does<Self>([](Self& e) {
         // Ends the turn on the plain scale, whatever the last cosine left behind.
         if (engine::Instance* b = e.game().world().find(e.l)) b->image_xscale = kDarkWorldScale;
       })},
       pick([](Context& c) { return legendSkipped(c) ? timer(54, 15) : timer(51, 15); })},
      {52,
       {show(bike, "spr_dadodibike"),
        beat({lines(voices::dadodi, 1,
                    {"obj_darkcastle_event_52_0", "obj_darkcastle_event_52_1", "obj_darkcastle_event_52_2",
                     "obj_darkcastle_event_52_3"}),
              lines(voices::zared, 0, {"obj_darkcastle_event_52_5"}),
              lines(voices::dadodi, 1,
                    {"obj_darkcastle_event_52_7", "obj_darkcastle_event_52_8", "obj_darkcastle_event_52_9",
                     "obj_darkcastle_event_52_10", "obj_darkcastle_event_52_11", "obj_darkcastle_event_52_12",
                     "obj_darkcastle_event_52_13"}),
              lines(voices::zared, 1, {"obj_darkcastle_event_52_15"}),
              lines(voices::dadodi, 6, {"obj_darkcastle_event_52_17"}),
              lines(voices::zared, 2, {"obj_darkcastle_event_52_19", "obj_darkcastle_event_52_20"})},
             bottom)},
       to(70)},
      {55,
       {show(bike, "spr_dadodibike"), beat({lines(voices::dadodi, 1, {"obj_darkcastle_event_55_0"}),
                                            lines(voices::zared, 0, {"obj_darkcastle_event_55_2"}),
                                            lines(voices::dadodi, 0, {"obj_darkcastle_event_55_4"}),
                                            lines(voices::zared, 1, {"obj_darkcastle_event_55_6"}),
                                            lines(voices::dadodi, 4, {"obj_darkcastle_event_55_8"})},
                                           bottom)},
       noBox(),
       {does<Self>([](Self& e) {
          // Starts 60 pixels left of the view's edge, so the marker runs in from outside the
          // picture.
          e.r2 = scr_dark_marker(e.xx - 60, e.yy + 80, e.game().sprites().get("spr_ziriru_hood"))->id;
        }),
        motion(first, 16, 0)},
       timer(57, 15)},
      {58,
       {motion(first, 0, 0),
        beat({lines(hooded, 1, {"obj_darkcastle_event_58_0"}), lines(voices::dadodi, 0, {"obj_darkcastle_event_58_2"}),
              lines(hooded, 0, {"obj_darkcastle_event_58_4"}), lines(voices::zared, 0, {"obj_darkcastle_event_58_6"})},
             bottom)},
       noBox(),
       {motion(first, -8, 0)},
       timer(60, 30)},
      {61,
       {beat({lines(voices::dadodi, 6,
                    {"obj_darkcastle_event_61_0", "obj_darkcastle_event_61_1", "obj_darkcastle_event_61_2",
                     "obj_darkcastle_event_61_3", "obj_darkcastle_event_61_4"}),
              lines(voices::zared, 2, {"obj_darkcastle_event_61_6"}),
              lines(voices::dadodi, 7, {"obj_darkcastle_event_61_8"})},
             bottom)},
       noBox(),
       {does<Self>([](Self& e) {
          // A second marker with a field of its own: these steps do not destroy the first one,
          // which is still walking away.
          e.r3 = scr_dark_marker(e.xx - 60, e.yy + 80, e.game().sprites().get("spr_ziriru_hood"))->id;
        }),
        motion(second, 16, 0)},
       timer(63, 15)},
      {64,
       {motion(second, 0, 0),
        beat({lines(hooded, 1, {"obj_darkcastle_event_64_0"}), lines(voices::zared, 0, {"obj_darkcastle_event_64_2"})},
             bottom)},
       noBox(),
       {motion(second, -8, 0)},
       timer(66, 40)},
      {67,
       {beat({lines(voices::zared, 1, {"obj_darkcastle_event_67_0"}),
              lines(voices::dadodi, 1, {"obj_darkcastle_event_67_2"}),
              lines(voices::zared, 2, {"obj_darkcastle_event_67_4", "obj_darkcastle_event_67_5"})},
             bottom)},
       to(70)},
      {70,
       {},
       noBox(),
       {[](Context&) {
         // The talk's song ends here, two frames before `startBattle` brings in the battle's own.
         snd_stop_all();
         snd_free_all();
       }},
       timer(71, 2)},
      {72, {does(&Self::startBattle)}, timer(73, 10)},
      {74,
       {},
       until([](Context& c) { return c.self.game().world().exists<obj_battlecontroller>(); }).each(motion(bike, 0, 0)),
       {scene::destroy(bike)},
       to(75)},
      // The step after the battle comes five frames after its end.
      {75, {}, until(battleOver), timer(76, 5)},
      {77, {does(&Self::backToMarkers)}, timer(78, 15)},
      {79, {makeMarker(&Self::r, 95, 310, "spr_ziriru_hood"), motion(ziriru, 16, 0)}, timer(80, 25)},
      {81,
       {motion(ziriru, 0, 0), beat({lines(hooded, 1, {"obj_darkcastle_event_81_0"})}, bottom)},
       noBox(),
       {motion(ziriru, 0, 6), scene::depth(ziriru, 1000)},
       timer(83, 10)},
      {84,
       {motion(ziriru, 0, 0), beat({lines(voices::kept, 1, {"obj_darkcastle_event_84_0"}),
                                    lines(voices::zared, 0, {"obj_darkcastle_event_84_2", "obj_darkcastle_event_84_3"}),
                                    lines(hooded, 0, {"obj_darkcastle_event_84_5"})},
                                   bottom)},
       noBox(),
       {sound("snd_slide"), show(ziriru, "spr_ziriru_removehood"), frame(ziriru, 0), animate(ziriru, 0.1)},
       timer(86, 60)},
      {87, {show(ziriru, "spr_zirirud"), halt(ziriru), setFlag(flags::kPortraitSet2, 0)}, timer(88, 30)},
      {89,
       {beat({lines(voices::ziriru, 0,
                    {"obj_darkcastle_event_89_0", "obj_darkcastle_event_89_1", "obj_darkcastle_event_89_2"}),
              lines(voices::zared, 0, {"obj_darkcastle_event_89_4"}),
              lines(voices::ziriru, 0, {"obj_darkcastle_event_89_6"}),
              lines(voices::zared, 0, {"obj_darkcastle_event_89_8"})},
             bottom)},
       noBox(),
       {show(zared, "spr_zaredr_dark")},
       timer(91, 40)},
      {92,
       {show(dava, "spr_davar_dark"), beat({lines(kZaredInZiriruStyle, 2, {"obj_darkcastle_event_92_0"})}, bottom)},
       noBox(),
       {show(dava, "spr_davad_dark"), show(zared, "spr_zaredd_dark"), motion(zared, 0, 4), animate(zared, 0.2)},
       timer(94, 70)},
      {95,
       {show(dava, "spr_davau_dark"),
        beat({lines(voices::ziriru, 1, {"obj_darkcastle_event_95_0", "obj_darkcastle_event_95_1"})}, bottom)},
       noBox(),
       {show(dava, "spr_davar_dark"), motion(ziriru, 1, 2), animate(ziriru, 0.2)},
       to(97)},
      {97,
       {},
       until(ziriruBeside),
       {does<Self>([](Self& e) {
          // Ziriru comes down by 2 a frame and can pass the mark by a fraction of that, so the
          // height is set exactly once the wait is over.
          engine::Instance* m = e.game().world().find(e.r);
          engine::Instance* d = e.game().world().find(e.k);
          if (m && d) m->y = d->y - 12;
        }),
        halt(ziriru), show(ziriru, "spr_zirirul")},
       timer(98, 30)},
      {99,
       {beat({lines(voices::ziriru, 5,
                    {"obj_darkcastle_event_99_0", "obj_darkcastle_event_99_1", "obj_darkcastle_event_99_2",
                     "obj_darkcastle_event_99_3", "obj_darkcastle_event_99_4", "obj_darkcastle_event_99_5"})},
             bottom)},
       noBox(),
       {show(ziriru, "spr_zirirud")},
       timer(101, 40)},
      {102,
       {beat({lines(voices::ziriru, 0, {"obj_darkcastle_event_102_0"})}, bottom)},
       noBox(),
       {show(ziriru, "spr_zirirul"), motion(ziriru, -4, 0), animate(ziriru, 0.2)},
       to(104)},
      {104,
       {},
       until(ziriruLeft),
       {halt(ziriru), show(ziriru, "spr_zirirur"),
        beat({lines(voices::ziriru, 8, {"obj_darkcastle_event_104_0"})}, bottom)},
       to(105)},
      {105,
       {},
       noBox(),
       {[](Context&) { global().currentsong[0] = snd_init("castletown_empty.ogg"); }, panTo(player(), 25),
        set(&GameState::facing, 0), show(dava, "spr_davad_dark")},
       timer(107, 30)},
      // The marker goes a frame after the follower has taken its place.
      {108, {does(&Self::ziriruJoins)}, later(109)},
      {109, {scene::destroy(ziriru), scene::destroy(self())}, stay()},
  };
}

void obj_darkcastle_event::bikeIn() {
  // The corner is taken again because the view has moved since step 2; the bike's start and its
  // stopping place are both measured from it.
  keepCorner();
  engine::Game& g = game();
  engine::Instance* hooded = g.world().find(r);
  // The bike's height is set 10 above the bottom of the stranger's sprite, so that it meets the
  // marker. Without a marker a fixed height in the view serves.
  const double hy = hooded ? hooded->y + hooded->spriteHeight() - 10 : yy + 200;
  obj_marker* m = scr_dark_marker(xx + 720, hy, g.sprites().get("spr_dadodibike"));
  m->setHspeed(-kBikeSpeed);
  // From here on the steps reach the bike through this field.
  l = m->id;
}

// A missing bike counts as arrived, since otherwise step 45 would wait forever. With the bike
// starting at 720 the test first holds at 336.
bool obj_darkcastle_event::bikeArrived(scene::Context& c) {
  const Self& e = c.as<Self>();
  const engine::Instance* b = c.self.game().world().find(e.l);
  return !b || b->x <= e.xx + kBikeStops;
}

void obj_darkcastle_event::crash() {
  engine::Game& g = game();
  GameState& gs = global();
  engine::Instance* hooded = g.world().find(r);
  // Without the stranger the explosion falls back to the view's corner, and the rest of the crash
  // still plays.
  const double hx = hooded ? hooded->x : xx, hy = hooded ? hooded->y : yy;
  auto* boom = g.world().create<obj_animation>(hx + 30, hy + 30);
  boom->sprite_index = g.sprites().get("spr_realisticexplosion");
  boom->image_xscale = boom->image_yscale = kDarkWorldScale;
  boom->image_speed = 0.5;
  boom->depth = 10;
  // Loaded here and started in step 48, so the load falls in the noise of the crash and not at the
  // start of the talk.
  gs.currentsong[0] = snd_init("dadodi.ogg");
  if (engine::Instance* b = g.world().find(l)) b->setSpeed(0);
  // The marker is thrown left and up, not destroyed, and `r` keeps its id until step 79 puts a new
  // marker there.
  if (hooded) {
    hooded->setHspeed(-32);
    hooded->setVspeed(-8);
    hooded->gravity = 0.2;
  }
  // Stays 1 through the battle, until `backToMarkers` clears it.
  rflip = 1;
  snd_play("snd_hit_heavy");
  g.world().create<obj_shake>(0, 0);
}

// A full turn of the bike in `maxamt` frames, by its horizontal scale.
void obj_darkcastle_event::turnBike() {
  // Step 48 sets the count to 0, and step 50 calls this until it reaches `maxamt`. The scale goes
  // from 2 through 0 at a quarter of the way to -2, the mirrored bike, at half, and back to 2 at
  // the end. `maxamt` is a divisor and must not be 0.
  siner += 1;
  if (engine::Instance* b = game().world().find(l))
    b->image_xscale = 2 * std::cos(2 * std::numbers::pi * siner / maxamt);
}

void obj_darkcastle_event::startBattle() {
  engine::Game& g = game();
  GameState& gs = global();
  // Zared joins before the battle is started below, so that she is in the party when it begins.
  scr_getchar(kZaredHero);
  engine::Instance* dava = g.world().find(k);
  engine::Instance* zared = g.world().find(s);
  // The real player takes over the place of Dava's marker before that marker is destroyed.
  if (obj_mainchara* p = g.world().first<obj_mainchara>(); p && dava) {
    p->x = dava->x;
    p->y = dava->y;
  }
  if (zared) {
    auto* f = g.world().create<obj_caterpillarchara>(zared->x, zared->y);
    // `backToMarkers` finds Zared's follower again through this slot, so its id has to be stored
    // here.
    caterpillarGlobals().cinstance[0] = f->id;
  }
  if (dava) dava->destroy();
  if (zared) zared->destroy();
  // Cleared so that nothing goes on using the destroyed markers. `backToMarkers` fills both fields
  // anew, each only if there is someone to stand in for.
  k = s = engine::kNoone;
  // The battle song, the encounter and the battle entry, as any scene starts one.
  scene::Context ctx{*this, con};
  // The battle is a scene action called directly, hence the context made by hand.
  scene::battle({kFirstEncounter, kKeepsTheScene, true, "battle.ogg"})(ctx);
  if (engine::Instance* b = g.world().find(l)) {
    // The monster's place is counted from the view's corner, so the view is added: with the view
    // at 100 and a place of 480 the bike goes to 580. It is read after the battle action, which
    // sets up the encounter. The 10 frames match the wait of step 72; step 74 then holds the bike
    // still until the battle controller exists, and removes it.
    const engine::ViewSpec& view = g.room().view;
    scr_move_to_point_over_time(*b, view.x + gs.monstermakex[0], view.y + gs.monstermakey[0], 10);
  }
}

bool obj_darkcastle_event::battleOver(scene::Context& c) {
  const engine::World& w = c.self.game().world();
  // The plot value alone is not enough: both battle objects must be gone as well, or the scene
  // would resume while the battle is still closing. The test is for equality, so `plot` must not
  // move past this value before the step has seen it.
  return engine::req(global().plot, story::kFirstFightOver) && !w.exists<obj_battlecontroller>() &&
         !w.exists<obj_endbattle>();
}

// Undoes `startBattle`: the player and the follower give their places back to markers, and the
// controls are held again for the talk.
void obj_darkcastle_event::backToMarkers() {
  engine::Game& g = game();
  rflip = 0;
  global().interact = 1;
  obj_mainchara* p = g.world().first<obj_mainchara>();
  if (p) {
    k = scr_dark_marker(p->x, p->y, g.sprites().get("spr_davau_dark"))->id;
    // Hidden and not destroyed, since step 105 pans to the player and `ziriruJoins` shows it
    // again.
    p->visible = false;
  }
  auto* f = g.world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[0]);
  if (f) {
    s = scr_dark_marker(f->x, f->y, g.sprites().get("spr_zaredu_dark"))->id;
    // Zared's follower is not needed again, as `ziriruJoins` makes one for Ziriru.
    f->destroy();
  }
  // Either id can still be empty when the player or the follower was missing, so each is looked up
  // before use.
  for (engine::InstanceId marker : {k, s})
    if (engine::Instance* m = g.world().find(marker)) m->depth = kMarkerDepth;
}

// True once Ziriru has come down to 12 above Dava's position. If either marker is gone it is true
// at once, so step 97 cannot hang.
bool obj_darkcastle_event::ziriruBeside(scene::Context& c) {
  const Self& e = c.as<Self>();
  const engine::Instance* m = c.self.game().world().find(e.r);
  const engine::Instance* d = c.self.game().world().find(e.k);
  return !m || !d || m->y >= d->y - 12;
}

// Ziriru walks left at 4 a frame until 70 left of Dava. A missing marker ends this wait too.
bool obj_darkcastle_event::ziriruLeft(scene::Context& c) {
  const Self& e = c.as<Self>();
  const engine::Instance* m = c.self.game().world().find(e.r);
  const engine::Instance* d = c.self.game().world().find(e.k);
  return !m || !d || m->x <= d->x - 70;
}

void obj_darkcastle_event::ziriruJoins() {
  engine::Game& g = game();
  GameState& gs = global();
  // The loss comes before the gain, so that Ziriru takes Zared's place in the party instead of
  // being added after her.
  scr_losechar();
  scr_getchar(kZiriruHero);
  gs.facing = kFacingDown;
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) {
    // Ends what `backToMarkers` began: the player is drawn again, and the marker that stood in for
    // it goes below.
    p->visible = true;
    p->cutscene = 0;
  }
  if (engine::Instance* dava = g.world().find(k)) dava->destroy();
  k = engine::kNoone;
  // The marker is read for its position and left standing; step 109 destroys it.
  if (engine::Instance* m = g.world().find(r)) {
    // The follower is made 4 right of and 12 below the marker, and the same amounts are taken off
    // below. For a marker at 200, 300 it is made at 204, 312 and then moved back by 4 and 12.
    if (obj_caterpillarchara* f = scr_makecaterpillar(m->x + 4, m->y + 12, kZiriruHero, 0)) {
      scr_caterpillar_interpolate(*f);
      // Written after the interpolation, so that the whole stored trail faces right whatever that
      // call put there.
      for (double& facing : f->facing) facing = kFacingRight;
      f->x -= 4;
      f->y -= 12;
    }
  }
  // Loaded in step 105, 30 frames before.
  gs.currentsong[1] = mus_loop(gs.currentsong[0]);
  // The plot and the freed controls are set before the save, so that it is taken with the scene
  // already over.
  gs.plot = story::kZiriruJoined;
  gs.interact = 0;
  // A failed save is logged and nothing more: the scene still ends and the player can go on.
  if (!scr_tempsave()) engine::logLine("scenes: the castle front's temporary save could not be written");
}

}  // namespace korvanith

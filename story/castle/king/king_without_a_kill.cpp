// The ending without a kill (steps 240 to 378): a rumble shocks the King,
// Dadodi leads the card soldiers in and they carry him off; Ziriru comes
// back, talks with Zared and stays behind while Dava and Zared go on.
#include <cmath>

#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "story/castle/king/king_cast.hpp"

namespace korvanith {
namespace {

using namespace king_scene;

// Depths that put a marker at the back: Dava until step 350 sorts by y again, and Ziriru, deeper
// still, as the others walk on.
constexpr double kBehindEveryone = 800000, kFarBehind = 900000;
// Shared by the soldiers, Dadodi and the two they carry, so that they stay together as they move.
constexpr double kCrowdSpeed = 12;
constexpr double kCrowdFrom = 250, kCrowdTo = 265;  // the steps while the crowd bobs

}  // namespace

void obj_kingcutscene::crowdIn() {
  engine::Game& g = game();
  const double vx = g.room().view.x;
  if (engine::Instance* dv = scene::liveInstance(*this, k)) dv->depth = kBehindEveryone;
  for (int i = 0; i < kCrowdColumns; ++i)
    for (int j = 0; j < kCrowdRows; ++j) {
      // The crowd starts left of the view and moves right until step 252 halts it. The 45 frames
      // of step 251 carry it about 45 * 12 = 540 pixels, so column 0 goes from 180 left of the
      // view's edge to 360 inside it, and Dadodi from 460 left to 80 inside.
      obj_marker* m = scr_dark_marker(vx - 180 - 90 * i, 230 + 30 * j, g.sprites().get("spr_cardsoldier"));
      scr_depth(*m);
      m->setHspeed(kCrowdSpeed);
      cwp[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = m->id;
      // The starting phase comes from the place in the grid, so the crowd does not sway as one:
      // column 1, row 2 starts at 5.
      cwpSiner[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = i + 2 * j;
    }
  obj_marker* dad = scr_dark_marker(vx - 460, 60, g.sprites().get("spr_dadodi_rt"));
  dad->setHspeed(kCrowdSpeed);
  l = dad->id;
  lSiner = 0;
  // Opens crowdBobs(), which also tests the step range. The lift's count and flag are cleared
  // below because lift() starts to run in step 251, right after this.
  crowdshift = 1;
  lifttimer = 0;
  liftking = 0;
}

// The soldiers take Dava up and then the King.
void obj_kingcutscene::lift() {
  // endingsDuring() calls this through step 251, so lifttimer counts that step's frames. Both
  // marks, 18 and 35, must fall within the 45 frames its timer allows, or the King would not be
  // lifted.
  lifttimer += 1;
  if (engine::req(lifttimer, 18) || engine::req(lifttimer, 35)) snd_play("snd_jump");
  if (engine::rge(lifttimer, 18))
    if (engine::Instance* dv = scene::liveInstance(*this, k)) {
      dv->sprite_index = game().sprites().get("spr_davar_kneel");
      dv->x += kCrowdSpeed;
    }
  if (engine::rge(lifttimer, 35))
    if (engine::Instance* m = scene::liveInstance(*this, king)) {
      m->sprite_index = game().sprites().get("spr_king_fall");
      m->image_speed = 0.2;
      // Set again on each call from 35 on, so he keeps rising at 8; friction slows him to a stop
      // only once the calls end with step 251.
      m->setVspeed(-8);
      m->friction = 1;
      liftking = 1;
    }
}

void obj_kingcutscene::crowdBobs() {
  // The range takes in 250 but not 265, so the sway ends when step 257 jumps to 350.
  if (!engine::rge(con, kCrowdFrom) || !engine::rlt(con, kCrowdTo) || !engine::req(crowdshift, 1)) return;
  for (int i = 0; i < kCrowdColumns; ++i)
    for (int j = 0; j < kCrowdRows; ++j) {
      double& sn = cwpSiner[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      sn += 1;
      if (engine::Instance* m =
              scene::liveInstance(*this, cwp[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)])) {
        // Width and height swing round 2, the height twice as fast: 1.95 to 2.05 across and 1.9 to
        // 2.1 up.
        m->image_xscale = 2 + 0.05 * std::sin(sn / 12);
        m->image_yscale = 2 + 0.1 * std::sin(sn / 6);
      }
    }
  lSiner += 1;
  // Adding the sine each frame sums it up: from a start at 0 he sinks by about 12 pixels and comes
  // back, in a cycle of 12 * pi, about 38, frames.
  if (engine::Instance* dad = scene::liveInstance(*this, l)) dad->y += std::sin(lSiner / 6);
  if (engine::req(liftking, 1)) {
    // Counted only once he is lifted, so his sway starts from the 0 set in step 241.
    kingSiner += 1;
    if (engine::Instance* m = scene::liveInstance(*this, king)) m->y += std::sin(kingSiner / 6);
  }
}

// The step numbers have gaps that the rows jump over: 243 goes to 250 and 257 to 350. The range
// test in crowdBobs() and the table in endingsDuring() rest on these numbers, so renumbering a row
// means changing them too.
std::vector<scene::Step> obj_kingcutscene::withoutAKill() {
  using namespace scene;
  using namespace king_scene::cast;
  const Voice& z = voices::zared;
  const Voice& zi = voices::ziriru;
  const Voice& d = voices::dadodi;
  const Voice& kg = voices::king;
  const Voice& kept = voices::kept;
  const auto crowd = [](double hspeed) {
    // The speed is captured by value because the action runs after this call has returned.
    return [hspeed](Context& c) {
      Self& e = c.as<Self>();
      for (auto& column : e.cwp)
        for (engine::InstanceId mid : column)
          if (engine::Instance* m = scene::liveInstance(e, mid)) {
            if (hspeed == 0)
              scr_halt(*m);
            else
              m->setHspeed(hspeed);
          }
    };
  };
  return {
      {240,
       {startWait()},
       afterBox(beat({lines(z, 4, {"obj_kingcutscene_240_0", "obj_kingcutscene_240_1"})})),
       to(241)},
      {241,
       {freeSongs(),
        with(zared,
             [](engine::Instance& m) {
               m.x += 60;
               m.y -= 10;
             }),
        show(zared, "spr_zaredl_eye_dark"), show(theKing, "spr_king_shock"), frame(theKing, 0), does<Self>([](Self& e) {
          e.kingSiner = 0;
          auto* sh = e.game().world().create<obj_shake>(0, 0);
          sh->permashake = 1;
          sh->shakex = sh->shakey = 2;
          e.shake = sh->id;
          // The handle is kept because the sound loops until step 252 stops it.
          e.rumble = snd_loop("snd_rumble");
        })},
       timer(242, 30)},
      {243, {}, to(250)},
      {250, {does(&Self::crowdIn)}, timer(251, 45)},
      {252,
       {song("dadodi.ogg", 0.8, 1),
        [](Context& c) {
          // Clears the flag on each obj_shake in the world, not only on the one whose id step 241
          // kept.
          c.self.game().world().with<obj_shake>([](obj_shake& sh) { sh.permashake = 0; });
          snd_stop(c.as<Self>().rumble);
        },
        halt(dadodi), crowd(0)},
       timer(253, 30)},
      {254,
       {beat({lines(kg, 6, {"obj_kingcutscene_254_0", "obj_kingcutscene_254_1"}),
              lines(d, 2,
                    {"obj_kingcutscene_254_3", "obj_kingcutscene_254_4", "obj_kingcutscene_254_5",
                     "obj_kingcutscene_254_6", "obj_kingcutscene_254_7", "obj_kingcutscene_254_8",
                     "obj_kingcutscene_254_9"}),
              lines(kg, 6, {"obj_kingcutscene_254_11", "obj_kingcutscene_254_12"}),
              lines(d, 2, {"obj_kingcutscene_254_14", "obj_kingcutscene_254_15"})})},
       noBox(),
       to(255)},
      {255,
       {startWait(), fadeSong(0, 60),
        with(theKing,
             [](engine::Instance& m) {
               // lift() left friction at 1, which would wear off the speed of 12 in about 12
               // frames, so it is cleared first. At full speed he covers about 720 pixels in the
               // 60 frames this row waits.
               m.friction = 0;
               m.setHspeed(-kCrowdSpeed);
             }),
        motion(dadodi, -kCrowdSpeed, 0), crowd(-kCrowdSpeed), beat({lines(kg, 6, {"obj_kingcutscene_255_0"})})},
       framesThenBox(60),
       to(257)},
      {257, {freeSongs()}, to(350)},
      {350, {}, noBox(), {depthByY(dava), depthByY(zared), motion(zared, -6, 0), animate(zared, 0.25)}, timer(351, 6)},
      {352, {halt(zared), beat({lines(z, 3, {"obj_kingcutscene_352_0"})})}, noBox(), to(353)},
      {353,
       {show(dava, "spr_davar_dark"), show(zared, "spr_zaredr_eye_dark"), pan(3, 0, 60), does<Self>([](Self& e) {
          // The marker for r is made here, before the rows from 355 on act on it. At 4 pixels a
          // frame it covers about 240 pixels in the 60 frames before step 355 halts it.
          engine::Instance* zr = scene::liveInstance(e, e.s);
          obj_marker* m = scr_dark_marker(e.game().room().view.x + 800, (zr ? zr->y : 0) + 10,
                                          e.game().sprites().get("spr_zirirul"));
          m->setHspeed(-4);
          m->image_speed = 0.2;
          e.r = m->id;
        })},
       timer(354, 60)},
      {355, {halt(ziriru)}, timer(356, 30)},
      {357,
       {beat({lines(zi, 3, {"obj_kingcutscene_357_0", "obj_kingcutscene_357_1"}),
              lines(z, 2, {"obj_kingcutscene_357_3"})})},
       noBox(),
       to(358)},
      {358, {show(ziriru, "spr_zirirur")}, timer(359, 30)},
      {360,
       {beat({lines(zi, 4,
                    {"obj_kingcutscene_360_0", "obj_kingcutscene_360_1", "obj_kingcutscene_360_2",
                     "obj_kingcutscene_360_3", "obj_kingcutscene_360_4"})})},
       noBox(),
       to(361)},
      {361, {show(ziriru, "spr_zirirul")}, timer(362, 4)},
      {363,
       {halt(zared),
        beat({lines(z, 1, {"obj_kingcutscene_363_0", "obj_kingcutscene_363_1", "obj_kingcutscene_363_2"})})},
       noBox(),
       to(364)},
      {364,
       {show(zared, "spr_zaredr_eye_dark_lookup"), beat({lines(kept, 0, {"obj_kingcutscene_364_0"})})},
       noBox(),
       to(365)},
      {365,
       {show(zared, "spr_zaredr_eye_dark_annoyed"), show(ziriru, "spr_zirirud_pleased"),
        beat({lines(zi, 8, {"obj_kingcutscene_365_0", "obj_kingcutscene_365_1"}),
              lines(z, 2, {"obj_kingcutscene_365_3"})})},
       noBox(),
       to(366)},
      {366, {show(ziriru, "spr_zirirud")}, timer(367, 30)},
      {368,
       {show(ziriru, "spr_zirirul"), beat({lines(zi, 1, {"obj_kingcutscene_368_0", "obj_kingcutscene_368_1"}),
                                           lines(z, 1, {"obj_kingcutscene_368_3", "obj_kingcutscene_368_4"})})},
       noBox(),
       to(369)},
      {369,
       {show(ziriru, "spr_zirirud"), motion(ziriru, 0, -1), animate(ziriru, 0.2), scene::depth(ziriru, kFarBehind),
        motion(dava, 5, 0), motion(zared, 5, 0), animate(dava, 0.2), animate(zared, 0.2), pan(4, 0, 50)},
       timer(370, 50)},
      {371, {halt(dava), halt(zared), halt(ziriru), show(ziriru, "spr_zirirur")}, timer(372, 45)},
      {373,
       {show(zared, "spr_zaredl_eye_dark_annoyed"), show(dava, "spr_daval_dark"),
        beat({lines(z, 1, {"obj_kingcutscene_373_0", "obj_kingcutscene_373_1"})})},
       noBox(),
       to(374)},
      {374,
       {show(dava, "spr_davar_dark"), show(zared, "spr_zaredr_eye_dark_annoyed"), motion(dava, 6, 0),
        motion(zared, 6, 0), animate(dava, 0.2), animate(zared, 0.2), pan(5, 0, 999)},
       timer(375, 60)},
      {376, {fadeOut(0.02)}, timer(377, 60)},
      {378, {does<Self>([](Self& e) { e.leave(true); })}, stay()},
  };
}

std::vector<scene::During> obj_kingcutscene::endingsDuring() {
  using namespace scene;
  const auto fadeSpades = [](double by) {
    return [by](Context& c) {
      for (engine::InstanceId mid : c.as<Self>().spadechunkf)
        if (engine::Instance* m = scene::liveInstance(c.as<Self>(), mid)) m->image_alpha += by;
    };
  };
  // Each entry runs on the frames of its step, so its number must match the step that a timer in
  // the rows waits in. The two spades enter step 242 at an alpha of about 3, and 30 frames of -0.1
  // bring them to about 0; the fade shows only once alpha is below 1.
  return {
      // The spade gathering over Dava while the King holds him.
      {160, {[](Context& c) {
         if (engine::Instance* m = scene::liveInstance(c.as<Self>(), c.as<Self>().spadechunk4)) m->image_alpha += 0.1;
       }}},
      {202, {does(&Self::darkenKing)}},
      {242, {fadeSpades(-0.1)}},
      {251, {does(&Self::lift)}},
  };
}

}  // namespace korvanith

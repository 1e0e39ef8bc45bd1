/*
 * Plays one cutscene from a step table: `onStep` hands `scare()` to `playScene` on each step, and
 * `con` names the step being played. The steps call the private methods, which pass the markers,
 * the bucket, the lightning and the fade to one another as instance ids kept in fields. The first
 * song is loaded beside the table, by `mcon`, which `walkIn` sets and `onStep` answers. `onCreate`
 * starts the scene only while `plot` is below `kPairNamed`, and `end` raises `plot` to that value
 * before it saves, so the scene does not start again afterwards.
 */
#include "story/field/bucket/obj_dadodiscare2.hpp"

#include <algorithm>
#include <cstdint>

#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/fades.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "save/savepoint/obj_savepoint.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_dadodiscare2;

// Distances behind the player at the start of the walk. The three markers share one speed, so the
// gaps of 50 and 100 hold until they halt.
constexpr double kZaredBehind = 100, kZiriruBehind = 50;
constexpr double kWalkSpeed = 6, kWalkAnimation = 0.2;
// Ten steps of 0.05 take the darkness from 0.5 to 0.
constexpr double kInTheDark = 0.5, kLightStep = 0.05;
// The bucket slides left at 4 for 20 frames, about 80 pixels, so from 20 right of Dadodi it comes
// to rest about 60 to his left.
constexpr double kBucketAhead = 20, kBucketSpeed = 4, kBucketStops = 20;
// The alpha starts above 1 so that the flash lasts: at 0.1 a frame it is down to 1 after 20 frames
// and to 0 after 30, well inside the 60 frames that step 12 waits.
constexpr double kLightningX = 200, kLightningY = 0, kLightningAlpha = 3, kLightningStep = 0.1;
constexpr double kRunSpeed = 16;
constexpr double kNameMessage = 175;
constexpr double kToBlack = 0.05;

// The result can be null, and the callers test it before use.
obj_mainchara* thePlayer(engine::Game& g) { return g.world().first<obj_mainchara>(); }

}  // namespace

void obj_dadodiscare2::onCreate() {
  sprite_index = game().sprites().get("spr_dadodi_rt");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  con = 0;
  mcon = 0;
  // Leaving here keeps `con` at 0 and the save points visible. The comparison takes in later plot
  // values too, not just the moment the pair was named.
  if (engine::rge(global().plot, story::kPairNamed)) {
    destroy();
    return;
  }
  // Step 1 is the entry of the table in `scare()`.
  con = 1;
  game().world().with<obj_savepoint>([](obj_savepoint& p) { p.visible = false; });
}

// The scene, step by step: the walk in (1, 3), Dadodi in the dark (5 to 10),
// the bucket and the flash (11, 12), his song and the long talk with Zared
// (14 to 62), the fade to the bucket (63, 65), the pair's name (68), his run
// with the bucket (28) and the party together again (37).
const scene::Scene& obj_dadodiscare2::scare() {
  using namespace scene;
  // `s` and `r` come from a base class, so a pointer to them does not carry the type `Self`, and
  // it has to be named; `k` is declared in this class and needs no help.
  const Actor zared = held<Self>(&Self::s), ziriru = held<Self>(&Self::r), dava = held(&Self::k);
  // Built once and shared by later calls, so the table must hold no state of one run: the actors
  // go through member pointers and the ids stay in the instance. A timer is given the number to
  // wait under, and the step after it is one higher: `timer(2, 30)` in step 1 leads to step 3. The
  // second list holds actions for a number while the scene is on it, such as the wait numbered 2.
  static const Scene kScare{
      {
          {1,
           {[](Context&) {
              // The sounds are freed before `walkIn` asks for the first song. The other way round,
              // the freshly loaded song could be freed with the rest.
              snd_stop_all();
              snd_free_all();
            },
            does(&Self::walkIn)},
           timer(2, 30)},
          {3,
           {face(player(), kFacingRight), halt(zared), halt(ziriru), halt(dava), playerToMarker(dava),
            scene::destroy(dava)},
           timer(4, 30)},
          {5,
           {[](Context&) { global().currentsong[1] = mus_loop(global().currentsong[0]); },
            beat({lines(voices::dadodi, 1, {"obj_dadodiscare2_5_0", "obj_dadodiscare2_5_1", "obj_dadodiscare2_5_2"})})},
           noBox(),
           to(6)},
          {6, {show(self(), "spr_dadodi_dt")}, timer(7, 25)},
          {8, {show(self(), "spr_dadodi_lt")}, timer(9, 25)},
          {10,
           {beat({lines(voices::dadodi, 1,
                        {"obj_dadodiscare2_10_0", "obj_dadodiscare2_10_1", "obj_dadodiscare2_10_2"})})},
           noBox(),
           to(11)},
          {11, {does(&Self::bucketAndLightning)}, later(12)},
          {12,
           {},
           until([](Context& c) { return c.as<Self>().ctimer >= 60 && !d_ex(); }).each(does(&Self::flash)),
           {show(self(), "spr_dadodi_lt"), halt(self())},
           timer(13, 60)},
          {14, {[](Context&) { global().currentsong[0] = snd_init("dadodi.ogg"); }}, later(15)},
          {15,
           {[](Context&) { global().currentsong[1] = mus_loop(global().currentsong[0]); },
            beat({lines(voices::dadodi, 3, {"obj_dadodiscare2_15_0"}),
                  lines(voices::zared, 7, {"obj_dadodiscare2_15_2"}),
                  lines(voices::dadodi, 2, {"obj_dadodiscare2_15_4", "obj_dadodiscare2_15_5"})})},
           noBox(),
           to(16)},
          {16, {show(zared, "spr_zaredl_dark")}, timer(17, 40)},
          {18, {show(zared, "spr_zaredr_dark"), motion(zared, 6, 0), animate(zared, 0.25)}, timer(19, 30)},
          {20,
           {halt(zared), beat({lines(voices::zared, 6, {"obj_dadodiscare2_20_0"}),
                               lines(voices::dadodi, 2, {"obj_dadodiscare2_20_2"}),
                               lines(voices::zared, 2,
                                     {"obj_dadodiscare2_20_4", "obj_dadodiscare2_20_5", "obj_dadodiscare2_20_6",
                                      "obj_dadodiscare2_20_7", "obj_dadodiscare2_20_8"}),
                               lines(voices::dadodi, 2, {"obj_dadodiscare2_20_10"}),
                               lines(voices::zared, 0, {"obj_dadodiscare2_20_12"}),
                               lines(voices::dadodi, 6, {"obj_dadodiscare2_20_14", "obj_dadodiscare2_20_15"}),
                               lines(voices::zared, 2, {"obj_dadodiscare2_20_17"})})},
           to(25)},
          {25, {}, noBox(), {show(zared, "spr_zaredd_dark")}, timer(26, 30)},
          {27,
           {show(zared, "spr_zaredr_dark"),
            beat({lines(voices::zared, 0, {"obj_dadodiscare2_27_0"}),
                  lines(voices::dadodi, 2,
                        {"obj_dadodiscare2_27_2", "obj_dadodiscare2_27_3", "obj_dadodiscare2_27_4"})})},
           noBox(),
           timer(61, 30)},
          {62,
           {beat({lines(voices::zared, 6, {"obj_dadodiscare2_62_0", "obj_dadodiscare2_62_1"}),
                  lines(voices::ziriru, 8, {"obj_dadodiscare2_62_3"}),
                  lines(voices::zared, 0, {"obj_dadodiscare2_62_5"}),
                  lines(voices::dadodi, 1, {"obj_dadodiscare2_62_7"})})},
           noBox(),
           to(63)},
          {63,
           {does<Self>([](Self& e) {
             // The fade's id is kept so that `fadeAcross` can remove it once the party has been
             // moved.
             auto* fade = e.game().world().create<obj_fadeout>(0, 0);
             fade->fadespeed = kToBlack;
             e.fd = fade->id;
           })},
           timer(64, 40)},
          {65, {sound("snd_bounce_bump"), does(&Self::fadeAcross)}, timer(67, 30)},
          {68,
           {[](Context&) {
              // `message` is given just a number here, with no voice, so the portrait and the text
              // style have to be set by hand before it opens.
              GameState& g = global();
              g.fc = 1;
              g.fe = 0;
              g.typer = 30;
            },
            message(kNameMessage)},
           noBox(),
           to(28)},
          {28, {fadeSong(0, 30), does(&Self::runOff)}, timer(36, 60)},
          {37, {}, noBox(), {does(&Self::end)}, stay()},
      },
      {{2, {holdPlayer()}},
       {25,
        {atPage(4, show(zared, "spr_zaredd_dark")), atPage(5, show(zared, "spr_zaredr_dark")),
         atPage(6, show(zared, "spr_zaredd_dark")), atPage(8, show(zared, "spr_zaredr_dark"))}}},
  };
  return kScare;
}

// The party stood in by markers that walk in from the door together, and
// the first song loaded on the way.
void obj_dadodiscare2::walkIn() {
  engine::Game& g = game();
  GameState& gs = global();
  // The light has to follow each change of `mm`, as the blend colour is not worked out anywhere
  // else.
  mm = kInTheDark;
  light();
  gs.interact = 1;
  // `onStep` looks at `mcon` before it plays the scene, so the load comes on the step after this
  // one.
  mcon = 1;
  obj_mainchara* p = thePlayer(g);
  // Without a player there is no position to place the markers by. The light, the hold on the
  // controls and the song request are already done by then.
  if (!p) return;
  const auto follower = [&](std::size_t i) {
    return g.world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[i]);
  };
  obj_caterpillarchara* first = follower(0);
  obj_caterpillarchara* second = follower(1);
  // Each marker takes the height of the follower it stands in for, or the player's height when
  // that follower is missing.
  obj_marker* zared =
      scr_dark_marker(p->x - kZaredBehind, second ? second->y : p->y, g.sprites().get("spr_zaredr_dark"));
  obj_marker* ziriru = scr_dark_marker(p->x - kZiriruBehind, first ? first->y : p->y, g.sprites().get("spr_zirirur"));
  obj_marker* dava = scr_dark_marker(p->x, p->y, g.sprites().get("spr_davar_dark"));
  s = zared->id;
  r = ziriru->id;
  k = dava->id;
  // The party is hidden, not destroyed, while the markers are drawn in its place.
  for (obj_caterpillarchara* f : {first, second})
    if (f) f->visible = false;
  p->visible = false;
  for (obj_marker* m : {zared, ziriru, dava}) {
    m->setHspeed(kWalkSpeed);
    m->image_speed = kWalkAnimation;
  }
}

void obj_dadodiscare2::bucketAndLightning() {
  engine::Game& g = game();
  sprite_index = g.sprites().get("spr_dadodi_lt_laugh");
  image_speed = 0.5;
  obj_marker* pail = scr_dark_marker(x + kBucketAhead, y, g.sprites().get("spr_bucket"));
  pail->depth = depth + 10;
  pail->setHspeed(-kBucketSpeed);
  bucket = pail->id;
  // The song is cut before the laugh and the blow start, since a stop after them would silence
  // them as well.
  snd_stop_all();
  snd_play("snd_laugh_dadodi");
  snd_play("snd_hit_heavy");
  obj_marker* flashOver = scr_dark_marker(kLightningX, kLightningY, g.sprites().get("spr_lightning"));
  flashOver->image_alpha = kLightningAlpha;
  lightning = flashOver->id;
  // Step 12 counts from here, both for its 60 frames and for the frame on which the bucket stops.
  ctimer = 0;
}

// Dadodi comes out of the dark as the lightning fades; the bucket slides
// to a stop.
void obj_dadodiscare2::flash() {
  // The clamp matters to `light`: at -0.05 the grey would be 268, which no longer fits in its
  // byte.
  mm = std::max(0.0, mm - kLightStep);
  light();
  if (engine::Instance* l = game().world().find(lightning)) l->image_alpha -= kLightningStep;
  ctimer += 1;
  if (engine::req(ctimer, kBucketStops))
    if (engine::Instance* pail = game().world().find(bucket)) pail->setHspeed(0);
}

// White mixed with black by `mm`.
void obj_dadodiscare2::light() {
  // One grey fills the three colour bytes, so `mm` must stay within 0 to 1. At 0.5 it is 127.5,
  // rounded to 128; at 0 it is 255, which is plain white.
  const auto grey = static_cast<uint32_t>(std::lround(255 * (1 - mm)));
  image_blend = grey | (grey << 8) | (grey << 16);
}

// In the dark of the fade the party is moved up to the bucket.
void obj_dadodiscare2::fadeAcross() {
  engine::Game& g = game();
  // The order and the gaps of the walk in are kept: the player 50 left of the bucket, Ziriru 100
  // and Zared 150.
  if (const engine::Instance* pail = g.world().find(bucket)) {
    if (obj_mainchara* p = thePlayer(g)) p->x = pail->x - 50;
    if (engine::Instance* ziriru = g.world().find(r)) ziriru->x = pail->x - 100;
    if (engine::Instance* zared = g.world().find(s)) zared->x = pail->x - 150;
  }
  // This runs even when the bucket is gone, so the black fade is still replaced by the fade in.
  if (engine::Instance* fade = g.world().find(fd)) fade->destroy();
  fd = engine::kNoone;
  fi = g.world().create<obj_fadein>(0, 0)->id;
}

void obj_dadodiscare2::runOff() {
  engine::Game& g = game();
  sprite_index = g.sprites().get("spr_dadodi_lt_laugh");
  image_speed = 0.5;
  setHspeed(kRunSpeed);
  // The same speed as Dadodi's keeps the bucket at its distance from him as they leave.
  if (engine::Instance* pail = g.world().find(bucket)) pail->setHspeed(kRunSpeed);
  snd_play("snd_laugh_dadodi");
}

void obj_dadodiscare2::end() {
  engine::Game& g = game();
  GameState& gs = global();
  g.world().with<obj_savepoint>([](obj_savepoint& p) { p.visible = true; });
  snd_stop_all();
  scr_unmarkify_caterpillar(*this);
  scr_caterpillar_facing(kFacingRight);
  gs.facing = kFacingRight;
  if (obj_mainchara* p = thePlayer(g)) p->sprite_index = p->spriteFor(kFacingRight);
  gs.interact = 0;
  // `plot` is raised but not lowered, and this comes before the save so that the save holds the
  // new value.
  if (engine::rlt(gs.plot, story::kPairNamed)) gs.plot = story::kPairNamed;
  // The save is a scene action, so outside the table it needs a context of its own. That context
  // refers to this object, which is why `destroy` comes last.
  scene::Context c{*this, con};
  scene::tempSave()(c);
  destroy();
}

void obj_dadodiscare2::onStep() {
  if (engine::req(mcon, 1)) {
    global().currentsong[0] = snd_init("dadodi_zared.ogg");
    mcon = 2;
  } else if (engine::req(mcon, 2)) {
    mcon = 3;
  }
  playScene(scare());
}

void obj_dadodiscare2::walkFields(engine::GlobalsVisitor& v) {
  // `con`, `s` and `r` are inherited and listed here with the class's own fields. A new field must
  // be added here as well, or the visitor does not see it.
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, mcon);
  ENGINE_FIELD(v, mm);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, r);
  ENGINE_FIELD(v, k);
  ENGINE_FIELD(v, bucket);
  ENGINE_FIELD(v, lightning);
  ENGINE_FIELD(v, ctimer);
  ENGINE_FIELD(v, fd);
  ENGINE_FIELD(v, fi);
}

ENGINE_REGISTER_OBJECT(obj_dadodiscare2);

}  // namespace korvanith

// The ending after a kill (steps 192 to 305): Ziriru's blue flash puts the
// King to sleep and Zared knocks him away; Ziriru and Dadodi come back, the
// castle rumbles, Dadodi says goodbye and Ziriru shows what is under his
// hat. Later visits replay the hat (steps 700 to 705, then 286 on).
#include <algorithm>
#include <cmath>

#include "battle/mercy/effect_scripts.hpp"
#include "battle/mercy/flash_effects.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/castle/king/king_cast.hpp"
#include "story/field/story_road.hpp"

namespace korvanith {
namespace {

using namespace king_scene;

constexpr uint32_t kBlue = 0xFF0000;  // blue in the high byte
constexpr double kBehindEveryone = 800000;
constexpr double kRevisitFromX = 1900;
constexpr double kHatlessSet = 2;  // Ziriru's portraits once his hat is off
// The King asleep speaks in his portrait but in the voice he had in shadow.
const scene::Voice kSleepyKing{20, 36, nullptr, false};
// Ziriru's hat lines show no portrait and keep his voice.
const scene::Voice kHatless{0, 31, nullptr, false};

// Asked when a step runs, not when the table is built, so the same steps can serve the first
// showing and the later visits.
bool firstTime(scene::Context&) { return engine::rlt(global().plot, story::kKingSequenceOver); }

// Ziriru's hat animation: its frame and `rtimer` a tenth on, once no box is open.
void hatTurns(scene::Context& c) {
  Self& e = c.as<Self>();
  if (d_ex()) return;
  if (engine::Instance* zi = e.game().world().find(e.r)) zi->image_index += 0.1;
  e.rtimer += 0.1;
}

// The limits are totals, not lengths, because rtimer is not cleared between the waits: 2, 6 and 11
// in steps 288, 291 and 294 mean about 20, then 40 more, then 50 more frames.
scene::Wait hatUntil(double rtimer) {
  return scene::until([rtimer](scene::Context& c) { return engine::rge(c.as<Self>().rtimer, rtimer); }).each(hatTurns);
}

}  // namespace

// Zared's blow at step 201. The King slides upwards at 8 and loses 0.8 a frame, so he stops after
// 10 frames, some 40 pixels on, behind the others. blend is cleared even if he is gone, ready for
// darkenKing to count up from white.
void obj_kingcutscene::sendKingBack() {
  if (engine::Instance* m = scene::liveInstance(*this, king)) {
    m->setVspeed(-8);
    m->friction = 0.8;
    m->depth = kBehindEveryone;
  }
  blend = 0;
}

// The King darkens as he goes, from white towards black.
void obj_kingcutscene::darkenKing() {
  // Goes up by 0.02 a call, so the King is black after 50 calls. The same level fills all three
  // colour bytes: at blend 0.2 it is 204, giving the grey 0xCCCCCC.
  blend += 0.02;
  engine::Instance* m = scene::liveInstance(*this, king);
  if (!m) return;
  // blend goes on growing past 1, and the clamp holds the level at 0 from then on; a negative
  // level turned into an unsigned number would give a wild colour.
  const auto level = static_cast<uint32_t>(std::clamp(std::lround(255 * (1 - blend)), 0L, 255L));
  m->image_blend = level | (level << 8) | (level << 16);
}

// Later visits: once the story reaches the hat (and not after it has been
// shown), walking far enough right while free plays it from Ziriru's stand.
bool obj_kingcutscene::revisitReady() {
  const GameState& g = global();
  const obj_mainchara* p = game().world().first<obj_mainchara>();
  return engine::rge(g.plot, story::kHatSceneDue) && engine::rlt(g.plot, story::kHatSceneSeen) &&
         engine::req(g.interact, 0) && p && engine::rge(p->x, kRevisitFromX);
}

// Swaps the walking party for scene markers in the same places. The player, the followers and the
// standing characters are hidden, not destroyed, so their positions can still be read when the
// markers are made. The markers are of another class, so the hiding loops do not touch them.
// Setting interact to 1 at once stops the player and also makes revisitReady false from here on.
void obj_kingcutscene::revisitCast() {
  engine::Game& gm = game();
  GameState& g = global();
  g.interact = 1;
  obj_mainchara* p = gm.world().first<obj_mainchara>();
  auto* zared = gm.world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[0]);
  // Ziriru's place is taken from the first obj_npc_facing found, although all of them are hidden,
  // so the room must not offer another one ahead of his.
  obj_npc_facing* stand = gm.world().first<obj_npc_facing>();
  gm.world().with<obj_caterpillarchara>([](obj_caterpillarchara& f) { f.visible = false; });
  gm.world().with<obj_npc_facing>([](obj_npc_facing& n) { n.visible = false; });
  if (p) {
    p->visible = false;
    p->cutscene = 1;
  }
  auto make = [&](engine::InstanceId& field, const engine::Instance* at, const char* sprite) {
    // With nobody to stand in for, the field keeps its old id, and no marker appears.
    if (!at) return;
    obj_marker* m = scr_dark_marker(at->x, at->y, gm.sprites().get(sprite));
    scr_depth(*m);
    field = m->id;
  };
  make(s, zared, "spr_zaredr_eye_dark");
  make(k, p, "spr_davar_dark");
  make(r, stand, "spr_zirirur");
  // The song is only turned down here; step 705 frees it.
  mus_volume(g.currentsong[1], 0, 80);
}

// The table for the first showing, from the King's sleep to the way out. The numbers have gaps,
// and to() bridges them: 197 goes to 201, 227 to 268, 270 to 275. A timer waits in the step it
// names and resumes one higher, so timer(202, 28) leads to 203 and timer(222.1, 10) to 223.1.
// Steps from 286 on are shared with revisit, which has neither the King nor Dadodi on stage, so
// they may move only Ziriru, Zared and Dava, the three that revisitCast provides.
std::vector<scene::Step> obj_kingcutscene::afterAKill() {
  using namespace scene;
  using namespace king_scene::cast;
  const Voice& z = voices::zared;
  const Voice& zi = voices::ziriru;
  const Voice& d = voices::dadodi;
  const Voice& kg = voices::king;
  const Voice& kept = voices::kept;
  return {
      {192,
       {},
       noBox(),
       {freeSongs(), show(theKing, "spr_kingr_fallasleep"), frame(theKing, 0), does<Self>([](Self& e) {
          // Either the King or the flash may be missing; the rest of the step runs all the same.
          if (engine::Instance* m = scene::liveInstance(e, e.king))
            if (obj_oflash* f = scr_oflash(*m)) f->flashcolor = kBlue;
          // Cleared here because step 193 counts on this field, and the spades are made fully
          // opaque for the same reason: its fade takes a tenth off each frame and has to start
          // from 1.
          e.spadetimer = 0;
          for (engine::InstanceId mid : e.spadechunkf)
            if (engine::Instance* sp = scene::liveInstance(e, mid)) sp->image_alpha = 1;
        }),
        sound("snd_sting")},
       to(193)},
      {193,
       {},
       until([](Context& c) { return engine::rge(c.as<Self>().spadetimer, 60); }).each([](Context& c) {
         // The spades are invisible after 10 of these frames, but the step goes on to 60 before
         // they are destroyed, which gives the flash and its sound time to pass.
         Self& e = c.as<Self>();
         e.spadetimer += 1;
         for (engine::InstanceId mid : e.spadechunkf)
           if (engine::Instance* sp = scene::liveInstance(e, mid)) sp->image_alpha -= 0.1;
       }),
       {does<Self>([](Self& e) {
         for (engine::InstanceId mid : e.spadechunkf)
           if (engine::Instance* sp = scene::liveInstance(e, mid)) sp->destroy();
       })},
       to(194)},
      {194,
       {beat({lines(kg, 6, {"obj_kingcutscene_194_0", "obj_kingcutscene_194_1", "obj_kingcutscene_194_2"})})},
       noBox(),
       to(195)},
      {195,
       {frame(theKing, 1), shakeActor(theKing),
        with(theKing,
             [](engine::Instance& m) {
               // The King recoils to the left for 8 frames, about 16 pixels, before friction stops
               // him.
               m.setHspeed(-4);
               m.friction = 0.5;
             }),
        beat({lines(kg, 1, {"obj_kingcutscene_195_0", "obj_kingcutscene_195_1"})})},
       noBox(),
       to(196)},
      {196, {frame(theKing, 2), beat({lines(kSleepyKing, 8, {"obj_kingcutscene_196_0"})})}, noBox(), to(197)},
      {197,
       {show(theKing, "spr_kingr_asleep"), animate(theKing, 0.1),
        with(zared,
             [](engine::Instance& m) {
               m.x += 60;
               m.y -= 10;
             }),
        show(zared, "spr_zaredl_eye_dark_annoyed")},
       to(201)},
      {201,
       {motion(zared, -13, 0), animate(zared, 0.25), depthByY(zared), depthByY(dava), does(&Self::sendKingBack),
        pan(-7, 0, 28)},
       timer(202, 28)},
      {203, {halt(zared)}, timer(204, 20)},
      {205, {show(dava, "spr_davar_kneel"), beat({lines(z, 3, {"obj_kingcutscene_205_0"})})}, noBox(), to(206)},
      {206,
       {does<Self>([](Self& e) {
         // Ziriru walks in from 640 pixels right of the view's left edge. The timer that follows
         // gives him 36 frames at 6 pixels, so he halts about 216 pixels further in. His height
         // and depth come from Zared, and if she is missing they fall back to 10 and -1000.
         engine::Instance* zr = scene::liveInstance(e, e.s);
         obj_marker* m = scr_dark_marker(e.game().room().view.x + 640, (zr ? zr->y : 0) + 10,
                                         e.game().sprites().get("spr_zirirul"));
         m->setHspeed(-6);
         m->image_speed = 0.2;
         // A smaller depth is nearer to the viewer, so he passes in front of Zared.
         m->depth = (zr ? zr->depth : 0) - 1000;
         // Later steps, and hatTurns, reach Ziriru through this id, so it has to be stored before
         // step 208 halts him.
         e.r = m->id;
       })},
       timer(207, 36)},
      {208,
       {halt(ziriru), show(zared, "spr_zaredr_eye_dark"), show(dava, "spr_davar_dark"),
        beat({lines(zi, 1, {"obj_kingcutscene_208_0", "obj_kingcutscene_208_1"}),
              lines(z, 2, {"obj_kingcutscene_208_3", "obj_kingcutscene_208_4"})})},
       noBox(),
       to(209)},
      {209, {show(ziriru, "spr_zirirur")}, timer(210, 30)},
      {211,
       {beat({lines(zi, 4,
                    {"obj_kingcutscene_211_0", "obj_kingcutscene_211_1", "obj_kingcutscene_211_2",
                     "obj_kingcutscene_211_3", "obj_kingcutscene_211_4"})})},
       noBox(),
       to(212)},
      {212, {show(ziriru, "spr_zirirul")}, timer(213, 4)},
      {214,
       {halt(zared),
        beat({lines(z, 3, {"obj_kingcutscene_214_0", "obj_kingcutscene_214_1", "obj_kingcutscene_214_2"})})},
       noBox(),
       to(215)},
      {215, {show(zared, "spr_zaredl_eye_dark")}, noBox(), to(216)},
      {216,
       {show(dava, "spr_daval_dark"), scene::destroy(dadodi), does<Self>([](Self& e) {
          // The old Dadodi marker is destroyed just before this, so that only one of him is on
          // stage. The new one starts 80 pixels left of the view, level with Dava, and 20 frames
          // at 8 pixels bring him to about 80 pixels inside it.
          engine::Instance* dv = scene::liveInstance(e, e.k);
          obj_marker* m =
              scr_dark_marker(e.game().room().view.x - 80, dv ? dv->y : 0, e.game().sprites().get("spr_dadodi_rt"));
          m->setHspeed(8);
          e.l = m->id;
        })},
       timer(217, 20)},
      {218,
       {halt(dadodi), beat({lines(z, 2, {"obj_kingcutscene_218_0"}), lines(d, 3, {"obj_kingcutscene_218_2"}),
                            lines(z, 9, {"obj_kingcutscene_218_4", "obj_kingcutscene_218_5"}),
                            lines(d, 2, {"obj_kingcutscene_218_7", "obj_kingcutscene_218_8", "obj_kingcutscene_218_9"}),
                            lines(z, 9, {"obj_kingcutscene_218_11"})})},
       noBox(),
       to(219)},
      {219,
       {does<Self>([](Self& e) {
          // The ids of the looping rumble and of the shake are kept because both would go on
          // without end; step 221 uses them to stop the two together.
          e.screen_noise = snd_loop("snd_rumble");
          auto* sh = e.game().world().create<obj_shake>(0, 0);
          sh->permashake = 1;
          sh->shakex = sh->shakey = 2;
          e.shake = sh->id;
        }),
        show(dadodi, "spr_dadodi_lt_annoyed"), show(zared, "spr_zared_shock"),
        show(ziriru, "spr_ziriru_shock_overworld")},
       timer(220, 60)},
      {221,
       {does<Self>([](Self& e) {
          // The shake is looked up again, as it may be gone by now, while the rumble is stopped in
          // either case.
          if (auto* sh = e.game().world().find<obj_shake>(e.shake)) sh->permashake = 0;
          snd_stop(e.screen_noise);
        }),
        show(dadodi, "spr_dadodi_rt_annoyed"), show(zared, "spr_zaredl_eye_dark_annoyed"), show(ziriru, "spr_zirirul"),
        beat({lines(zi, 3, {"obj_kingcutscene_221_0"}),
              lines(d, 4,
                    {"obj_kingcutscene_221_2", "obj_kingcutscene_221_3", "obj_kingcutscene_221_4",
                     "obj_kingcutscene_221_5", "obj_kingcutscene_221_6"})})},
       noBox(),
       to(222)},
      {222,
       {show(dadodi, "spr_dadodi_lt_annoyed"),
        beat({lines(d, 4, {"obj_kingcutscene_222_0"}), lines(z, 3, {"obj_kingcutscene_222_2"})})},
       noBox(),
       to(223)},
      {223,
       {show(dadodi, "spr_dadodi_rt_annoyed"), show(ziriru, "spr_zirirud"), motion(ziriru, 0, 3),
        animate(ziriru, 0.25)},
       timer(222.1, 10)},
      {223.1, {show(ziriru, "spr_zirirul"), motion(ziriru, -6, 0)}, timer(222.2, 35)},
      {223.2,
       {show(ziriru, "spr_ziriruu"), motion(ziriru, 0, -3), motion(dava, 3, 0), motion(zared, 3, 0),
        animate(dava, 0.25), animate(zared, 0.25)},
       timer(224, 10)},
      {225, {halt(dava), halt(zared), halt(ziriru), show(ziriru, "spr_zirirur")}, timer(226, 30)},
      {227, {beat({lines(zi, 1, {"obj_kingcutscene_227_0", "obj_kingcutscene_227_1"})})}, noBox(), to(268)},
      {268, {show(zared, "spr_zaredr_eye_dark_lookup")}, timer(269, 15)},
      {270, {beat({lines(z, 0, {"obj_kingcutscene_270_0"})})}, noBox(), to(275)},
      {275,
       {startWait(), show(zared, "spr_zaredl_eye_dark"), show(dadodi, "spr_dadodi_rt"), motion(dadodi, 8, 0),
        show(ziriru, "spr_zirirul"), show(dava, "spr_daval_dark")},
       framesThenBox(3),
       to(277)},
      {277,
       {halt(dadodi), beat({lines(d, 1, {"obj_kingcutscene_277_0", "obj_kingcutscene_277_1"}),
                            lines(z, 2, {"obj_kingcutscene_277_3"}), lines(d, 3, {"obj_kingcutscene_277_5"})})},
       noBox(),
       to(280)},
      {280,
       {show(zared, "spr_zaredl_dark_laugh"), show(dadodi, "spr_dadodi_rt_laugh"), animate(zared, 0.334),
        animate(dadodi, 0.334), does<Self>([](Self& e) {
          // The ids are needed at once, to bring both laughs down to 0.8 as they start.
          e.ll = snd_play("snd_laugh_dadodi");
          e.sl = snd_play("snd_laugh_zared");
          snd_volume(e.ll, 0.8, 0);
          snd_volume(e.sl, 0.8, 0);
        })},
       timer(281, 70)},
      {282,
       {halt(zared), show(zared, "spr_zaredl_dark_eyes"), halt(dadodi), show(dadodi, "spr_dadodi_lt"),
        beat({lines(d, 3, {"obj_kingcutscene_282_0"}), lines(z, 2, {"obj_kingcutscene_282_2"})})},
       noBox(),
       to(283)},
      {283,
       {motion(dadodi, -8, 0), show(dava, "spr_davar_dark"), show(zared, "spr_zaredr_eye_dark"),
        show(ziriru, "spr_zirirur"), motion(dava, 6, 0), motion(zared, 6, 0), motion(ziriru, 5.5, 0),
        animate(dava, 0.2), animate(zared, 0.2), animate(ziriru, 0.2), pan(6, 0, 160)},
       timer(284, 160)},
      {285,
       {halt(dava), halt(zared), halt(ziriru), show(zared, "spr_zaredl_eye_dark_annoyed"), show(dava, "spr_daval_dark"),
        beat({lines(zi, 4, {"obj_kingcutscene_285_0", "obj_kingcutscene_285_1"})})},
       noBox(),
       to(286)},
      {286,
       {show(ziriru, "spr_ziriru_pullhat"), animate(ziriru, 0.1),
        beat({lines(kHatless, 0, {"obj_kingcutscene_286_0", "obj_kingcutscene_286_1"})}),
        does<Self>([](Self& e) { e.rtimer = 0; })},
       noBox(),
       to(287)},
      {287, {show(ziriru, "spr_ziriru_reveal"), halt(ziriru)}, to(288)},
      {288, {}, hatUntil(2), timer(289, 10)},
      {290,
       {beat({lines(kHatless, 0, {"obj_kingcutscene_290_0", "obj_kingcutscene_290_1"}),
              lines(z, 4,
                    {"obj_kingcutscene_290_3", "obj_kingcutscene_290_4", "obj_kingcutscene_290_5",
                     "obj_kingcutscene_290_6"})}),
        does<Self>([](Self& e) { e.hatsounded = 0; })},
       noBox(),
       to(291)},
      {291,
       {},
       hatUntil(6).each([](Context& c) {
         Self& e = c.as<Self>();
         // Waits for the box of step 290 to close, so the jump sound falls on the first frame in
         // which the hat moves again. hatsounded, cleared in that step, keeps it from sounding on
         // every frame after.
         if (d_ex()) return;
         if (engine::req(e.hatsounded, 0)) {
           snd_play("snd_jump");
           e.hatsounded = 1;
         }
         hatTurns(c);
       }),
       {show(zared, "spr_zared_shock"), shakeActor(zared)},
       timer(292, 30)},
      {293,
       {setFlag(flags::kPortraitSet2, kHatlessSet), beat({lines(zi, 1, {"obj_kingcutscene_293_0"})})},
       noBox(),
       to(294)},
      {294, {}, hatUntil(11), timer(295, 30)},
      {296, {beat({lines(kept, 0, {"obj_kingcutscene_296_0", "obj_kingcutscene_296_1"})})}, noBox(), to(297)},
      {297, {beat({lines(z, 6, {"obj_kingcutscene_297_0", "obj_kingcutscene_297_1"})})}, noBox(), to(298)},
      {298,
       {show(dava, "spr_davar_dark"), show(zared, "spr_zaredr_eye_dark"), frame(zared, 1),
        choose(firstTime, motion(zared, 6, 0), motion(zared, 0, 0))},
       timer(299, 4)},
      {300, {halt(zared)}, timer(301, 30)},
      {302, {beat({lines(z, 2, {"obj_kingcutscene_302_0"})})}, noBox(), to(303)},
      {303,
       {motion(zared, 4, 0), motion(dava, 4, 0), animate(zared, 0.2), animate(dava, 0.2), fadeOut(0.01),
        choose(firstTime, pan(3, 0, 999), nullptr)},
       timer(304, 110)},
      {305,
       {does<Self>([](Self& e) {
         // Taken once, before the flag is set and leave is called, so that both act on the same
         // answer. It is the test firstTime makes for the choices in steps 298 and 303. A replay
         // leaves the flag as it is.
         const bool first = engine::rlt(global().plot, story::kKingSequenceOver);
         if (first) global().flag[flags::kHatSceneShown] = 1;
         e.leave(first);
       })},
       stay()},
  };
}

// The way into the hat scene on later visits. Step 700 waits while the player walks about freely,
// 701 lets Ziriru step down 60 pixels, and 703 holds him for 20 frames. Step 705 then moves plot
// on to kHatSceneSeen, after which revisitReady refuses another replay, frees the song and joins
// the first showing's table at 286.
std::vector<scene::Step> obj_kingcutscene::revisit() {
  using namespace scene;
  using namespace king_scene::cast;
  return {
      {700,
       {},
       until([](Context& c) { return engine::req(c.as<Self>().revisiting, 1) && !d_ex(); }).each([](Context& c) {
         Self& e = c.as<Self>();
         // Until the player has come far enough this returns each frame and the step goes on
         // waiting. Once revisiting is 1 it returns too, so the cast is made a single time and the
         // line is spoken once.
         if (engine::req(e.revisiting, 1) || !e.revisitReady()) return;
         e.revisiting = 1;
         e.revisitCast();
         // The box opened here is what holds the step: its condition asks for revisiting to be 1
         // and no box to be open, so it is met when this line has been read.
         beat({lines(voices::ziriru, 6, {"obj_kingcutscene_700_0"})})(c);
       }),
       to(701)},
      {701, {show(ziriru, "spr_zirirud"), motion(ziriru, 0, 1), animate(ziriru, 0.1)}, timer(702, 60)},
      {703, {halt(ziriru)}, timer(704, 20)},
      {705, {set(&GameState::plot, story::kHatSceneSeen), freeSongs()}, to(286)},
  };
}

}  // namespace korvanith

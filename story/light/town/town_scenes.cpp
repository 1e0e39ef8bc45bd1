/*
 * Holds three controllers for the town: one mixes two sounds by how far down the player is, one
 * sets up props by room and runs several short scenes, and one plays a single meeting in an alley.
 * The first works afresh from the player's position on each step. The other two step through scene
 * tables by `con`, keep the ids of what they create in fields, and look those up again when
 * needed. Story flags decide which character appears and whether a meeting can still happen, and
 * `interact` keeps scenes from starting while the player is busy.
 */
#include "story/light/town/town_scenes.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/camera_backgrounders.hpp"
#include "overworld/effects/obj_excblcon.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

// Gives null when the room has no player, so callers test the result before using it.
obj_mainchara* thePlayer(engine::Game& g) { return g.world().first<obj_mainchara>(); }

}  // namespace

// ---- the shelter's sound

ShelterMix shelterMix(double y) {
  ShelterMix m;
  if (engine::rge(y, 420)) {
    // The song is full at y 620, half at 820 and silent at 1020; the hum starts from silence at
    // 1100, is half at 1250 and full at 1400. Between 1020 and 1100 neither is heard. Above y 420
    // neither formula is applied and the mix keeps its default values.
    m.song = 1 - (y - 620) / 400;
    m.hum = (y - 1100) / 300;
  }
  // The formulas run past full volume near the top of the fade and below the
  // hum's; a gain is never more than full.
  m.song = std::clamp(m.song, 0.0, 1.0);
  m.hum = std::clamp(m.hum, 0.0, 1.0);
  return m;
}

void obj_town_shelter_event::onCreate() {
  GameState& g = global();
  // A song already playing in this slot carries on without a restart; the bird sounds are started
  // only when the slot is silent.
  if (!snd_is_playing(g.currentsong[1])) {
    scene::loopSongNow("mus_birdnoise.ogg", 1, 1);
  }
  // The hum loops from the start at volume 0 and is then only turned up and down, so walking back
  // and forth across the fade does not restart it.
  dk = snd_loop("snd_shelter_hum");
  snd_volume(dk, 0, 0);
  snd_pitch(dk, 0.15);
  scr_depth(*this);
}

void obj_town_shelter_event::onStep() {
  const obj_mainchara* p = thePlayer(game());
  // Without a player both sounds keep the volume they last had.
  if (!p) return;
  const ShelterMix m = shelterMix(p->y);
  vol = m.song;
  vol2 = m.hum;
  snd_volume(global().currentsong[1], vol, 0);
  snd_volume(dk, vol2, 0);
}

// The hum belongs to this object, which holds its handle, so it is stopped here. The song sits in
// the shared slot and is left playing.
void obj_town_shelter_event::onRoomEnd() { snd_stop(dk); }

void obj_town_shelter_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, dk);
  ENGINE_FIELD(v, vol);
  ENGINE_FIELD(v, vol2);
}

ENGINE_REGISTER_OBJECT(obj_town_shelter_event);

// ---- the town controller

namespace {

using Town = obj_town_event;

constexpr double kMascotStill = 0;  // flag kMascotTalked: the costume is still on
constexpr double kSquareTalked = 1, kSquareCalled = 2;
constexpr double kSquareLeft = 1060, kSquareRight = 1200, kSquareBottom = 120;
constexpr double kPoliceX = 292, kPoliceY = 57, kPoliceDepth = 940000;
constexpr double kOverlayAlpha = 0.4, kOverlayParallax = 0.1, kOverlayDepth = 1000;
// The first number is the `con` of the opening flush row; the other two make flushes 3, 6 and 9
// special.
constexpr double kFlushFirst = 60, kSpecialEvery = 3, kSpecialLast = 9;

const scene::Voice kTownsperson{6, 14, nullptr, false};
// The light world's plain text: the narrator's own style is the dark world's
// larger one, which runs off the light world's box.
const scene::Voice kLightPlain{0, 5, nullptr, false};
const scene::Voice kZovevidiroz{19, 5, nullptr, false};

// Sets the face, text style and expression for the message that follows it in a row, so it has to
// come before message(). The voice is copied into the action.
scene::Action speaker(const scene::Voice& v, double expression) {
  return [v, expression](scene::Context&) {
    GameState& g = global();
    g.fc = v.fc;
    g.typer = v.typer;
    g.fe = expression;
  };
}

}  // namespace

void obj_town_event::onCreate() {
  engine::Game& g = game();
  GameState& s = global();
  const std::string room = g.roomName();
  // No row of the table has the number 0, so the controller rests until `con` is moved to the
  // first row of one of its scenes.
  con = 0;
  if (room == "room_town_mid") {
    // Whichever character is made, its id goes into `bnpc`. The unmasking rows rely on that to
    // find the costumed one.
    if (engine::req(s.flag[flags::kMascotTalked], kMascotStill)) {
      auto* m = g.world().create<obj_npc_room_animated>(x, y);
      m->sprite_index = g.sprites().get("spr_npc_icemascot1");
      bnpc = m->id;
    } else {
      auto* z = g.world().create<obj_npc_room>(x + 7, y + 4);
      z->sprite_index = g.sprites().get("spr_npc_zovevidiroz");
      bnpc = z->id;
    }
  } else if (room == "room_town_south") {
    obj_marker* w = scr_marker(kPoliceX, kPoliceY, g.sprites().get("spr_policewindow"));
    w->depth = kPoliceDepth;
    policewindow = w->id;
  } else if (room == "room_graveyard") {
    auto* o = g.world().create<obj_backgrounder_sprite>(0, 0);
    o->sprite_index = g.sprites().get("spr_graveyard_overlay");
    o->image_alpha = kOverlayAlpha;
    o->ss = kOverlayParallax;
    o->depth = kOverlayDepth;
    overlay = o->id;
    if (auto* p = thePlayer(g)) p->bg = 1;
  }
}

// Once the townsperson has talked, Dava leaving the stretch of the square
// below her makes her call after him, once a story.
void obj_town_event::callAfterDava() {
  GameState& s = global();
  obj_mainchara* p = thePlayer(game());
  s.interact = 1;
  if (!p) return;
  // Dava is turned back towards the square: right when he left by the left edge, left from the
  // right edge, up from below. The tests run in order and the last match wins, so at x 1050 and y
  // 130 he ends up facing up.
  if (engine::rle(p->x, kSquareLeft)) s.facing = kFacingRight;
  if (engine::rge(p->x, kSquareRight)) s.facing = kFacingLeft;
  if (engine::rge(p->y, kSquareBottom)) s.facing = kFacingUp;
}

void obj_town_event::flushOnce() {
  flush += 1;
  // Cleared on each flush, so an ordinary one leaves 0 and takes the short way through the scene.
  // Flush 3 gives 1, flush 6 gives 2 and flush 9 gives 3; flush 12 divides evenly too but is past
  // the limit and stays 0.
  specflush = 0;
  if (engine::req(std::fmod(flush, kSpecialEvery), 0) && engine::rle(flush, kSpecialLast))
    specflush = flush / kSpecialEvery;
}

const scene::Scene& obj_town_event::town() {
  using namespace scene;
  const Actor mascot = held(&Town::bnpc);
  const Actor unmasking = held(&Town::banim);
  // One table holds four separate scenes, with rows in the 20s, 50s, 60s and from 70 on. They
  // share `con`, so one runs at a time, and a new scene needs numbers of its own. A timer's own
  // number lies between two rows: timer(21, 5) waits at 21 and leads to row 22. Scenes end by
  // going to a number that has no row, such as 28 or 55.
  static const Scene kTown{
      {
          // the mascot takes off the costume
          {20, {}, noBox(), {holdPlayer()}, timer(21, 5)},
          {22,
           {holdPlayer(), does<Town>([](Town& t) {
              // The costumed character is hidden, not destroyed, while a marker at the same depth
              // plays the unmasking in its place. At 0.334 pictures a frame, the wait of 36 frames
              // covers about 12 pictures.
              engine::Instance* m = t.game().world().find(t.bnpc);
              if (!m) return;
              obj_marker* a = scr_marker(m->x - 1, m->y - 14, t.game().sprites().get("spr_npc_icemascot_unmask"));
              a->depth = m->depth;
              a->image_speed = 0.334;
              t.banim = a->id;
              m->visible = false;
            })},
           timer(23, 36)},
          {24,
           {does<Town>([](Town& t) {
              engine::Game& g = t.game();
              if (engine::Instance* m = g.world().find(t.bnpc)) m->destroy();
              engine::Instance* a = g.world().find(t.banim);
              // The new character is placed from the marker, so this has to run before the action
              // that destroys the marker. With the marker at (99, 86) he stands at (108, 104). If
              // the marker is gone, the controller's own position gives the starting point.
              const double ax = a ? a->x : t.x - 1, ay = a ? a->y : t.y - 14;
              auto* z = g.world().create<obj_npc_room>(ax + 9, ay + 18);
              z->sprite_index = g.sprites().get("spr_npc_zovevidiroz");
              // From here `bnpc` names the unmasked character, as it does when the room is entered
              // later.
              t.bnpc = z->id;
            }),
            scene::destroy(unmasking)},
           timer(25, 20)},
          {26, {speaker(kZovevidiroz, 0), message(340)}, to(27)},
          {27, {}, noBox(), {freePlayer()}, to(28)},

          // the police window opens
          {50, {}, noBox(), {sound("snd_dooropen")}, timer(51, 28)},
          {52, {beat({lines(voices::kept, 0, {"obj_town_event_52_0"})})}, to(53)},
          {53, {}, noBox(), {freePlayer(), set(&GameState::facing, 0)}, to(55)},

          // the toilet
          {kFlushFirst,
           {},
           noBox(),
           {does<Town>([](Town&) { snd_pause(global().currentsong[1]); }), sound("snd_pipes"), holdPlayer()},
           timer(61, 30)},
          {62,
           {sound("snd_flush"), does(&Town::flushOnce), beat({lines(kLightPlain, 0, {"obj_town_event_62_0"})})},
           noBox(),
           pick([](Context& c) { return engine::rgt(c.as<Town>().specflush, 0) ? to(67) : to(63); })},
          {63,
           {},
           noBox(),
           {does<Town>([](Town&) { snd_resume(global().currentsong[1]); }), freePlayer(), set(&GameState::facing, 0)},
           to(64)},
          {67, {sound("snd_knock")}, timer(68, 30)},
          {69,
           {does<Town>([](Town& t) {
             // A beat is itself an action that takes a context, so one is built here to run the
             // chosen lines at once. Values 1, 2 and 3 pick the first, second and third special
             // talk. The scene then goes to row 63, where the ordinary flush also ends, so the
             // paused song is resumed and Dava freed on both ways.
             Context here{t, t.con};
             if (engine::req(t.specflush, 1)) beat({lines(voices::dorodo, 1, {"obj_town_event_69_0"})})(here);
             if (engine::req(t.specflush, 2))
               beat({lines(voices::dorodo, 3, {"obj_town_event_69_1", "obj_town_event_69_2"})})(here);
             if (engine::req(t.specflush, 3)) beat({lines(voices::dorodo, 5, {"obj_town_event_69_3"})})(here);
             t.specflush = 0;
           })},
           to(63)},

          // the townsperson calls after Dava
          {70,
           {},
           until([](Context& c) {
             // The flag must be exactly 1: before the talk there is nothing to call about, and row
             // 71 raises it to 2 so the call does not come again. `interact` must be 0, so the
             // call waits until Dava is free. After that, crossing any one of the three edges is
             // enough.
             GameState& s = global();
             const auto* p = thePlayer(c.self.game());
             if (!p || !engine::req(s.flag[flags::kSquareTalked], kSquareTalked) || !engine::req(s.interact, 0))
               return false;
             return engine::rle(p->x, kSquareLeft) || engine::rge(p->x, kSquareRight) ||
                    engine::rge(p->y, kSquareBottom);
           }),
           {does(&Town::callAfterDava), speaker(kTownsperson, 0), message(380)},
           to(71)},
          {71,
           {},
           noBox(),
           {setFlag(flags::kSquareTalked, kSquareCalled), freePlayer(), set(&GameState::facing, 0)},
           to(72)},
      },
      {
          {51, {holdPlayer(), does<Town>([](Town& t) {
                  // Runs on each frame of the 28-frame wait, so the window moves on by 2.8
                  // pictures in all while Dava is held.
                  if (engine::Instance* w = t.game().world().find(t.policewindow)) w->image_index += 0.1;
                })}},
      }};
  return kTown;
}

void obj_town_event::onStep() { playScene(town()); }

void obj_town_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, bnpc);
  ENGINE_FIELD(v, banim);
  ENGINE_FIELD(v, policewindow);
  ENGINE_FIELD(v, overlay);
  ENGINE_FIELD(v, flush);
  ENGINE_FIELD(v, specflush);
}

ENGINE_REGISTER_OBJECT(obj_town_event);

// ---- Rezore in the alley

namespace {

using Alley = obj_rezorealley_event;
constexpr double kNoticedY = 160;
const scene::Voice kRezore{11, 20, nullptr, false};

}  // namespace

void obj_rezorealley_event::onCreate() {
  // Once the talk has been had, the controller removes itself and `con` is not set, so the scene
  // does not start.
  if (!engine::req(global().flag[flags::kRezoreTalked], 0)) {
    destroy();
    return;
  }
  con = 1;
}

const scene::Scene& obj_rezorealley_event::alley() {
  using namespace scene;
  static const Scene kAlley{{
      {1,
       {},
       until([](Context& c) {
         // The scene starts when Dava is free and has come up to y 160 or higher on the screen;
         // smaller y is further up.
         const auto* p = thePlayer(c.self.game());
         return p && engine::req(global().interact, 0) && engine::rle(p->y, kNoticedY);
       }),
       {holdPlayer(), does<Alley>([](Alley& a) {
          engine::Game& g = a.game();
          // The character was placed by the room, not by this object, so it is found by type. It
          // is turned to face down, and the mark above it is created from its position, 15 to the
          // right and 6 up. The mark's id is kept so that row 3 can remove it when the 30-frame
          // pause is over.
          g.world().with<obj_npc_facing>([&](obj_npc_facing& r) {
            r.facing = r.dfacing = kFacingDown;
            r.sprite_index = g.sprites().get("spr_rezored");
            a.exc = g.world().create<obj_excblcon>(r.x + 15, r.y - 6)->id;
          });
        })},
       timer(2, 30)},
      {3,
       {scene::destroy(held(&Alley::exc)),
        beat({lines(kRezore, 3,
                    {"obj_rezorealley_event_3_0", "obj_rezorealley_event_3_1", "obj_rezorealley_event_3_2",
                     "obj_rezorealley_event_3_3", "obj_rezorealley_event_3_4", "obj_rezorealley_event_3_5",
                     "obj_rezorealley_event_3_6"})})},
       noBox(),
       {freePlayer(), setFlag(flags::kRezoreTalked, 1)},
       to(4)},
  }};
  // The talked flag is set in the table's last row, once the box has closed, together with freeing
  // Dava. Row 4 does not exist, so the controller then rests, and the flag removes it on the next
  // visit.
  return kAlley;
}

void obj_rezorealley_event::onStep() { playScene(alley()); }

void obj_rezorealley_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, exc);
}

ENGINE_REGISTER_OBJECT(obj_rezorealley_event);

}  // namespace korvanith

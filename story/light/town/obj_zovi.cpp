/*
 * Plays a visit in which two characters talk and one of them walks out, or, if it has already
 * happened, puts an ordinary character in the controller's place. The choice is made on creation
 * from the visit flag. The controller itself is drawn as Zovi during the scene, while Riduvo is a
 * separate marker whose id is kept in `n`. The scene moves through its rows by `con`, and its last
 * row sets the flag and makes the same replacement that a later entry to the room makes at once.
 */
#include "story/light/town/obj_zovi.hpp"

#include "dialogue/box/face_prefix.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_zovi;

constexpr double kVisited = 1;  // flags::kZoviVisit once Riduvo has gone
constexpr double kRiduvoX = 118, kRiduvoY = 88, kRiduvoDepth = 100000;
constexpr double kAisleY = 150, kDoorwayX = 160;
constexpr double kOutOfHerWayX = 140;  // Dava steps left of this to let her pass

const scene::Voice kRiduvo{3, 12, &scr_ridface, false};
const scene::Voice kZovi{15, 55, &scr_zovface, false};

// Starts the sprite from its first picture; a speed of 0 holds it there. The sprite name is kept
// as a pointer until the action runs, so pass a literal or something that lives as long as the
// scene table.
scene::Action pose(scene::Actor who, const char* sprite, double speed) {
  return scene::with(std::move(who), [sprite, speed](engine::Instance& i) {
    i.sprite_index = i.game().sprites().get(sprite);
    i.image_index = 0;
    i.image_speed = speed;
  });
}

}  // namespace

void obj_zovi::onCreate() {
  GameState& g = global();
  if (!engine::req(g.flag[flags::kZoviVisit], 0)) {
    // The replacement destroys this object, so creation has to stop here and must not go on to
    // hold the player or start the scene.
    standIn();
    return;
  }
  // Dava is held from creation on, before the scene's first step has run.
  g.interact = 1;
  obj_marker* r = scr_marker(kRiduvoX, kRiduvoY, game().sprites().get("spr_riduvo_r"));
  r->depth = kRiduvoDepth;
  n = r->id;
  sprite_index = game().sprites().get("spr_zovi_l");
  image_speed = 0;
  con = 1;
}

// Zovi as the room's ordinary character, where the controller stands.
void obj_zovi::standIn() {
  // The character takes its position from this object, and the last row of the visit comes through
  // here too.
  game().world().create<obj_npc_room>(x, y);
  destroy();
}

// The visit, row by row; each talk opens on Riduvo and turns from one
// speaker to the other by their face switches.
const scene::Scene& obj_zovi::visit() {
  using namespace scene;
  // This finds Riduvo through `n` whenever it is used, not once. The lambdas below copy it,
  // because the table outlives this local variable.
  const Actor riduvo = held(&Self::n);
  static const Scene kVisit{
      {
          {1, {}, timer(1, 10)},
          {2,
           {beat({lines(kRiduvo, 4, {"obj_zovi_2_0", "obj_zovi_2_1"}),
                  lines(kZovi, 0, {"obj_zovi_2_2", "obj_zovi_2_3"}), lines(kRiduvo, 2, {"obj_zovi_2_4"}),
                  lines(kZovi, 7, {"obj_zovi_2_5"})})},
           noBox(),
           {pose(self(), "spr_zovi_laugh", 0.25), sound("snd_laugh_zovi")},
           timer(4, 30)},
          {5,
           {frame(self(), 0), stopSound("snd_laugh_zovi"), pose(self(), "spr_zovi_cough", 0), sound("snd_cough_zovi")},
           timer(6, 30)},
          {7,
           {pose(self(), "spr_zovi_l", 0),
            beat({lines(kRiduvo, 4, {"obj_zovi_7_0"}), lines(kZovi, 2, {"obj_zovi_7_1"}),
                  lines(kRiduvo, 4, {"obj_zovi_7_2", "obj_zovi_7_3"}),
                  lines(kZovi, 4, {"obj_zovi_7_4", "obj_zovi_7_5"}), lines(kRiduvo, 7, {"obj_zovi_7_6"}),
                  lines(kZovi, 7, {"obj_zovi_7_7"}),
                  lines(kRiduvo, 8, {"obj_zovi_7_8", "obj_zovi_7_9", "obj_zovi_7_10"}),
                  lines(kZovi, 4, {"obj_zovi_7_11", "obj_zovi_7_12"}), lines(kRiduvo, 3, {"obj_zovi_7_13"}),
                  lines(kZovi, 6, {"obj_zovi_7_14"}), lines(kRiduvo, 4, {"obj_zovi_7_15"}),
                  lines(kZovi, 7, {"obj_zovi_7_16"}), lines(kRiduvo, 8, {"obj_zovi_7_17"}),
                  lines(kZovi, 2, {"obj_zovi_7_18"})})},
           noBox(),
           {pose(riduvo, "spr_riduvo_d", 0.25), motion(riduvo, 0, 2)},
           to(8)},
          {8,
           {},
           until([riduvo](Context& c) {
             // A Riduvo who no longer exists counts as having arrived, so the scene goes on and
             // Dava is not left held. Otherwise she walks down from y 88 at 2 a frame and reaches
             // 150 after 31 moves.
             const engine::Instance* r = riduvo(c);
             return !r || engine::rge(r->y, kAisleY);
           }),
           {pose(self(), "spr_zovi_d", 0), motion(riduvo, 2, 0), show(riduvo, "spr_riduvo_r")},
           to(9)},
          {9,
           {},
           until([riduvo](Context& c) {
             // She now walks right from x 118 at 2 a frame and reaches the doorway's 160 after 21
             // moves, where she is halted for her word to Dava.
             const engine::Instance* r = riduvo(c);
             return !r || engine::rge(r->x, kDoorwayX);
           }),
           {halt(riduvo), pose(riduvo, "spr_riduvo_dt", 0)},
           timer(10, 30)},
          {11, {beat({lines(kRiduvo, 4, {"obj_zovi_11_0"})})}, noBox(), to(12)},
          {12, {}, noBox(), {pose(riduvo, "spr_riduvo_d", 0.25), motion(riduvo, 0, 3)}, timer(13, 30)},
          {14,
           {set(&GameState::facing, 0), setFlag(flags::kZoviVisit, kVisited), freePlayer(), does(&Self::standIn)},
           stay()},
      },
      {
          {1, {holdPlayer()}},
          // Dava steps aside as she passes him on her way out.
          {13, {does<Self>([](Self& z) {
             // This runs on each frame of the 30-frame wait in which she walks down at 3 a frame.
             // Dava slides left by 1 until he is no longer right of 140: from 150 he takes ten
             // steps and then stands still, and from 140 or less he does not move.
             if (auto* p = z.game().world().first<obj_mainchara>(); p && engine::rgt(p->x, kOutOfHerWayX)) p->x -= 1;
           })}},
      }};
  return kVisit;
}

void obj_zovi::onStep() { playScene(visit()); }

void obj_zovi::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, n);
}

ENGINE_REGISTER_OBJECT(obj_zovi);

}  // namespace korvanith

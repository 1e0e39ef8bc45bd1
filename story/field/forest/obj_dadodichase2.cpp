/*
 * Runs two separate scenes from one step table, with the room's name choosing the entry: `con`
 * starts at 20 in room_forest_chase2 and at 1 elsewhere. Both end in a step that only stays, 8 or
 * 21, where a per-frame action moves the soldiers for as long as the instance lives. The soldiers
 * are plain markers held by id in arrays, and each is looked up again before it is moved, so a
 * missing one is skipped.
 */
#include "story/field/forest/obj_dadodichase2.hpp"

#include <cmath>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/hazards/field_darkness.hpp"
#include "overworld/hazards/spademaker/obj_overworld_spademaker.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using namespace scene;
using Self = obj_dadodichase2;

constexpr double kHiddenTiles = 99999;  // the spade maker fades them in as it darkens the room
constexpr double kRunSpeed = 12, kRunAnimation = 0.334;
constexpr double kDropX = 400, kDropSpacing = 120, kDropY = -100, kDropSpeed = 10;
constexpr double kNoticeX = 100;
constexpr double kClimbStart = 2640;
constexpr double kRowTop = 20, kRowSpacing = 140, kRowWake = 80;
constexpr double kLeftStart = -100, kRightStart = 660, kSlideIn = 140, kSlideSpeed = 10;
constexpr double kDone = 999;
const Box kBottom{1};

obj_mainchara* playerOf(engine::Game& g) { return g.world().first<obj_mainchara>(); }

engine::InstanceId soldier(double x, double y) {
  obj_marker* m = scr_dark_marker(x, y, engine::Game::current().sprites().get("spr_diamond_overworld"));
  scr_depth(*m);
  return m->id;
}

}  // namespace

void obj_dadodichase2::onCreate() {
  d.fill(engine::kNoone);
  dleft.fill(engine::kNoone);
  dright.fill(engine::kNoone);
  // Done before the `plot` check, so the tiles are hidden even when the event removes itself.
  setTileLayerAlpha(kHiddenTiles, 0);
  con = game().roomName() == "room_forest_chase2" ? 20 : 1;
  if (engine::rge(global().plot, story::kInTheCardCastle)) {
    // No step has this number, so nothing can play on an instance that is going away.
    con = kDone;
    destroy();
  }
}

void obj_dadodichase2::runOff() {
  engine::Game& g = game();
  obj_marker* zared = scr_dark_marker(400, 200, g.sprites().get("spr_zaredr_dark"));
  obj_marker* ziriru = scr_dark_marker(300, 200, g.sprites().get("spr_zirirur"));
  s = zared->id;
  r = ziriru->id;
  // Reaches every marker in the room, not just the two made above. It must therefore run before
  // dropIn, or the soldiers would run off to the right as well.
  g.world().with<obj_marker>([](obj_marker& m) {
    scr_depth(m);
    m.setHspeed(kRunSpeed);
    m.image_speed = kRunAnimation;
  });
}

// The line spans x 400 to 2680. Falling 10 a frame from y -100 for the 14 frames of step 2's
// timer, it is near y 40 when step 4 stops it.
void obj_dadodichase2::dropIn() {
  for (int i = 0; i < kDropped; ++i) {
    d[static_cast<std::size_t>(i)] = soldier(kDropX + kDropSpacing * i, kDropY);
    if (engine::Instance* m = game().world().find(d[static_cast<std::size_t>(i)])) m->setVspeed(kDropSpeed);
  }
}

// The line sways from side to side, each soldier two frames behind the last.
void obj_dadodichase2::sway() {
  // The sine is added to x each frame, not set from a home position, so the swing builds up to
  // about 32 pixels from end to end over some 50 frames.
  siner += 1;
  for (int i = 0; i < kDropped; ++i)
    if (engine::Instance* m = game().world().find(d[static_cast<std::size_t>(i)]))
      m->x += 2 * std::sin((siner + 2 * i) / 8);
}

void obj_dadodichase2::makeRows() {
  for (int i = 0; i < kRows; ++i) {
    const auto k = static_cast<std::size_t>(i);
    dactive[k] = 0;
    // A small head start by row: row 0 slides from 0, row 5 from 5.
    dsiner[k] = i;
    dleft[k] = soldier(kLeftStart, kRowTop + kRowSpacing * i);
    dright[k] = soldier(kRightStart, kRowTop + kRowSpacing * i);
  }
}

// A row wakes for good once the player climbs past it and slides in from
// both edges, then its two soldiers sway in mirror image.
void obj_dadodichase2::slideRows() {
  engine::Game& g = game();
  const obj_mainchara* p = playerOf(g);
  dtimer += 1;
  for (int i = 0; i < kRows; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double rowY = kRowTop + kRowSpacing * i;
    // Climbing lowers y. The lowest row, 18, stands at y 2540 and wakes below 2620, shortly after
    // the rows are made at 2640.
    if (p && p->y < rowY + kRowWake) dactive[k] = 1;
    if (!engine::req(dactive[k], 1)) continue;
    // Adds 10 until at least 140, so row 0 stops at 140 and row 5 at 145. The left soldier of row
    // 0 then sways around x 40 and the right one around 520.
    if (dsiner[k] < kSlideIn) dsiner[k] += kSlideSpeed;
    const double swing = 8 * std::sin((dtimer + 6 * i) / 16);
    if (engine::Instance* left = g.world().find(dleft[k])) left->x = kLeftStart + dsiner[k] + swing;
    if (engine::Instance* right = g.world().find(dright[k])) right->x = kRightStart - dsiner[k] - swing;
  }
}

const Scene& obj_dadodichase2::scene() {
  static const Scene kScene{
      {
          {1, {does(&Self::runOff)}, to(2)},
          {2,
           {},
           until([](Context& c) {
             const obj_mainchara* p = playerOf(c.self.game());
             // Waits for `interact` 0 so the scene does not start over something that already
             // holds the player.
             return p && engine::req(global().interact, 0) && p->x >= kNoticeX;
           }),
           {holdPlayer(), does(&Self::dropIn)},
           timer(3, 14)},
          {4,
           {[](Context& c) {
             for (engine::InstanceId id : c.as<Self>().d)
               if (engine::Instance* m = liveInstance(c, id)) m->setSpeed(0);
           }},
           timer(5, 15)},
          {6,
           {beat({lines(voices::narrator, 0, {"obj_dadodichase2_6_0", "obj_dadodichase2_6_1"})}, kBottom)},
           noBox(),
           to(7)},
          {7, {freePlayer(), [](Context& c) { c.self.game().world().create<obj_overworld_spademaker>(0, 0); }}, to(8)},
          {8, {}, stay()},
          {20,
           {},
           until([](Context& c) {
             const obj_mainchara* p = playerOf(c.self.game());
             return p && p->y <= kClimbStart;
           }).each([](Context& c) {
             // Repeated on each waiting frame, so the sway clock starts from 0 when the climb
             // begins; makeRows then gives dsiner its row offsets.
             Self& e = c.as<Self>();
             e.dtimer = 0;
             e.dsiner.fill(0);
           }),
           {does(&Self::makeRows)},
           to(21)},
          {21, {}, stay()},
      },
      {{8, {does(&Self::sway)}}, {21, {does(&Self::slideRows)}}},
  };
  return kScene;
}

void obj_dadodichase2::onStep() { playScene(scene()); }

void obj_dadodichase2::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, dmax);
  ENGINE_FIELD(v, siner);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, r);
  ENGINE_FIELD(v, d);
  ENGINE_FIELD(v, dtimer);
  ENGINE_FIELD(v, dleft);
  ENGINE_FIELD(v, dright);
  ENGINE_FIELD(v, dactive);
  ENGINE_FIELD(v, dsiner);
}

ENGINE_REGISTER_OBJECT(obj_dadodichase2);

}  // namespace korvanith

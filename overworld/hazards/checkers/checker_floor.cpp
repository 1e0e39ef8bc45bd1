/*
 * Each tile runs its own flash counter, and touching a lit one hands control to the generator,
 * which plays the white-out from its draw events. `interact` ties them together: a touch sets it
 * to 1, which stops the tile counters and the spawn counter and makes further touches void, and
 * the generator sets it back to 0 once the white has cleared. In the first room the generator also
 * feeds in new tiles at the pace at which the old ones step left, so the rows stay evenly spaced.
 */
#include "overworld/hazards/checkers/checker_floor.hpp"

#include <string>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/hazards/field_bodies.hpp"
#include "overworld/hazards/field_darkness.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {
namespace {

constexpr int kTouchEvent = 5;
constexpr double kLitFrom = 10, kFadeFrom = 20;  // dangerous for counter 10 to 19
constexpr double kGoneLeftOf = 500;
constexpr double kNudge = 2;  // the second room's tiles stand 2 px right of their cells
// The first room's spawning.
constexpr double kSpawnEvery = 40;
// Rows take turns, so each row gets a new tile every 3 x 40 = 120 frames. In that time a tile
// makes three steps of 80 px, 240 px in all, which is also the gap between the first tiles of a
// row (1202, 962, 722). Changing one of these numbers alone breaks the spacing.
constexpr double kSpawnX = 1442, kSpawnY = 240, kSpawnRow = 40;
constexpr double kRows = 3;
constexpr double kFirstTiles[][2] = {{1202, 240}, {1242, 280}, {1282, 320}, {962, 240}, {1002, 280},
                                     {1042, 320}, {722, 240},  {762, 280},  {802, 320}};
// The white-out.
constexpr double kWhiteFrames = 20, kWhiteFade = 15;
constexpr double kPutBackX = 340;
constexpr double kCap = 0.8, kTintShare = 0.5;

bool freePlay() { return engine::req(global().interact, 0); }

}  // namespace

// In room_field_checkers4 a tile at y 240 goes to 280, 320 and then 360, which wraps to 240, while
// x moves by 3 x -40 + 120 = 0: it circles through three cells. In room_field_checkers6 it circles
// through two, as 2 x -40 + 80 = 0. Other rooms get a straight walk left.
CheckerStep checkerStepOf(const std::string& room) {
  if (room == "room_field_checkers4") return {-40, 40, 350, 240, 120, -4};
  if (room == "room_field_checkers6") return {-40, 40, 310, 240, 80, -6};
  return {-80, 0, 0, 0, 0, -10};
}

void obj_ob_checkertile::onCreate() {
  sprite_index = game().sprites().get("spr_ob_checkertile");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  image_alpha = 0;
  depth = 999000;  // on the floor, under everyone
  if (game().roomName() == "room_field_checkers4") x += kNudge;
}

bool obj_ob_checkertile::touchesPlayer() const {
  const obj_mainchara* p = fieldPlayer();
  return p && game().collision().bounds(*this).overlaps(game().collision().bounds(*p));
}

void obj_ob_checkertile::onStep() {
  if (freePlay()) timer += 1;
  if (timer < kFadeFrom) {
    // A negative counter clamps to alpha 0, so a waiting tile stays invisible; 5 gives 0.5, and 10
    // to 19 give 1.
    image_alpha = engine::clamp(timer / 10, 0, 1);
    // The equality test is enough because the counter moves in steps of 1 from a whole number, and
    // so cannot skip 10.
    if (engine::req(timer, kLitFrom)) active = 1;
  } else {
    // Fades from 1 at counter 20 to 0 at 30, where the tile moves on. With a wait of -10 the next
    // round takes 40 frames, the same as kSpawnEvery.
    image_alpha = 3 - timer / 10;
    active = 0;
    if (engine::rle(image_alpha, 0)) {
      const CheckerStep s = checkerStepOf(game().roomName());
      x += s.dx;
      y += s.dy;
      if (engine::rne(s.wrapAtY, 0) && y >= s.wrapAtY) {
        y = s.wrapY;
        x += s.wrapDx;
      }
      timer = s.wait;
      image_alpha = 0;
    }
  }
  if (x < kGoneLeftOf) {
    destroy();
    return;
  }
  if (engine::req(active, 1) && freePlay() && touchesPlayer()) eventUser(kTouchEvent);
}

void obj_ob_checkertile::onUser(int index) {
  // The event repeats the caller's tests, so raising it on an unlit tile, or after another tile
  // was touched in the same frame, does nothing.
  if (index != kTouchEvent || !engine::req(active, 1) || !freePlay() || !touchesPlayer()) return;
  global().interact = 1;
  snd_play("snd_zap");
  game().world().with<obj_ob_gen>([](obj_ob_gen& gen) {
    gen.whitecon = 1;
    gen.whitetimer = 0;
  });
  if (engine::Trace* t = engine::activeTrace())
    t->emit("checker_touch", {{"id", static_cast<double>(id)}, {"x", x}, {"y", y}, {"timer", timer}});
}

void obj_ob_checkertile::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, active);
  ENGINE_FIELD(v, timer);
}

void obj_ob_gen::onCreate() {
  depth = kDarknessDepth;
  setFieldBodies();
}

void obj_ob_gen::spawn() {
  engine::World& world = game().world();
  if (!engine::truthy(made)) {
    made = 1;
    for (const auto& at : kFirstTiles) world.create<obj_ob_checkertile>(at[0], at[1]);
  }
  if (freePlay()) spawntimer += 1;
  // The counter starts at 999, so the first step already spawns a tile, together with the nine
  // first ones.
  if (spawntimer < kSpawnEvery) return;
  spawntimer = 0;
  world.create<obj_ob_checkertile>(kSpawnX - kSpawnRow * con, kSpawnY + kSpawnRow * con);
  con = con + 1 >= kRows ? 0 : con + 1;
}

void obj_ob_gen::onStep() {
  if (game().roomName() == "room_field_checkers1") spawn();
  setBattleMode(false);
}

void obj_ob_gen::putPartyAt(double x) {
  obj_mainchara* p = fieldPlayer();
  if (!p) return;
  const double dx = x - p->x;
  p->x = x;
  for (engine::InstanceId id : caterpillarGlobals().cinstance) {
    auto* f = engine::Game::current().world().find<obj_caterpillarchara>(id);
    if (!f) continue;
    f->x += dx;
    // The trail must shift by the same amount, or the followers would be set back on the old path.
    // A player moved from 900 to 340 shifts everything by -560.
    for (double& rx : f->remx) rx += dx;
  }
}

void obj_ob_gen::onDraw() {
  darkenerFrame(battlealpha, kCap, 0, 1, kTintShare);
  if (engine::req(whitecon, 1)) {
    setBattleMode(false);
    whitetimer += 1;
    // At 20 the alpha, 20 / 15, is past 1, so the white hides the jump. The same counter then runs
    // back down to 0 before play resumes.
    if (engine::rge(whitetimer, kWhiteFrames)) {
      putPartyAt(kPutBackX);
      whitecon = 2;
      if (engine::Trace* t = engine::activeTrace()) t->emit("checker_whiteout", {{"phase", "put_back"}});
    }
  } else if (engine::req(whitecon, 2)) {
    whitetimer -= 1;
    if (engine::rle(whitetimer, 0)) {
      whitetimer = 0;
      whitecon = 0;
      global().interact = 0;
      if (engine::Trace* t = engine::activeTrace()) t->emit("checker_whiteout", {{"phase", "clear"}});
    }
  }
}

void obj_ob_gen::onDrawGui() {
  engine::Graphics* g = game().graphics();
  if (!g || engine::req(whitecon, 0)) return;
  const uint32_t colour = g->colour();
  g->setColour(engine::kWhite);
  g->setAlpha(whitetimer / kWhiteFade);
  g->drawRectangle(0, 0, 640, 480, false);
  g->setAlpha(1);
  g->setColour(colour);
}

void obj_ob_gen::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, spawntimer);
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, made);
  ENGINE_FIELD(v, whitecon);
  ENGINE_FIELD(v, whitetimer);
  ENGINE_FIELD(v, battlealpha);
}

ENGINE_REGISTER_OBJECT(obj_ob_checkertile);
ENGINE_REGISTER_OBJECT(obj_ob_gen);

}  // namespace korvanith

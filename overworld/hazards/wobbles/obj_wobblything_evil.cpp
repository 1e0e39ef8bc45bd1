/*
 * Waits for the player to come within reach in x, then fires a single time. onStep holds all the
 * conditions and fire does the work: it turns battle mode on, makes sure a darkener exists, plays
 * the sound and throws three spades. The field fired joins the two, as it is set at once and ends
 * every later onStep early.
 */
#include "overworld/hazards/wobbles/obj_wobblything_evil.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/hazards/field_bodies.hpp"
#include "overworld/hazards/field_darkness.hpp"
#include "overworld/hazards/spades/obj_overworld_spade.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {
namespace {

constexpr double kReachLeft = 20, kReachRight = 50;  // the player's x strictly between x - 20 and x + 50
constexpr double kHiddenLayer = 777777;
constexpr double kMenuLock = 2;
constexpr double kWobbleSpeed = 0.2;
constexpr double kSpadeDamage = 15, kSpadeAlpha = 0.7, kSpadeScale = 2, kSpadeSpeed = 10;
constexpr double kDirections[] = {250, 270, 290};

}  // namespace

void obj_wobblything_evil::onCreate() {
  setFieldBodies(false);
  sprite_index = game().sprites().get("spr_wobblything");
  image_speed = 0;
  image_xscale = image_yscale = kDarkWorldScale;
  scr_depth(*this);
  if (game().roomName() == "room_dark_wobbles") setTileLayerAlpha(kHiddenLayer, 0);
}

// The height of the player is not tested. With x at 300 it fires for a player strictly between 280
// and 350. While interact is not 0 nothing is marked, so the test is simply made again on the next
// step.
void obj_wobblything_evil::onStep() {
  if (engine::truthy(fired)) return;
  obj_mainchara* p = fieldPlayer();
  if (!p || !engine::req(global().interact, 0)) return;
  if (p->x > x - kReachLeft && p->x < x + kReachRight) fire();
}

// Uses the player without a null check, so call it only after a check such as the one in onStep.
void obj_wobblything_evil::fire() {
  fired = 1;
  engine::World& world = game().world();
  // Several plants in a room share one darkener.
  if (!world.exists<obj_battlealphaer>()) world.create<obj_battlealphaer>(0, 0, kDarknessDepth);
  obj_mainchara* p = fieldPlayer();
  p->battlemode = 1;
  p->threebuffer = kMenuLock;
  engine::Random& r = game().random();
  snd_pitch(snd_play("snd_wobble"), r.randomRange(0.5, 0.7));
  snd_pitch(snd_play("snd_wobble"), r.randomRange(0.9, 1.1));
  image_speed = kWobbleSpeed;
  // The values are set after create because the spade's onCreate has just written its own damage,
  // sprite and an alpha of 0. active stays 0, so the spade still has to fade from 0.7 to 1 before
  // it is armed. The outer two fly 20 degrees either side of 270.
  for (double dir : kDirections) {
    auto* s = world.create<obj_overworld_spade>(x, y);
    s->damage = kSpadeDamage;
    s->sprite_index = game().sprites().get("spr_wobblebullet");
    s->image_alpha = kSpadeAlpha;
    s->image_xscale = s->image_yscale = kSpadeScale;
    s->motionSet(dir, kSpadeSpeed);
  }
  if (engine::Trace* t = engine::activeTrace())
    t->emit("wobble_fired", {{"id", static_cast<double>(id)}, {"x", x}, {"player_x", p->x}});
}

void obj_wobblything_evil::walkFields(engine::GlobalsVisitor& v) { ENGINE_FIELD(v, fired); }

ENGINE_REGISTER_OBJECT(obj_wobblything_evil);

}  // namespace korvanith

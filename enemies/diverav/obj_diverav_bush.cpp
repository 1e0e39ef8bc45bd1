/*
 * Keeps a hidden sprite in the room and compares the player's position with it each step until the
 * ambush goes off. Sound, sprite and chase enemy then all come in the same frame. Setting con ends
 * the watch, so one instance springs once.
 */
#include "enemies/diverav/obj_diverav_bush.hpp"

#include <cmath>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "overworld/encounters/encounter_trace.hpp"
#include "overworld/encounters/obj_chaseenemy.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_diverav_bush);

namespace {

constexpr double kWaiting = 0, kSprung = 1;
constexpr double kDropSpeed = 16, kSecondPitch = 0.8;

}  // namespace

void obj_diverav_bush::onCreate() {
  sprite_index = game().sprites().find("spr_diverav_bush");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  visible = false;
}

void obj_diverav_bush::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, radius);
  ENGINE_FIELD(v, con);
}

void obj_diverav_bush::onStep() {
  const obj_mainchara* player = game().world().first<obj_mainchara>();
  if (!player || !engine::req(con, kWaiting)) return;
  // Measured from sprite centre to sprite centre, so a wide sprite on either side does not shift
  // the reach. With radius 90 a gap of 90 still springs it and 91 does not.
  const double across = std::fabs(player->x + player->spriteWidth() / 2 - (x + spriteWidth() / 2));
  if (across > radius || player->y < y) return;
  con = kSprung;
  snd_play("snd_bush_ambush");
  snd_pitch(snd_play("snd_bush_ambush"), kSecondPitch);
  visible = true;
  auto* diverav = game().world().create<obj_chaseenemy>(x, y);
  diverav->setVspeed(kDropSpeed);
  traceEncounter("bush_sprung", {{"id", id}});
}

}  // namespace korvanith

/*
 * Rings the bell and, through it, ends the fight in the glade. User event 0 starts a short swing,
 * clears the field's bullets and calls beat() on the moonstriders; alarm 0 ends the swing. The
 * calm figure is made in the same ring, just before the moonstriders are beaten.
 */
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/object/object_registry.hpp"
#include "engine/trace/trace.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/field_kinds.hpp"
#include "overworld/field_menus.hpp"
#include "overworld/hazards/moonstrider/moonstrider.hpp"
#include "overworld/named_objects.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {
namespace {

constexpr int kRingAlarm = 0;
constexpr double kRingFrames = 30, kRingSpeed = 0.25;
constexpr double kFigureX = 2200, kFigureNearX = 400, kFigureY = 200;
constexpr const char* kFigure = "obj_npc_room";

// The calm moonstrider's figure of the glade, on the side away from the bell.
void makeFigure(const engine::Instance& bell) {
  engine::Game& g = engine::Game::current();
  if (g.roomName() != "room_forest_moonstrider") return;
  const engine::ObjectId figure = engine::ObjectRegistry::get().find(kFigure);
  if (figure != engine::kNoObject && g.world().exists(figure)) return;
  const double fx = bell.x >= g.room().width / 2 ? kFigureNearX : kFigureX;
  if (engine::Instance* npc = createNamed(kFigure, fx, kFigureY))
    npc->sprite_index = g.sprites().get("spr_npc_originalmoonstrider");
}

}  // namespace

void obj_moonstrider_offswitch::onCreate() {
  sprite_index = game().sprites().get("spr_moonstrider_bell");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
}

void obj_moonstrider_offswitch::onUser(int index) {
  if (index != 0) return;
  myinteract = 0;  // the bell opens no talk
  engine::World& world = game().world();
  // The bell rings only while `interact` is 0 and a moonstrider exists. A beaten one still counts
  // until it destroys itself, which is why the active ones are asked for separately below.
  if (!engine::req(global().interact, 0) || !world.exists<obj_moonstrider_overworld>()) return;
  bellcon = 1;
  belltimer = 0;
  image_speed = kRingSpeed;
  alarm[kRingAlarm] = kRingFrames;
  world.with<obj_overworldbulletparent>([](obj_overworldbulletparent& b) {
    b.active = 0;
    b.destroy();
  });
  world.with<obj_darkcontroller>([](obj_darkcontroller& c) { c.charcon = 0; });
  snd_play("snd_bell");
  if (engine::Trace* t = engine::activeTrace()) t->emit("moonstrider_bell", {{"x", x}});
  // Asked before beat() moves `beatcon` off 0; afterwards no moonstrider would count as active and
  // the figure would not be made.
  bool anyActive = false;
  world.with<obj_moonstrider_overworld>(
      [&](obj_moonstrider_overworld& m) { anyActive = anyActive || engine::req(m.beatcon, 0); });
  if (!anyActive) return;
  makeFigure(*this);
  world.with<obj_moonstrider_overworld>([](obj_moonstrider_overworld& m) { m.beat(); });
}

void obj_moonstrider_offswitch::onAlarm(int index) {
  if (index != kRingAlarm) return;
  bellcon = 0;
  image_speed = 0;
  // 30 frames at 0.25 carry the picture 7.5 images on, so it is put back to the first one.
  image_index = 0;
}

void obj_moonstrider_offswitch::walkFields(engine::GlobalsVisitor& v) {
  obj_interactable::walkFields(v);
  ENGINE_FIELD(v, bellcon);
  ENGINE_FIELD(v, belltimer);
}

ENGINE_REGISTER_OBJECT(obj_moonstrider_offswitch);

}  // namespace korvanith

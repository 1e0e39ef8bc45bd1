/*
 * Shows one picture that fades in, holds and fades out, then creates the run's service objects and
 * destroys itself. `con` is 0 until the alarm fires and 1 while fading out. A global flag
 * remembers that the picture has been shown, so a later creation goes straight to the services.
 */
#include "frame/startup/obj_support_vesk.hpp"

#include <algorithm>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/platform/platform.hpp"
#include "frame/state/game_state.hpp"
#include "frame/startup/obj_initializer2.hpp"
#include "frame/startup/obj_roomcontroller.hpp"
#include "frame/startup/platform_queries.hpp"
#include "frame/startup/service_objects.hpp"
#include "save/files/save_container.hpp"

namespace korvanith {
namespace {
// Counted from creation, so it includes the fade in: about 20 steps at 0.05, some 70 at full
// alpha, then about 20 to fade out.
constexpr double kHoldFrames = 90;
constexpr double kFadeStep = 0.05;
}  // namespace

void scr_first_object_setup(engine::Game& game) {
  saveContainer().savepath =
      (is_android() && game.platform()) ? game.platform()->androidFilesDirectory() : std::string();
  game.world().create<obj_mobilecontrols>(0, 0);
}

void obj_support_vesk::onCreate() {
  // Must come before createServices on either path, because obj_initializer2 looks for save files
  // and needs the save path set.
  scr_first_object_setup(game());
  GameState& g = global();
  if (g.support_vesk) {
    createServices();
    return;
  }
  g.support_vesk = 1;
  con = 0;
  image_alpha = 0;
  alarm[0] = kHoldFrames;
}

void obj_support_vesk::onAlarm(int index) {
  if (index == 0) con = 1;
}

void obj_support_vesk::onStep() {
  if (con == 0) {
    image_alpha = std::min(1.0, image_alpha + kFadeStep);
    return;
  }
  image_alpha = std::max(0.0, image_alpha - kFadeStep);
  if (engine::req(image_alpha, 0)) createServices();
}

void obj_support_vesk::onDrawGui() {
  engine::Sprites& sprites = game().sprites();
  const engine::SpriteIndex picture = sprites.get("spr_support_vesk");
  // Without the picture nothing is drawn, but the fades and the alarm still run, so the start-up
  // goes on.
  if (!sprites.valid(picture)) return;
  const engine::SpriteInfo& info = sprites.info(picture);
  // As large as fits the screen, uniformly, and centred.
  const double scale = std::min(640.0 / info.width, 480.0 / info.height);
  // A picture of 800 by 480 gets the scale min(0.8, 1) = 0.8, so left is 0 and top is (480 - 384)
  // / 2 = 48.
  const double left = (640.0 - info.width * scale) / 2;
  const double top = (480.0 - info.height * scale) / 2;
  // A sprite is placed by its origin, so the scaled origin is added to reach the wanted top-left
  // corner.
  game().drawSpriteExt(picture, 0, left + info.xorigin * scale, top + info.yorigin * scale, scale, scale, 0,
                       0xFFFFFF, image_alpha);
}

// The gamepad manager comes first: obj_time, which the start-up creates,
// writes one of its fields at creation.
void obj_support_vesk::createServices() {
  engine::World& world = game().world();
  if (!world.exists<obj_gamecontroller>()) world.create<obj_gamecontroller>(0, 0);
  world.create<obj_initializer2>(0, 0);
  world.create<obj_debugcontroller>(0, 0);
  world.create<obj_roomcontroller>(0, 0);
  destroy();
}

void obj_support_vesk::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
}

ENGINE_REGISTER_OBJECT(obj_support_vesk);

}  // namespace korvanith

/*
 * Plays out the moonstrider's defeat as a small state machine over `walkcon`. It idles until the
 * moonstrider's beat() sets `walkcon` to 1; the next step makes two markers, wings and body, and
 * the steps after that time the fall and start the walk. The object itself stays invisible and
 * walks along with the body, since the moonstrider's leave() reads its x to tell when the scene
 * has left the view.
 */
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/hazards/moonstrider/moonstrider.hpp"
#include "overworld/named_objects.hpp"
#include "overworld/player/dark_world_scale.hpp"

namespace korvanith {
namespace {

constexpr double kAnimate = 0.2, kWalkAnimate = 0.25;
constexpr double kWingsX = 92, kWingsY = 74, kBodyX = 70, kBodyY = 52;  // from the defeat's corner
constexpr double kWingsDepth = 1010, kBodyDepth = 1000;
constexpr double kWingsHspeed = 5, kWingsVspeed = -1, kWingsLift = 0.2;
constexpr double kFall = 8, kFallFrames = 20;  // 160 px: the shadow's height
constexpr double kWalk = 7;
constexpr double kReadableBelow = 20;

enum Walk { kIdle = 0, kStart = 1, kFalling = 2, kWalkingOff = 3 };

}  // namespace

void obj_moonstrider_battle::onCreate() {
  visible = false;
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = kAnimate;
}

void obj_moonstrider_battle::onStep() {
  engine::Game& g = game();
  if (engine::req(walkcon, kStart)) {
    obj_marker* w = scr_dark_marker(x + kWingsX, y + kWingsY, g.sprites().get("spr_moonstrider_wings"));
    w->image_speed = kAnimate;
    w->depth = kWingsDepth;
    w->setHspeed(kWingsHspeed);
    w->setVspeed(kWingsVspeed);
    // Gravity at 90 pulls up the screen, so the wings start at -1 and climb ever faster: about -3
    // after ten frames.
    w->gravity = kWingsLift;
    w->gravity_direction = 90;
    wings = static_cast<double>(w->id);
    obj_marker* b = scr_dark_marker(x + kBodyX, y + kBodyY, g.sprites().get("spr_moonstrider_fallen"));
    b->depth = kBodyDepth;
    b->setVspeed(kFall);
    body = static_cast<double>(b->id);
    walkcon = kFalling;
    walktimer = 0;
    return;
  }
  if (!engine::req(walkcon, kFalling)) return;
  engine::Instance* b = g.world().find(static_cast<engine::InstanceId>(body));
  if (b) scr_depth(*b);
  walktimer += 1;
  if (engine::rlt(walktimer, kFallFrames)) return;
  walkcon = kWalkingOff;
  // Set before the body is checked: even with the body gone the defeat walks on, and the
  // moonstrider waiting for its x to pass the view can finish.
  setHspeed(kWalk);
  if (!b) return;
  b->setVspeed(0);
  b->setHspeed(kWalk);
  b->image_speed = kWalkAnimate;
  if (engine::Instance* r = createNamed("obj_readable_room1", b->x, b->y + kReadableBelow)) {
    r->image_xscale = r->image_yscale = kDarkWorldScale;
    r->setHspeed(kWalk);
  }
}

void obj_moonstrider_battle::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, walkcon);
  ENGINE_FIELD(v, walktimer);
  ENGINE_FIELD(v, wings);
  ENGINE_FIELD(v, body);
}

ENGINE_REGISTER_OBJECT(obj_moonstrider_battle);

}  // namespace korvanith

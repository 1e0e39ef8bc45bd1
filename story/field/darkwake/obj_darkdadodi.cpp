/*
 * Creation discards the instance when the plot has already passed its room's run. Otherwise each
 * frame's scene step measures its x against the view's left edge and, once it is near, lets runOff
 * set speed, animation and plot. The plot rises as the run starts, so a later creation in that
 * room leaves nobody standing.
 */
#include "story/field/darkwake/obj_darkdadodi.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

constexpr const char* kUpRoom = "room_dark2";
constexpr const char* kRightRoom = "room_dark3";
// With the view's left edge at 400, the run starts below x 1030 in room_dark2 and below 1010 in
// room_dark3.
constexpr double kUpReach = 630, kRightReach = 610;  // from the view's left edge
constexpr double kRunSpeed = 8, kRunAnimation = 0.2;

}  // namespace

void obj_darkdadodi::onCreate() {
  engine::Game& g = game();
  const std::string& room = g.roomName();
  const double plot = global().plot;
  if ((room == kUpRoom && engine::rge(plot, story::kDadodiLeftUp)) ||
      (room == kRightRoom && engine::rge(plot, story::kDadodiLeftRight))) {
    destroy();
    return;
  }
  sprite_index = g.sprites().get(room == kUpRoom ? "spr_dadodi_ut" : "spr_dadodi_rt");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  visible = true;
  con = 0;
}

const scene::Scene& obj_darkdadodi::sighting() {
  using namespace scene;
  using Self = obj_darkdadodi;
  // No step is listed for `con` 1, so runOff happens once and the speed it set carries him on.
  static const Scene kSighting{{
      {0, {}, until(viewNear), {does(&Self::runOff)}, to(1)},
  }};
  return kSighting;
}

bool obj_darkdadodi::viewNear(scene::Context& c) {
  engine::Game& g = c.self.game();
  const std::string& room = g.roomName();
  const double left = g.room().view.x;
  if (room == kUpRoom) return c.self.x < left + kUpReach;
  if (room == kRightRoom) return c.self.x < left + kRightReach;
  return false;  // anywhere else he only stands there
}

void obj_darkdadodi::runOff() {
  const bool up = game().roomName() == kUpRoom;
  if (up)
    setVspeed(-kRunSpeed);
  else
    setHspeed(kRunSpeed);
  image_speed = kRunAnimation;
  const double raised = up ? story::kDadodiLeftUp : story::kDadodiLeftRight;
  // Raises the plot only from below, so a further advanced story is never set back.
  if (engine::rlt(global().plot, raised)) global().plot = raised;
}

void obj_darkdadodi::onStep() { playScene(sighting()); }

void obj_darkdadodi::walkFields(engine::GlobalsVisitor& v) { ENGINE_FIELD(v, con); }

ENGINE_REGISTER_OBJECT(obj_darkdadodi);

}  // namespace korvanith

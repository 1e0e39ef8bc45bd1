/*
 * Moves one plant up past the player, starts its wobble when he comes level with it and sends it
 * back below the view when it has left at the top.
 */
#include "story/field/chase/obj_wobblything_slide.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {
namespace {

constexpr double kRise = 20;
constexpr double kCycle = 960;
constexpr double kAboveView = 60;

}  // namespace

void obj_wobblything_slide::onCreate() {
  sprite_index = game().sprites().get("spr_wobblything");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  visible = true;
  scr_depth(*this);
  // obj_dadodislideevent sets its own speed straight after creating the plant.
  setVspeed(-kRise);
}

void obj_wobblything_slide::onStep() {
  engine::Game& g = game();
  if (engine::req(wobbled, 0)) {
    const obj_mainchara* p = g.world().first<obj_mainchara>();
    if (p && p->y > y - 10 && p->y < y + 50) {
      image_speed = engine::req(global().flag[flags::kStillBoxCorners], 1) ? 0.2 : 0.334;
      wobbled = 1;
    }
  }
  if (y < g.room().view.y - kAboveView) {
    image_speed = 0;
    image_index = 0;
    wobbled = 0;
    // With the view at 880, a plant that starts at 1560 and rises 20 a frame turns at 800 and
    // comes back at 1760, below the screen's lower edge at 1360.
    y += kCycle;
  }
}

void obj_wobblything_slide::walkFields(engine::GlobalsVisitor& v) { ENGINE_FIELD(v, wobbled); }

ENGINE_REGISTER_OBJECT(obj_wobblything_slide);

}  // namespace korvanith

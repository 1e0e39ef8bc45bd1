#include "dialogue/box/obj_dialoguer.hpp"

#include <cmath>

#include "dialogue/dialogue_common.hpp"
#include "dialogue/box/obj_face.hpp"
#include "dialogue/writer/obj_writer.hpp"
#include "engine/core/real.hpp"
#include "engine/object/instance_fields.hpp"

namespace korvanith {
namespace {

// The lines end 7 px (14 on the screen) inside the box's black, where the
// English lines of 33 cells end: the black reaches 301 in the light world
// and 602 in the dark world.
constexpr double kTextRight = 295;

}  // namespace

void obj_dialoguer::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, side);
  ENGINE_FIELD(v, skippable);
  ENGINE_FIELD(v, free);
  ENGINE_FIELD(v, active);
  ENGINE_FIELD(v, writer);
  ENGINE_FIELD(v, myface);
  ENGINE_FIELD(v, f);
  ENGINE_FIELD(v, cur_jewel);
}

ENGINE_REGISTER_OBJECT(obj_dialoguer);

void obj_dialoguer::onCreate() {
  depth = kDepthBox;
  f = worldScale();
  side = 1;
  // A player low in the view would be hidden by a box at the bottom.
  if (engine::Instance* player = findPlayer(game())) {
    const double below = player->y - viewY(game());
    if (below > (engine::truthy(global().darkzone) ? 250 : 130)) side = 0;
  }
  alarm[0] = 1;
  skippable = 1;
  free = 0;
  active = 0;
}

void obj_dialoguer::onAlarm(int index) {
  if (index == 0) eventUser(0);
}

void obj_dialoguer::onUser(int index) {
  if (index != 0) return;
  active = 1;
  const double ax = std::round(19 * f);
  const double ay = std::round(20 * f);
  const double wx = viewX(game()) + ax + 10 * f;
  const double wy = viewY(game()) + ay + (engine::req(side, 0) ? -5 * f : 150 * f);
  obj_writer* w = game().world().create<obj_writer>(wx, wy);
  w->skippable = skippable;
  writer = w->id;
  scr_facechoice();
  w->dialoguer = 1;
  w->textright = viewX(game()) + kTextRight * f;
  if (!engine::req(global().fc, 0) && engine::req(w->originalcharline, 33)) w->charline = 26;
}

void obj_dialoguer::scr_facechoice() {
  obj_writer* w = game().world().find<obj_writer>(writer);
  if (!w) return;
  myface = game().world().create<obj_face>(w->x + 8 * f, w->y + 5 * f)->id;
}

void obj_dialoguer::onDraw() {
  if (!engine::truthy(active)) return;
  scr_dbox();
  if (!game().world().find<obj_writer>(writer)) destroy();
}

void obj_dialoguer::onDestroy() {
  if (engine::req(free, 1)) global().interact = 0;
  if (engine::Instance* face = game().world().find(myface)) face->destroy();
}

}  // namespace korvanith

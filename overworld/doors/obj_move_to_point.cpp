#include "overworld/doors/obj_move_to_point.hpp"

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"

namespace korvanith {

void obj_move_to_point::onStep() {
  engine::Instance* t = game().world().find(target);
  if (!t) {
    destroy();  // the actor is gone
    return;
  }
  if (engine::req(moved, 0)) {
    xadd = (movex - t->x) / movemax;
    yadd = (movey - t->y) / movemax;
    moved = 1;
  }
  t->x += xadd;
  t->y += yadd;
  movetimer += 1;
  if (engine::rge(movetimer, movemax)) destroy();
}

void scr_move_to_point_over_time(engine::Instance& self, double x, double y, double frames) {
  if (!(frames >= 1)) {
    engine::logOnce("move-to-point-frames", "scr_move_to_point_over_time: a move of " +
                                                engine::asString(engine::Value(frames)) + " frames takes one frame");
    frames = 1;
  }
  obj_move_to_point* m = self.game().world().create<obj_move_to_point>(self.x, self.y);
  m->target = self.id;
  m->movex = x;
  m->movey = y;
  m->movemax = frames;
  // Its first step is taken in the frame it is made, as the caller's own step
  // is: a scene that waits the move's frames finds the actor on the point.
  m->onStep();
}

ENGINE_REGISTER_OBJECT(obj_move_to_point);

}  // namespace korvanith

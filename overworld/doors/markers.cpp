/*
 * Gives the arrival markers one shared creation step and registers each kind with the engine.
 */
#include "overworld/doors/markers.hpp"

namespace korvanith {

void LandingMarker::onCreate() {
  // Hiding stops the drawing only; the marker stays in the world, where its position can be read.
  visible = false;
  image_speed = 0;
}

ENGINE_REGISTER_OBJECT(obj_markerA);
ENGINE_REGISTER_OBJECT(obj_markerB);
ENGINE_REGISTER_OBJECT(obj_markerC);
ENGINE_REGISTER_OBJECT(obj_markerD);
ENGINE_REGISTER_OBJECT(obj_markerE);
ENGINE_REGISTER_OBJECT(obj_markerF);
ENGINE_REGISTER_OBJECT(obj_markerr);
ENGINE_REGISTER_OBJECT(obj_markers);
ENGINE_REGISTER_OBJECT(obj_markert);
ENGINE_REGISTER_OBJECT(obj_markeru);
ENGINE_REGISTER_OBJECT(obj_markerv);
ENGINE_REGISTER_OBJECT(obj_markerw);
ENGINE_REGISTER_OBJECT(obj_markerX);

}  // namespace korvanith

#include "battle/patterns/obj_dbulletcontroller.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_dbulletcontroller);

void obj_dbulletcontroller::onStep() { btimer += 1; }

}  // namespace korvanith

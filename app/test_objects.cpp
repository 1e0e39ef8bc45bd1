// Objects of the runtime's test room (tests/data), used to try the runtime
// from the command line without the game's own rooms.
#include "engine/collision/collision.hpp"
#include "engine/game.hpp"
#include "engine/object/instance.hpp"

namespace korvanith {

// Walks right until it meets a wall, then turns back; animates while it walks.
class obj_test_walker : public engine::Instance {
  ENGINE_OBJECT(obj_test_walker, engine::Instance)
 public:
  void onCreate() override {
    sprite_index = game().sprites().get("spr_test_walker");
    image_speed = 0.25;
    setHspeed(2);
  }
  void onStep() override {
    const engine::ObjectId wall = engine::ObjectRegistry::get().find("obj_test_wall");
    if (game().collision().placeMeeting(*this, x + hspeed(), y, wall)) setHspeed(-hspeed());
  }
};
ENGINE_REGISTER_OBJECT(obj_test_walker);

class obj_test_wall : public engine::Instance {
  ENGINE_OBJECT(obj_test_wall, engine::Instance)
 public:
  void onCreate() override { sprite_index = game().sprites().get("spr_test_wall"); }
};
ENGINE_REGISTER_OBJECT(obj_test_wall);

}  // namespace korvanith

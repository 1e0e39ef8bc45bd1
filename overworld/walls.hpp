#pragma once
// The walls of the field rooms. They have no code: the player's movement and
// corner sliding test them (and every object of their kind), and their scale
// stretches the 20 x 20 block into a wall of any size. Rooms place them over
// the background art, so they are never drawn.
#include "engine/object/instance.hpp"

namespace korvanith {

// The wall. Everything that stops the player is of this kind.
class obj_solidblock : public engine::Instance {
  ENGINE_OBJECT(obj_solidblock, engine::Instance)
 public:
  void onCreate() override;
};

// The dark-world wall; scenes make, stretch and destroy it to shut or open a
// way. It counts as an obj_solidblock.
class obj_soliddark : public obj_solidblock {
  ENGINE_OBJECT(obj_soliddark, obj_solidblock)
};

// A long wall piece: the block stretched 200 times across when it is made.
class obj_solidlong : public obj_solidblock {
  ENGINE_OBJECT(obj_solidlong, obj_solidblock)
 public:
  void onCreate() override;
};

// A barrier for enemies only: chasing enemies stop against it, the player
// walks through. Shaped as the wall is.
class obj_solidenemy : public engine::Instance {
  ENGINE_OBJECT(obj_solidenemy, engine::Instance)
 public:
  void onCreate() override;
};

// The second barrier of the scissor dancers: where obj_solidenemy turns a
// dancer right, this one turns it left. Shaped as the wall is.
class obj_solidenemy_left : public engine::Instance {
  ENGINE_OBJECT(obj_solidenemy_left, engine::Instance)
 public:
  void onCreate() override;
};

}  // namespace korvanith

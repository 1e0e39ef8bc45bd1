#pragma once
// Records the stable id of every room entered in `currentroom`, the id that
// saves and the slot summaries store in place of a room index.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_roomcontroller : public engine::Instance {
  ENGINE_OBJECT(obj_roomcontroller, engine::Instance)
 public:
  void onCreate() override { persistent = true; }
  void onRoomStart() override;
  void onDraw() override {}
};

}  // namespace korvanith

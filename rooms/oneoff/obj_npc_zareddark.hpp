#pragma once
// Zared in the castle town before the practice battle: she stands facing
// up and walls off the way on, and talks with her portrait. From plot 30 on
// she is elsewhere and the object removes itself.
#include "overworld/actor_scripts.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/interaction.hpp"

namespace korvanith {

class obj_npc_zareddark : public obj_interactablesolid, public FacingSprites {
  ENGINE_OBJECT(obj_npc_zareddark, obj_interactablesolid)
 public:
  void onCreate() override;
  void onBeginStep() override;
  void onUser(int index) override;  // 0: the talk
  void walkFields(engine::GlobalsVisitor& v) override;

  double dfacing = kFacingUp;  // the rest facing
  double talked = 0;
  engine::InstanceId s = engine::kNoone;  // its wall
};

}  // namespace korvanith

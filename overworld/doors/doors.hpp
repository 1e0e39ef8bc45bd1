#pragma once
// The doors: invisible zones that the player touches to change room. Doors A
// to F go along the room order (A one room on, B one back, C and D two, E and
// F three); X and W doors look their target up by the room they stand in
// (door_targets.hpp). The _musfade doors also fade the area song out.
//
// The player runs a door's user event 9 in every frame in which it overlaps
// the door. Each touch holds the player (`interact` 3) and adds a fade-out
// overlay; the first arms the room change, 8 frames on (15 for a music
// fade, whose song is freed at 14). When the change comes, `entrance` gets
// the door's code, an opaque `obj_persistentfadein` carries the black into
// the next room, and the room changes. A door that finds no way out takes
// its overlays back, frees the player and stays shut for the rest of the
// visit, so the screen never stays black with the player frozen.
#include <string>
#include <vector>

#include "engine/object/instance.hpp"

namespace korvanith {

struct DoorKind;

// The kind of every door; the player looks for touches against it.
class obj_doorparent : public engine::Instance {
  ENGINE_OBJECT(obj_doorparent, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onUser(int index) override;
  void onAlarm(int index) override;

  double touched = 0;  // 1 once the door has armed its room change
  double shut = 0;     // 1 once it found no way out in this visit

 private:
  void touch(const DoorKind& kind);
  void leave(const DoorKind& kind);
  // Takes back what the touch did when there is nowhere to go.
  void giveUp(const DoorKind& kind, const std::string& why);

  std::vector<engine::InstanceId> overlays_;  // the fade-outs of its touches
};

class obj_doorA : public obj_doorparent {
  ENGINE_OBJECT(obj_doorA, obj_doorparent)
};
class obj_doorA_musfade : public obj_doorparent {
  ENGINE_OBJECT(obj_doorA_musfade, obj_doorparent)
};
class obj_doorB : public obj_doorparent {
  ENGINE_OBJECT(obj_doorB, obj_doorparent)
};
class obj_doorB_musfade : public obj_doorparent {
  ENGINE_OBJECT(obj_doorB_musfade, obj_doorparent)
};
class obj_doorC : public obj_doorparent {
  ENGINE_OBJECT(obj_doorC, obj_doorparent)
};
class obj_doorC_musfade : public obj_doorparent {
  ENGINE_OBJECT(obj_doorC_musfade, obj_doorparent)
};
class obj_doorD : public obj_doorparent {
  ENGINE_OBJECT(obj_doorD, obj_doorparent)
};
class obj_doorD_musfade : public obj_doorparent {
  ENGINE_OBJECT(obj_doorD_musfade, obj_doorparent)
};
class obj_doorE : public obj_doorparent {
  ENGINE_OBJECT(obj_doorE, obj_doorparent)
};
class obj_doorF : public obj_doorparent {
  ENGINE_OBJECT(obj_doorF, obj_doorparent)
};
class obj_doorX : public obj_doorparent {
  ENGINE_OBJECT(obj_doorX, obj_doorparent)
};
class obj_doorX_musfade : public obj_doorparent {
  ENGINE_OBJECT(obj_doorX_musfade, obj_doorparent)
};
class obj_doorW : public obj_doorparent {
  ENGINE_OBJECT(obj_doorW, obj_doorparent)
};
class obj_doorw_musfade : public obj_doorparent {
  ENGINE_OBJECT(obj_doorw_musfade, obj_doorparent)
};

}  // namespace korvanith

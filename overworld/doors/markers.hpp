#pragma once
// The arrival markers: plain position holders placed in rooms. The player,
// when it is created on entering a room, takes the position of the first
// marker of the entrance it came through (A: from the room before in room
// order, B: from the room after, C and D: two rooms before and after, E and
// F: three, W: the W doors and the shortcut door, X: the X doors and the
// shops; r to v have codes of their own that no door of this chapter sets).
// That placing is the player's code; the markers themselves do nothing.
#include "engine/object/instance.hpp"

namespace korvanith {

// Shared by the markers: never drawn, never animated.
class LandingMarker : public engine::Instance {
 public:
  void onCreate() override;
};

class obj_markerA : public LandingMarker {
  ENGINE_OBJECT(obj_markerA, engine::Instance)
};
class obj_markerB : public LandingMarker {
  ENGINE_OBJECT(obj_markerB, engine::Instance)
};
class obj_markerC : public LandingMarker {
  ENGINE_OBJECT(obj_markerC, engine::Instance)
};
class obj_markerD : public LandingMarker {
  ENGINE_OBJECT(obj_markerD, engine::Instance)
};
class obj_markerE : public LandingMarker {
  ENGINE_OBJECT(obj_markerE, engine::Instance)
};
class obj_markerF : public LandingMarker {
  ENGINE_OBJECT(obj_markerF, engine::Instance)
};
class obj_markerr : public LandingMarker {
  ENGINE_OBJECT(obj_markerr, engine::Instance)
};
class obj_markers : public LandingMarker {
  ENGINE_OBJECT(obj_markers, engine::Instance)
};
class obj_markert : public LandingMarker {
  ENGINE_OBJECT(obj_markert, engine::Instance)
};
class obj_markeru : public LandingMarker {
  ENGINE_OBJECT(obj_markeru, engine::Instance)
};
class obj_markerv : public LandingMarker {
  ENGINE_OBJECT(obj_markerv, engine::Instance)
};
class obj_markerw : public LandingMarker {
  ENGINE_OBJECT(obj_markerw, engine::Instance)
};
class obj_markerX : public LandingMarker {
  ENGINE_OBJECT(obj_markerX, engine::Instance)
};

}  // namespace korvanith

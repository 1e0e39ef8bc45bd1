#pragma once
// A hole in the trefoil's forest floor that opens while the player is
// near and shows one of three faces; it closes again once the player has
// gone. From plot 75 on, and once the trefoil's scene has sealed it, it
// stays shut.
#include <array>

#include "engine/core/geometry.hpp"
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_trefoilhole : public engine::Instance {
  ENGINE_OBJECT(obj_trefoilhole, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double holecon = 0;      // 0 closed, 1 opening or closing, 2 open, 999 sealed
  double distance = 9999;  // to the player's box, 0 when they touch
  double maxdist = 80;
  double type = 0;  // which face: 0 to 2
  std::array<engine::SpriteIndex, 3> sprite_type{};
};

// The gap between two boxes (0 when they touch or overlap).
double boxDistance(const engine::Rect& a, const engine::Rect& b);

}  // namespace korvanith

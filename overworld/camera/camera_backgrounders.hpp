#pragma once
// Backgrounds that follow the view. The player places them again after each
// follow of the camera (their user event 0) when its `bg` is 1.
#include <optional>

#include "overworld/field_kinds.hpp"

namespace korvanith {

// The standard parallax: the room's background layers 0 to 6 scroll at 0.1,
// 0.3, 0.5, 0.6, 0.7, 0.8 and 0.9 of the camera's speed, layer 0 farthest.
class obj_backgrounder_standard : public obj_backgrounderparent {
  ENGINE_OBJECT(obj_backgrounder_standard, obj_backgrounderparent)
 public:
  void onCreate() override;
  void onUser(int index) override;
};

// The horizontal offset of standard layer `layer` (0 to 6) for a view at
// `viewX` in a room `roomWidth` wide, or nothing when the layers stay where
// they are (a view left of the room in a room at least as wide as the view).
std::optional<double> standardParallaxOffset(int layer, double viewX, double roomWidth);

// One sprite that follows a share `ss` of the view's x movement from its
// starting x, drawing itself as usual (a distant castle, a graveyard
// overlay).
class obj_backgrounder_sprite : public obj_backgrounderparent {
  ENGINE_OBJECT(obj_backgrounder_sprite, obj_backgrounderparent)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onUser(int index) override;

  double ss = 0.5;
};

}  // namespace korvanith

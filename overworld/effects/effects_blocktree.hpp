#pragma once
// The block tree of the forest, made by the temporary block of forest area
// 5: a swaying tree of blocks that drops a block piece now and then, and in
// that room a switch tree on the high ground.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_blocktree_bg : public engine::Instance {
  ENGINE_OBJECT(obj_blocktree_bg, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void onDestroy() override;
  // Called each step by the field darkness while it exists, with its
  // darkness d: the shade follows the kind, and the tree's colour the shade.
  void darken(double d);

  double spec = 0;  // 0 plain, 1 the darkening tree of area 5, 2 its switch tree
  double siner = 0;
  double blocktimer = 0;
  double shade = 0;  // o: how far the tree is mixed towards black, 0 to 1
  engine::InstanceId piece = engine::kNoone;
};

// The shade of a tree of kind `spec` at darkness d (0 to 1), clamped to 0..1:
// the darkening tree darkens as d grows, the switch tree is black until the
// darkness is high and turns light as d nears 1.
double blockTreeShade(double spec, double d);

}  // namespace korvanith

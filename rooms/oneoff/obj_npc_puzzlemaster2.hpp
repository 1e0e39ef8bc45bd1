#pragma once
// The four coloured puzzle pieces of the puzzle tutorial room, each with its
// own question. Which piece it is goes by where it stands; it is drawn part
// by part (body, a face in its colour, its beanies), bobbing while it talks
// and shocked at the writer's first mood.
#include <array>

#include "overworld/player/interaction.hpp"

namespace korvanith {

class obj_npc_puzzlemaster2 : public obj_interactablesolid {
  ENGINE_OBJECT(obj_npc_puzzlemaster2, obj_interactablesolid)
 public:
  void onCreate() override;
  void onBeginStep() override;
  void onUser(int index) override;  // 0: the talk
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double talked = 0;
  double type = 0;                 // 0 red, 1 orange, 2 yellow, 3 purple
  std::array<double, 3> beanie{};  // 1 where it wears one: centre, left, right
  double siner = 0;                // frames drawn since its talk began
  engine::InstanceId hole = engine::kNoone;
};

// The colour of a piece of `type` (the game's 0xBBGGRR).
uint32_t puzzlePieceColour(double type);

}  // namespace korvanith

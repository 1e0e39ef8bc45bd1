#pragma once
// The closet door in the school hallway, and the two scenes before it. The
// approach (below plot 5): Dava and Zared walk up, the door opens on a
// pulsing glow and a drone, Zared talks Dava round, and both walk in
// (plot 5). The return (plot 250): Zared meets Dava in the evening hallway,
// they walk and talk, and part (plot 251). From plot 5 the door stays shut
// behind a wall block, and the hallway lies in the evening light. The door
// draws itself, and the glow while it is open.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_darkdoor : public scene::SceneObject {
  ENGINE_OBJECT(obj_darkdoor, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  // `con`: 1 to 29 the approach; 40 to 76 the return.
  double open = 0;   // 1 once the door has opened: the glow is on
  double xsin = 0;   // the glow's strength, 0 up to 1
  double siner = 0;  // frames since the glow began
  engine::InstanceId dava = engine::kNoone;
  engine::InstanceId zar = engine::kNoone;
  engine::InstanceId block = engine::kNoone;
  engine::InstanceId sunset = engine::kNoone;

 private:
  static const scene::Scene& scenes();
  void onMarkerD();
  void davaStandsIn();
  void returnOver();
  void drawGlow();
};

}  // namespace korvanith

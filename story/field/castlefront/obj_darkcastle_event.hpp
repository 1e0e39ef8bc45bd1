#pragma once
// The castle front (room_castle_front), one long scene in two parts of one
// table. Arrival (steps 1 to 38): Dava and Zared walk up to the castle, a
// voice speaks from the dark and a hooded stranger offers to tell the
// legend; heard, the scene fades out into it with the room kept frozen and
// comes back to the very same moment (`plot` 20 away, 21 back); skipped
// (`flag[203]`), he and Zared talk at once. The first battle (40 to 109):
// Dadodi crashes in on his bike, talks, and is fought with Zared; after it
// the stranger takes off his hood, Ziriru, and joins in Zared's place.
// It ends with `plot` 30, the castle town's song and the temporary save.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_darkcastle_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_darkcastle_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  double rflip = 0;                                             // 1 while the knocked-off stranger spins
  engine::InstanceId k = engine::kNoone, s = engine::kNoone;    // Dava's and Zared's markers
  engine::InstanceId r = engine::kNoone;                        // the stranger, later Ziriru
  engine::InstanceId l = engine::kNoone;                        // Dadodi on his bike
  engine::InstanceId r2 = engine::kNoone, r3 = engine::kNoone;  // the stranger running in twice
  double xx = 0, yy = 0;          // the view's corner: the narration's anchor, then the entrances'
  double siner = 0, maxamt = 20;  // the bike's turn

 private:
  static const scene::Scene& scene();
  static std::vector<scene::Step> arrival();
  static std::vector<scene::Step> firstBattle();
  static bool legendSkipped(scene::Context& c);
  // arrival
  void walkUp();
  void keepCorner();
  void leaveForTheLegend();
  // the first battle
  void bikeIn();
  static bool bikeArrived(scene::Context& c);
  void crash();
  void turnBike();
  void startBattle();
  static bool battleOver(scene::Context& c);
  void backToMarkers();
  static bool ziriruBeside(scene::Context& c);
  static bool ziriruLeft(scene::Context& c);
  void ziriruJoins();
  void spin();
};

}  // namespace korvanith

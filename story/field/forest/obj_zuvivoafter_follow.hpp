#pragma once
// Dadodi walking along with the party through the forest's last rooms
// (room_forest_afterzuvivo2 to 4 and room_forest_castleview), on a line of
// his own. At fixed places he stops the party for a talk, twice followed by
// a laugh with Zared; by the candy tree he and Zared pick it bare; at the
// castle view he runs off, Zared and Ziriru run after him and Dava is left
// alone. Each stop passed is counted in `flag[229]` (3 to 12), so each plays
// once. From the castle on the party has been taken apart and the departure
// stays quiet, so it can never strip the party again.
#include <array>

#include "overworld/followers/caterpillar_markers.hpp"
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_zuvivoafter_follow : public scene::SceneObject, public CaterpillarMarkers {
  ENGINE_OBJECT(obj_zuvivoafter_follow, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDrawGui() override;

  double followcon = 1;  // 1 while Dadodi follows the player
  double followbuffer = 0;
  double xval = 0;
  double treecon = 0;
  double speclaugh = 0;  // 1 once the laugh before one more talk has begun
  double firing = -1;    // the stop that fired this frame
  engine::InstanceId tree = engine::kNoone;
  engine::InstanceId bg = engine::kNoone;
  double ll = 0, sl = 0;  // the laughs playing
  engine::InstanceId block = engine::kNoone;
  double line = 0;  // his placed height
  // the candy tree
  double pointx = 0, pointy = 0, zarx = 0, zary = 0;
  double jumps = 0, jsy = 0, iy = 0;
  engine::InstanceId flash = engine::kNoone;
  double fmax = 0;
  engine::InstanceId wh = engine::kNoone;
  std::array<double, 2> candysong{0, 0};

 private:
  static const scene::Scene& scene();
  static const scene::Scene& aroundTheTree();
  static std::vector<scene::Step> walk();
  static std::vector<scene::Step> candyTree();
  static std::vector<scene::Step> departure();
  static bool stopDue(scene::Context& c);
  void follow();
  void fireStop();
  void laugh();
  void laughOver();
  void departureSetUp();
  void leftAlone();
  void treeSetUp();
  void hop();
  void glow();

  scene::Runner treeRunner_;
};

}  // namespace korvanith

#pragma once
// Inside the closet, on the way into the dark world. The scene object is
// Zared herself: she leads Dava deeper in, stopping three times to talk;
// then the lights go out, the papers of the closet shake and drop one by
// one, and the two fall, a picture of them shrinking away into the dark
// while the sea rises. The game then goes on in the first dark room at
// plot 10, under the dark world's rules.
#include <vector>

#include "story/scene/scene.hpp"

namespace korvanith {

class obj_insideclosetcutscene : public scene::SceneObject {
  ENGINE_OBJECT(obj_insideclosetcutscene, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  // `con`: 1 to 10 the walk in; 12 to 34 the lights out and the fall.
  std::vector<engine::InstanceId> pape;  // the papers, in the order they registered
  double papeno = 0, papei = 0, papetimer = 0;
  double papeshake = 0, papefall = 0;
  double pape_sfx = 0;  // the rumble's playing instance
  double dex = 0;       // 1 while the left-edge remark is open
  double bgdraw = 0, rate = 0, rate_alpha = 0;
  engine::InstanceId dava = engine::kNoone;  // Dava's marker in the fall

 private:
  static const scene::Scene& closet();
  void papers();
  void leftEdge();
  void walkAtPace();
  void lightsOut();
  void fall();
};

// A paper of the closet: it hangs 10 px below its place, a little tilted and
// darker deeper in, and registers with the scene, which shakes and drops it.
class obj_fallpaper : public engine::Instance {
  ENGINE_OBJECT(obj_fallpaper, engine::Instance)

 public:
  void onCreate() override;
  void onAlarm(int index) override;
};

}  // namespace korvanith

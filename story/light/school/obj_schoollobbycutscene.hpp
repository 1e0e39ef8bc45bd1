#pragma once
// The school lobby. Its scene by plot: 1 the morning arrival (below plot 2),
// in which Dorodo brings Dava in from the car, hugs him and leaves, and Dava
// walks on to his classroom; 2 after class (plot 3), where Zared waits for
// Dava with a long talk, then 3, in which she leads him through the lobby
// to the hallway (plot 4); 4 the evening (plot 251 on), when Dorodo's call
// comes once as Dava walks down the lobby. From plot 250 the lobby has its
// evening light and, when nothing else plays, the birds outside.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_schoollobbycutscene : public scene::SceneObject {
  ENGINE_OBJECT(obj_schoollobbycutscene, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onDraw() override {}

  double type = 0;  // 1 the morning arrival; 2 Zared's talk, then 3 her lead; 4 the evening; 0 nothing runs
  double scon = 0;  // the lead's step: 1 right, 2 waiting, 3 up, 4 waiting at the top, 5 the last talk, 6 out
  double ran = 0;   // frames Dava ran while Zared led
  double teast = 0, tsouth = 0;  // the east and south remarks shown so far
  double dex = 0;                // 1 while a remark is open
  double choosetimer = 0;        // frames the unanswered question has been up
  double chalksound = 0;         // 1 once the chalk has crunched
  engine::InstanceId dorodo = engine::kNoone;
  engine::InstanceId dava = engine::kNoone;
  engine::InstanceId zar = engine::kNoone;
  engine::InstanceId doorsolid = engine::kNoone;
  engine::InstanceId sunset = engine::kNoone;

 private:
  static const scene::Scene& arrival();
  static const scene::Scene& afterClass();
  static const scene::Scene& lead();
  static const scene::Scene& evening();
  void startAfterClass();
  void cameraUp();
  void davaStepsOut();
  void crunch();
  void forcedAnswer();
  void endOfTalk();
  void walkRight();
  void walkUp();
  void lastTalk();
  void walkOut();
  void edges();
  void eveningCall();
  scene::Runner leadRunner_;
};

}  // namespace korvanith

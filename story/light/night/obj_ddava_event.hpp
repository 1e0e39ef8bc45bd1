#pragma once
// The chapter's last scene, at night in Dava's room: Dava struggles in bed
// and falls out, crawls and gets up, tears the soul out of himself and throws
// it into the cage on the wagon, walks back and draws a knife; an eye flashes
// red, the screen goes black, and the logo follows. The object is Dava. Once
// the soul is caged the direction keys move it a few pixels; nothing else
// answers, and the scene writes no story state.
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_ddava_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_ddava_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  engine::InstanceId wagon = engine::kNoone;
  engine::InstanceId underbed = engine::kNoone;
  engine::InstanceId eyeflash = engine::kNoone;
  engine::InstanceId pix = engine::kNoone;
  double remx = 0, remy = 0;          // the place the shaking jitters around
  double shaketimer = 0;              // the jitter's growing reach in bed
  double goalx = 0, goaly = 0;        // where a walk ends
  double stepx = 0, stepy = 0;        // one step of that walk
  double stepcycle = 0, stepmax = 0;  // the crawl's steps done, and in all
  double steps = 0, samt = 0;         // a long walk's steps done, and its footstep cycle
  double animtimer = 0, htimer = 0;   // the counters of the soul's tearing out
  double gnoise = 0;                  // 1 once the soul has burst out
  double heartwagon = 0;              // 1 once the soul is in its cage
  double heartx = 0, hearty = 0;      // the caged soul's offset, -4 to 4 each

 private:
  static const scene::Scene& night();
  void moveTheCagedSoul();
  void jitterInBed();
  void soulGrab();
  void screaming();
  void soulBurst();
  void throwLands();
  bool walkStep(double toward);
};

}  // namespace korvanith

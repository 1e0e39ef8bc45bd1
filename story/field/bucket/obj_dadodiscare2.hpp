#pragma once
// Dadodi waiting in the dark on the checker fields (room_field_checkers3):
// the party walks in, he talks and laughs under a flash of lightning with a
// bucket, Zared and he talk at length, and after a fade the player names the
// two as a pair (message 175, `flag[214]`). He runs off with his bucket, the
// party forms again, `plot` becomes 55 and the temporary save is taken. The
// room's save points stay hidden while he is there.
#include "overworld/followers/caterpillar_markers.hpp"
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_dadodiscare2 : public scene::SceneObject, public CaterpillarMarkers {
  ENGINE_OBJECT(obj_dadodiscare2, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  // `con`: 1 to 68 and 28 the scene, 37 its end; `s` and `r` are Zared's and Ziriru's markers
  double mcon = 0;                        // the first song: 1 load, 2 loaded, 3 idle
  double mm = 0;                          // how dark Dadodi is drawn: 0.5 at first, 0 fully lit
  engine::InstanceId k = engine::kNoone;  // Dava's marker
  engine::InstanceId bucket = engine::kNoone;
  engine::InstanceId lightning = engine::kNoone;
  double ctimer = 0;  // frames since the flash
  engine::InstanceId fd = engine::kNoone, fi = engine::kNoone;

 private:
  static const scene::Scene& scare();
  void walkIn();
  void bucketAndLightning();
  void flash();
  void fadeAcross();
  void runOff();
  void end();
  void light();
};

}  // namespace korvanith

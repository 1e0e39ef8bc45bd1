#pragma once
// The first object of the run, in the first room: shows the support picture
// once per run (fade in, hold to frame 90, fade out), then creates the four
// service objects. After a restart it creates them at once.
#include "engine/game.hpp"
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_support_vesk : public engine::Instance {
  ENGINE_OBJECT(obj_support_vesk, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onDraw() override {}
  void onDrawGui() override;

  double con = 0;  // 0 fading in or holding, 1 fading out

 private:
  void createServices();
};

// What the first object sets up before anything else: the save path (the
// Android files directory there, else none) and the touch controls.
void scr_first_object_setup(engine::Game& game);

}  // namespace korvanith

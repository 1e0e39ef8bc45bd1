#pragma once
// The great slide (room_dark_chase2): Zared jumps down the slope and Dava
// follows. The descent brings the view down the slope; then the slope
// scrolls under Dava, who steers between two invisible walls, dodging the
// spades from both sides and passing the wobbling plants, until a white
// fade takes him on to the landing. Every spade hit before the fade puts the
// end 10 frames later; with reduced flashing (`flag[8]`) everything moves at
// half speed for the same time.
#include <array>

#include "story/scene/scene.hpp"

namespace korvanith {

class obj_dadodislideevent : public scene::SceneObject {
  ENGINE_OBJECT(obj_dadodislideevent, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;

  double cameracon = 0;  // 0 before the descent, 1 descending, 2 scrolling
  double seiz = 0;       // flag[8] at creation: 1 halves every speed of the slide
  double slidetimer = 0;
  double shifted = 0;  // the scrolling layer's shift, within one screen
  double slidesfx = 0;
  engine::InstanceId k = engine::kNoone, s = engine::kNoone;
  engine::InstanceId block1 = engine::kNoone, block2 = engine::kNoone;
  std::array<engine::InstanceId, 4> w{engine::kNoone, engine::kNoone, engine::kNoone, engine::kNoone};

  // When the slope's scrolling fades out and when it ends.
  static constexpr double kFadeAt = 390, kEndAt = 540;

 private:
  static const scene::Scene& intro();
  void startSliding();
  void descend();
  void scroll();
  void beginScrolling();
  double speed() const { return seiz > 0.5 ? 10 : 20; }
};

}  // namespace korvanith

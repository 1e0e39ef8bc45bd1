#pragma once
// The robot built in the forest, drawn from the record in `flag` on every
// frame: back foot, body, weapon and front foot, each drawn once in the base
// colour and once more added on in its own tint, the feet swinging as it
// walks. Its creators set `a`, `value`, `animate` and `bad` and remove it.
#include <array>
#include <cstdint>

#include "engine/gfx/colour.hpp"
#include "engine/object/instance.hpp"
#include "story/field/robot/robot_record.hpp"

namespace korvanith {

class obj_zuvivomachine : public engine::Instance {
  ENGINE_OBJECT(obj_zuvivomachine, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  std::array<double, robot::kRows> part{robot::kNone, robot::kNone, robot::kNone};  // body, weapon, feet
  std::array<uint32_t, robot::kRows> dcolor{};
  uint32_t basecolor = engine::kWhite;
  double value = 1;  // 0 a black silhouette .. 1 full colour
  double a = 1;
  double s = 4;  // the scale, and the unit of every offset
  double xx = 0, yy = 0;
  double wsiner = 0;
  double animate = 1;
  double bad = 0;  // 1: the alternate art

  // Where each piece goes this frame, in units of `s` from (xx, yy).
  struct Piece {
    bool drawn = false;
    double frame = 0, x = 0, y = 0;
  };
  struct Pose {
    Piece backFoot, body, weapon, frontFoot;
  };
  static Pose poseOf(const std::array<double, robot::kRows>& part, double wsiner);

 private:
  void readRecord();
};

}  // namespace korvanith

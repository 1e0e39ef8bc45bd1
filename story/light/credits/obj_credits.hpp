#pragma once
// The end credits in room_ed: one song played once, a yellow lyric line at
// the bottom and pages of up to eight centred lines, all on a fixed
// schedule of 1680 frames, then the chapter-continue room. Nothing skips it.
#include <array>
#include <cstdint>
#include <string>

#include "engine/object/instance.hpp"
#include "story/scene/schedule.hpp"

namespace korvanith {

class obj_credits : public engine::Instance {
  ENGINE_OBJECT(obj_credits, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double timer = 0;  // frames since the room began; 1 on the first
  std::string lyric = " ";
  std::array<std::string, 8> line;
  std::array<uint32_t, 8> linecolor{};
  double creditalpha = 1;
  double textalpha = 1;
  double song0 = 0, song1 = 0;

 private:
  static scene::Schedule makeSchedule();
  scene::Schedule schedule_;
};

}  // namespace korvanith

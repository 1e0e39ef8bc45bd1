#pragma once
// The small face that a "\f" code calls in: a portrait that slides in with a
// caption, makes its writer wait once its caption is done, and leaves when
// the player confirms that page.
#include <string>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_smallface : public engine::Instance {
  ENGINE_OBJECT(obj_smallface, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onDraw() override;

  double type = 0;  // caption mode 0 to 4
  std::string mystring;
  std::u32string partstring;
  double part = 0;
  double mycolor = 8388736;  // purple
  double active = 0;
  double finished = 0;  // 1 caption done, 2 writer told
  double getrid = 0;
  engine::InstanceId writergod = engine::kNoone;
  double nowdir = 0;
  double facealpha = 0;
};

}  // namespace korvanith

#pragma once
// The dark-world field controller as the player sees it: dark rooms hold
// one, the player opens its menu by setting `menuno` 0 and `interact` 5 and
// locks its menu button for two frames. Until the dark-world menu is built,
// it gives the player back as soon as its own lockout has run out, so a
// press never leaves the player standing for good. (The light world's menu,
// obj_overworldc, is the party's: party/lightmenu.)
#include <array>

#include "engine/object/instance.hpp"

namespace korvanith {

// The dark-world field menu and party panel.
class obj_darkcontroller : public engine::Instance {
  ENGINE_OBJECT(obj_darkcontroller, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  // The dark-world field controller makes the party's followers as its room begins.
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}

  double threebuffer = -1;
  double twobuffer = -1;
  double charcon = 0;
  // The party count that the party scripts keep up to date: the occupied
  // slots, and by hero 1..3 (index hero - 1) whether it is in the party and
  // its slot (left as it was when the hero is gone).
  double chartotal = 0;
  std::array<double, 3> havechar{}, charpos{};
};

}  // namespace korvanith

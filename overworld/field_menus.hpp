#pragma once
// The two field menus as the player sees them: rooms hold one, the player
// opens it by setting `menuno` 0 and `interact` 5 and locks its menu button
// for two frames. Until the menus themselves are built, each gives the
// player back as soon as its own lockout has run out, so a press never
// leaves the player standing for good.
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

// The light-world field menu.
class obj_overworldc : public engine::Instance {
  ENGINE_OBJECT(obj_overworldc, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onStep() override;
  void onDraw() override {}

  double threebuffer = -1;
  double movenoise = 0;
};

}  // namespace korvanith
